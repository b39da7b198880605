// The label sheet printed through the print system (CUPS) to a PDF printer queue, read back
// from the queue's output: one exact A4 page, unscaled, every label in place and scanning.
// Needs a running CUPS with a cups-pdf queue; scripts/check_cups_print.sh sets one up and runs
// this program with ROTULEX_CUPS_QUEUE and ROTULEX_CUPS_OUTPUT_DIR.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "platform/report_page.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/platform/page_probe.h"
#include "tests/support/zbar_qimage.h"

namespace {

struct CupsQueue {
  QString name;
  QString outputDir;  // where the queue's PDF backend writes each job's file
};

CupsQueue QueueFromEnvironment() {
  return {qEnvironmentVariable("ROTULEX_CUPS_QUEUE"),
          qEnvironmentVariable("ROTULEX_CUPS_OUTPUT_DIR")};
}

QStringList Numbers(QString (*number)(int)) {
  QStringList numbers;
  for (int k = 0; k < kSheetCells; ++k) numbers << number(k);
  return numbers;
}

// The job number in a cups-pdf output name ("…-job_12.pdf"), or -1.
int JobNumber(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral("job_(\\d+)\\.pdf$"));
  const QRegularExpressionMatch match = pattern.match(fileName);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList OutputFiles(const CupsQueue& queue) {
  return QDir(queue.outputDir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// Waits until the queue holds no unfinished job (a stuck job fails the wait, it never hangs),
// then returns the output files that were not there before, in the order of their jobs.
QStringList NewOutputFiles(const CupsQueue& queue, const QStringList& before) {
  const QDeadlineTimer deadline(120000);
  for (;;) {
    const ToolRun run = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue.name});
    if (run.exitCode == 0 && run.output.trimmed().isEmpty()) break;
    if (deadline.hasExpired()) {
      ADD_FAILURE() << "the print system did not finish the job: " << run.output.toStdString();
      return {};
    }
    QThread::msleep(200);
  }
  QStringList fresh;
  for (const QString& name : OutputFiles(queue)) {
    if (!before.contains(name)) fresh << name;
  }
  std::sort(fresh.begin(), fresh.end(),
            [](const QString& a, const QString& b) { return JobNumber(a) < JobNumber(b); });
  for (QString& name : fresh) name = QDir(queue.outputDir).filePath(name);
  return fresh;
}

// Prints the sheet `times` times through the program's own print command on the shared
// printer, set to the queue, and returns the queue's output files.
QStringList PrintThroughQueue(Treport& report, const CupsQueue& queue, int times) {
  QPrinter& printer = report.QuickRep1().Printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue.name);
  EXPECT_EQ(printer.printerName(), queue.name);
  EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat) << "not printing through CUPS";
  const QStringList before = OutputFiles(queue);
  for (int k = 0; k < times; ++k) EXPECT_TRUE(report.QuickRep1().Print());
  return NewOutputFiles(queue, before);
}

// The page as the program writes it to a PDF file itself, for comparison.
QString SaveOwnPdf(Treport& report, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("own.pdf"));
  EXPECT_FALSE(report.QuickRep1().SavePdf(path).has_value());
  return path;
}

// Device pixels of a band coordinate, from the paper's corner.
double Device(int bandPx, int dpi) { return MmToPx(PaperMm(bandPx), dpi); }

// A cell's element and caption with a margin for the scanner's quiet zone.
QRect CellArea(int cell, int dpi) {
  const LabelCellDesign& design = kLabelCells[cell];
  const double margin = MmToPx(2.0, dpi);
  const QPointF topLeft(Device(design.element.x, dpi) - margin,
                        Device(design.element.y, dpi) - margin);
  const QPointF bottomRight(Device(design.element.x + kBarcodeCell.widthPx, dpi) + margin,
                            std::max(Device(design.element.y + kBarcodeCell.heightPx, dpi),
                                     Device(design.caption.y + kCaptionCell.heightPx, dpi)) +
                                margin);
  return QRectF(topLeft, bottomRight).toRect();
}

// A row through the middle of a cell's bars, across its whole element.
QRect BarRow(int cell, int dpi) {
  const LabelCellDesign& design = kLabelCells[cell];
  const int top = static_cast<int>(Device(design.element.y + kBarcodeCell.superior, dpi) +
                                   MmToPx(kBarcodeCell.altura * 25.4 / 96 / 2, dpi));
  return QRect(QPoint(static_cast<int>(Device(design.element.x, dpi)), top),
               QPoint(static_cast<int>(Device(design.element.x + kBarcodeCell.widthPx, dpi)), top));
}

// The top-left corner of a cell's first bar and the symbol's width, in millimetres from the
// paper's corner, measured on a 600 dpi page.
struct BarMeasures {
  double left = -1;
  double top = -1;
  double symbolWidth = -1;
};

