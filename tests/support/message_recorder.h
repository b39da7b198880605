// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes' stand-in for tests: records the boxes a command shows and answers its
// questions, for the windows it is handed to.
#pragma once

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/message_box.h"

class MessageRecorder : public MessageBoxes {
 public:
  // Shows the boxes of each of `windows` (anything with setMessageBoxes: a window, the sheet,
  // the program's windows) until it goes; they must outlive it.
  // At least one: a recorder handed to no window would leave the real boxes to block a test.
  template <class Window, class... Windows>
  explicit MessageRecorder(Window& window, Windows&... windows) {
    answerFor(window);
    (answerFor(windows), ...);
  }
  ~MessageRecorder() override {
    for (const std::function<void()>& giveBack : givenBack_) giveBack();
  }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  // Also shows the boxes of `window` from now on.
  template <class Window>
  void answerFor(Window& window) {
    window.setMessageBoxes(*this);
    givenBack_.push_back([&window] { window.setMessageBoxes(realMessageBoxes()); });
  }

  void showMessage(const QString& text) override {
    titles << QGuiApplication::applicationDisplayName();
    messages << text;
  }
  bool confirmOkCancel(const QString& title, const QString& text) override {
    titles << title;
    confirmations << text;
    return confirmAnswer;
  }
  void showError(const QString& text) override {
    titles << QGuiApplication::applicationDisplayName();
    errors << text;
  }

  bool confirmAnswer = true;
  QStringList titles;         // every box's title, in order
  QStringList messages;       // simple message boxes
  QStringList confirmations;  // OK/Cancel questions
  QStringList errors;         // error boxes

 private:
  std::vector<std::function<void()>> givenBack_;
};
