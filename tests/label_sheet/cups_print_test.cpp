// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The label sheet printed through the print system (CUPS) to a PDF printer queue, read back
// from the queue's output: one exact A4 page, unscaled, every label in place and scanning; the
// preview's own "Imprimir" on the default queue, and the prints the print system refuses or
// loses (a deleted queue, a failing filter, the scheduler stopped).
// Needs a running CUPS with a cups-pdf queue; scripts/check_cups_print.sh sets one up and runs
// this program with ROTULEX_CUPS_QUEUE, ROTULEX_CUPS_OUTPUT_DIR, ROTULEX_CUPS_GONE_QUEUE,
// ROTULEX_CUPS_BROKEN_QUEUE and, for the tests that stop the scheduler,
// ROTULEX_CUPS_STOP_SCHEDULER.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "alignment/alignment_dialog.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "preview/preview_window.h"
#include "printer/print_system.h"
#include "report/sheet_report.h"
#include "tests/label_sheet/cell_reader.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/label_sheet/sheet_measures.h"
#include "tests/label_sheet/sheet_preview_run.h"
#include "tests/label_sheet/test_page_checks.h"
#include "tests/platform/page_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/zbar_qimage.h"

namespace {

struct CupsQueue {
  QString name;
  QString outputDir;  // where the queue's PDF backend writes each job's file
};

CupsQueue queueFromEnvironment() {
  return {qEnvironmentVariable("ROTULEX_CUPS_QUEUE"),
          qEnvironmentVariable("ROTULEX_CUPS_OUTPUT_DIR")};
}

QStringList numberTexts(QString (*number)(int)) {
  QStringList numbers;
  for (int k = 0; k < kSheetCells; ++k) numbers << number(k);
  return numbers;
}

// The job number in a cups-pdf output name ("…-job_12.pdf"), or -1.
int jobNumber(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral("job_(\\d+)\\.pdf$"));
  const QRegularExpressionMatch match = pattern.match(fileName);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList outputFiles(const CupsQueue& queue) {
  return QDir(queue.outputDir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// Waits until the queue holds no unfinished job (a stuck job fails the wait, it never hangs),
// then returns the output files that were not there before, in the order of their jobs.
QStringList newOutputFiles(const CupsQueue& queue, const QStringList& before) {
  const QDeadlineTimer deadline(120000);
  for (;;) {
    const ToolRun run = runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue.name});
    if (run.exitCode == 0 && run.output.trimmed().isEmpty()) break;
    if (deadline.hasExpired()) {
      ADD_FAILURE() << "the print system did not finish the job: " << run.output.toStdString();
      return {};
    }
    QThread::msleep(200);
  }
  QStringList fresh;
  for (const QString& name : outputFiles(queue)) {
    if (!before.contains(name)) fresh << name;
  }
  std::sort(fresh.begin(), fresh.end(),
            [](const QString& a, const QString& b) { return jobNumber(a) < jobNumber(b); });
  for (QString& name : fresh) name = QDir(queue.outputDir).filePath(name);
  return fresh;
}

// Prints the sheet `times` times through the program's own print command on the shared
// printer, set to the queue, and returns the queue's output files.
QStringList printThroughQueue(LabelSheet& report, const CupsQueue& queue, int times) {
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue.name);
  EXPECT_EQ(printer.printerName(), queue.name);
  EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat) << "not printing through CUPS";
  const QStringList before = outputFiles(queue);
  for (int k = 0; k < times; ++k) EXPECT_TRUE(report.sheetReport().print().hasValue());
  return newOutputFiles(queue, before);
}

// The page as the program writes it to a PDF file itself, for comparison.
QString saveOwnPdf(LabelSheet& report, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("own.pdf"));
  EXPECT_TRUE(report.sheetReport().savePdf(path).hasValue());
  return path;
}

// The top-left corner of a cell's first bar and the symbol's width, in millimetres from the
// paper's corner, measured on a 600 dpi page.
struct BarMeasures {
  double left = -1;
  double top = -1;
  double symbolWidth = -1;
};

