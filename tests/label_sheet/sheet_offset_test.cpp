// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet printed with a printer's offset, through Qt's PDF printer: every label moved by it
// and still scanning, nothing scaled, one A4 page; with 0, 0 exactly the saved page; the
// saved page and the screen's rendering never moved.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "report/quick_report.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/label_sheet/sheet_measures.h"
#include "tests/support/zbar_qimage.h"

namespace {

constexpr int kDpi = 600;

QStringList allNumbers() {
  QStringList numbers;
  for (int k = 0; k < kSheetCells; ++k) numbers << exportNumber(k);
  return numbers;
}

// Prints through the report's own print command to a PDF file and returns its path.
QString printToPdf(LabelSheet& report, PrintOffset offset, const QTemporaryDir& dir,
                   const QString& name) {
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = dir.filePath(name);
  printer.setOutputFileName(path);
  PrintJob job;
  job.offset = offset;
  EXPECT_TRUE(report.sheetReport().print(job));
  return path;
}

struct OffsetCase {
  PrintOffset offset;
  const char* note;
};

TEST(SheetWithOffset, EveryLabelMovesByThePrintersOffsetAndStillScans) {
  LabelSheet report;
  const QStringList numbers = allNumbers();
  fillSheet(report, 0, numbers, QStringLiteral("DE"));
  const QTemporaryDir dir;
  const QImage plain = rasterisePdf(printToPdf(report, {}, dir, QStringLiteral("plain.pdf")), kDpi);
  ASSERT_FALSE(plain.isNull());
  const std::vector<OffsetCase> cases = {
      {{15, -20}, "a printer that prints 1.5 mm left of and 2.0 mm below the design"},
      {{-100, 100}, "the largest offsets: still no element leaves the paper"},
      {{100, -100}, "the largest offsets the other way"},
      {{1, 0}, "the smallest step, one tenth of a millimetre"},
  };
  for (const OffsetCase& row : cases) {
    SCOPED_TRACE(row.note);
    const QString pdf = printToPdf(report, row.offset, dir, QStringLiteral("moved.pdf"));
    const PdfFacts facts = readPdfFacts(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(isA4Portrait(facts.pageSize)) << facts.pageSize.toStdString();
    const QImage page = rasterisePdf(pdf, kDpi);
    ASSERT_FALSE(page.isNull());
    for (int k = 0; k < kSheetCells; ++k) {
      SCOPED_TRACE("cell " + std::to_string(k));
      const FirstBar before = measureFirstBar(plain, k, kDpi);
      const FirstBar after = measureFirstBar(page, k, kDpi, row.offset);
      const LabelCellDesign& design = kLabelCells[k];
      EXPECT_NEAR(after.leftMm,
                  paperMm(design.element.x + kBarcodeCell.barLeft) + offsetXMm(row.offset), 0.1);
      EXPECT_NEAR(after.topMm,
                  paperMm(design.element.y + kBarcodeCell.barTop) + offsetYMm(row.offset), 0.1);
      // Against the same page unmoved: the offset exactly, at 1/600 inch (0.04 mm) or better.
      EXPECT_NEAR(after.leftMm - before.leftMm, offsetXMm(row.offset), 0.05);
      EXPECT_NEAR(after.topMm - before.topMm, offsetYMm(row.offset), 0.05);
      const std::vector<DecodedSymbol> symbols =
          decodeQImage(page.copy(scanArea(k, kDpi, row.offset)));
      ASSERT_EQ(symbols.size(), 1u);
      EXPECT_EQ(QString::fromStdString(symbols[0].data), numbers[k]);
    }
    // Nothing scaled: the ink of the whole page has the unmoved page's size.
    const std::optional<QRect> inkBefore = inkBounds(plain, plain.rect());
    const std::optional<QRect> inkAfter = inkBounds(page, page.rect());
    ASSERT_TRUE(inkBefore.has_value() && inkAfter.has_value());
    EXPECT_NEAR(inkAfter->width(), inkBefore->width(), 1);
    EXPECT_NEAR(inkAfter->height(), inkBefore->height(), 1);
  }
}

TEST(SheetWithOffset, NoOffsetPrintsExactlyTheSavedPageAndTheSavedPageNeverMoves) {
  LabelSheet report;
  fillSheet(report, 0, allNumbers(), QStringLiteral("DE"));
  const QTemporaryDir dir;
  const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
  const QImage screenBefore = report.sheetReport().renderImage(96);
  ASSERT_TRUE(report.sheetReport().savePdf(saved).hasValue());
  const QImage savedPage = rasterisePdf(saved, kDpi);
  const QImage printed =
      rasterisePdf(printToPdf(report, {}, dir, QStringLiteral("printed.pdf")), kDpi);
  ASSERT_FALSE(savedPage.isNull());
  EXPECT_EQ(differingPixels(printed, savedPage), 0) << "0, 0 is the page as it always was";
  // A print with an offset leaves the saved page and the screen's rendering as they were.
  printToPdf(report, {15, -20}, dir, QStringLiteral("moved.pdf"));
  const QString savedAfter = dir.filePath(QStringLiteral("saved-after.pdf"));
  ASSERT_TRUE(report.sheetReport().savePdf(savedAfter).hasValue());
  EXPECT_EQ(differingPixels(rasterisePdf(savedAfter, kDpi), savedPage), 0);
  EXPECT_EQ(report.sheetReport().renderImage(96), screenBefore);
}

}  // namespace
