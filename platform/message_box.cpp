// The program's message boxes.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

MessageBoxResponder* responder = nullptr;

QString applicationTitle() { return QGuiApplication::applicationDisplayName(); }

QWidget* parentWindow() { return QApplication::activeWindow(); }

}  // namespace

void SetMessageBoxResponder(MessageBoxResponder* newResponder) { responder = newResponder; }

void ShowMessage(const QString& text) {
  if (responder != nullptr) return responder->message(applicationTitle(), text);
  QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parentWindow());
  box.exec();
}

bool ConfirmOkCancel(const QString& title, const QString& text) {
  if (responder != nullptr) return responder->confirm(title, text);
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                  parentWindow());
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

void ShowErrorBox(const QString& text) {
  if (responder != nullptr) return responder->error(applicationTitle(), text);
  QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parentWindow());
  box.exec();
}
