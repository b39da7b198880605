// Barcode element benchmarks: the repaint that every cell assignment and every print costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>

#include "barcode_element/zel_qr_barcode.h"

namespace {

// Fonts need an application object. A widgets application, so that benchmarks of the windows
// built into the same program find what they need, whichever runs first.
void ensureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
}

// One label sheet cell, as the sheet's design sets it up, repainting an export number.
void BM_SheetCellRedraw(benchmark::State& state) {
  ensureApplication();
  TZelQRBarCode element;
  element.SetHeight(97);
  element.SetEsquerda(20);
  element.SetSuperior(10);
  element.SetAltura(80);
  element.SetLegenda(true);
  TFont font;
  font.face = QFont("Arial");
  font.face.setPixelSize(16);
  element.SetLegendaFont(font);
  element.SetLegendaPos(78);
  element.SetTexto("12345678901");
  for (auto _ : state) {
    element.Redraw();
    benchmark::DoNotOptimize(element.Picture().constBits());
  }
  if (element.Width() != 196) state.SkipWithError("the cell painted a wrong width");
}
BENCHMARK(BM_SheetCellRedraw)->Unit(benchmark::kMicrosecond);

// The same cell without its legend: what the bars alone cost.
void BM_SheetCellRedrawWithoutLegend(benchmark::State& state) {
  ensureApplication();
  TZelQRBarCode element;
  element.SetHeight(97);
  element.SetEsquerda(20);
  element.SetSuperior(10);
  element.SetAltura(80);
  element.SetTexto("12345678901");
  for (auto _ : state) {
    element.Redraw();
    benchmark::DoNotOptimize(element.Picture().constBits());
  }
}
BENCHMARK(BM_SheetCellRedrawWithoutLegend)->Unit(benchmark::kMicrosecond);

}  // namespace