BarMeasures measureBars(const QImage& page, int cell, int dpi) {
  BarMeasures measures;
  const auto bars = inkBounds(page, barRow(cell, dpi));
  if (!bars.has_value()) return measures;
  measures.left = pxToMm(bars->left(), dpi);
  measures.symbolWidth = pxToMm(bars->right() + 1 - bars->left(), dpi);
  // Up the inside of the start symbol's first bar (two modules wide) to its top edge.
  const int x = bars->left() + static_cast<int>(mmToPx(0.2, dpi));
  int y = bars->top();
  while (y > 0 && isInk(page, x, y - 1)) --y;
  measures.top = pxToMm(y, dpi);
  return measures;
}

// The symbol's width in millimetres: the cells' Code 128 set A has a start symbol, one symbol
// per digit and the check symbol of 11 modules each, and the stop symbol of 13; one module per
// reference pixel.
double symbolWidthMm(const QString& number) {
  return (11 + 11 * static_cast<int>(number.size()) + 11 + 13) * 25.4 / 96;
}

void expectBarsWhereTheTableSays(const QImage& page, int cell, const QString& number, int dpi) {
  SCOPED_TRACE("cell " + std::to_string(cell));
  const LabelCellDesign& design = kLabelCells[cell];
  const BarMeasures m = measureBars(page, cell, dpi);
  EXPECT_NEAR(m.left, paperMm(design.element.x + kBarcodeCell.barLeft), 0.2);
  EXPECT_NEAR(m.top, paperMm(design.element.y + kBarcodeCell.barTop), 0.2);
  // About 40 mm of bars: a page scaled by 1 % would miss by 0.4 mm.
  EXPECT_NEAR(m.symbolWidth, symbolWidthMm(number), 0.2);
}

void expectEveryCellScans(const QImage& page, const QStringList& numbers, int dpi) {
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const std::vector<DecodedSymbol> symbols = decodeQImage(page.copy(cellArea(k, dpi)));
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].symbology, "CODE-128");
    EXPECT_EQ(QString::fromStdString(symbols[0].data), numbers[k]);
  }
}

// Share of the pixels across every cell's bar row that are neither ink-black nor paper-white
// (grey levels 32 to 223): bar edges a rasteriser smoothed.
double greyEdgeShare(const QImage& page, int dpi) {
  qint64 grey = 0;
  qint64 all = 0;
  for (int k = 0; k < kSheetCells; ++k) {
    const QRect row = barRow(k, dpi) & page.rect();
    for (int x = row.left(); x <= row.right(); ++x) {
      const int level = page.constScanLine(row.top())[x];
      grey += level >= 32 && level <= 223 ? 1 : 0;
      ++all;
    }
  }
  return all == 0 ? 0 : static_cast<double>(grey) / static_cast<double>(all);
}

// Every caption's rectangle with a millimetre round it: the print system re-encodes the
// captions' font, so their glyphs rasterise a little differently.
std::vector<QRect> captionAreas(LabelSheet& report, int dpi) {
  std::vector<QRect> areas;
  const double margin = mmToPx(1.0, dpi);
  for (int k = 0; k < kSheetCells; ++k) {
    const LabelCellDesign& design = kLabelCells[k];
    areas.push_back(
        QRectF(
            QPointF(Device(design.caption.x, dpi) - margin, Device(design.caption.y, dpi) - margin),
            QPointF(Device(design.caption.x + report.captionElement(k + 1).width(), dpi) + margin,
                    Device(design.caption.y + kCaptionCell.heightPx, dpi) + margin))
            .toRect());
  }
  return areas;
}

// The captions' rectangles and each legend's line, a millimetre round them: the legends are text
// in the same font, re-encoded alike.
std::vector<QRect> textAreas(LabelSheet& report, int dpi) {
  std::vector<QRect> areas = captionAreas(report, dpi);
  const double margin = mmToPx(1.0, dpi);
  for (int k = 0; k < kSheetCells; ++k) {
    const LabelCellDesign& design = kLabelCells[k];
    const BarcodeElement& element = report.barcodeElement(k + 1);
    areas.push_back(QRectF(QPointF(Device(design.element.x + element.legendLeft(), dpi) - margin,
                                   Device(design.element.y + element.barHeight(), dpi) - margin),
                           QPointF(Device(design.element.x + element.width(), dpi) + margin,
                                   Device(design.element.y + element.height(), dpi) + margin))
                        .toRect());
  }
  return areas;
}

