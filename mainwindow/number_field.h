// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number field: a line edit with the design's input mask, reading the text it stands for.
#pragma once

#include <QChar>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <string_view>

#include "mainwindow/masked_text.h"

class NumberField : public QLineEdit {
  Q_OBJECT

 public:
  explicit NumberField(QWidget* parent = nullptr);

  void setEditMask(std::string_view designMask);
  // The field's text as the entry rule reads it (see maskedFieldText).
  QString numberText() const;

  // A paste of the clipboard's (or the selection's) text, as the paste keys start it.
  void pasteFrom(QClipboard::Mode mode = QClipboard::Clipboard);

  // Puts the text into the field as if it were typed: at the cursor, over a selection, and into
  // an empty field from its first position. False, with the field as it was, when a digit of the
  // text would find no position left: nothing is cut off silently.
  bool insertTyped(const QString& text);

  // The cursor after the last position the number fills, where the next key continues it.
  void placeCursorAtNumberEnd();

 signals:
  // For a character key before the field handles it; the key is not consumed. Enter arrives
  // as character 13.
  void keyPressed(QChar key);
  // Instead of the field's own insert for every paste: the paste keys, the context menu's
  // paste, a middle click with the selection, text dropped on the field. Not connected, the
  // field pastes as a line edit does.
  void pasted(const QString& pasted);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Whether the character takes a digit position when typed (the mask's blank leaves it empty).
  bool takesDigitPosition(QChar c) const;
  bool digitPositionFrom(int position) const;
  // Whether a paste goes to Pasted instead of into the field.
  bool pasteConnected() const;

  DesignMask mask_;
};
