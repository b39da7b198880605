// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of printing with a printer's offset: the full sheet through the print command to a PDF
// file with and without an offset, the offset read from the settings file, and the test page.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>

#include "alignment/alignment_store.h"
#include "label_sheet/alignment_test_page.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "report/quick_report.h"

namespace {

void fillAll(LabelSheet& report) {
  for (int k = 0; k < kSheetCells; ++k) {
    report.setCellText(k, std::to_string(10000000000LL + k * 123456789LL));
    report.setCellCaption(k, QStringLiteral("DE"));
  }
}

// The print command's own path (the shared printer, the copies, the page layout), writing a
// PDF file; the argument is the offset in tenths of a millimetre, both ways.
void BM_FullPagePrintedToPdf(benchmark::State& state) {
  const QTemporaryDir dir;
  LabelSheet report;
  fillAll(report);
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
  const int tenths = static_cast<int>(state.range(0));
  const PrintOffset offset{tenths, -tenths};
  PrintJob job;
  job.offset = offset;
  for (auto _ : state) benchmark::DoNotOptimize(report.sheetReport().print(job));
}
BENCHMARK(BM_FullPagePrintedToPdf)->Arg(0)->Arg(15)->Unit(benchmark::kMillisecond);

// What each print adds: the queue's offset read afresh from a file of 20 printers.
void BM_OffsetReadFromTheSettingsFile(benchmark::State& state) {
  const QTemporaryDir dir;
  PrinterAlignmentStore writer(dir.filePath(QStringLiteral("alinhamento.ini")));
  for (int k = 0; k < 20; ++k) writer.save(QStringLiteral("Sala_%1").arg(k), {k, -k});
  const PrinterAlignmentStore store(writer.filePath());
  for (auto _ : state) benchmark::DoNotOptimize(store.offsetFor(QStringLiteral("Sala_7")));
}
BENCHMARK(BM_OffsetReadFromTheSettingsFile)->Unit(benchmark::kMicrosecond);

// A damaged settings file of 10 MB, asked at every print: it is not read, so the print does not
// wait on it.
void BM_OffsetAskedOfAHugeDamagedFile(benchmark::State& state) {
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("alinhamento.ini"));
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("[impressoras]\n" + QByteArray(10 * 1024 * 1024, 'x'));
  }
  const PrinterAlignmentStore store(path);
  for (auto _ : state) benchmark::DoNotOptimize(store.readOffset(QStringLiteral("Sala_7")));
}
BENCHMARK(BM_OffsetAskedOfAHugeDamagedFile)->Unit(benchmark::kMicrosecond);

void BM_TestPagePrintedToPdf(benchmark::State& state) {
  const QTemporaryDir dir;
  LabelSheet report;
  SheetReport& quickRep = report.sheetReport();
  QPrinter& printer = quickRep.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("teste.pdf")));
  const PrintOffset offset{15, -20};
  for (auto _ : state) {
    benchmark::DoNotOptimize(quickRep.printOnePage(
        [&](QPainter& painter) { drawAlignmentTestPage(painter, QStringLiteral("Sala"), offset); },
        offset));
  }
}
BENCHMARK(BM_TestPagePrintedToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
