// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet as drawing: every bar edge on paper where the element's picture puts it, the legends
// and captions as text a PDF reader finds at their labels, and every label read by a second
// decoder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "barcode_element/barcode_element.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "preview/page_view.h"
#include "preview/preview_window.h"
#include "report/quick_report.h"
#include "tests/label_sheet/cell_reader.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/label_sheet/sheet_preview_run.h"
#include "tests/platform/page_probe.h"
#if defined(ROTULEX_TEST_ZXING)
#include "tests/support/zxing_reader.h"
#endif

namespace {

// A full sheet of one program's numbers.
struct SheetCase {
  // Handed to the LabelSheet constructor, so a test builds a new sheet per case instead of
  // switching the barcode of an existing one.
  SheetBarcode barcode;
  QStringList published;  // cycled through the 27 cells
  // Text printed before the number on the label: with "DE" and 10000000000, the saved sheet must
  // read "DE 10000000000".
  const char* kind;
  const char* note;
};

// The order matters: the bar edge test takes entries 0 and 2, one for set A and one for mixed
// sets, and the preview test takes entry 0. Inserting a case before them changes what those tests
// cover.
const std::vector<SheetCase>& sheets() {
  static const std::vector<SheetCase> sheets = {
      {SheetBarcode::Code128SetA,
       {"10000000000", "10123456789", "43210000000", "99999999999"},
       "DE",
       "Rotulex DE/DSE: 11 digits in set A"},
      {SheetBarcode::Code128SetA,
       {"1000000000", "2512345678", "9999999999"},
       "DSI",
       "Rotulex DI/DSI: 10 digits in set A"},
      {SheetBarcode::Code128Shortest,
       {"24BR0000170788", "26BR3301516570", "99BR9999999990"},
       "DU-E",
       "Rotulex DU-E: letters and digits, sets mixed"},
      {SheetBarcode::Code128Shortest,
       {"26BR00012791360", "99BR99999999994"},
       "DUIMP",
       "Rotulex DUIMP: letters and digits, sets mixed"},
  };
  return sheets;
}

// Repeats the case's numbers until the sheet is full. With four numbers, cell 4 gets the first
// again and cell 26 gets the third (26 % 4 = 2). The list must not be empty, or the remainder
// divides by zero.
QStringList cellNumbers(const SheetCase& sheet) {
  QStringList numbers;
  for (int k = 0; k < kSheetCells; ++k) numbers << sheet.published[k % sheet.published.size()];
  return numbers;
}

// Saves under one fixed name inside the caller's directory, so the directory must outlive every
// use of the path. A failed save is recorded but the path is still returned; the reading step
// after it then has to notice.
QString savedPdf(LabelSheet& report, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  EXPECT_TRUE(report.sheetReport().savePdf(path).hasValue());
  return path;
}

// Where a row of pixels changes between ink and paper, from `from` to `to` (exclusive): the
// x of the first pixel after each change.
std::vector<int> edges(int from, int to, const std::function<bool(int)>& ink) {
  std::vector<int> edges;
  // Starts one past `from` because each pixel is compared with its left neighbour; ink already
  // present at `from` gives no edge. With ink at x = 3 and 4 in the range 0 to 8, the result is 3
  // and 5.
  for (int x = from + 1; x < to; ++x) {
    if (ink(x) != ink(x - 1)) edges.push_back(x);
  }
  return edges;
}

// The picture row through the middle of the bars, above the caption and the legend.
constexpr int kPictureRow = (kBarcodeCell.barTop + kBarcodeCell.barHeight) / 2;

struct EdgeCase {
  int dpi;
  // False takes the page from renderImage, true rasterises the saved PDF; both must put the bars
  // in the same places.
  bool throughPdf;
  const char* note;
};

// Reads one row through the bars twice, in the element's picture and on the page, and compares the
// two edge lists by index. The picture column, converted to millimetres on paper, is the expected
// position.
TEST(DrawnSheet, EveryBarEdgeIsWhereTheElementsPictureWouldPrintIt) {
  const std::vector<EdgeCase> cases = {
      {300, false, "the page rendered at 300 dpi, as render-sheet --dpi 300 writes it"},
      {600, false, "the page rendered at 600 dpi, as render-sheet --dpi 600 writes it"},
      {300, true, "the saved PDF rasterised at 300 dpi, as a print system does"},
      {600, true, "the saved PDF rasterised at 600 dpi, as a print system does"},
  };
  // Just over half a pixel at 300 dpi (25.4 / 300 / 2 = 0.042 mm), which leaves room for rounding
  // an edge to a pixel, yet far less than one picture column (25.4 / 96 = 0.265 mm).
  constexpr double kToleranceMm = 0.05;
  for (const SheetCase& sheet : {sheets()[0], sheets()[2]}) {
    SCOPED_TRACE(sheet.note);
    LabelSheet report(sheet.barcode);
    fillSheet(report, 0, cellNumbers(sheet), QString::fromLatin1(sheet.kind));
    QTemporaryDir dir;
    const QString pdf = savedPdf(report, dir);
    for (const EdgeCase& row : cases) {
      SCOPED_TRACE(row.note);
      const QImage page =
          row.throughPdf ? rasterisePdf(pdf, row.dpi) : report.sheetReport().renderImage(row.dpi);
      ASSERT_FALSE(page.isNull());
      for (int k = 0; k < kSheetCells; ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        const BarcodeElement& element = report.barcodeElement(k + 1);
        const QImage& picture = element.picture();
        // Stops at the narrower of the two widths, so no column is read outside the picture and
        // none is expected beyond the element.
        const int shown = std::min(element.width(), picture.width());
        const std::vector<int> pictureEdges =
            edges(0, shown, [&](int x) { return qGray(picture.pixel(x, kPictureRow)) < 128; });
        // Without a minimum, a blank picture and a blank page would both give no edges and the
        // comparison below would pass.
        ASSERT_GT(pictureEdges.size(), 40u) << "a symbol's bars in the picture";
        const LabelCellDesign& design = kLabelCells[k];
        // The added 0.5 aims at the middle of the picture row, which is 3.125 device pixels high
        // at 300 dpi, so rounding cannot land the sample in a neighbouring row.
        const int y = static_cast<int>(Device(design.element.y, row.dpi) +
                                       (kPictureRow + 0.5) * row.dpi / 96.0);
        // Rounded outwards, down here and up on the right, so that a fractional position does not
        // cut off part of the first or last column.
        const int left = static_cast<int>(std::floor(Device(design.element.x, row.dpi)));
        const int right = static_cast<int>(std::ceil(Device(design.element.x + shown, row.dpi)));
        const std::vector<int> pageEdges =
            edges(left, right, [&](int x) { return isInk(page, x, y); });
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(pageEdges.size(), pictureEdges.size()) << "every bar, none merged or split";
        for (std::size_t e = 0; e < pageEdges.size(); ++e) {
          const double wantedMm = paperMm(design.element.x + pictureEdges[e]);
          EXPECT_NEAR(pxToMm(pageEdges[e], row.dpi), wantedMm, kToleranceMm)
              << "edge " << e << " at picture column " << pictureEdges[e];
        }
      }
    }
  }
}

// The text pdftotext finds in a rectangle of band pixels, as words.
QStringList wordsIn(const QString& pdf, int leftPx, int topPx, int widthPx, int heightPx) {
  // At 96 dpi pdftotext's pixels are band pixels, the band's corner 10 mm from the paper's.
  const double corner = mmToPx(kSheetPage.marginTenthsMm / 10.0, 96);
  // The final "-" makes pdftotext write to standard output, where runTool collects it. The corner
  // is added before rounding, so the error stays within half a pixel.
  const ToolRun run = runTool(
      QStringLiteral("pdftotext"),
      {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-x"),
       QString::number(std::lround(corner + leftPx)), QStringLiteral("-y"),
       QString::number(std::lround(corner + topPx)), QStringLiteral("-W"), QString::number(widthPx),
       QStringLiteral("-H"), QString::number(heightPx), pdf, QStringLiteral("-")});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  // simplified() also removes line breaks and the form feed that ends a page, so a rectangle
  // without text gives an empty list rather than one blank word.
  return run.output.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Crops the PDF's text label by label, so a number printed on the wrong label fails even though
// the page as a whole holds all the right text.
TEST(DrawnSheet, TheSavedSheetsTextHoldsEachLabelsNumberAndKindOnItsLabelAndNoPicture) {
  for (const SheetCase& sheet : sheets()) {
    SCOPED_TRACE(sheet.note);
    LabelSheet report(sheet.barcode);
    const QStringList numbers = cellNumbers(sheet);
    // Start row 2: the first row's cells are off and hold no text.
    const QStringList filled = numbers.mid(0, kSheetCells - kSheetColumns);
    fillSheet(report, kSheetColumns, filled, QString::fromLatin1(sheet.kind));
    QTemporaryDir dir;
    const QString pdf = savedPdf(report, dir);
    EXPECT_TRUE(pdfImageEncodings(pdf).isEmpty()) << "no picture on the page";
    for (int k = 0; k < kSheetCells; ++k) {
      SCOPED_TRACE("cell " + std::to_string(k));
      // The rectangle below begins 2 pixels left of the caption and is 2 pixels wider to match,
      // which leaves its right end at the element's edge.
      const LabelCellDesign& design = kLabelCells[k];
      // The legend's line of the label, from the caption's left to the element's recorded end.
      const QStringList words =
          wordsIn(pdf, design.caption.x - 2, design.element.y + kBarcodeCell.barHeight,
                  design.element.x + kBarcodeCell.widthPx - design.caption.x + 2,
                  kBarcodeCell.heightPx - kBarcodeCell.barHeight + 4);
      if (k < kSheetColumns) {
        EXPECT_TRUE(words.isEmpty()) << words.join(' ').toStdString();
        continue;
      }
      // Filling began one row down, so cell k holds entry k - kSheetColumns. Comparing the joined
      // words also catches text that strays in from a neighbouring label.
      EXPECT_EQ(words.join(QLatin1Char(' ')).toStdString(),
                (QString::fromLatin1(sheet.kind) + QLatin1Char(' ') + filled[k - kSheetColumns])
                    .toStdString());
    }
  }
}

TEST(DrawnSheet, EveryLabelOfTheSavedSheetReadsAsItsNumberInASecondDecoder) {
#if !defined(ROTULEX_TEST_ZXING)
  GTEST_SKIP() << "ZXing is not installed (Debian's libzxing-dev)";
#else
  for (const SheetCase& sheet : sheets()) {
    SCOPED_TRACE(sheet.note);
    LabelSheet report(sheet.barcode);
    const QStringList numbers = cellNumbers(sheet);
    fillSheet(report, 0, numbers, QString::fromLatin1(sheet.kind));
    QTemporaryDir dir;
    const QImage page = rasterisePdf(savedPdf(report, dir), 300);
    ASSERT_FALSE(page.isNull());
    for (int k = 0; k < kSheetCells; ++k) {
      SCOPED_TRACE("cell " + std::to_string(k) + ", " + numbers[k].toStdString());
      // One byte per pixel, as the decoder call expects. Rows are padded to a multiple of four
      // bytes, so a cell 301 pixels wide has 304 bytes per line; that is why bytesPerLine is
      // passed beside the width.
      const QImage cell = page.copy(cellArea(k, 300)).convertToFormat(QImage::Format_Grayscale8);
      const std::vector<ZXingSymbol> symbols = decodeGreyWithZXing(
          cell.constBits(), cell.width(), cell.height(), static_cast<int>(cell.bytesPerLine()));
      ASSERT_EQ(symbols.size(), 1u) << "one symbol, nothing read in the legend";
      EXPECT_EQ(symbols[0].format, "Code128");
      EXPECT_EQ(QString::fromStdString(symbols[0].text), numbers[k]);
    }
  }
#endif
}

// Pixels of the region that are neither near black nor near white.
int greyPixels(const QImage& shot, QRect region) {
  int grey = 0;
  // Clipping keeps pixel() inside the image, but a region wholly outside it counts as 0. Callers
  // that expect 0 need another check that something was there.
  region &= shot.rect();
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      const int level = qGray(shot.pixel(x, y));
      // Levels 32 and 223 count as grey, 31 and 224 do not.
      grey += level >= 32 && level <= 223 ? 1 : 0;
    }
  }
  return grey;
}