BarMeasures MeasureBars(const QImage& page, int cell, int dpi) {
  BarMeasures measures;
  const auto bars = InkBounds(page, BarRow(cell, dpi));
  if (!bars.has_value()) return measures;
  measures.left = PxToMm(bars->left(), dpi);
  measures.symbolWidth = PxToMm(bars->right() + 1 - bars->left(), dpi);
  // Up the inside of the start symbol's first bar (two modules wide) to its top edge.
  const int x = bars->left() + static_cast<int>(MmToPx(0.2, dpi));
  int y = bars->top();
  while (y > 0 && IsInk(page, x, y - 1)) --y;
  measures.top = PxToMm(y, dpi);
  return measures;
}

// The symbol's width in millimetres: the cells' Code 128 set A has a start symbol, one symbol
// per digit and the check symbol of 11 modules each, and the stop symbol of 13; one module per
// reference pixel.
double SymbolWidthMm(const QString& number) {
  return (11 + 11 * static_cast<int>(number.size()) + 11 + 13) * 25.4 / 96;
}

void ExpectBarsWhereTheTableSays(const QImage& page, int cell, const QString& number, int dpi) {
  SCOPED_TRACE("cell " + std::to_string(cell));
  const LabelCellDesign& design = kLabelCells[cell];
  const BarMeasures m = MeasureBars(page, cell, dpi);
  EXPECT_NEAR(m.left, PaperMm(design.element.x + kBarcodeCell.esquerda), 0.2);
  EXPECT_NEAR(m.top, PaperMm(design.element.y + kBarcodeCell.superior), 0.2);
  // About 40 mm of bars: a page scaled by 1 % would miss by 0.4 mm.
  EXPECT_NEAR(m.symbolWidth, SymbolWidthMm(number), 0.2);
}

void ExpectEveryCellScans(const QImage& page, const QStringList& numbers, int dpi) {
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const std::vector<DecodedSymbol> symbols = DecodeQImage(page.copy(CellArea(k, dpi)));
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].symbology, "CODE-128");
    EXPECT_EQ(QString::fromStdString(symbols[0].data), numbers[k]);
  }
}

// Share of the pixels across every cell's bar row that are neither ink-black nor paper-white
// (grey levels 32 to 223): bar edges a rasteriser smoothed.
double GreyEdgeShare(const QImage& page, int dpi) {
  qint64 grey = 0;
  qint64 all = 0;
  for (int k = 0; k < kSheetCells; ++k) {
    const QRect row = BarRow(k, dpi) & page.rect();
    for (int x = row.left(); x <= row.right(); ++x) {
      const int level = page.constScanLine(row.top())[x];
      grey += level >= 32 && level <= 223 ? 1 : 0;
      ++all;
    }
  }
  return all == 0 ? 0 : static_cast<double>(grey) / static_cast<double>(all);
}

// Pixels that differ between two pages of one size, leaving out the given rectangles (-1 for
// pages of different sizes).
qint64 DifferingPixels(const QImage& a, const QImage& b, const std::vector<QRect>& leftOut = {}) {
  if (a.size() != b.size()) return -1;
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* rowA = a.constScanLine(y);
    const uchar* rowB = b.constScanLine(y);
    for (int x = 0; x < a.width(); ++x) {
      if (rowA[x] == rowB[x]) continue;
      const bool out = std::any_of(leftOut.begin(), leftOut.end(),
                                   [x, y](const QRect& r) { return r.contains(x, y); });
      differing += out ? 0 : 1;
    }
  }
  return differing;
}

// Every caption's rectangle with a millimetre round it: the print system re-encodes the
// captions' font, so their glyphs rasterise a little differently.
std::vector<QRect> CaptionAreas(Treport& report, int dpi) {
  std::vector<QRect> areas;
  const double margin = MmToPx(1.0, dpi);
  for (int k = 0; k < kSheetCells; ++k) {
    const LabelCellDesign& design = kLabelCells[k];
    areas.push_back(
        QRectF(
            QPointF(Device(design.caption.x, dpi) - margin, Device(design.caption.y, dpi) - margin),
            QPointF(Device(design.caption.x + report.QRLabel(k + 1).Width(), dpi) + margin,
                    Device(design.caption.y + kCaptionCell.heightPx, dpi) + margin))
            .toRect());
  }
  return areas;
}

// Measurements worth reading in the run's log, kept in the test's XML output too.
void Note(const std::string& key, const QString& value) {
  testing::Test::RecordProperty(key, value.toStdString());
  std::printf("  %s: %s\n", key.c_str(), value.toUtf8().constData());
}

void ExpectOneLosslessA4Page(const QString& pdf) {
  SCOPED_TRACE(QFileInfo(pdf).fileName().toStdString());
  const PdfFacts facts = ReadPdfFacts(pdf);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(IsA4Portrait(facts.pageSize)) << facts.pageSize.toStdString();
  Note("page size", facts.pageSize);
  const QStringList encodings = PdfImageEncodings(pdf);
  Note("image encodings", encodings.join(QLatin1Char(' ')));
  EXPECT_FALSE(encodings.isEmpty());
  EXPECT_FALSE(encodings.contains(QStringLiteral("jpeg"))) << "a lossy picture on the way";
  EXPECT_FALSE(encodings.contains(QStringLiteral("jpx"))) << "a lossy picture on the way";
}