// Measurements worth reading in the run's log, kept in the test's XML output too.
void note(const std::string& key, const QString& value) {
  testing::Test::RecordProperty(key, value.toStdString());
  std::printf("  %s: %s\n", key.c_str(), value.toUtf8().constData());
}

void expectOneLosslessA4Page(const QString& pdf) {
  SCOPED_TRACE(QFileInfo(pdf).fileName().toStdString());
  const PdfFacts facts = readPdfFacts(pdf);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_TRUE(isA4Portrait(facts.pageSize)) << facts.pageSize.toStdString();
  note("page size", facts.pageSize);
  const QStringList encodings = pdfImageEncodings(pdf);
  note("image encodings", encodings.join(QLatin1Char(' ')));
  EXPECT_TRUE(encodings.isEmpty()) << "bars and legends drawn, no picture on the way";
}

// The status line once the print system has said what became of the job: the preview follows
// it while the status says it waits.
QString finalStatus(PreviewWindow& window) {
  const QDeadlineTimer deadline(60000);
  while (window.statusText().contains(QStringLiteral("aguardando")) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  return window.statusText();
}

// What the operator met on pressing the preview's own "Imprimir".
struct PrintSeen {
  QString actionText;
  QString status;
  QStringList messages;
};

PrintSeen pressImprimir(LabelSheet& report,
                        const std::function<void(QPrinter&)>& choosePrinter = {}) {
  PrintSeen seen;
  MessageRecorder recorder(report);
  withSheetPreview(report, [&](PreviewWindow& preview) {
    if (choosePrinter) choosePrinter(report.sheetReport().printer());
    auto* print = preview.findChild<QAction*>(QStringLiteral("printAction"));
    if (print == nullptr) return ADD_FAILURE() << "no print action";
    seen.actionText = print->text();
    printAndWait(preview, [print] { print->trigger(); });
    seen.status = finalStatus(preview);
    EXPECT_TRUE(preview.isVisible()) << "the preview stays open";
  });
  seen.messages = recorder.messages;
  return seen;
}

void expectRefusedAndNotClaimed(const PrintSeen& seen, const QString& queue) {
  note("message", seen.messages.join(QLatin1Char('|')));
  note("status line", seen.status);
  ASSERT_EQ(seen.messages.size(), 1);
  EXPECT_TRUE(seen.messages[0].startsWith(
      QStringLiteral("Não foi possível imprimir a página em «%1»: ").arg(queue)))
      << seen.messages[0].toStdString();
  EXPECT_FALSE(seen.status.contains(QStringLiteral("enviada"))) << seen.status.toStdString();
  EXPECT_FALSE(seen.status.contains(queue)) << seen.status.toStdString();
}

class SheetThroughCups : public testing::Test {
 protected:
  void SetUp() override {
    queue_ = queueFromEnvironment();
    ASSERT_FALSE(queue_.name.isEmpty() || queue_.outputDir.isEmpty())
        << "run through scripts/check_cups_print.sh, which sets up the print queue";
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(queue_.name))
        << "Qt's print support does not see the queue " << queue_.name.toStdString();
  }

  CupsQueue queue_;
};

