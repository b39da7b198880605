// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generate command for a full sheet, up to the moment its preview would show.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QListWidget>
#include <QTimer>

#include "label_sheet/label_sheet.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/main_window.h"
#include "preview/page_view.h"
#include "preview/preview_window.h"
#include "report/sheet_report.h"
#include "tests/support/main_window_controls.h"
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
    declarationList(form)->addItem(QStringLiteral("%1").arg(43210000000LL + n * 1234567LL));
  }
  for (auto _ : state) {
    const bool filled = form.fillSheet().hasValue();
    benchmark::DoNotOptimize(filled);
  }
  if (declarationList(form)->count() != 27) state.SkipWithError("the list changed");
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
    declarationList(form)->clear();
    for (int n = 0; n < 27; ++n) {
      declarationList(form)->addItem(QStringLiteral("%1").arg(43210000000LL + n * 1234567LL));
    }
    shown = false;
    // The window grabbed once the events of its showing have been handled, as the screen would
    // show it; closing it is left out of the time.
    QTimer::singleShot(0, [&] {
      PreviewWindow* window = report.sheetReport().previewWindow();
      if (window == nullptr) return;
      benchmark::DoNotOptimize(window->grab());
      shown = true;
      state.PauseTiming();
      window->close();
    });
    QEventLoop untilClosed;
    QObject::connect(&report, &LabelSheet::previewClosed, &untilClosed, &QEventLoop::quit);
    QTimer::singleShot(10000, &untilClosed, &QEventLoop::quit);
    state.ResumeTiming();
    form.onGenerateClicked();
    untilClosed.exec();
    if (!shown) {
      state.SkipWithError("the preview did not show");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateToShownPreview)->Unit(benchmark::kMillisecond);

}  // namespace
