// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generate command for a full sheet, up to the moment its preview would show.
#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QTimer>

#include "label_sheet/label_sheet.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/main_window.h"
#include "preview/page_view.h"
#include "preview/preview_window.h"
#include "report/quick_report.h"
#include "variants/variant.h"

namespace {

// 27 export numbers, one copy, from row 1: the plan, the list written back, 27 cells encoded
// and repainted, captioned. With one copy the list stays as it is, so every pass does the same.
void BM_GenerateFullSheet(benchmark::State& state) {
  installDesignFontSubstitutes();
  MainWindow form(exportVariant());
  LabelSheet report;
  form.attachWindows(&report, nullptr, nullptr);
  for (int n = 0; n < 27; ++n) {
    form.declarationList->addItem(QStringLiteral("%1").arg(43210000000LL + n * 1234567LL));
  }
  for (auto _ : state) {
    const bool filled = form.fillSheet();
    benchmark::DoNotOptimize(filled);
  }
  if (form.declarationList->count() != 27) state.SkipWithError("the list changed");
}
BENCHMARK(BM_GenerateFullSheet)->Unit(benchmark::kMillisecond);

// "Gerar códigos" with 27 numbers to the sheet's preview on the screen: the plan, the cells
// repainted, the preview window shown and its page recorded and painted once (the window
// grabbed as the screen would show it). Closing the preview is left out. Target: 100 ms, also
// for the first preview of a run (--benchmark_min_time=0.00001 under Xvfb with
// QT_QPA_PLATFORM=xcb measures that one alone).
void BM_GenerateToShownPreview(benchmark::State& state) {
  installDesignFontSubstitutes();
  MainWindow form(exportVariant());
  LabelSheet report;
  form.attachWindows(&report, nullptr, nullptr);
  // As the program has them a moment after start-up, long before the first click.
  PreviewWindow::loadToolIcons();
  bool shown = false;
  for (auto _ : state) {
    state.PauseTiming();
    form.declarationList->clear();
    for (int n = 0; n < 27; ++n) {
      form.declarationList->addItem(QStringLiteral("%1").arg(43210000000LL + n * 1234567LL));
    }
    shown = false;
    QTimer::singleShot(0, [&] {
      PreviewWindow* window = report.sheetReport().previewWindow();
      if (window == nullptr) return;
      benchmark::DoNotOptimize(window->grab());
      shown = true;
      state.PauseTiming();
      window->close();
    });
    state.ResumeTiming();
    form.onGenerateClicked();
    if (!shown) {
      state.SkipWithError("the preview did not show");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateToShownPreview)->Unit(benchmark::kMillisecond);

}  // namespace