TEST_F(SheetThroughCups, AFullSheetComesOutAsOneExactA4PageWithEveryLabelInPlace) {
  LabelSheet report;
  const QStringList numbers = numberTexts(exportNumber);
  fillSheet(report, 0, numbers, QStringLiteral("DE"));
  const QStringList printed = printThroughQueue(report, queue_, 1);
  ASSERT_EQ(printed.size(), 1) << "one job, one output file";
  expectOneLosslessA4Page(printed[0]);

  const QImage at300 = rasterisePdf(printed[0], 300);
  ASSERT_FALSE(at300.isNull());
  expectEveryCellScans(at300, numbers, 300);

  const QImage at600 = rasterisePdf(printed[0], 600);
  ASSERT_FALSE(at600.isNull());
  expectEveryCellScans(at600, numbers, 600);
  for (int k = 0; k < kSheetCells; ++k) expectBarsWhereTheTableSays(at600, k, numbers[k], 600);
  for (int k : {0, kSheetCells - 1}) {
    const BarMeasures m = measureBars(at600, k, 600);
    const LabelCellDesign& design = kLabelCells[k];
    note("cell " + std::to_string(k) + " first bar (mm, measured / table)",
         QStringLiteral("x %1 / %2, y %3 / %4, symbol width %5 / %6")
             .arg(m.left, 0, 'f', 3)
             .arg(paperMm(design.element.x + kBarcodeCell.barLeft), 0, 'f', 3)
             .arg(m.top, 0, 'f', 3)
             .arg(paperMm(design.element.y + kBarcodeCell.barTop), 0, 'f', 3)
             .arg(m.symbolWidth, 0, 'f', 3)
             .arg(symbolWidthMm(numbers[k]), 0, 'f', 3));
  }

  // The same page as the program's own PDF file: what the print system did to it.
  const QTemporaryDir dir;
  const QString own = saveOwnPdf(report, dir);
  note("own PDF image encodings", pdfImageEncodings(own).join(QLatin1Char(' ')));
  const QImage own300 = rasterisePdf(own, 300);
  const QImage own600 = rasterisePdf(own, 600);
  note("grey share of bar rows at 300 dpi (print system / own PDF)",
       QStringLiteral("%1 / %2")
           .arg(greyEdgeShare(at300, 300), 0, 'f', 4)
           .arg(greyEdgeShare(own300, 300), 0, 'f', 4));
  note("grey share of bar rows at 600 dpi (print system / own PDF)",
       QStringLiteral("%1 / %2")
           .arg(greyEdgeShare(at600, 600), 0, 'f', 4)
           .arg(greyEdgeShare(own600, 600), 0, 'f', 4));
  note("pixels differing from the own PDF (300 dpi, 600 dpi)",
       QStringLiteral("%1, %2")
           .arg(differingPixels(at300, own300))
           .arg(differingPixels(at600, own600)));
  // At 600 dpi the whole page but the texts' glyphs is the own PDF's pixel for pixel: nothing
  // moved, nothing scaled, no bar changed.
  EXPECT_EQ(differingPixels(at600, own600, textAreas(report, 600)), 0);
}

TEST_F(SheetThroughCups, TwoPrintsInARowGiveTwoIdenticalPages) {
  LabelSheet report;
  const QStringList numbers = numberTexts(importNumber);
  fillSheet(report, 0, numbers, QStringLiteral("DSI"));
  const QStringList printed = printThroughQueue(report, queue_, 2);
  ASSERT_EQ(printed.size(), 2) << "two jobs, two output files";
  for (const QString& pdf : printed) expectOneLosslessA4Page(pdf);
  const QImage first = rasterisePdf(printed[0], 300);
  const QImage second = rasterisePdf(printed[1], 300);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(differingPixels(first, second), 0);
  expectEveryCellScans(second, numbers, 300);
  const QImage second600 = rasterisePdf(printed[1], 600);
  for (int k : {0, kSheetCells - 1}) expectBarsWhereTheTableSays(second600, k, numbers[k], 600);
}

