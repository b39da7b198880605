// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number field: its mask, its text, its key handling and its pastes.
#include "mainwindow/number_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {}

void NumberField::setEditMask(std::string_view designMask) {
  mask_ = parseDesignMask(designMask);
  setInputMask(qtInputMask(mask_));
}

QString NumberField::numberText() const { return maskedFieldText(displayText(), mask_); }

void NumberField::pasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString clipboardText = QGuiApplication::clipboard()->text(mode);
  if (pasteConnected()) {
    emit pasted(clipboardText);
  } else {
    insert(clipboardText);
  }
}

bool NumberField::pasteConnected() const {
  return isSignalConnected(QMetaMethod::fromSignal(&NumberField::pasted));
}

bool NumberField::takesDigitPosition(QChar c) const { return c.isNumber() || c == mask_.blank; }

bool NumberField::digitPositionFrom(int position) const {
  for (qsizetype i = position; i < mask_.pattern.size(); ++i) {
    if (mask_.pattern[i] == QLatin1Char('9') || mask_.pattern[i] == QLatin1Char('0')) return true;
  }
  return false;
}

bool NumberField::insertTyped(const QString& text) {
  const QString before = displayText();
  const int cursorBefore = cursorPosition();
  const int selectedFrom = selectionStart();
  const int selectedLength = static_cast<int>(selectedText().size());
  if (numberText().isEmpty()) setCursorPosition(0);
  // One character at a time, as the keys would bring them, so that each digit's position is
  // known before it is placed.
  for (const QChar c : text) {
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    // A character that no position ahead takes is dropped, as the keys would drop it; passing it
    // over here keeps a long pasted text from typing itself out one character at a time.
    if (!takesDigitPosition(c) && mask_.pattern.indexOf(c, at) < 0) continue;
    if (takesDigitPosition(c) && !digitPositionFrom(at)) {
      setText(before);
      if (selectedLength > 0) {
        setSelection(selectedFrom, selectedLength);
      } else {
        setCursorPosition(cursorBefore);
      }
      return false;
    }
    insert(QString(c));
  }
  return true;
}

void NumberField::placeCursorAtNumberEnd() {
  const QString shown = displayText();
  int end = 0;
  for (int i = 0; i < static_cast<int>(shown.size()) && i < mask_.pattern.size(); ++i) {
    const QChar m = mask_.pattern[i];
    const bool digitPosition = m == QLatin1Char('9') || m == QLatin1Char('0');
    if (digitPosition && shown[i] != mask_.blank) end = i + 1;
  }
  deselect();
  setCursorPosition(end);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  if (pasteConnected() && event->matches(QKeySequence::Paste)) {
    pasteFrom(QClipboard::Clipboard);
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit keyPressed(QChar(13));
  } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
    emit keyPressed(event->text().front());
  }
  QLineEdit::keyPressEvent(event);
}

void NumberField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (menu == nullptr) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (pasteConnected()) {
    // The line edit's own paste action, known by its (translated) caption before the shortcut.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
      if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption) continue;
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
  }
  menu->popup(event->globalPos());
}

void NumberField::mouseReleaseEvent(QMouseEvent* event) {
  // The line edit pastes the selection at the cursor that the middle button's press has placed.
  if (pasteConnected() && event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    pasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// Files dropped on the field are the window's to read, not a path to paste.
void NumberField::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  QLineEdit::dragEnterEvent(event);
}

void NumberField::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  QLineEdit::dragMoveEvent(event);
}

void NumberField::dropEvent(QDropEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  // Text dragged within the field itself stays the line edit's business.
  if (pasteConnected() && !isReadOnly() && event->mimeData()->hasText() &&
      event->source() != this) {
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Takes away the caret that the drag showed at the drop position.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
    emit pasted(event->mimeData()->text());
    return;
  }
  QLineEdit::dropEvent(event);
}
