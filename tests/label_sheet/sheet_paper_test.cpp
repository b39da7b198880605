// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The label sheet held to paper: bars and captions measured at 600 dpi where the cell table
// puts them, and every cell of the PDF read back with a scanner's decoder at 300 dpi.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "report/quick_report.h"
#include "tests/label_sheet/cell_reader.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/platform/page_probe.h"
#include "tests/support/zbar_qimage.h"

namespace {

QStringList numberTexts(int count, QString (*number)(int)) {
  QStringList numbers;
  for (int k = 0; k < count; ++k) numbers << number(k);
  return numbers;
}

// The ink run down a column from its first ink pixel at or below `fromY`, in pixels.
struct Run {
  int top = -1;
  int length = 0;
};
Run inkRunDown(const QImage& page, int x, int fromY, int toY) {
  Run run;
  for (int y = fromY; y <= toY; ++y) {
    if (isInk(page, x, y)) {
      if (run.top < 0) run.top = y;
      ++run.length;
    } else if (run.top >= 0) {
      break;
    }
  }
  return run;
}

// One cell's barcode and caption measured on a 600 dpi page, in millimetres from the element's
// corner (or from the caption's corner for the caption's ink).
struct CellMeasures {
  double firstBarX = -1;
  double barTop = -1;
  double symbolWidth = -1;
  double barHeightRightOfCaption = -1;
  double firstBarHeight = -1;
  std::optional<QRect> captionInk;
};

constexpr int kDpi = 600;

CellMeasures measureCell(const QImage& page, int cell, int captionWidthPx) {
  CellMeasures measures;
  const LabelCellDesign& design = kLabelCells[cell];
  const double cornerX = Device(design.element.x, kDpi);
  const double cornerY = Device(design.element.y, kDpi);
  // A row through the middle of the bars, across the element as wide as it was recorded.
  const QRect barRow(static_cast<int>(cornerX), static_cast<int>(cornerY + mmToPx(10, kDpi)),
                     static_cast<int>(mmToPx(54.77, kDpi)), 1);
  const auto bars = inkBounds(page, barRow);
  if (!bars.has_value()) return measures;
  measures.firstBarX = pxToMm(bars->left() - cornerX, kDpi);
  measures.symbolWidth = pxToMm(bars->right() + 1 - bars->left(), kDpi);
  const int bottomLimit = static_cast<int>(cornerY + mmToPx(25.66, kDpi));
  // Inside the start symbol's first bar (2 modules, 12.5 device pixels) and inside the stop
  // symbol's last bar, which lies right of the caption.
  const Run first = inkRunDown(page, bars->left() + 4, static_cast<int>(cornerY), bottomLimit);
  const Run last = inkRunDown(page, bars->right() - 4, static_cast<int>(cornerY), bottomLimit);
  measures.barTop = pxToMm(first.top - cornerY, kDpi);
  measures.firstBarHeight = pxToMm(first.length, kDpi);
  measures.barHeightRightOfCaption = pxToMm(last.length, kDpi);
  // The caption's rectangle, and 1 mm left of it: nothing of the bars lies there (in row 6 the
  // bars' last row beneath the caption is blanked by it).
  const double captionX = Device(design.caption.x, kDpi);
  const double captionY = Device(design.caption.y, kDpi);
  const QRect captionArea(
      QPoint(static_cast<int>(captionX - mmToPx(1, kDpi)), static_cast<int>(std::ceil(captionY))),
      QPoint(static_cast<int>(Device(design.caption.x + captionWidthPx, kDpi)) - 1,
             static_cast<int>(Device(design.caption.y + kCaptionCell.heightPx, kDpi)) - 1));
  measures.captionInk = inkBounds(page, captionArea);
  if (measures.captionInk.has_value()) {
    measures.captionInk->translate(-static_cast<int>(captionX), -static_cast<int>(captionY));
  }
  return measures;
}

void expectCellOnPaper(const QImage& page, LabelSheet& report, int cell) {
  SCOPED_TRACE("cell " + std::to_string(cell));
  const CellMeasures m = measureCell(page, cell, report.captionElement(cell + 1).width());
  // The design's cell: 20 px of margin, bars from 10 px to 80 px, 156 modules of 1 px.
  EXPECT_NEAR(m.firstBarX, 5.29, 0.1);
  EXPECT_NEAR(m.barTop, 2.65, 0.1);
  EXPECT_NEAR(m.symbolWidth, 41.27, 0.1);
  EXPECT_NEAR(m.barHeightRightOfCaption, 18.52, 0.1);
  // In row 6 the caption's white rectangle starts one pixel above the bars' end and blanks
  // their last row beneath it; elsewhere the first bar is whole.
  EXPECT_NEAR(m.firstBarHeight, cellRow(cell) == 6 ? 18.26 : 18.52, 0.1);
  ASSERT_TRUE(m.captionInk.has_value());
  EXPECT_GE(m.captionInk->left(), 0);
  EXPECT_LT(pxToMm(m.captionInk->left(), kDpi), 1.0);
  EXPECT_GE(m.captionInk->top(), 0);
  EXPECT_LT(pxToMm(m.captionInk->top(), kDpi), 1.0);
}

void expectCellBlank(const QImage& page, int cell, int dpi) {
  SCOPED_TRACE("disabled cell " + std::to_string(cell));
  EXPECT_FALSE(inkBounds(page, cellArea(cell, dpi, 1.0)).has_value());
}

TEST(SheetOnPaper, AFullSheetPutsEveryBarAndCaptionWhereTheCellTableSays) {
  LabelSheet report;
  fillSheet(report, 0, numberTexts(kSheetCells, exportNumber), QStringLiteral("DE"));
  const QImage page = report.sheetReport().renderImage(kDpi, QImage::Format_Grayscale8);
  ASSERT_EQ(page.format(), QImage::Format_Grayscale8);
  for (int k = 0; k < kSheetCells; ++k) expectCellOnPaper(page, report, k);
  // The lowest caption's ink starts just below 278.02 mm, and nothing falls off the page.
  const auto all = inkBounds(page, page.rect());
  ASSERT_TRUE(all.has_value());
  EXPECT_GT(pxToMm(all->bottom(), kDpi), 278.02);
  EXPECT_LT(pxToMm(all->bottom(), kDpi), 278.02 + 4.76);
}

struct PlacementCase {
  int firstCell;
  int count;
  const char* note;
};

TEST(SheetOnPaper, APartialSheetPrintsOnlyItsFilledCells) {
  const std::vector<PlacementCase> cases = {
      {0, 1, "one number, one copy, start row 1: a single label at 15.82 mm, 12.12 mm"},
      {24, 3, "start row 9 with three numbers: the labels' corners at y 256.59 mm"},
  };
  for (const PlacementCase& row : cases) {
    SCOPED_TRACE(row.note);
    LabelSheet report;
    // A full sheet first: the old numbers stay in the cells but must not print again.
    fillSheet(report, 0, numberTexts(kSheetCells, exportNumber), QStringLiteral("DSE"));
    report.onAfterPreview();
    fillSheet(report, row.firstCell, numberTexts(row.count, exportNumber), QStringLiteral("DE"));
    const QImage page = report.sheetReport().renderImage(kDpi);
    for (int k = 0; k < kSheetCells; ++k) {
      if (k >= row.firstCell && k < row.firstCell + row.count) {
        expectCellOnPaper(page, report, k);
      } else {
        expectCellBlank(page, k, kDpi);
      }
    }
    const auto all = inkBounds(page, page.rect());
    ASSERT_TRUE(all.has_value());
    const LabelCellDesign& first = kLabelCells[row.firstCell];
    // The page's ink begins with the first label: its bars' top, and its caption or first bar.
    EXPECT_NEAR(pxToMm(all->top(), kDpi), paperMm(first.element.y) + 2.65, 0.1);
    EXPECT_GE(pxToMm(all->left(), kDpi), paperMm(first.caption.x));
    EXPECT_LE(pxToMm(all->left(), kDpi), paperMm(first.element.x) + 5.29 + 0.1);
  }
}

// The page as the program writes it to a PDF, rasterised as a print system would.
QImage sheetFromPdf(LabelSheet& report, QStringList* imageEncodings = nullptr) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  if (!report.sheetReport().savePdf(path).hasValue()) return {};
  const PdfFacts facts = readPdfFacts(path);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(isA4Portrait(facts.pageSize)) << facts.pageSize.toStdString();
  if (imageEncodings != nullptr) *imageEncodings = pdfImageEncodings(path);
  return rasterisePdf(path, 300);
}

