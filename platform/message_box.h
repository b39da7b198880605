// The program's message boxes, in one place so that tests can answer them.
#pragma once

#include <QString>

class QWidget;

// Answers the boxes instead of a person; tests install one, no test blocks on a modal box.
class MessageBoxResponder {
 public:
  virtual ~MessageBoxResponder() = default;
  virtual void message(const QString& title, const QString& text) = 0;
  virtual bool confirm(const QString& title, const QString& text) = 0;  // true for OK
  virtual void error(const QString& title, const QString& text) = 0;
};

// nullptr brings the real boxes back. The responder is not owned.
void SetMessageBoxResponder(MessageBoxResponder* responder);

// The simple message box: the text, one OK button, no icon, the application title.
void ShowMessage(const QString& text);
// OK/Cancel question without an icon; true when the answer is OK.
bool ConfirmOkCancel(const QString& title, const QString& text);
// The error box for an error that escapes a command: error icon, the application title.
void ShowErrorBox(const QString& text);
