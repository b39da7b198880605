// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What one sheet costs on the way to paper: the page's PDF size, a print of many copies to a PDF
// file, and the whole render-sheet process beside GNU barcode making the same labels (when
// installed).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "barcode_element/barcode_element.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "report/quick_report.h"

namespace {

std::string cellNumber(int k) { return std::to_string(10000000000LL + k * 123456789LL); }

QStringList cellNumbers() {
  QStringList numbers;
  for (int k = 0; k < kSheetCells; ++k) numbers << QString::fromStdString(cellNumber(k));
  return numbers;
}

void fillAll(LabelSheet& report) {
  for (int k = 0; k < kSheetCells; ++k) report.setCellText(k, cellNumber(k));
  for (int k = 0; k < kSheetCells; ++k) report.setCellCaption(k, QStringLiteral("DE"));
}

// The floor of a picture rebuild: a picture of the sheet cell's size allocated and painted white.
void BM_PictureFloor(benchmark::State& state) {
  for (auto _ : state) {
    QImage picture(2000, 97, QImage::Format_RGB32);
    picture.fill(Qt::white);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_PictureFloor)->Unit(benchmark::kMicrosecond);

// The sheet as the window's start builds it: 27 barcode elements, each painted as the design
// loads. Target: no slower than before.
void BM_SheetBuilt(benchmark::State& state) {
  for (auto _ : state) {
    LabelSheet report;
    benchmark::DoNotOptimize(report.barcodeElement(1).picture().constBits());
  }
}
BENCHMARK(BM_SheetBuilt)->Unit(benchmark::kMillisecond);

// The saved page of 27 labels, bars and texts drawn, its one font embedded once; its size in
// bytes as the counter "pdf_bytes". Target: 10 KB.
void BM_SheetPdfSize(benchmark::State& state) {
  LabelSheet report;
  fillAll(report);
  qsizetype size = 0;
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    benchmark::DoNotOptimize(report.sheetReport().writePdf(buffer));
    size = bytes.size();
  }
  state.counters["pdf_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SheetPdfSize)->Unit(benchmark::kMillisecond);

// A print of N copies to a PDF file: one page per copy, each page's drawing written anew by Qt's
// PDF writer (the font stored once). The file's size as "file_bytes". Target for 999 copies:
// 4 MB, in 4 s.
void BM_PrintCopiesToPdfFile(benchmark::State& state) {
  const auto copies = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("copies.pdf"));
  LabelSheet report;
  fillAll(report);
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  for (auto _ : state) {
    printer.setCopyCount(copies);
    const PrintResult result = report.sheetReport().print();
    if (!result || result.pagesDone != copies) state.SkipWithError("the print did not finish");
  }
  state.counters["file_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PrintCopiesToPdfFile)->Arg(1)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs a program to its end; false when it cannot start or fails.
bool runToEnd(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(program, arguments);
  if (!process.waitForStarted()) return false;
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(120000)) return false;
  process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The whole process: render-sheet writes the sheet of 27 labels to a PDF file. Target: 60 ms.
void BM_RenderSheetProcess(benchmark::State& state) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.pdf"));
  QStringList arguments = {"--variant", "de",          "--kind", "DE",    "--copies",
                           "1",         "--start-row", "1",      "--out", out};
  arguments << cellNumbers();
  for (auto _ : state) {
    if (!runToEnd(QStringLiteral(ROTULEX_RENDER_SHEET), arguments)) {
      state.SkipWithError("render-sheet failed");
      break;
    }
  }
  state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(out).size());
}
BENCHMARK(BM_RenderSheetProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// GNU barcode writing the 27 Code 128 labels as a PostScript page.
void BM_PeerGnuBarcodePostScript(benchmark::State& state) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("barcode"));
  if (program.isEmpty()) {
    state.SkipWithError("GNU barcode is not installed");
    return;
  }
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.ps"));
  const QByteArray input = cellNumbers().join('\n').toLatin1() + '\n';
  for (auto _ : state) {
    if (!runToEnd(program, {"-e", "128", "-t", "3x9", "-p", "a4", "-o", out}, input)) {
      state.SkipWithError("barcode failed");
      break;
    }
  }
  state.counters["file_bytes"] = static_cast<double>(QFileInfo(out).size());
}
BENCHMARK(BM_PeerGnuBarcodePostScript)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