void expectCellScansAs(const QImage& page, int cell, const QString& number) {
  SCOPED_TRACE("cell " + std::to_string(cell));
  const std::vector<DecodedSymbol> symbols = decodeQImage(page.copy(cellArea(cell, 300, 2.0)));
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0].symbology, "CODE-128");
  EXPECT_EQ(QString::fromStdString(symbols[0].data), number);
}

struct ScanCase {
  int firstCell;
  int count;
  QString (*number)(int);
  const char* kind;
  const char* note;
};

TEST(SheetOnPaper, EveryFilledCellOfThePdfScansAsItsNumberAndDisabledCellsPrintNothing) {
  const std::vector<ScanCase> cases = {
      {0, kSheetCells, exportNumber, "DE", "all 27 cells with 11-digit export numbers"},
      {0, kSheetCells, importNumber, "DSI", "all 27 cells with 10-digit import numbers"},
      {3, 20, exportNumber, "DSE", "start row 2, twenty labels: cells before and after are off"},
  };
  for (const ScanCase& row : cases) {
    SCOPED_TRACE(row.note);
    LabelSheet report;
    const QStringList numbers = numberTexts(row.count, row.number);
    fillSheet(report, row.firstCell, numbers, QString::fromLatin1(row.kind));
    QStringList encodings;
    const QImage page = sheetFromPdf(report, &encodings);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(encodings.isEmpty())
        << "the bars are drawn, not pictured: " << encodings.join(' ').toStdString();
    for (int k = 0; k < kSheetCells; ++k) {
      const int j = k - row.firstCell;
      if (j >= 0 && j < row.count) {
        expectCellScansAs(page, k, numbers[j]);
      } else {
        expectCellBlank(page, k, 300);
      }
    }
  }
}

