// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Barcode element benchmarks: the repaint that every cell assignment and every print costs.
#include <benchmark/benchmark.h>

#include "barcode_element/barcode_element.h"
#include "label_sheet/label_sheet.h"

namespace {

// The first cell of the real sheet, holding an export number.
void BM_SheetCellRedraw(benchmark::State& state) {
  LabelSheet report;
  BarcodeElement& element = report.barcodeElement(1);
  element.setText("12345678901");
  for (auto _ : state) {
    element.redraw();
    benchmark::DoNotOptimize(element.picture().constBits());
  }
  if (element.width() != 196) state.SkipWithError("the cell painted a wrong width");
}
BENCHMARK(BM_SheetCellRedraw)->Unit(benchmark::kMicrosecond);

// The same cell without its legend: what the bars alone cost.
void BM_SheetCellRedrawWithoutLegend(benchmark::State& state) {
  LabelSheet report;
  BarcodeElement& element = report.barcodeElement(1);
  element.setText("12345678901");
  element.setShowsLegend(false);
  for (auto _ : state) {
    element.redraw();
    benchmark::DoNotOptimize(element.picture().constBits());
  }
}
BENCHMARK(BM_SheetCellRedrawWithoutLegend)->Unit(benchmark::kMicrosecond);

}  // namespace
