// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap canvas: exact rectangle coverage, wide pens, opaque unsmoothed text.
#include "page_renderer/bitmap_canvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Paints on small images through the canvas and checks the resulting pixels. The rectangle tests
// mostly describe the expected picture as a function of x and y, which firstMismatch compares with
// the whole image, so stray pixels outside the shape fail too. The text tests work out the text's
// cell from the canvas's own font, or draw the same text with QPainter as a reference. The colours
// have full alpha because QImage::pixel returns that for an RGB32 image, so the values compare
// directly.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kGrey = 0xff808080;

// The fill is needed because a new QImage has uninitialised pixels.
QImage blankImage(int width, int height, QRgb colour = kWhite) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The first pixel that differs from what `expected` says, as text, or "" when all match.
std::string firstMismatch(const QImage& image, const std::function<QRgb(int, int)>& expected) {
  // Goes row by row, so the mismatch reported is the topmost one and, in that row, the leftmost.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb want = expected(x, y);
      if (image.pixel(x, y) != want) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               QColor(image.pixel(x, y)).name().toStdString() + ", expected " +
               QColor(want).name().toStdString();
      }
    }
  }
  return "";
}

// With right and bottom excluded, the width is simply right - left, and a box such as {0, 0, 0, 0}
// contains no pixel; the cases that paint nothing use it that way.
struct Box {
  int left, top, right, bottom;  // half-open
  bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

// The corners may come in any order. For (5, 8) and (6, 2) the smaller values are 5 and 2, the
// larger 6 and 8, so column 5 is painted in rows 2 to 7. Pen and brush are both black, so only the
// coverage matters here.
TEST(BitmapCanvasRectangle, ThinPenCoversFromTheSmallerUpToNotIncludingTheLargerCorner) {
  struct Case {
    const char* why;
    int x1, y1, x2, y2;
    Box covered;
  };
  const std::vector<Case> cases = {
      {"a bar module: corners (x, bottom) and (x + 1, top) paint one pixel column",
       5,
       8,
       6,
       2,
       {5, 2, 6, 8}},
      {"corners already in order give the same box", 5, 2, 6, 8, {5, 2, 6, 8}},
      {"corners swapped on both axes", 9, 9, 3, 4, {3, 4, 9, 9}},
      {"a rectangle reaching over the top-left edge is cut there", -4, -3, 2, 3, {0, 0, 2, 3}},
      {"a rectangle reaching over the bottom-right edge is cut there",
       15,
       17,
       30,
       40,
       {15, 17, 20, 20}},
      {"zero width paints nothing", 7, 2, 7, 9, {0, 0, 0, 0}},
      {"zero height paints nothing", 2, 6, 9, 6, {0, 0, 0, 0}},
      {"entirely outside paints nothing", 25, 1, 30, 5, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // At 20 by 20 pixels, the case from (15, 17) to (30, 40) is cut to columns 15 to 19 and rows
    // 17 to 19.
    QImage image = blankImage(20, 20);
    BitmapCanvas canvas(image);
    canvas.setBrushColor(Qt::black);
    canvas.setPenColor(Qt::black);
    canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(firstMismatch(
                  image, [&](int x, int y) { return c.covered.contains(x, y) ? kBlack : kWhite; }),
              "");
  }
}

TEST(BitmapCanvasRectangle, ThinPenOutlinesTheEdgePixelsAndTheBrushFillsTheInside) {
  QImage image = blankImage(12, 12);
  BitmapCanvas canvas(image);
  canvas.setBrushColor(Qt::blue);
  canvas.setPenColor(Qt::red);
  canvas.rectangle(2, 9, 8, 3);  // columns 2..7, rows 3..8
  const Box outer{2, 3, 8, 9};
  // One pixel in from the outer box on every side, since the thin pen takes the edge pixels.
  const Box inner{3, 4, 7, 8};
  EXPECT_EQ(firstMismatch(image,
                          [&](int x, int y) {
                            // The inner box is asked first because the outer one contains its
                            // pixels too.
                            if (inner.contains(x, y)) return kBlue;
                            return outer.contains(x, y) ? kRed : kWhite;
                          }),
            "");
}

TEST(BitmapCanvasRectangle, WidePenMakesAOnePixelRectangleExactlyPenWidthColumns) {
  // Even and odd widths are both needed, because the halves on the two sides are rounded
  // differently.
  for (const int width : {2, 3, 4, 7}) {
    SCOPED_TRACE("pen width " + std::to_string(width));
    QImage image = blankImage(40, 40);
    BitmapCanvas canvas(image);
    canvas.setBrushColor(Qt::black);
    canvas.setPenColor(Qt::black);
    canvas.setPenWidth(width);
    canvas.rectangle(20, 30, 21, 10);
    // Centred on the edges: width / 2 before, (width - 1) / 2 after.
    const Box covered{20 - width / 2, 10 - width / 2, 21 + (width - 1) / 2, 30 + (width - 1) / 2};
    // For either parity, width / 2 + (width - 1) / 2 is width - 1, and the rectangle's own column
    // makes up the rest. Width 4 gives columns 18 to 21, width 3 gives 19 to 21.
    EXPECT_EQ(covered.right - covered.left, width);
    EXPECT_EQ(firstMismatch(image,
                            [&](int x, int y) { return covered.contains(x, y) ? kBlack : kWhite; }),
              "");
  }
}

TEST(BitmapCanvasRectangle, WidePenModulesPaintedLeftToRightTileWithoutGapsOrOverlap) {
  // Modules stepped by the pen width, as a barcode is painted: each covers its own w columns.
  const std::string modules = "PBPPBBBPBP";
  for (const int width : {1, 2, 3}) {
    SCOPED_TRACE("pen width " + std::to_string(width));
    // Grey differs from both module colours, so a gap cannot pass for a white module.
    QImage image = blankImage(60, 10, kGrey);
    BitmapCanvas canvas(image);
    // Set once before the loop, so the width must survive the colour changes between modules.
    canvas.setPenWidth(width);
    const int x0 = 10;
    for (std::size_t k = 0; k < modules.size(); ++k) {
      const QColor colour = modules[k] == 'P' ? QColor(Qt::black) : QColor(Qt::white);
      canvas.setBrushColor(colour);
      canvas.setPenColor(colour);
      // With width 3, module 0 is drawn at 10 and covers columns 9 to 11; module 1 is drawn at 13
      // and covers 12 to 14.
      const int x = x0 + static_cast<int>(k) * width;
      canvas.rectangle(x, 7, x + 1, 3);
    }
    const int first = x0 - width / 2;
    EXPECT_EQ(firstMismatch(image,
                            [&](int x, int y) {
                              const int row0 = 3 - width / 2;
                              const int row1 = 7 + (width - 1) / 2;
                              // Columns left of the first module need their own answer: integer
                              // division rounds toward zero, so with width 3 the column just
                              // before it would give -1 / 3 = 0 and count as module 0.
                              const int k = x >= first ? (x - first) / width : -1;
                              if (y < row0 || y >= row1 || k < 0 ||
                                  k >= static_cast<int>(modules.size())) {
                                return kGrey;
                              }
                              return modules[k] == 'P' ? kBlack : kWhite;
                            }),
              "");
  }
}

TEST(BitmapCanvasRectangle, WidePenOutlineIsABandOfPenWidthAroundTheBrush) {
  QImage image = blankImage(30, 30);
  BitmapCanvas canvas(image);
  canvas.setBrushColor(Qt::blue);
  canvas.setPenColor(Qt::red);
  canvas.setPenWidth(3);
  canvas.rectangle(5, 5, 20, 25);  // edge pixels: columns 5 and 19, rows 5 and 24
  // A pen of width 3 reaches one pixel to either side of each edge pixel. Columns 4 to 6 and 18 to
  // 20 are therefore red, as are rows 4 to 6 and 23 to 25, which leaves the inner box below to the
  // brush.
  const Box outer{4, 4, 21, 26};
  const Box inner{7, 7, 18, 23};
  EXPECT_EQ(firstMismatch(image,
                          [&](int x, int y) {
                            if (inner.contains(x, y)) return kBlue;
                            return outer.contains(x, y) ? kRed : kWhite;
                          }),
            "");
}

TEST(BitmapCanvasRectangle, PenNarrowerThanOneDrawsAsOne) {
  QImage image = blankImage(10, 10);
  BitmapCanvas canvas(image);
  canvas.setBrushColor(Qt::black);
  canvas.setPenColor(Qt::black);
  canvas.setPenWidth(0);
  // Treated as width 1, this covers column 4 in rows 2 to 7.
  canvas.rectangle(4, 8, 5, 2);
  EXPECT_EQ(firstMismatch(image,
                          [](int x, int y) { return x == 4 && y >= 2 && y < 8 ? kBlack : kWhite; }),
            "");
}

TEST(BitmapCanvasRectangle, OtherBitmapFormatsAndEmptyBitmaps) {
  QImage grey(8, 8, QImage::Format_Grayscale8);
  grey.fill(255);
  {
    BitmapCanvas canvas(grey);
    canvas.setBrushColor(Qt::black);
    canvas.setPenColor(Qt::black);
    canvas.rectangle(2, 0, 3, 8);
  }
  // The canvas was given the caller's own image, so the conversion shows in that image and not in
  // a private copy.
  EXPECT_EQ(grey.format(), QImage::Format_RGB32) << "a bitmap of another depth is converted";
  EXPECT_EQ(grey.pixel(2, 4), kBlack);
  EXPECT_EQ(grey.pixel(3, 4), kWhite);

  QImage argb(8, 8, QImage::Format_ARGB32_Premultiplied);
  // Starting from transparent pixels, the comparison below also shows that painting sets the alpha
  // to full.
  argb.fill(Qt::transparent);
  {
    BitmapCanvas canvas(argb);
    canvas.setBrushColor(Qt::red);
    canvas.setPenColor(Qt::red);
    canvas.rectangle(0, 0, 8, 8);
  }
  EXPECT_EQ(argb.pixel(5, 5), kRed) << "an opaque colour on a bitmap with alpha";

  QImage empty;
  BitmapCanvas canvas(empty);
  // A null image has no pixels to paint, so both calls must simply return and leave it null.
  canvas.rectangle(0, 0, 10, 10);
  canvas.textOut(0, 0, "123");
  EXPECT_TRUE(empty.isNull()) << "nothing to paint on, nothing happens";
}

// A pixel size keeps the glyph height independent of the screen's resolution. Smoothing is not
// switched off here; the canvas does that in setFont.
LegendFont arial16(QColor colour) {
  LegendFont font;
  font.face = QFont("Arial");
  font.face.setPixelSize(16);
  font.color = colour;
  return font;
}

TEST(BitmapCanvasText, WrittenOnAnOpaqueBrushCellWithOnlyTheTwoColours) {
  QImage image = blankImage(120, 40, kGrey);
  BitmapCanvas canvas(image);
  canvas.setBrushColor(Qt::white);
  canvas.setFont(arial16(Qt::red));
  canvas.textOut(10, 8, "12345678901");

  // Measured with the font the canvas holds, since its copy differs from the one passed in, and
  // for this image as the paint device.
  const QFontMetrics metrics(canvas.font().face, &image);
  const Box cell{10, 8, 10 + metrics.horizontalAdvance("12345678901"),
                 8 + metrics.ascent() + metrics.descent()};
  // The text must fit the image's width, or the cell would be cut and the checks on it would mean
  // less.
  ASSERT_LT(cell.right, image.width());
  std::set<QRgb> coloursInCell;
  // Starts inside out, so the first red pixel sets all four sides. Unlike elsewhere, right and
  // bottom are inclusive here, hence the + 1 in the height check below.
  Box ink{image.width(), image.height(), -1, -1};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (!cell.contains(x, y)) {
        // ASSERT stops at the first wrong pixel; the image has 4800 of them.
        ASSERT_EQ(pixel, kGrey) << "outside the text cell at " << x << ", " << y;
        continue;
      }
      coloursInCell.insert(pixel);
      if (pixel == kRed) {
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
               std::max(ink.bottom, y)};
      }
    }
  }
  EXPECT_EQ(coloursInCell, (std::set<QRgb>{kWhite, kRed}))
      << "unsmoothed glyphs: no blended colours, the background in the brush colour";
  // Digits of 16-pixel characters stand about 11 to 12 pixels tall, starting near the top.
  EXPECT_GE(ink.top, 8);
  EXPECT_LE(ink.top, 8 + 5);
  // The limits are looser than the usual digit height, to allow for differences between fonts.
  EXPECT_GE(ink.bottom - ink.top + 1, 10);
  EXPECT_LE(ink.left, 10 + 3);
}

