// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Barcode pictures probed pixel by pixel and read back with zbar.
#include "barcode_element/bar_rendering.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "barcode_element/barcode_element.h"
#include "page_renderer/bitmap_canvas.h"
#include "symbologies/code128.h"
#include "symbologies/code39.h"
#include "symbologies/ean.h"
#include "symbologies/interleaved2of5.h"
#include "tests/barcode_element/element_bar_settings.h"
#include "tests/barcode_element/picture_checks.h"

namespace {

// The first and last column that holds bar ink in rows [top, bottom), or {-1, -1}.
std::pair<int, int> inkColumns(const QImage& image, int top, int bottom) {
  // The -1 in `first` doubles as "no ink seen yet": only the first inked column replaces it, while
  // `last` moves on with each inked column. The break leaves a column at its first black pixel,
  // since one is enough to count it. Rows start at `top` and stop before `bottom`, so (0, 80)
  // looks at rows 0 to 79.
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (image.pixel(x, y) == kBlackPixel) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

// The default text gives 12 symbols in set A; with start and check that is 14 symbols of 11
// modules plus a stop of 13, so 14 * 11 + 13 = 167. From column 10 the last module falls on 10 +
// 167 - 1 = 176. The comparison covers all 75 rows against bars alone, so it also requires that a
// new element shows no legend.
TEST(BarRendering, NewElementShowsCode128SetAOfItsDefaultText) {
  const BarcodeElement element;
  const QImage& picture = element.picture();
  ASSERT_EQ(picture.size(), QSize(2000, 75));
  const EncodedSymbol symbol = encodeCode128("789786260021", 'A');
  ASSERT_EQ(symbol.modules.size(), 167u) << "start, 12 symbols, check, stop";

  EXPECT_EQ(firstMismatch(picture, 0, 75, barsAtWidthOne(symbol.modules, 'P', 10, 10, 60)), "");
  EXPECT_EQ(inkColumns(picture, 0, 75), std::make_pair(10, 176)) << "167 modules, columns 10-176";
  EXPECT_EQ(picture.pixel(10, 9), kWhitePixel);
  EXPECT_EQ(picture.pixel(10, 10), kBlackPixel) << "bars start at Superior";
  EXPECT_EQ(picture.pixel(10, 59), kBlackPixel);
  EXPECT_EQ(picture.pixel(10, 60), kWhitePixel) << "and end above Altura";
  EXPECT_EQ(element.width(), 187) << "x_end 177 plus the right margin of 10";
}

// makeSheetCell supplies the geometry, and the rows add only the number. Eleven digits give (11 +
// 2) * 11 + 13 = 156 modules, from column 20 to 175, and a width of 20 + 156 + 20 = 196. Ten
// digits lose one symbol of 11 modules, which moves each of the three figures down by 11.
TEST(BarRendering, SheetCellPaintsItsBarsAtTheDesignsColumnsAndRows) {
  struct Case {
    const char* why;
    const char* number;
    std::size_t modules;
    int lastColumn;
    int width;
  };
  const std::vector<Case> cases = {
      {"export declaration number, 11 digits", "12345678901", 156, 175, 196},
      {"import declaration number, 10 digits", "1234567890", 145, 164, 185},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    makeSheetCell(element);
    element.setText(c.number);
    const QImage& picture = element.picture();
    ASSERT_EQ(picture.size(), QSize(2000, 97));
    const EncodedSymbol symbol = encodeCode128(c.number, 'A');
    ASSERT_EQ(symbol.modules.size(), c.modules);

    // Rows above the legend: the bars alone, rows 10 to 79.
    EXPECT_EQ(firstMismatch(picture, 0, 80, barsAtWidthOne(symbol.modules, 'P', 20, 10, 80)), "");
    EXPECT_EQ(inkColumns(picture, 0, 80), std::make_pair(20, c.lastColumn));
    EXPECT_EQ(element.width(), c.width) << "20 empty columns on each side of the symbol";

    // The legend: black on white, its cell's corner at (78, 80), nothing left of it.
    const QFontMetrics metrics(element.legendFont().face);
    // The font's own advance sets the right limit, because the width of the digits depends on the
    // font the machine provides. The limit is exclusive: ink must stay left of it.
    const int legendRight = 78 + metrics.horizontalAdvance(c.number);
    // Both minimums start at the picture's far edges, 2000 and 97. If the legend is missing they
    // stay there and fail the upper limits of 81 and 85 below, so an empty legend cannot pass for
    // one in the right place.
    int inkLeft = picture.width();
    int inkTop = picture.height();
    for (int y = 80; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        // A grey pixel would mean that the text was smoothed. ASSERT leaves the whole test at the
        // first bad pixel, which avoids a failure message for each of the many pixels of a row.
        ASSERT_TRUE(pixel == kWhitePixel || pixel == kBlackPixel)
            << "unsmoothed: " << x << "," << y;
        if (pixel != kBlackPixel) continue;
        ASSERT_GE(x, 78) << "legend ink left of LegendaPos at row " << y;
        ASSERT_LT(x, legendRight);
        inkLeft = std::min(inkLeft, x);
        inkTop = std::min(inkTop, y);
      }
    }
    EXPECT_LE(inkLeft, 78 + 3) << "the first digit starts at LegendaPos";
    EXPECT_GE(inkTop, 80);
    EXPECT_LE(inkTop, 80 + 5) << "the digits hang from Altura";
  }
}

// Calls each draw function directly on a bitmap prepared here, without going through an element's
// picture. Only the colours are checked, not the bars, so one short text serves for all six
// symbologies.
TEST(BarRendering, EveryOperationPaintsTheWholePictureFirst) {
  // The element hands over a bitmap it has not cleared; nothing it held may show.
  using Draw = int (*)(const BarSettings&, BitmapCanvas&);
  // The table holds plain function pointers of one signature. drawCode128 takes the code set as an
  // extra argument, so it is wrapped in a lambda; the lambda captures nothing, which is what lets
  // it convert to Draw.
  const std::vector<std::pair<const char*, Draw>> operations = {
      {"Code 128 set A",
       [](const BarSettings& s, BitmapCanvas& c) { return drawCode128(s, 'A', c); }},
      {"Code 39", drawCode39},
      {"EAN-13", drawEAN13},
      {"Interleaved 2 of 5", drawInterleaved2of5},
      {"EAN-8", drawEAN8},
      {"UPC-A", drawUPCA},
  };
  for (const auto& [why, draw] : operations) {
    SCOPED_TRACE(why);
    // This element is never drawn: it lends its default legend position, legend font and height to
    // the settings. The height has to agree with the 75 rows of the bitmap made below.
    const BarcodeElement element;
    QImage bitmap(2000, 75, QImage::Format_RGB32);
    // Red is neither of the two colours a barcode picture may hold, so a pixel the operation
    // leaves unpainted is recognised by the loop below. A white fill would hide it.
    bitmap.fill(Qt::red);
    BitmapCanvas canvas(bitmap);
    draw({.text = "12345",
          .left = 10,
          .top = 10,
          .moduleWidth = 1,
          .bottom = 60,
          .legend = false,
          .legendLeft = element.legendLeft(),
          .legendFont = element.legendFont(),
          .pictureHeight = element.height()},
         canvas);
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        const QRgb pixel = bitmap.pixel(x, y);
        ASSERT_TRUE(pixel == kBlackPixel || pixel == kWhitePixel) << x << ", " << y;
      }
    }
  }
}

