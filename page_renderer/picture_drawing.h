// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a picture is painted with, step by step, in picture pixels: filled boxes and texts,
// replayed as vectors onto any painter at its device's scale.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

// A box of pixels, left <= x < right, top <= y < bottom, in one colour; 64-bit, since extreme
// settings put boxes far outside the picture.
struct DrawnBox {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  QColor color;
};

// A text written with its cell's top-left corner at (x, y): the cell (advance by height) filled
// with cellColor, the glyphs in the face and colour on the baseline `baseline` pixels below y.
struct DrawnText {
  std::int64_t x = 0;
  std::int64_t y = 0;
  int advance = 0;
  int height = 0;
  int baseline = 0;
  QString text;
  QFont face;
  QColor color;
  QColor cellColor;
};

// A face's character height in reference pixels; a face given in points is read at the
// reference resolution, so that its size never depends on the screen.
double characterHeightPx(const QFont& face);

// The face as text on a device of any resolution: its character height (pixels, or points at
// the reference resolution) in reference pixels, hinted as the page's texts are, smoothed.
QFont fontOnDevice(const QFont& face);

// The steps in the order they were painted; a later step covers an earlier one.
class PictureDrawing {
 public:
  void clear();
  void addBox(const DrawnBox& box);
  void addText(DrawnText text);
  // The boxes and the texts, each in painting order.
  const std::vector<DrawnBox>& boxes() const { return boxes_; }
  const std::vector<DrawnText>& texts() const { return texts_; }

  // Paints the steps onto the painter's device, the picture's top-left corner at `corner` and
  // one picture pixel `scale` device pixels across and down, everything cut to the picture's
  // top-left `shown` pixels as printing cuts the picture. Boxes become filled rectangles, texts
  // text in their face (smoothed as the device smooths text), sized in reference pixels.
  void paint(QPainter& painter, QPointF corner, QPointF scale, QSize shown) const;

 private:
  struct Step {
    bool text;
    std::size_t index;  // into texts_ or boxes_
  };
  std::vector<Step> steps_;
  std::vector<DrawnBox> boxes_;
  std::vector<DrawnText> texts_;
};