TEST(BitmapCanvasText, CutAtTheBitmapsEdgesAndNothingOutside) {
  // The places cut the text at the left, right, top and bottom in turn, then put it wholly to the
  // right, below and far to the left of the bitmap.
  for (const QPoint at : {QPoint(-30, 5), QPoint(90, 5), QPoint(10, -8), QPoint(10, 30),
                          QPoint(200, 5), QPoint(10, 200), QPoint(-2000, 5)}) {
    SCOPED_TRACE(std::to_string(at.x()) + ", " + std::to_string(at.y()));
    QImage image = blankImage(100, 40, kGrey);
    BitmapCanvas canvas(image);
    canvas.setBrushColor(Qt::white);
    canvas.setFont(arial16(Qt::black));
    canvas.textOut(at.x(), at.y(), "0123456789");
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Checks only that no other colour turns up. An image left all grey passes, which is right
        // for the places wholly outside.
        ASSERT_TRUE(pixel == kGrey || pixel == kWhite || pixel == kBlack) << x << ", " << y;
      }
    }
  }
}

TEST(BitmapCanvasText, WrittenAgainLikeTheFontEngineDrawsItEverywhere) {
  // A text is laid out once and then copied; every copy must be what the font engine draws
  // in its place, cut alike at the edges, also when the colour or the place changes.
  struct Case {
    const char* note;
    QPoint at;
    QColor colour;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"a sheet cell's legend", QPoint(10, 8), Qt::black, "12345678901"},
      {"the same text again, elsewhere and in red", QPoint(31, 3), Qt::red, "12345678901"},
      {"cut at the left edge", QPoint(-25, 10), Qt::black, "12345678901"},
      {"cut at the right and bottom edges", QPoint(100, 30), Qt::blue, "12345678901"},
      {"letters reaching below the line", QPoint(4, 4), Qt::black, "gjpqy Wá"},
      {"a colour that lets the bitmap show through", QPoint(10, 8), QColor(0, 0, 255, 128),
       "12345678901"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Both passes use a new image and a new canvas, so the second writing must match without
    // relying on the first one's bitmap.
    for (int time = 0; time < 2; ++time) {
      QImage image = blankImage(140, 40, kGrey);
      BitmapCanvas canvas(image);
      canvas.setBrushColor(Qt::white);
      canvas.setFont(arial16(c.colour));
      const QString text = QString::fromUtf8(c.text);
      canvas.textOut(c.at.x(), c.at.y(), text);

      QImage expected = blankImage(140, 40, kGrey);
      // Taken from the canvas, so the reference is drawn with the same unsmoothed font.
      const QFont face = canvas.font().face;
      const QFontMetrics metrics(face, &expected);
      {
        // The painter lives in its own scope so that it has finished with the image before the
        // pixels are compared.
        QPainter painter(&expected);
        // The cell is filled before the text is drawn, so the half-transparent blue blends with
        // white here and not with the grey bitmap.
        painter.fillRect(QRect(c.at.x(), c.at.y(), metrics.horizontalAdvance(text),
                               metrics.ascent() + metrics.descent()),
                         Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(face);
        painter.setPen(c.colour);
        // drawText takes the baseline while textOut takes the top of the cell, so the ascent is
        // added.
        painter.drawText(QPoint(c.at.x(), c.at.y() + metrics.ascent()), text);
      }
      EXPECT_EQ(firstMismatch(image, [&](int x, int y) { return expected.pixel(x, y); }), "")
          << (time == 0 ? "first writing" : "written again");
    }
  }
}

TEST(BitmapCanvasFont, TheCanvasKeepsItsOwnUnsmoothedCopy) {
  QImage image = blankImage(10, 10);
  BitmapCanvas canvas(image);
  LegendFont font = arial16(Qt::blue);
  canvas.setFont(font);
  // Changed only after setFont; a canvas that merely referred to the caller's font would now
  // report 40 pixels and green.
  font.face.setPixelSize(40);
  font.color = Qt::green;
  EXPECT_EQ(canvas.font().face.pixelSize(), 16);
  EXPECT_EQ(canvas.font().color, QColor(Qt::blue));
  // arial16 does not set this flag, so it must come from the canvas.
  EXPECT_TRUE(canvas.font().face.styleStrategy() & QFont::NoAntialias);
}

// The error is only built and returned here, not thrown, and the given class name goes into the
// message unchanged.
TEST(BitmapCanvasFont, NilAssignmentMessageNamesTheClass) {
  EXPECT_EQ(nilAssignError("TPen").message(), "Cannot assign a nil to a TPen");
  EXPECT_EQ(nilAssignError("TFont").message(), "Cannot assign a nil to a TFont");
}

}  // namespace
