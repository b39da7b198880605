// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas of a size alone: the drawing it keeps is the one a canvas on a bitmap keeps, and the
// bitmap made from it later has the pixels the canvas on a bitmap writes.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "page_renderer/bitmap_canvas.h"
#include "page_renderer/picture_drawing.h"

namespace {

using Steps = std::function<void(BitmapCanvas&)>;

// The size is given in pixels rather than points, so the glyphs do not grow or shrink with the
// resolution of the device drawn on. The colour is kept whole, alpha included, which the
// half-transparent case relies on.
LegendFont fontOf(int pixelSize, QColor color) {
  LegendFont font;
  font.face.setFamily(QStringLiteral("Liberation Sans"));
  font.face.setPixelSize(pixelSize);
  font.color = color;
  return font;
}

// Steps run twice per case, once on each kind of canvas, so they must do the same work on both
// runs and keep no state between them.
struct Case {
  const char* why;
  QSize size;
  Steps steps;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"a barcode's steps: the whole cleared, modules, a legend on a white cell",
       {200, 60},
       [](BitmapCanvas& c) {
         c.setBrushColor(Qt::white);
         c.setPenColor(Qt::white);
         c.fill(QRect(0, 0, 200, 60), Qt::white);
         c.setBrushColor(Qt::black);
         c.setPenColor(Qt::black);
         // Draws 17 modules at x = 10, 13, ... 58, each spanning one pixel from x to x + 1. The
         // larger y comes first, 40 before 5, so the corners also have to work when given in that
         // order.
         for (int x = 10; x < 60; x += 3) c.rectangle(x, 40, x + 1, 5);
         c.setBrushColor(Qt::white);
         c.setFont(fontOf(16, Qt::black));
         c.textOut(12, 40, QStringLiteral("123456"));
       }},
      {"nothing cleared first: the pixels no step writes stay white",
       {50, 30},
       [](BitmapCanvas& c) {
         c.setBrushColor(Qt::red);
         c.rectangle(5, 5, 20, 20);
       }},
      {"a wide pen outlining a box in another colour, part of it outside",
       {40, 40},
       [](BitmapCanvas& c) {
         c.setPenWidth(5);
         c.setPenColor(Qt::blue);
         c.setBrushColor(Qt::yellow);
         c.rectangle(-3, 10, 30, 45);
       }},
      {"a text in a half-transparent colour, blended with the box beneath",
       {120, 40},
       [](BitmapCanvas& c) {
         c.fill(QRect(0, 0, 120, 40), Qt::white);
         c.setBrushColor(QColor(200, 200, 255));
         c.setFont(fontOf(20, QColor(200, 0, 0, 128)));
         c.textOut(4, 6, QStringLiteral("DU-E"));
       }},
      {"texts starting outside the bitmap: cut, or left out",
       {80, 30},
       [](BitmapCanvas& c) {
         c.fill(QRect(0, 0, 80, 30), Qt::white);
         c.setFont(fontOf(14, Qt::black));
         c.textOut(-10, 2, QStringLiteral("cut left"));
         c.textOut(70, 12, QStringLiteral("cut right"));
         // On an 80 x 30 bitmap the last column is 79 and the last row 29, so x = 80 here and y =
         // 30 in "below" are the first positions fully outside.
         c.textOut(80, 0, QStringLiteral("past the edge"));
         c.textOut(-500, 0, QStringLiteral("far left"));
         c.textOut(5, 30, QStringLiteral("below"));
       }},
      {"a fill told the only part where the bitmap differs keeps its whole area",
       {60, 20},
       [](BitmapCanvas& c) {
         c.fill(QRect(0, 0, 60, 20), Qt::green);
         c.setBrushColor(Qt::red);
         c.setPenColor(Qt::red);
         c.rectangle(10, 5, 15, 10);
         // The third argument covers x 10 to 14 and y 5 to 9, the area of the red box. The kept
         // drawing must still record the full 60 x 20 fill.
         c.fill(QRect(0, 0, 60, 20), Qt::green, QRect(10, 5, 5, 5));
       }},
  };
  return table;
}

TEST(DrawingCanvas, KeepsTheDrawingACanvasOnABitmapKeepsAndItsPixels) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.why);
    QImage painted(c.size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. White is also what the bitmap made from the drawing
    // shows where no step wrote.
    painted.fill(Qt::white);
    PictureDrawing paintedDrawing;
    {
      BitmapCanvas canvas(painted, &paintedDrawing);
      c.steps(canvas);
    }
    PictureDrawing drawing;
    {
      BitmapCanvas canvas(c.size, drawing);
      c.steps(canvas);
    }
    EXPECT_TRUE(drawing == paintedDrawing) << "the drawings differ";
    EXPECT_EQ(drawing.boxes().size(), paintedDrawing.boxes().size());
    EXPECT_EQ(drawing.texts().size(), paintedDrawing.texts().size());
    // Only the drawing and the size go in, so a step missing from the drawing shows up as
    // differing pixels.
    const QImage made = BitmapCanvas::rasterise(drawing, c.size);
    ASSERT_EQ(made.size(), c.size);
    EXPECT_TRUE(made == painted) << "the pixels made from the drawing differ";
  }
}

TEST(DrawingCanvas, AnEmptySizeKeepsNothingAndMakesNoBitmap) {
  PictureDrawing drawing;
  // One zero side is enough to make a QSize empty, whatever the other side is.
  BitmapCanvas canvas(QSize(0, 75), drawing);
  canvas.rectangle(0, 0, 10, 10);
  canvas.textOut(0, 0, QStringLiteral("x"));
  EXPECT_TRUE(drawing.empty());
  EXPECT_TRUE(BitmapCanvas::rasterise(drawing, QSize(0, 75)).isNull());
}

}  // namespace