class SheetThroughCups : public testing::Test {
 protected:
  void SetUp() override {
    queue_ = QueueFromEnvironment();
    ASSERT_FALSE(queue_.name.isEmpty() || queue_.outputDir.isEmpty())
        << "run through scripts/check_cups_print.sh, which sets up the print queue";
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(queue_.name))
        << "Qt's print support does not see the queue " << queue_.name.toStdString();
  }

  CupsQueue queue_;
};

TEST_F(SheetThroughCups, AFullSheetComesOutAsOneExactA4PageWithEveryLabelInPlace) {
  Treport report;
  const QStringList numbers = Numbers(ExportNumber);
  FillSheet(report, 0, numbers, QStringLiteral("DE"));
  const QStringList printed = PrintThroughQueue(report, queue_, 1);
  ASSERT_EQ(printed.size(), 1) << "one job, one output file";
  ExpectOneLosslessA4Page(printed[0]);

  const QImage at300 = RasterisePdf(printed[0], 300);
  ASSERT_FALSE(at300.isNull());
  ExpectEveryCellScans(at300, numbers, 300);

  const QImage at600 = RasterisePdf(printed[0], 600);
  ASSERT_FALSE(at600.isNull());
  ExpectEveryCellScans(at600, numbers, 600);
  for (int k = 0; k < kSheetCells; ++k) ExpectBarsWhereTheTableSays(at600, k, numbers[k], 600);
  for (int k : {0, kSheetCells - 1}) {
    const BarMeasures m = MeasureBars(at600, k, 600);
    const LabelCellDesign& design = kLabelCells[k];
    Note("cell " + std::to_string(k) + " first bar (mm, measured / table)",
         QStringLiteral("x %1 / %2, y %3 / %4, symbol width %5 / %6")
             .arg(m.left, 0, 'f', 3)
             .arg(PaperMm(design.element.x + kBarcodeCell.esquerda), 0, 'f', 3)
             .arg(m.top, 0, 'f', 3)
             .arg(PaperMm(design.element.y + kBarcodeCell.superior), 0, 'f', 3)
             .arg(m.symbolWidth, 0, 'f', 3)
             .arg(SymbolWidthMm(numbers[k]), 0, 'f', 3));
  }

  // The same page as the program's own PDF file: what the print system did to it.
  const QTemporaryDir dir;
  const QString own = SaveOwnPdf(report, dir);
  Note("own PDF image encodings", PdfImageEncodings(own).join(QLatin1Char(' ')));
  const QImage own300 = RasterisePdf(own, 300);
  const QImage own600 = RasterisePdf(own, 600);
  Note("grey share of bar rows at 300 dpi (print system / own PDF)",
       QStringLiteral("%1 / %2")
           .arg(GreyEdgeShare(at300, 300), 0, 'f', 4)
           .arg(GreyEdgeShare(own300, 300), 0, 'f', 4));
  Note("grey share of bar rows at 600 dpi (print system / own PDF)",
       QStringLiteral("%1 / %2")
           .arg(GreyEdgeShare(at600, 600), 0, 'f', 4)
           .arg(GreyEdgeShare(own600, 600), 0, 'f', 4));
  Note("pixels differing from the own PDF (300 dpi, 600 dpi)",
       QStringLiteral("%1, %2")
           .arg(DifferingPixels(at300, own300))
           .arg(DifferingPixels(at600, own600)));
  // At 600 dpi, where poppler does not smooth pictures, the whole page but the captions'
  // glyphs is the own PDF's pixel for pixel: nothing moved, nothing scaled, no picture changed.
  EXPECT_EQ(DifferingPixels(at600, own600, CaptionAreas(report, 600)), 0);
}

TEST_F(SheetThroughCups, TwoPrintsInARowGiveTwoIdenticalPages) {
  Treport report;
  const QStringList numbers = Numbers(ImportNumber);
  FillSheet(report, 0, numbers, QStringLiteral("DSI"));
  const QStringList printed = PrintThroughQueue(report, queue_, 2);
  ASSERT_EQ(printed.size(), 2) << "two jobs, two output files";
  for (const QString& pdf : printed) ExpectOneLosslessA4Page(pdf);
  const QImage first = RasterisePdf(printed[0], 300);
  const QImage second = RasterisePdf(printed[1], 300);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(DifferingPixels(first, second), 0);
  ExpectEveryCellScans(second, numbers, 300);
  const QImage second600 = RasterisePdf(printed[1], 600);
  for (int k : {0, kSheetCells - 1}) ExpectBarsWhereTheTableSays(second600, k, numbers[k], 600);
}

}  // namespace