// An EAN-13 symbol has 95 modules: 3 guard, 42 data, 5 guard, 42 data, 3 guard. With the lower
// edge at 60, data bars end on row 59 and guard bars on row 60 + 12 - 1 = 71. The width stays 10 +
// 95 + 10 = 115, as the deeper bars add nothing sideways.
TEST(BarRendering, Ean13GuardBarsReachTwelvePixelsLower) {
  BarcodeElement element;
  element.setSymbology(Symbology::Ean13);
  const QImage& picture = element.picture();
  const RetailSymbol symbol = encodeEAN13Text("789786260021");
  ASSERT_EQ(symbol.modules.size(), 95u);
  EXPECT_EQ(firstMismatch(picture, 0, 75,
                          barsAtWidthOne(symbol.modules, '1', 10, 10, 60, kEan13GuardModules)),
            "");
  for (int k = 1; k <= 95; ++k) {
    if (symbol.modules[k - 1] != '1') continue;
    SCOPED_TRACE("module " + std::to_string(k));
    // The guard ranges are written out here as well, so the deeper bars are checked without
    // relying on kEan13GuardModules, which the comparison above uses. Modules count from 1: module
    // 1 stands at column 10, hence x = 9 + k.
    const bool guard = k <= 3 || (k >= 46 && k <= 50) || k >= 93;
    const int x = 9 + k;
    EXPECT_EQ(picture.pixel(x, guard ? 71 : 59), kBlackPixel) << "last row: bottom + 11 or - 1";
    EXPECT_EQ(picture.pixel(x, guard ? 72 : 60), kWhitePixel);
  }
  EXPECT_EQ(element.width(), 115);
}