TEST_F(SheetThroughCups, ThePrintersOffsetMovesEveryLabelOnPaperAndTheSavedPageStaysTheDesign) {
  const QTemporaryDir scratch;
  PrinterAlignmentStore store(scratch.filePath(QStringLiteral("alinhamento.ini")));
  ASSERT_TRUE(store.save(queue_.name, {15, -20}).hasValue());
  LabelSheet report;
  report.sheetReport().alignment = PrinterAlignmentStore(store.filePath());
  const QStringList numbers = numberTexts(exportNumber);
  fillSheet(report, 0, numbers, QStringLiteral("DE"));
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue_.name);
  const QString saved = scratch.filePath(QStringLiteral("salvo.pdf"));
  const QStringList before = outputFiles(queue_);
  QString status;
  QString own;
  withSheetPreview(report, [&](PreviewWindow& window) {
    EXPECT_EQ(report.sheetReport().queueName(), queue_.name);
    EXPECT_TRUE(printAndWait(window));
    status = finalStatus(window);
    EXPECT_TRUE(window.savePdf(saved));
    // The page as it is while the preview is open (closing it blanks the captions).
    own = saveOwnPdf(report, scratch);
  });
  EXPECT_EQ(status, QStringLiteral("Página impressa em «%1». Impressa com alinhamento de +1,5 mm "
                                   "na horizontal e -2,0 mm na vertical.")
                        .arg(queue_.name));
  const QStringList printed = newOutputFiles(queue_, before);
  ASSERT_EQ(printed.size(), 1);
  expectOneLosslessA4Page(printed[0]);
  const PrintOffset offset{15, -20};
  const QImage page = rasterisePdf(printed[0], 600);
  ASSERT_FALSE(page.isNull());
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const FirstBar bar = measureFirstBar(page, k, 600, offset);
    const LabelCellDesign& design = kLabelCells[k];
    EXPECT_NEAR(bar.leftMm, paperMm(design.element.x + kBarcodeCell.barLeft) + 1.5, 0.1);
    EXPECT_NEAR(bar.topMm, paperMm(design.element.y + kBarcodeCell.barTop) - 2.0, 0.1);
    const std::vector<DecodedSymbol> symbols = decodeQImage(page.copy(scanArea(k, 600, offset)));
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(QString::fromStdString(symbols[0].data), numbers[k]);
  }
  for (int k : {0, kSheetCells - 1}) {
    const FirstBar bar = measureFirstBar(page, k, 600, offset);
    const LabelCellDesign& design = kLabelCells[k];
    note("cell " + std::to_string(k) + " first bar with +1.5, -2.0 mm (mm, measured / table)",
         QStringLiteral("x %1 / %2, y %3 / %4")
             .arg(bar.leftMm, 0, 'f', 3)
             .arg(paperMm(design.element.x + kBarcodeCell.barLeft), 0, 'f', 3)
             .arg(bar.topMm, 0, 'f', 3)
             .arg(paperMm(design.element.y + kBarcodeCell.barTop), 0, 'f', 3));
  }
  // "Salvar PDF…" from the same preview: the design's page, not moved.
  const QImage savedPage = rasterisePdf(saved, 600);
  ASSERT_FALSE(savedPage.isNull());
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("saved, cell " + std::to_string(k));
    const FirstBar bar = measureFirstBar(savedPage, k, 600);
    EXPECT_NEAR(bar.leftMm, paperMm(kLabelCells[k].element.x + kBarcodeCell.barLeft), 0.1);
    EXPECT_NEAR(bar.topMm, paperMm(kLabelCells[k].element.y + kBarcodeCell.barTop), 0.1);
  }
  EXPECT_EQ(differingPixels(savedPage, rasterisePdf(own, 600)), 0);
}

TEST_F(SheetThroughCups, WithTheOffsetBackAtZeroThePageIsTheDesignsPixelForPixel) {
  const QTemporaryDir scratch;
  PrinterAlignmentStore store(scratch.filePath(QStringLiteral("alinhamento.ini")));
  ASSERT_TRUE(store.save(queue_.name, {15, -20}).hasValue());
  ASSERT_TRUE(store.save(queue_.name, {}).hasValue());  // Restaurar
  LabelSheet report;
  report.sheetReport().alignment = PrinterAlignmentStore(store.filePath());
  fillSheet(report, 0, numberTexts(importNumber), QStringLiteral("DI"));
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue_.name);
  const QStringList before = outputFiles(queue_);
  QString status = QStringLiteral("(not printed)");
  QString own;
  std::vector<QRect> captions;
  withSheetPreview(report, [&](PreviewWindow& window) {
    EXPECT_TRUE(printAndWait(window));
    status = finalStatus(window);
    own = saveOwnPdf(report, scratch);
    captions = textAreas(report, 600);
  });
  EXPECT_EQ(status, QStringLiteral("Página impressa em «%1».").arg(queue_.name))
      << "no offset, nothing to say about one";
  const QStringList printed = newOutputFiles(queue_, before);
  ASSERT_EQ(printed.size(), 1);
  const QImage page = rasterisePdf(printed[0], 600);
  EXPECT_EQ(differingPixels(page, rasterisePdf(own, 600), captions), 0);
}

