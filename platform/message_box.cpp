// The program's message boxes.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Each box first looks for an installed responder and returns its answer; without one, execBox
// opens a modal box over the active window and blocks until it is closed. The responder is one
// plain pointer shared by the whole program, so whoever installs it must set nullptr before
// destroying it.
MessageBoxResponder* responder = nullptr;

QString applicationTitle() { return QGuiApplication::applicationDisplayName(); }

QWidget* parentWindow() { return QApplication::activeWindow(); }

// Texts are shown as typed: a number field's or an option box's "<b>1" must not turn into markup.
int execBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parentWindow());
  box.setTextFormat(Qt::PlainText);
  // Only a question has Cancel: Enter then answers OK, while Escape or closing the window answers
  // Cancel, which ConfirmOkCancel returns as false.
  if (buttons.testFlag(QMessageBox::Cancel)) {
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
  }
  return box.exec();
}

}  // namespace

void SetMessageBoxResponder(MessageBoxResponder* newResponder) { responder = newResponder; }

void ShowMessage(const QString& text) {
  if (responder != nullptr) return responder->message(applicationTitle(), text);
  execBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
}

bool ConfirmOkCancel(const QString& title, const QString& text) {
  if (responder != nullptr) return responder->confirm(title, text);
  return execBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void ShowErrorBox(const QString& text) {
  if (responder != nullptr) return responder->error(applicationTitle(), text);
  execBox(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
}
