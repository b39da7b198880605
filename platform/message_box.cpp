// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes as Qt shows them.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>

#include "platform/program_icons.h"

namespace {

QString applicationTitle() { return QGuiApplication::applicationDisplayName(); }

QWidget* parentWindow() { return QApplication::activeWindow(); }

// Texts are shown as typed: a number field's or an option box's "<b>1" must not turn into markup.
#ifndef Q_OS_WIN
QStyle::StandardPixmap standardPixmapOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Warning:
      return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
      return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
      return QStyle::SP_MessageBoxQuestion;
    default:
      return QStyle::SP_MessageBoxInformation;
  }
}
#endif

// The box's picture from the program's icons, looked up once a run: Qt's own would look it up in
// the icon theme at every box. Windows' style has its pictures without looking for files.
void setBoxIcon(QMessageBox& box, QMessageBox::Icon icon) {
  if (icon == QMessageBox::NoIcon) return;
#ifdef Q_OS_WIN
  box.setIcon(icon);
#else
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  box.setIconPixmap(programStandardIcon(standardPixmapOf(icon))
                        .pixmap(QSize(size, size), box.devicePixelRatio()));
#endif
}

int execBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parentWindow());
  setBoxIcon(box, icon);
  box.setTextFormat(Qt::PlainText);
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