TEST_F(SheetThroughCups, TheTestPageComesOutWithItsMarksAtTheirDistancesMovedByTheOffset) {
  LabelSheet report;
  SheetReport& quickRep = report.sheetReport();
  QPrinter& printer = quickRep.printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue_.name);
  for (const PrintOffset offset : {PrintOffset{}, PrintOffset{15, -20}}) {
    SCOPED_TRACE(offset.isZero() ? "first test page" : "second test page, +1.5, -2.0 mm");
    const QStringList before = outputFiles(queue_);
    // As "Imprimir folha de teste" prints it.
    ASSERT_TRUE(quickRep.printOnePage(
        [&](QPainter& painter) { report.paintAlignmentTestPage(painter, queue_.name, offset); },
        offset));
    const QStringList printed = newOutputFiles(queue_, before);
    ASSERT_EQ(printed.size(), 1);
    const PdfFacts facts = readPdfFacts(printed[0]);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(isA4Portrait(facts.pageSize));
    const QImage page = rasterisePdf(printed[0], 600);
    ASSERT_FALSE(page.isNull());
    expectMarksAtTheirDistances(page, offset, 600);
    const auto tick =
        inkMiddleXMm(page,
                     deviceRect(99.5 + offsetXMm(offset), 144.7 + offsetYMm(offset),
                                100.5 + offsetXMm(offset), 145.8 + offsetYMm(offset), 600),
                     600);
    note(std::string("tick 100 mm from the left edge, measured (mm)") +
             (offset.isZero() ? "" : " with +1.5 mm"),
         tick.has_value() ? QString::number(*tick, 'f', 3) : QStringLiteral("none"));
  }
}

TEST_F(SheetThroughCups, ImprimirInThePreviewPrintsOnePageOnTheDefaultQueueAndSaysWhere) {
  LabelSheet report;
  const QStringList numbers = numberTexts(exportNumber);
  fillSheet(report, 0, numbers, QStringLiteral("DE"));
  const QStringList before = outputFiles(queue_);
  // Nothing chosen in the printer setup: the system's default queue, with no dialog; the print
  // system names the same default.
  const Result<QString> named = machinePrintSystem().defaultQueue();
  ASSERT_TRUE(named) << named.error().message();
  EXPECT_EQ(*named, queue_.name);
  const PrintSeen seen = pressImprimir(report);
  EXPECT_EQ(seen.actionText, QStringLiteral("Imprimir"));
  EXPECT_TRUE(seen.messages.isEmpty()) << seen.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(seen.status, QStringLiteral("Página impressa em «%1».").arg(queue_.name));
  note("status line", seen.status);
  const QStringList printed = newOutputFiles(queue_, before);
  ASSERT_EQ(printed.size(), 1) << "exactly one job came out";
  expectOneLosslessA4Page(printed[0]);
  const QImage page = rasterisePdf(printed[0], 300);
  ASSERT_FALSE(page.isNull());
  expectEveryCellScans(page, numbers, 300);
}

TEST_F(SheetThroughCups, APrintToAQueueDeletedMeanwhileIsReportedNotClaimed) {
  const QString gone = qEnvironmentVariable("ROTULEX_CUPS_GONE_QUEUE");
  ASSERT_FALSE(gone.isEmpty());
  LabelSheet report;
  fillSheet(report, 0, numberTexts(exportNumber), QStringLiteral("DE"));
  const PrintSeen seen = pressImprimir(report, [&gone](QPrinter& printer) {
    // Chosen in the printer setup while it existed, then removed by an administrator.
    printer.setPrinterName(gone);
    EXPECT_EQ(printer.printerName(), gone);
    EXPECT_EQ(runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone}).exitCode, 0);
  });
  expectRefusedAndNotClaimed(seen, gone);
  EXPECT_TRUE(seen.messages.value(0).contains(QStringLiteral("a fila de impressão não existe")));
}

