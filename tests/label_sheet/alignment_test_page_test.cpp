// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment test page on paper: every labelled tick and every label's corner marks at
// their distances from the paper's edges within 0.1 mm, printed through the sheet's own print
// path with and without an offset; its texts; the sheet left as it was.
#include "label_sheet/alignment_test_page.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "label_sheet/label_stock.h"
#include "label_sheet/test_page_layout.h"
#include "report/quick_report.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/label_sheet/sheet_measures.h"
#include "tests/label_sheet/test_page_checks.h"

namespace {

constexpr int kDpi = 600;
const QString kQueue = QStringLiteral("Sala_2");

// The test page printed as the alignment dialog prints it, to a PDF file, read back.
QImage printedTestPage(LabelSheet& report, PrintOffset offset, const QTemporaryDir& dir) {
  SheetReport& quickRep = report.sheetReport();
  QPrinter& printer = quickRep.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = dir.filePath(QStringLiteral("teste.pdf"));
  printer.setOutputFileName(path);
  EXPECT_TRUE(quickRep.printOnePage(
      [&](QPainter& painter) { report.paintAlignmentTestPage(painter, kQueue, offset); }, offset));
  const PdfFacts facts = readPdfFacts(path);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(isA4Portrait(facts.pageSize)) << facts.pageSize.toStdString();
  return rasterisePdf(path, kDpi);
}

// The page painted straight onto an image, as a preview of it would be.
QImage paintedTestPage() {
  QImage image(QSize(static_cast<int>(mmToPx(210, kDpi)), static_cast<int>(mmToPx(297, kDpi))),
               QImage::Format_Grayscale8);
  image.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254 + 0.5));
  image.fill(Qt::white);
  QPainter painter(&image);
  drawAlignmentTestPage(painter, kQueue, {});
  return image;
}

struct PageCase {
  PrintOffset offset;
  const char* note;
};

TEST(AlignmentTestPage, MarksStandAtTheirDistancesPrintedWithAndWithoutAnOffset) {
  {
    SCOPED_TRACE("painted onto an image, as on the screen");
    expectMarksAtTheirDistances(paintedTestPage(), {}, kDpi);
  }
  LabelSheet report;
  const QTemporaryDir dir;
  const std::vector<PageCase> cases = {
      {{}, "the first test page, before any adjustment"},
      {{15, -20}, "the second page, with the error measured on the first entered"},
      {{-35, 42}, "an offset the other way"},
  };
  for (const PageCase& row : cases) {
    SCOPED_TRACE(row.note);
    const QImage page = printedTestPage(report, row.offset, dir);
    ASSERT_FALSE(page.isNull());
    expectMarksAtTheirDistances(page, row.offset, kDpi);
  }
}

TEST(AlignmentTestPage, TellsWhatToMeasureAndWhichPrinterAndOffsetItWasPrintedWith) {
  EXPECT_EQ(alignmentTestPagePrinterLine(kQueue, {15, -20}),
            QStringLiteral("Impressora «Sala_2», deslocamento aplicado: horizontal +1,5 mm, "
                           "vertical -2,0 mm."));
  const QString instruction = alignmentTestPageInstruction();
  EXPECT_TRUE(instruction.contains(QStringLiteral("100"))) << "the distance the scales label";
  EXPECT_TRUE(instruction.contains(QStringLiteral("-1,5"))) << "an example with its sign";
  // On the page: the three lines, each one line high, inside the margins and clear of the
  // first row's corner marks.
  const QImage page = paintedTestPage();
  const std::vector<std::pair<double, const char*>> lines = {
      {kTitleTopMm, "title"}, {kPrinterLineTopMm, "printer"}, {kInstructionTopMm, "instruction"}};
  for (const auto& [topMm, note] : lines) {
    SCOPED_TRACE(note);
    const auto ink = inkBounds(page, deviceRect(0, topMm - 0.5, 210, topMm + 5, kDpi));
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(pxToMm(ink->left(), kDpi), kTextLeftMm - 0.5);
    EXPECT_LE(pxToMm(ink->right(), kDpi), kTextLeftMm + kTextWidthMm);
    EXPECT_LT(pxToMm(ink->height(), kDpi), 5.0) << "one line";
    EXPECT_LT(pxToMm(ink->bottom(), kDpi), stockLabel(0).bottomMm - kCornerLegMm);
  }
}

TEST(AlignmentTestPage, PrintingItLeavesTheSheetAsItWas) {
  LabelSheet report;
  fillSheet(report, 3, {exportNumber(0), exportNumber(1)}, QStringLiteral("DSE"));
  const QImage before = report.sheetReport().renderImage(150);
  const QTemporaryDir dir;
  report.sheetReport().printer().setCopyCount(3);
  printedTestPage(report, {15, -20}, dir);
  EXPECT_EQ(report.sheetReport().renderImage(150), before);
  EXPECT_EQ(report.sheetReport().printer().copyCount(), 3) << "the sheet's copies stay chosen";
  EXPECT_EQ(readPdfFacts(dir.filePath(QStringLiteral("teste.pdf"))).pages, 1)
      << "one test page, whatever the copies";
}

}  // namespace
