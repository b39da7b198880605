// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes as Qt shows them, opened without a loop of their own.
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <memory>
#include <utility>

#include "platform/program_icons.h"

struct QtMessageBoxes::Box {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  std::function<void(bool ok)> answered;
};

namespace {

QString applicationTitle() { return QGuiApplication::applicationDisplayName(); }

// Over the window the clerk works in.
QWidget* parentWindow() { return QApplication::activeWindow(); }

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

}  // namespace

QtMessageBoxes::QtMessageBoxes() : context_(std::make_unique<QObject>()) {}

QtMessageBoxes::~QtMessageBoxes() {
  waiting_.clear();
  // A box still up goes with its service; without the application there is no widget to delete.
  if (shown_ != nullptr && QCoreApplication::instance() != nullptr) {
    QObject::disconnect(shown_, nullptr, nullptr, nullptr);
    delete shown_;
  }
}

void QtMessageBoxes::showMessage(const QString& text) {
  ask({QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, {}});
}

void QtMessageBoxes::confirmOkCancel(const QString& title, const QString& text,
                                     std::function<void(bool ok)> answered) {
  ask({QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel,
       std::move(answered)});
}

void QtMessageBoxes::showError(const QString& text) {
  ask({QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, {}});
}

void QtMessageBoxes::ask(Box box) {
  waiting_.push_back(std::move(box));
  if (shown_ == nullptr) showNext();
}

void QtMessageBoxes::showNext() {
  if (waiting_.empty()) return;
  Box next = std::move(waiting_.front());
  waiting_.pop_front();
  // Texts are shown as typed: a number field's or an option box's "<b>1" must not turn into
  // markup.
  auto* box = new QMessageBox(QMessageBox::NoIcon, next.title, next.text, next.buttons, parentWindow());
  setBoxIcon(*box, next.icon);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  if (next.buttons.testFlag(QMessageBox::Cancel)) {
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Cancel);
  }
  shown_ = box;
  // Told once: by the button the clerk chose, or as Cancel when the box goes unanswered (its
  // window closed under it).
  auto answer = std::make_shared<std::function<void(bool ok)>>(std::move(next.answered));
  QObject::connect(box, &QDialog::finished, box, [box, answer] {
    if (const std::function<void(bool ok)> tell = std::exchange(*answer, {})) {
      tell(box->clickedButton() == box->button(QMessageBox::Ok));
    }
  });
  // The next box once this one has gone, over the window the clerk is back in.
  QObject::connect(box, &QObject::destroyed, context_.get(), [this, answer] {
    QMetaObject::invokeMethod(
        context_.get(),
        [this, answer] {
          if (const std::function<void(bool ok)> tell = std::exchange(*answer, {})) tell(false);
          if (shown_ == nullptr) showNext();
        },
        Qt::QueuedConnection);
  });
  box->open();
}

MessageBoxes& realMessageBoxes() {
  static QtMessageBoxes boxes;
  return boxes;
}
