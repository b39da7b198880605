// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes: a service the windows are handed, so that tests can answer them.
#pragma once

#include <QString>

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // The simple message box: the text, one OK button, no icon, the application title.
  virtual void showMessage(const QString& text) = 0;
  // OK/Cancel question without an icon; true when the answer is OK.
  virtual bool confirmOkCancel(const QString& title, const QString& text) = 0;
  // The error box for an error that escapes a command: error icon, the application title.
  virtual void showError(const QString& text) = 0;
};

// The real boxes, modal over the active window, their texts shown as given (never as markup).
class QtMessageBoxes : public MessageBoxes {
 public:
  void showMessage(const QString& text) override;
  bool confirmOkCancel(const QString& title, const QString& text) override;
  void showError(const QString& text) override;
};

// The real boxes a window shows until it is handed others.
MessageBoxes& realMessageBoxes();
