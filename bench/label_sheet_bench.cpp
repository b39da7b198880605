// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the label sheet: filling all 27 cells, and the full page to PDF and to a 600 dpi image.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <string>

#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "report/quick_report.h"

namespace {

std::string cellNumber(int k) { return std::to_string(10000000000LL + k * 123456789LL); }

// A sheet as the generate command leaves it with 27 numbers: every cell filled.
void fillAll(LabelSheet& report) {
  for (int k = 0; k < kSheetCells; ++k) report.setCellText(k, cellNumber(k));
  for (int k = 0; k < kSheetCells; ++k) report.setCellCaption(k, QStringLiteral("DE"));
}

void BM_FillAllCells(benchmark::State& state) {
  LabelSheet report;
  for (auto _ : state) {
    fillAll(report);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillAllCells)->Unit(benchmark::kMicrosecond);

// Target: under 50 ms. In memory, so that the disk does not count.
void BM_FullPageToPdf(benchmark::State& state) {
  LabelSheet report;
  fillAll(report);
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    benchmark::DoNotOptimize(report.sheetReport().writePdf(buffer));
    benchmark::DoNotOptimize(bytes.size());
  }
}
BENCHMARK(BM_FullPageToPdf)->Unit(benchmark::kMillisecond);

void BM_FullPageTo600DpiImage(benchmark::State& state) {
  LabelSheet report;
  fillAll(report);
  for (auto _ : state) {
    const QImage page = report.sheetReport().renderImage(600, QImage::Format_Grayscale8);
    benchmark::DoNotOptimize(page.constBits());
  }
}
BENCHMARK(BM_FullPageTo600DpiImage)->Unit(benchmark::kMillisecond);

}  // namespace
