// Records the message boxes a command shows and answers its questions.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/message_box.h"

class MessageRecorder : public MessageBoxResponder {
 public:
  MessageRecorder() { SetMessageBoxResponder(this); }
  ~MessageRecorder() override { SetMessageBoxResponder(nullptr); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  void message(const QString& title, const QString& text) override {
    titles << title;
    messages << text;
  }
  bool confirm(const QString& title, const QString& text) override {
    titles << title;
    confirmations << text;
    return confirmAnswer;
  }
  void error(const QString& title, const QString& text) override {
    titles << title;
    errors << text;
  }

  bool confirmAnswer = true;
  QStringList titles;         // every box's title, in order
  QStringList messages;       // simple message boxes
  QStringList confirmations;  // OK/Cancel questions
  QStringList errors;         // error boxes
};
