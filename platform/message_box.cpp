// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes as Qt shows them.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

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

void QtMessageBoxes::showMessage(const QString& text) {
  execBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
}

bool QtMessageBoxes::confirmOkCancel(const QString& title, const QString& text) {
  return execBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void QtMessageBoxes::showError(const QString& text) {
  execBox(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
}

MessageBoxes& realMessageBoxes() {
  static QtMessageBoxes boxes;
  return boxes;
}