// The sheets of Rotulex DU-E and DUIMP: numbers of letters and digits in the shortest Code 128.
struct DeclarationSheetCase {
  QStringList published;  // cycled through the 27 cells
  const char* kind;
  int modules;
  const char* note;
};

// Where cell k's column ends, in band pixels: at the next column's element, or at the band's
// right edge for the third column.
int columnEndPx(int cell) {
  const int column = cellColumn(cell);
  return column == kSheetColumns ? kSheetBand.widthPx : kLabelCells[cell + 1].element.x;
}

TEST(SheetOnPaper, DuEAndDuimpLabelsStayInTheirColumnsAndScan) {
  const std::vector<DeclarationSheetCase> cases = {
      {{"24BR0000170788", "19BR0003000299", "17BR0000451567", "17BR0000453160", "26BR0011495381",
        "99BR9999999990"},
       "DU-E",
       145,
       "DU-E: 14 characters in 145 modules"},
      {{"19BR00000004677", "24BR00001058587", "26BR00012791360", "99BR99999999994"},
       "DUIMP",
       156,
       "DUIMP: 15 characters in 156 modules"},
  };
  constexpr int kQuietModules = 10;
  for (const DeclarationSheetCase& row : cases) {
    SCOPED_TRACE(row.note);
    LabelSheet report(SheetBarcode::Code128Shortest);
    QStringList numbers;
    for (int k = 0; k < kSheetCells; ++k) numbers << row.published[k % row.published.size()];
    fillSheet(report, 0, numbers, QString::fromLatin1(row.kind));
    const QImage page = report.sheetReport().renderImage(kDpi, QImage::Format_Grayscale8);
    for (int k = 0; k < kSheetCells; ++k) {
      SCOPED_TRACE("cell " + std::to_string(k) + ", " + numbers[k].toStdString());
      const LabelCellDesign& design = kLabelCells[k];
      const int columnStart = design.element.x;
      const int columnEnd = columnEndPx(k);
      const auto x = [](int bandPx) { return static_cast<int>(std::lround(Device(bandPx, kDpi))); };
      const auto y = [](int bandPx) { return static_cast<int>(std::lround(Device(bandPx, kDpi))); };
      const int barsTop = design.element.y + kBarcodeCell.barTop;
      const int barsBottom = design.element.y + kBarcodeCell.barHeight;
      // The bars: 20 px from the element's corner, one module per pixel.
      const auto bars = inkBounds(page, QRect(QPoint(x(columnStart), y(barsTop + 35)),
                                              QPoint(x(columnEnd) - 1, y(barsTop + 35))));
      ASSERT_TRUE(bars.has_value());
      EXPECT_NEAR(pxToMm(bars->left() - Device(design.element.x, kDpi), kDpi), 5.29, 0.1);
      EXPECT_NEAR(pxToMm(bars->width(), kDpi), row.modules * 25.4 / 96, 0.1);
      // Ten modules of quiet zone on either side, blank and inside the label's column and the
      // band.
      const int barsLeftPx = design.element.x + kBarcodeCell.barLeft;
      const int barsRightPx = barsLeftPx + row.modules;
      EXPECT_GE(barsLeftPx - kQuietModules, columnStart);
      EXPECT_LE(barsRightPx + kQuietModules, columnEnd);
      EXPECT_LE(barsRightPx + kQuietModules, kSheetBand.widthPx);
      EXPECT_FALSE(inkBounds(page, QRect(QPoint(x(barsLeftPx - kQuietModules) + 1, y(barsTop)),
                                         QPoint(x(barsLeftPx) - 2, y(barsBottom) - 1)))
                       .has_value());
      EXPECT_FALSE(
          inkBounds(page, QRect(QPoint(x(barsRightPx) + 1, y(barsTop)),
                                QPoint(x(barsRightPx + kQuietModules) - 1, y(barsBottom) - 1)))
              .has_value());
      // The legend's line: the caption, a gap, and the whole legend, all inside the column.
      // Below the bars' last row, which in row 6 runs on right of the caption.
      const int lineTop = std::max(y(design.caption.y), y(barsBottom)) + 2;
      const int lineBottom = y(design.caption.y + kCaptionCell.heightPx) - 1;
      const int legendLeftPx = design.element.x + kBarcodeCell.legendLeft;
      const auto caption = inkBounds(
          page, QRect(QPoint(x(columnStart), lineTop), QPoint(x(legendLeftPx) - 1, lineBottom)));
      const auto legend = inkBounds(
          page, QRect(QPoint(x(legendLeftPx), lineTop), QPoint(x(columnEnd) - 1, lineBottom)));
      ASSERT_TRUE(caption.has_value());
      ASSERT_TRUE(legend.has_value());
      EXPECT_LE(design.caption.x + report.captionElement(k + 1).width(), legendLeftPx)
          << "the caption's white rectangle stops before the legend";
      EXPECT_GT(pxToMm(legend->left() - caption->right(), kDpi), 1.0) << "caption and legend apart";
      const int elementRight = design.element.x + report.barcodeElement(k + 1).width();
      EXPECT_LE(elementRight, columnEnd);
      EXPECT_LT(legend->right(), x(elementRight) - 1) << "the legend whole, not cut at the element";
    }
    // The page is one A4 page; every label scans as its number.
    QStringList encodings;
    const QImage scanned = sheetFromPdf(report, &encodings);
    ASSERT_FALSE(scanned.isNull());
    for (int k = 0; k < kSheetCells; ++k) expectCellScansAs(scanned, k, numbers[k]);
  }
}

}  // namespace
