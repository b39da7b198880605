// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas of a bitmap: brush, pen, rectangles and text written straight into a QImage.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "page_renderer/picture_drawing.h"
#include "platform/result.h"

// A font as the platform's objects carry it: the face (family, character height in pixels,
// style) and the colour text is written in, which QFont alone does not hold.
struct LegendFont {
  LegendFont();
  QFont face;
  QColor color = Qt::black;
};

// The platform's attribute copy fails with this when it is given nothing to copy from:
// "Cannot assign a nil to a <className>".
Error<> nilAssignError(std::string_view className);

// Paints into a 32-bit bitmap the way the platform's bitmap canvas does. Pixels are exact:
// nothing is antialiased, so a barcode picture holds only the colours it was painted with.
// Given a drawing, the canvas also keeps there each box and text it writes, as it writes them,
// so that the bitmap's pixels are exactly the drawing's.
class BitmapCanvas {
 public:
  // The bitmap (and the drawing) must outlive the canvas; a bitmap that is not 32-bit is
  // converted to RGB32 first.
  explicit BitmapCanvas(QImage& bitmap, PictureDrawing* drawing = nullptr);

  QColor brushColor() const { return brushColor_; }
  void setBrushColor(QColor color) { brushColor_ = color; }
  QColor penColor() const { return penColor_; }
  void setPenColor(QColor color) { penColor_ = color; }
  int penWidth() const { return penWidth_; }
  void setPenWidth(int width) { penWidth_ = width; }

  // Fills the rectangle with the brush and outlines it with the pen. The corners are put in
  // order first; the rectangle covers x1 <= x < x2 and y1 <= y < y2, so with pen width 1 the
  // rectangle (x, y1)-(x + 1, y2) paints exactly pixel column x. A wider pen w is centred on
  // the edges: the outline reaches w / 2 pixels (rounded down) before the left and top edges
  // and (w - 1) / 2 pixels past the right and bottom ones, so a one-pixel-wide rectangle
  // becomes exactly w columns, x - w / 2 to x - w / 2 + w - 1. A pen narrower than 1 draws
  // as 1. Pixels outside the bitmap are left alone. An empty rectangle paints nothing.
  void rectangle(int x1, int y1, int x2, int y2);
  // Fills the area with the colour, as a rectangle with brush and pen of that colour would.
  // Given the only part of it where the bitmap may hold another colour, writes that part alone.
  void fill(QRect area, QColor color, std::optional<QRect> onlyWithin = std::nullopt);

  // The canvas's own copy of a font; its face is always used without antialiasing.
  const LegendFont& font() const { return font_; }
  void setFont(const LegendFont& font);

  // Writes text with its cell's top-left corner at (x, y): the cell (the text's advance by
  // the font's ascent plus descent) is filled with the brush, the glyphs drawn in the font's
  // colour. Whatever falls outside the bitmap is cut off.
  void textOut(int x, int y, const QString& text);

 private:
  // Writes the box into the bitmap and keeps it in the drawing.
  void paintBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                QColor color);
  // Keeps a text in the drawing: its cell's corner, its metrics in the bitmap's pixels.
  void keepText(int x, int y, const QString& text, int advance, int ascent, int descent);

  QImage& bitmap_;
  PictureDrawing* drawing_;
  QColor brushColor_ = Qt::white;
  QColor penColor_ = Qt::black;
  int penWidth_ = 1;
  LegendFont font_;
};