struct ZoomCase {
  qreal zoom;
  const char* note;
};

// Uses grey pixels as the sign of smoothing: the legend must have some and a row through the bars
// none. Both are measured on a grab of the viewport while the preview is open.
TEST(DrawnSheet, ThePreviewShowsTheBarsSharpAndTheLegendSmoothAtEveryZoom) {
  const std::vector<ZoomCase> cases = {
      {1.0, "the page at the screen's own pixels"},
      {3.0, "zoomed in three times, as a clerk checks a label"},
      {8.0, "zoomed in eight times"},
  };
  LabelSheet report;
  fillSheet(report, 0, cellNumbers(sheets()[0]), QStringLiteral("DE"));
  const BarcodeElement& element = report.barcodeElement(1);
  const LabelCellDesign& design = kLabelCells[0];
  withSheetPreview(report, [&](PreviewWindow& window) {
    PageView& page = window.previewWidget();
    QGraphicsView& view = page.view();
    for (const ZoomCase& row : cases) {
      SCOPED_TRACE(row.note);
      page.setZoomFactor(row.zoom);
      const QRectF paper = page.paperOnScene();
      // Scene units per millimetre, taken from the paper's own width on the scene, so the
      // conversion below does not depend on the unit the scene uses.
      const double perMm = paper.width() / (kSheetPage.paperWidthTenthsMm / 10.0);
      const auto onScene = [&](int bandX, int bandY) {
        return paper.topLeft() + QPointF(paperMm(bandX) * perMm, paperMm(bandY) * perMm);
      };
      const int legendLeft = design.element.x + element.legendLeft();
      const int legendTop = design.element.y + element.barHeight();
      const QRectF legend(onScene(legendLeft, legendTop + 2),
                          onScene(design.element.x + element.width(), legendTop + 14));
      view.centerOn(legend.center());
      // Lets the scroll and repaint take effect before the grab. The mapFromScene calls come after
      // centerOn because their results depend on the scroll position.
      QApplication::processEvents();
      const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QRect legendOnScreen = view.mapFromScene(legend).boundingRect();
      // Confirms the legend really is in view; otherwise clipping in greyPixels could make missing
      // text look like unsmoothed text.
      ASSERT_TRUE(shot.rect().contains(legendOnScreen.center()));
      EXPECT_GT(greyPixels(shot, legendOnScreen), 10) << "the digits are text, drawn smoothed";
      // A row through the bars above the legend, from the first bar to the last.
      const QPoint barsLeft = view.mapFromScene(
          onScene(design.element.x + kBarcodeCell.barLeft, design.element.y + kPictureRow));
      const QPoint barsRight =
          view.mapFromScene(onScene(design.element.x + element.width() - kBarcodeCell.barLeft,
                                    design.element.y + kPictureRow));
      // A strip one pixel high, ending one column before the mapped right end. When zoomed in, any
      // part beyond the viewport is clipped and goes unchecked.
      const QRect barRow(barsLeft, QPoint(barsRight.x() - 1, barsLeft.y()));
      EXPECT_EQ(greyPixels(shot, barRow), 0) << "every bar edge sharp";
      // An all-white row would also have no grey pixels, so the result above counts only if ink is
      // found in the same row.
      EXPECT_TRUE(inkBounds(shot, barRow).has_value()) << "the bars are on the screen";
    }
  });
}

}  // namespace
