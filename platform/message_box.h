// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes: a service the windows are handed, so that tests can answer them.
#pragma once

#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

class QMessageBox;
class QObject;

// Every box returns at once: the window goes on handling its events while the box is up, and a
// question is answered through its callback.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // The simple message box: the text, one OK button, no icon, the application title.
  virtual void showMessage(const QString& text) = 0;
  // OK/Cancel question without an icon; `answered` is told true when the answer is OK, false
  // for Cancel, Esc or the box closed.
  virtual void confirmOkCancel(const QString& title, const QString& text,
                               std::function<void(bool ok)> answered) = 0;
  // The error box for an error that escapes a command: error icon, the application title.
  virtual void showError(const QString& text) = 0;
};

// The real boxes, window-modal over the active window, their texts shown as given (never as
// markup). One is up at a time: a box asked for while another is up shows once that one has
// closed, in the order asked, as the clerk read them when each box waited for its answer.
class QtMessageBoxes : public MessageBoxes {
 public:
  QtMessageBoxes();
  ~QtMessageBoxes() override;
  QtMessageBoxes(const QtMessageBoxes&) = delete;
  QtMessageBoxes& operator=(const QtMessageBoxes&) = delete;

  void showMessage(const QString& text) override;
  void confirmOkCancel(const QString& title, const QString& text,
                       std::function<void(bool ok)> answered) override;
  void showError(const QString& text) override;

 private:
  struct Box;
  void ask(Box box);
  void showNext();

  std::deque<Box> waiting_;
  // Carries the showing of the next box, which goes with the service.
  std::unique_ptr<QObject> context_;
  QPointer<QMessageBox> shown_;
};

// The real boxes a window shows until it is handed others.
MessageBoxes& realMessageBoxes();
