// The number field: its mask, its text and its key handling.
#include "mainwindow/number_field.h"

#include <QKeyEvent>

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::SetEditMask(std::string_view designMask) {
  mask_ = ParseDesignMask(designMask);
  setInputMask(QtInputMask(mask_));
}

QString TMaskEdit::Text() const { return MaskedFieldText(displayText(), mask_); }

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
  if (OnKeyPress) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      OnKeyPress(QChar(13));
    } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
      OnKeyPress(event->text().front());
    }
  }
  QLineEdit::keyPressEvent(event);
}