TEST_F(SheetThroughCups, AJobThePrintSystemFailsAtOnceIsReportedNotClaimed) {
  const QString broken = qEnvironmentVariable("ROTULEX_CUPS_BROKEN_QUEUE");
  ASSERT_FALSE(broken.isEmpty());
  LabelSheet report;
  fillSheet(report, 0, numberTexts(exportNumber), QStringLiteral("DE"));
  const PrintSeen seen = pressImprimir(report, [&broken](QPrinter& printer) {
    printer.setPrinterName(broken);
    EXPECT_EQ(printer.printerName(), broken);
  });
  expectRefusedAndNotClaimed(seen, broken);
}

TEST_F(SheetThroughCups, ATestPageAQueueRefusesIsReportedNotClaimed) {
  const QString broken = qEnvironmentVariable("ROTULEX_CUPS_BROKEN_QUEUE");
  ASSERT_FALSE(broken.isEmpty());
  // A queue its administrator has set to refuse new jobs.
  ASSERT_EQ(runTool(QStringLiteral("cupsreject"), {broken}).exitCode, 0);
  LabelSheet report;
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(broken);
  const Result<void, PrintFailure> printed = report.sheetReport().printOnePage(
      [&](QPainter& painter) { report.paintAlignmentTestPage(painter, broken, {}); }, {});
  EXPECT_EQ(runTool(QStringLiteral("cupsaccept"), {broken}).exitCode, 0);
  ASSERT_FALSE(printed) << "a refused test page was claimed printed";
  note("refused test page", QString::fromStdString(printed.error().message()));
  EXPECT_EQ(printed.error().kind(), PrintFailure::Refused);
  EXPECT_TRUE(QString::fromStdString(printed.error().message())
                  .contains(QStringLiteral("a fila não está aceitando trabalhos")))
      << printed.error().message();
}

TEST_F(SheetThroughCups, SchedulerStoppedBeforeThePrintTheClerkIsToldAndNothingIsClaimed) {
  const QString stop = qEnvironmentVariable("ROTULEX_CUPS_STOP_SCHEDULER");
  ASSERT_FALSE(stop.isEmpty()) << "scripts/check_cups_print.sh runs this one last";
  LabelSheet report;
  fillSheet(report, 0, numberTexts(importNumber), QStringLiteral("DI"));
  // A printer of Qt's own beside the program's, to show what Qt says and what CUPS says.
  QPrinter plain(QPrinter::HighResolution);
  plain.setPrinterName(queue_.name);
  bool plainEnded = false;
  std::optional<QString> plainProblem;
  const PrintSeen seen = pressImprimir(report, [&](QPrinter& printer) {
    EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(runTool(QStringLiteral("sh"), {QStringLiteral("-c"), stop}).exitCode, 0);
    const QDeadlineTimer deadline(20000);
    while (!runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")})
                .output.contains(QStringLiteral("not running"))) {
      if (deadline.hasExpired()) return ADD_FAILURE() << "the scheduler did not stop";
      QThread::msleep(100);
    }
    QPainter painter;
    ASSERT_TRUE(painter.begin(&plain));
    painter.drawText(100, 100, QStringLiteral("x"));
    plainEnded = painter.end();
    if (const Result<void> answer = machinePrintSystem().checkLastRequest(); !answer) {
      plainProblem = QString::fromStdString(answer.error().message());
    }
  });
  expectRefusedAndNotClaimed(seen, queue_.name);
  EXPECT_TRUE(seen.messages.value(0).contains(
      QStringLiteral("o serviço de impressão (CUPS) não está em execução")));
  // Qt's printer ends as if the job had gone; the answer CUPS gave it is what tells.
  note("Qt's painter ended", plainEnded ? QStringLiteral("true") : QStringLiteral("false"));
  note("CUPS's answer to Qt's job", plainProblem.value_or(QStringLiteral("none")));
  ASSERT_TRUE(plainProblem.has_value());
  EXPECT_TRUE(plainProblem->contains(QStringLiteral("não está em execução")))
      << plainProblem->toStdString();
}

}  // namespace
