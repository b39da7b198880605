// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One drawing, two outputs: the drawing a barcode picture is painted from, replayed onto a device
// of the picture's own resolution, gives the picture's pixels; its legend is text at its place.
#include "page_renderer/picture_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "barcode_element/bar_rendering.h"
#include "page_renderer/bitmap_canvas.h"
#include "tests/platform/page_probe.h"

namespace {

struct DrawingCase {
  std::string text;
  int (*draw)(const BarSettings&, BitmapCanvas&);
  int left;
  int moduleWidth;
  bool legend;
  int shownWidth;  // the element's rectangle cuts the picture here
  const char* note;
};

constexpr QRgb kGrey = 0xff808080;

int drawCode128A(const BarSettings& settings, BitmapCanvas& canvas) {
  return drawCode128(settings, 'A', canvas);
}

// The painting and its drawing; the picture starts grey, so that the clearing shows.
struct Painted {
  QImage picture;
  PictureDrawing drawing;
};

Painted paint(const DrawingCase& row) {
  Painted painted;
  painted.picture = QImage(kBarcodePictureWidth, 97, QImage::Format_RGB32);
  painted.picture.fill(kGrey);
  LegendFont font;
  font.face.setFamily(QStringLiteral("Liberation Sans"));
  font.face.setPixelSize(16);
  const BarSettings settings{.text = row.text,
                             .left = row.left,
                             .top = 10,
                             .moduleWidth = row.moduleWidth,
                             .bottom = 80,
                             .legend = row.legend,
                             .legendLeft = 78,
                             .legendFont = font,
                             .pictureHeight = 97};
  BitmapCanvas canvas(painted.picture, &painted.drawing);
  row.draw(settings, canvas);
  return painted;
}

// The drawing replayed on a grey device larger than the picture, one device pixel per picture
// pixel, moved by whole pixels: the clearing and the cut at the element's rectangle show.
QImage replay(const PictureDrawing& drawing, QSize shown) {
  QImage device(kBarcodePictureWidth + 20, 117, QImage::Format_RGB32);
  device.fill(kGrey);
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing, false);
  drawing.paint(painter, QPointF(10, 10), QPointF(1, 1), shown);
  return device;
}

TEST(PictureDrawing, ReplayedAtThePicturesResolutionItIsThePicturePixelForPixel) {
  const std::vector<DrawingCase> cases = {
      {"10000000000", drawCode128A, 20, 1, false, 196, "the sheet's cell, bars only"},
      {"789012345672", drawEAN13, 10, 3, false, 2000,
       "EAN-13 with a pen of 3: outlines wider than a module, guard bars"},
      {std::string(160, 'A'), drawCode39, 10, 2, false, 2000,
       "a symbol past the picture's 2000 columns is cut where the picture ends"},
      {"10000000000", drawCode128A, 20, 1, false, 120, "the element's rectangle cuts the bars"},
  };
  for (const DrawingCase& row : cases) {
    SCOPED_TRACE(row.note);
    const Painted painted = paint(row);
    const QSize shown(row.shownWidth, painted.picture.height());
    const QImage device = replay(painted.drawing, shown);
    const QImage expected = painted.picture.copy(QRect(QPoint(0, 0), shown));
    EXPECT_EQ(differingPixels(device.copy(QRect(QPoint(10, 10), shown)), expected), 0);
    // Nothing outside the element's rectangle.
    QImage outside = device;
    QPainter(&outside).fillRect(QRect(QPoint(10, 10), shown), QColor(kGrey));
    EXPECT_EQ(greyLevels(outside, outside.rect()), QList<int>{qGray(kGrey)});
  }
}

TEST(PictureDrawing, TheLegendIsTextInItsFontWhereThePictureWritesIt) {
  const DrawingCase row{"10000000000", drawCode128A, 20, 1, true, 196, "the sheet's cell"};
  const Painted painted = paint(row);
  ASSERT_EQ(painted.drawing.texts().size(), 1u);
  const DrawnText& text = painted.drawing.texts().front();
  EXPECT_EQ(text.text, QStringLiteral("10000000000"));
  EXPECT_EQ(text.face.pixelSize(), 16);
  const QImage device = replay(painted.drawing, QSize(row.shownWidth, 97));
  // The digits' ink on the device and in the picture: the same place within a pixel.
  const QRect legendArea(78, 80, row.shownWidth - 78, 17);
  const auto inPicture = inkBounds(painted.picture, legendArea);
  const auto onDevice = inkBounds(device, legendArea.translated(10, 10));
  ASSERT_TRUE(inPicture.has_value());
  ASSERT_TRUE(onDevice.has_value());
  const QRect moved = onDevice->translated(-10, -10);
  EXPECT_NEAR(moved.left(), inPicture->left(), 1);
  EXPECT_NEAR(moved.top(), inPicture->top(), 1);
  EXPECT_NEAR(moved.right(), inPicture->right(), 2);
  EXPECT_NEAR(moved.bottom(), inPicture->bottom(), 1);
}

}  // namespace
