// The generate command for a full sheet, up to the moment its preview would show.
#include <benchmark/benchmark.h>

#include <QListWidget>

#include "label_sheet/label_sheet.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/main_window.h"
#include "variants/variant.h"

namespace {

// 27 export numbers, one copy, from row 1: the plan, the list written back, 27 cells encoded
// and repainted, captioned. With one copy the list stays as it is, so every pass does the same.
void BM_GenerateFullSheet(benchmark::State& state) {
  InstallDesignFontSubstitutes();
  TForm1 form(ExportVariant());
  Treport report;
  form.AttachWindows(&report, nullptr, nullptr);
  for (int n = 0; n < 27; ++n) {
    form.ListBox1->addItem(QStringLiteral("%1").arg(43210000000LL + n * 1234567LL));
  }
  for (auto _ : state) {
    const bool filled = form.FillSheet();
    benchmark::DoNotOptimize(filled);
  }
  if (form.ListBox1->count() != 27) state.SkipWithError("the list changed");
}
BENCHMARK(BM_GenerateFullSheet)->Unit(benchmark::kMillisecond);

}  // namespace