// The size is set in pixels, not points, so that the glyphs do not grow with the screen's
// resolution. If Arial is not installed, Qt picks a substitute; the expected pictures are written
// with the element's own font, so they follow it.
LegendFont smallArial() {
  LegendFont font;
  font.face = QFont("Arial");
  font.face.setPixelSize(12);
  font.color = Qt::black;
  return font;
}

// One text of the legend and the column its left edge starts at. It has no row, as each piece
// hangs from the element's barHeight.
struct Piece {
  int x;
  const char* text;
};

// The legend pieces of each symbology, at the design's positions: the picture with the legend
// on is the picture with it off plus each piece written, in order, with its top at barHeight.
TEST(BarRendering, LegendPiecesStandAtTheirPositionsOverIdenticalBars) {
  struct Case {
    const char* why;
    Symbology symbology;
    const char* text;
    int moduleWidth;
    bool sheetCell;
    std::vector<Piece> pieces;
    int width;
  };
  // The widths are two margins of 10 plus the modules times the module width. "12-34" in set C
  // encodes the pairs 12 and 34, so with start and check 4 * 11 + 13 = 57 modules and 77 in all;
  // set A encodes five characters, 7 * 11 + 13 = 90 and 110 in all. Interleaved 2 of 5 pads "123"
  // to four digits of 9 modules, plus 9 for start and stop. EAN-13 at module width 2 gives 10 +
  // 190 + 10 = 210.
  const std::vector<Case> cases = {
      {"the sheet's cell: the number at (78, 80)",
       Symbology::Code128A,
       "12345678901",
       1,
       true,
       {{78, "12345678901"}},
       196},
      {"Code 128 set C shows only the digits it encodes",
       Symbology::Code128C,
       "12-34",
       1,
       false,
       {{10, "1234"}},
       2 * 10 + 11 * 4 + 13},
      {"Code 128 set A shows the text as typed",
       Symbology::Code128A,
       "12-34",
       1,
       false,
       {{10, "12-34"}},
       2 * 10 + 11 * 7 + 13},
      {"Code 39 shows the text as typed",
       Symbology::Code39,
       "A",
       1,
       false,
       {{10, "A"}},
       2 * 10 + 51},
      {"Interleaved 2 of 5 shows the digits without the leading zero of the bars",
       Symbology::Interleaved2of5,
       "123",
       1,
       false,
       {{10, "123"}},
       2 * 10 + 9 + 9 * 4},
      {"EAN-13 at module width 1: groups at 2, 15 and 61",
       Symbology::Ean13,
       "789786260021",
       1,
       false,
       {{2, "7"}, {15, "897862"}, {61, "600218"}},
       115},
      {"EAN-13 at module width 2: groups at 2, 17 and 110",
       Symbology::Ean13,
       "789786260021",
       2,
       false,
       {{2, "7"}, {17, "897862"}, {110, "600218"}},
       210},
      {"EAN-8 ignores LegendaPos: groups at 15 and 47",
       Symbology::Ean8,
       "9638507",
       1,
       false,
       {{15, "9638"}, {47, "5074"}},
       87},
      {"UPC-A writes its check digit in the right margin, at x_end + 1",
       Symbology::UpcA,
       "03600029145",
       1,
       false,
       {{2, "0"}, {15, "36000"}, {61, "29145"}, {106, "2"}},
       115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    // The sheet's row keeps the symbology, margins and font that makeSheetCell sets, so
    // `symbology` is not applied to it. The other rows start from a new element, with its left
    // margin of 10 and lower edge at 60.
    if (c.sheetCell) {
      makeSheetCell(element);
    } else {
      element.setLegendFont(smallArial());
      element.setSymbology(c.symbology);
    }
    QPen pen;
    pen.setWidth(c.moduleWidth);
    element.setPen(pen);
    element.setText(c.text);
    element.setShowsLegend(false);
    // This must be a copy, not a reference: turning the legend on repaints the element, and the
    // picture without it is still needed as the base of the expected one and for the last
    // comparison.
    const QImage withoutLegend = element.picture();
    const int widthWithoutLegend = element.width();
    element.setShowsLegend(true);
    EXPECT_EQ(element.width(), c.width);
    EXPECT_EQ(widthWithoutLegend, c.width) << "the legend does not change Width";

    QImage expected = withoutLegend;
    {
      // QImage shares its pixels until one copy is written to, so drawing on `expected` leaves
      // `withoutLegend` as it was. The inner block ends the canvas before the image is compared.
      BitmapCanvas canvas(expected);
      canvas.setBrushColor(Qt::white);
      canvas.setFont(element.legendFont());
      for (const Piece& piece : c.pieces) canvas.textOut(piece.x, element.barHeight(), piece.text);
    }
    EXPECT_NE(expected, withoutLegend) << "the pieces leave ink";
    EXPECT_EQ(firstMismatch(element.picture(), 0, element.height(),
                            [&](int x, int y) { return expected.pixel(x, y); }),
              "");
    // Above barHeight nothing but the bars, legend or not (guard bars reach below it).
    EXPECT_EQ(firstMismatch(element.picture(), 0, element.barHeight(),
                            [&](int x, int y) { return withoutLegend.pixel(x, y); }),
              "");
  }
}

TEST(BarRendering, LegendOffLeavesNoTextPixels) {
  BarcodeElement element;
  makeSheetCell(element);
  element.setText("12345678901");
  element.setShowsLegend(false);
  // Rows 80 to 96 are the band under the bars, where the legend would stand, and must be white
  // throughout. The width is still 20 + 156 + 20, because it comes from the modules and not from
  // the text below them.
  EXPECT_EQ(firstMismatch(element.picture(), 80, 97, [](int, int) { return kWhitePixel; }), "");
  EXPECT_EQ(element.width(), 196);
}

TEST(BarRendering, ModuleWidthTwoStepsEveryTwoPixels) {
  struct Case {
    const char* why;
    Symbology symbology;
    const char* text;
    char bar;
    // The encoder's own module string, against which the picture is read. `bar` goes with it, as
    // the encoders mark a bar differently: '1' in the retail symbols, 'P' in Code 128.
    std::string modules;
  };
  const std::vector<Case> cases = {
      {"EAN-13 of the default text", Symbology::Ean13, "789786260021", '1',
       encodeEAN13Text("789786260021").modules},
      {"Code 128 set A of a declaration number", Symbology::Code128A, "12345678901", 'P',
       encodeCode128("12345678901", 'A').modules},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    element.setSymbology(c.symbology);
    QPen pen;
    pen.setWidth(2);
    element.setPen(pen);
    element.setText(c.text);
    const int n = static_cast<int>(c.modules.size());
    for (int k = 1; k <= n; ++k) {
      // Module k is probed at one column, two further on for each module: module 1 at 10, module 3
      // at 14. Row 35 is midway between the edges 10 and 60, clear of guard ends and legend.
      // Spaces are probed too, so a bar spreading onto the probed column of a neighbouring space
      // fails.
      const int x = 10 + (k - 1) * 2;
      const QRgb want = c.modules[k - 1] == c.bar ? kBlackPixel : kWhitePixel;
      ASSERT_EQ(element.picture().pixel(x, 35), want) << "module " << k << " at x " << x;
    }
    EXPECT_EQ(element.width(), 10 + n * 2 + 10);
  }
}

// Width reports the full symbol, 2255, although the picture stays at 2000 columns. Module 1990
// lands on column 10 + 1990 - 1 = 1999, the last one, so the final 245 modules are not painted.
// Code that uses Width to cut the picture has to reckon with a value beyond the picture's edge.
TEST(BarRendering, SymbolWiderThanThePictureIsCutWhileWidthKeepsGrowing) {
  BarcodeElement element;
  element.setText(std::string(200, '5'));  // 200 symbols: 11 * 202 + 13 = 2235 modules
  EXPECT_EQ(element.width(), 10 + 2235 + 10);
  EXPECT_EQ(element.picture().width(), 2000);
  const std::string modules = encodeCode128(std::string(200, '5'), 'A').modules;
  EXPECT_EQ(firstMismatch(element.picture(), 0, 75, barsAtWidthOne(modules, 'P', 10, 10, 60)), "")
      << "the modules up to column 1999, the rest lost";
}

// barTop and barHeight are both rows measured from the top of the picture; barHeight is the lower
// edge, not a length. With 60 and 10 exchanged the bars must fill the same rows 10 to 59 as with
// the default order.
TEST(BarRendering, UpperEdgeBelowLowerEdgeSwapsTheBarsRows) {
  BarcodeElement element;
  element.setBarTop(60);
  element.setBarHeight(10);
  const EncodedSymbol symbol = encodeCode128("789786260021", 'A');
  EXPECT_EQ(
      firstMismatch(element.picture(), 0, 75, barsAtWidthOne(symbol.modules, 'P', 10, 10, 60)), "");
}

// UPC-A has both guard bars and a legend in several pieces, so positions derived from the left and
// lower edges are all exercised. With the lower edge at the largest int, a guard's bottom + 12
// does not fit in an int. The loop checks colours only; a signed overflow as such is reported by a
// sanitizer build.
TEST(BarRendering, ExtremeSettingsPaintNothingOutsideAndDoNotOverflow) {
  struct Case {
    const char* why;
    int barLeft;
    int barTop;
    int barHeight;
  };
  const std::vector<Case> cases = {
      {"bars far right of the picture", 2'000'000'000, 10, 60},
      {"bars far left of the picture", -2'000'000'000, 10, 60},
      {"legend and guard bars far below", 10, 10, 2'147'483'647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    element.setSymbology(Symbology::UpcA);
    element.setShowsLegend(true);
    element.setBarLeft(c.barLeft);
    element.setBarTop(c.barTop);
    element.setBarHeight(c.barHeight);
    for (int y = 0; y < element.picture().height(); ++y) {
      for (int x = 0; x < element.picture().width(); ++x) {
        const QRgb pixel = element.picture().pixel(x, y);
        ASSERT_TRUE(pixel == kWhitePixel || pixel == kBlackPixel);
      }
    }
  }
}

// Each symbology's picture, cut to the element's Width as it prints, scans as its data. zbar
// cannot always tell one-pixel modules apart, so at module width 1 the picture is enlarged by
// whole pixels, three to one, as printing on a 288-dpi device would do.
TEST(BarRendering, EveryPictureScansWithZbar) {
  struct Case {
    const char* why;
    Symbology symbology;
    const char* text;
    const char* zbarSymbology;
    const char* data;
  };
  // `data` is what a scanner returns, which may be longer than the text. For EAN-13 the weighted
  // sum of 789786260021 is 112, so the check digit is 8; for EAN-8, 9638507 sums to 86 and gives
  // 4; for UPC-A, 03600029145 sums to 58 and gives 2. Interleaved 2 of 5 encodes digits in pairs,
  // so eleven digits get a zero in front.
  const std::vector<Case> cases = {
      {"the sheet's symbology, an export number", Symbology::Code128A, "12345678901", "CODE-128",
       "12345678901"},
      {"an import number", Symbology::Code128A, "1234567890", "CODE-128", "1234567890"},
      {"set B with letters", Symbology::Code128B, "Rotulex-2026", "CODE-128", "Rotulex-2026"},
      {"set C, digit pairs", Symbology::Code128C, "123456789012", "CODE-128", "123456789012"},
      {"Code 39", Symbology::Code39, "ROTULEX 39", "CODE-39", "ROTULEX 39"},
      {"EAN-13 with its computed check digit", Symbology::Ean13, "789786260021", "EAN-13",
       "7897862600218"},
      {"EAN-8", Symbology::Ean8, "9638507", "EAN-8", "96385074"},
      {"UPC-A", Symbology::UpcA, "03600029145", "UPC-A", "036000291452"},
      {"Interleaved 2 of 5 of an odd count gets a leading zero", Symbology::Interleaved2of5,
       "12345678901", "I2/5", "012345678901"},
  };
  for (const int moduleWidth : {1, 2, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.why) + ", module width " + std::to_string(moduleWidth));
      BarcodeElement element;
      makeSheetCell(element);
      // Comes after makeSheetCell so that it replaces the sheet's own symbology while the sheet's
      // margins and bar rows stay.
      element.setSymbology(c.symbology);
      QPen pen;
      pen.setWidth(moduleWidth);
      element.setPen(pen);
      element.setText(c.text);
      QImage picture = printedPart(element);
      if (moduleWidth == 1) {
        // FastTransformation repeats pixels without blending them, so each module becomes exactly
        // three columns of pure black or white. Smooth scaling would put grey at the edges of the
        // bars.
        picture = picture.scaled(picture.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      }
      const std::vector<DecodedSymbol> decoded = decodeQImage(picture);
      // Exactly one symbol must be found. The ASSERT also protects decoded[0] below, which would
      // be read out of an empty vector if nothing scanned.
      ASSERT_EQ(decoded.size(), 1u);
      EXPECT_EQ(decoded[0].symbology, c.zbarSymbology);
      EXPECT_EQ(decoded[0].data, c.data);
    }
  }
}

}  // namespace

namespace {

// The design's painting of a symbol, module by module on a fresh canvas: the picture cleared,
// then one rectangle of the pen's width per module, bar or space, in order.
QImage moduleByModule(std::string_view modules, char bar, std::span<const ModuleRange> guards,
                      int left, int top, int bottom, int moduleWidth, int height) {
  // A QImage made from a size holds uninitialised pixels, so the white rectangle over the whole
  // picture has to come first. It is drawn before the pen gets the module width, and the lower
  // edge is passed before the upper one, as for the bars.
  QImage bitmap(2000, height, QImage::Format_RGB32);
  BitmapCanvas canvas(bitmap);
  canvas.setBrushColor(Qt::white);
  canvas.setPenColor(Qt::white);
  canvas.rectangle(0, height, 2000, 0);
  canvas.setPenWidth(moduleWidth);
  // The position is kept in 64 bits and narrowed only for each call, so adding up module widths
  // cannot overflow an int on the way.
  std::int64_t x = left;
  for (int k = 1; k <= static_cast<int>(modules.size()); ++k) {
    const QColor color = modules[k - 1] == bar ? QColor(Qt::black) : QColor(Qt::white);
    canvas.setBrushColor(color);
    canvas.setPenColor(color);
    bool guard = false;
    // Guard ranges count modules from 1 and include both ends, which is why k starts at 1 and the
    // string is read at k - 1. With no ranges, each bar ends at `bottom`.
    for (const ModuleRange& range : guards) guard = guard || (range.first <= k && k <= range.last);
    // The rectangle spans only x to x + 1 whatever the module width; the pen, in the same colour
    // as the brush, widens it to the full module. Spaces are painted as well, in white.
    canvas.rectangle(static_cast<int>(x), guard ? bottom + 12 : bottom, static_cast<int>(x) + 1,
                     top);
    x += moduleWidth;
  }
  return bitmap;
}

}  // namespace

// Holds the element's painting to the plain reference drawing of moduleByModule, over all 97 rows.
// The legend is left off, as the reference has none. In the row that starts at -30 with width 2,
// modules 1 to 15 have negative positions and module 16 stands at -30 + 15 * 2 = 0, so the symbol
// must be cut without shifting the rest.
TEST(BarRendering, BarsPaintTheSamePixelsAsTheirModulesOneByOne) {
  struct Case {
    const char* why;
    Symbology symbology;
    const char* text;
    int left;
    int top;
    int bottom;
    int moduleWidth;
  };
  const std::vector<Case> cases = {
      {"sheet cell, export number", Symbology::Code128A, "12345678901", 20, 10, 80, 1},
      {"module width 2: bars of two columns each", Symbology::Code128A, "12345678901", 20, 10, 80,
       2},
      {"module width 3: the pen reaches one pixel each side", Symbology::Code128B, "Rotulex", 5, 3,
       40, 3},
      {"upper edge below the lower one", Symbology::Code39, "ABC", 10, 60, 10, 2},
      {"bars starting left of the picture", Symbology::Code128C, "123456", -30, 10, 50, 2},
      {"EAN-13 guard bars deeper than the data bars", Symbology::Ean13, "789786260021", 10, 10, 50,
       2},
      {"UPC-A at width 1", Symbology::UpcA, "03600029145", 10, 10, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    element.setHeight(97);
    element.setSymbology(c.symbology);
    element.setText(c.text);
    element.setBarLeft(c.left);
    element.setBarTop(c.top);
    element.setBarHeight(c.bottom);
    QPen pen;
    pen.setWidth(c.moduleWidth);
    element.setPen(pen);
    std::string modules;
    char bar = kBarModule;
    // Stays empty for symbologies without guard bars. A span does not own what it points to, so it
    // may only be given the lasting guard tables, not a temporary.
    std::span<const ModuleRange> guards;
    switch (c.symbology) {
      case Symbology::Code128A:
      case Symbology::Code128B:
      case Symbology::Code128C:
        // The code set letter is picked by the distance from Code128A: 0 gives 'A', 1 'B', 2 'C'.
        // This holds only while the three enumerators follow one another in that order.
        modules = encodeCode128(
                      c.text,
                      "ABC"[static_cast<int>(c.symbology) - static_cast<int>(Symbology::Code128A)])
                      .modules;
        break;
      case Symbology::Code39:
        modules = encodeCode39(c.text).modules;
        break;
      case Symbology::Ean13:
        modules = encodeEAN13Text(c.text).modules;
        bar = kRetailBarModule;
        guards = kEan13GuardModules;
        break;
      case Symbology::UpcA:
        modules = encodeUPCAText(c.text).modules;
        bar = kRetailBarModule;
        guards = kUpcaGuardModules;
        break;
      default:
        // A new row with another symbology needs its own case above. FAIL ends the test here, so
        // an empty module string never reaches the comparison.
        FAIL() << "no case for this symbology";
    }
    const QImage expected =
        moduleByModule(modules, bar, guards, c.left, c.top, c.bottom, c.moduleWidth, 97);
    EXPECT_EQ(
        firstMismatch(element.picture(), 0, 97, [&](int x, int y) { return expected.pixel(x, y); }),
        "");
  }
}

TEST(BarRendering, RepaintOverThePreviousPictureLeavesNothingOfIt) {
  // Each step repaints the element's own picture; it must equal the same settings painted on
  // a picture that held anything at all.
  struct Step {
    const char* why;
    std::function<void(BarcodeElement&)> change;
  };
  // The steps build on one another: each changes only what it names and inherits the rest, so
  // their order is part of what is tested. A step inserted in the middle changes the settings of
  // all that follow.
  const std::vector<Step> steps = {
      {"a shorter number: the old bars' right part goes", [](auto& e) { e.setText("123"); }},
      {"a longer number again", [](auto& e) { e.setText("12345678901234567890"); }},
      {"legend off: the digits go", [](auto& e) { e.setShowsLegend(false); }},
      {"legend on, moved right",
       [](auto& e) {
         e.setShowsLegend(true);
         // The twenty digits of the step before take 22 * 11 + 13 = 255 modules, so the bars end
         // at column 274. At 900 the legend stands well to the right of them, and none of its
         // digits may remain at the old position of 78.
         e.setLegendLeft(900);
       }},
      {"wider pen",
       [](auto& e) {
         QPen pen;
         pen.setWidth(3);
         e.setPen(pen);
       }},
      {"bars moved up and shorter",
       [](auto& e) {
         e.setBarTop(0);
         e.setBarHeight(30);
       }},
      {"EAN-13 with its guard bars and legend groups",
       [](auto& e) {
         e.setSymbology(Symbology::Ean13);
         e.setText("789786260021");
       }},
      {"bigger legend font",
       [](auto& e) {
         LegendFont font = sheetLegendFont();
         font.face.setPixelSize(30);
         e.setLegendFont(font);
       }},
      {"back to the sheet cell's Code 128",
       [](auto& e) {
         // Only the symbology and the text go back. The pen of 3, the bar rows 0 to 29, the legend
         // at 900 and its 30-pixel font remain from the earlier steps.
         e.setSymbology(Symbology::Code128A);
         e.setText("12345678901");
       }},
  };
  BarcodeElement element;
  makeSheetCell(element);
  element.setText("12345678901");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    // The change comes before the settings and the height are read, so the fresh picture is drawn
    // from the element's state after the step.
    step.change(element);
    QImage fresh(2000, element.height(), QImage::Format_RGB32);
    // Any pixel that the draw function failed to clear would stay red here and differ from the
    // element's picture, so both the old content of the element and that of this bitmap must
    // vanish.
    fresh.fill(Qt::red);
    BitmapCanvas canvas(fresh);
    const BarSettings settings = barSettingsOf(element);
    // Only EAN-13 and Code 128 set A occur in the steps, so these two branches are enough. A step
    // that selects another symbology needs its own draw function here, or it would be compared
    // with Code 128 bars.
    const int width = element.symbology() == Symbology::Ean13 ? drawEAN13(settings, canvas)
                                                              : drawCode128(settings, 'A', canvas);
    EXPECT_EQ(element.width(), width);
    EXPECT_EQ(firstMismatch(element.picture(), 0, element.height(),
                            [&](int x, int y) { return fresh.pixel(x, y); }),
              "");
  }
}
