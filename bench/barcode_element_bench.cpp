// Barcode element benchmarks: the repaint that every cell assignment and every print costs.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QString>

#include "barcode_element/zel_qr_barcode.h"
#include "label_sheet/sheet_design.h"

namespace {

// One label sheet cell, set up as the sheet's design sets it, holding an export number.
void setUpSheetCell(TZelQRBarCode& element, bool legend) {
  element.SetHeight(kBarcodeCell.heightPx);
  element.SetEsquerda(kBarcodeCell.esquerda);
  element.SetSuperior(kBarcodeCell.superior);
  element.SetAltura(kBarcodeCell.altura);
  element.SetLegenda(legend);
  TFont font;
  font.face = QFont(QString::fromUtf8(kBarcodeCell.legendaFontFamily.data(),
                                      static_cast<int>(kBarcodeCell.legendaFontFamily.size())));
  font.face.setPixelSize(kBarcodeCell.legendaFontHeightPx);
  element.SetLegendaFont(font);
  element.SetLegendaPos(kBarcodeCell.legendaPos);
  element.SetTexto("12345678901");
}

void BM_SheetCellRedraw(benchmark::State& state) {
  TZelQRBarCode element;
  setUpSheetCell(element, true);
  for (auto _ : state) {
    element.Redraw();
    benchmark::DoNotOptimize(element.Picture().constBits());
  }
  if (element.Width() != 196) state.SkipWithError("the cell painted a wrong width");
}
BENCHMARK(BM_SheetCellRedraw)->Unit(benchmark::kMicrosecond);

// The same cell without its legend: what the bars alone cost.
void BM_SheetCellRedrawWithoutLegend(benchmark::State& state) {
  TZelQRBarCode element;
  setUpSheetCell(element, false);
  for (auto _ : state) {
    element.Redraw();
    benchmark::DoNotOptimize(element.Picture().constBits());
  }
}
BENCHMARK(BM_SheetCellRedrawWithoutLegend)->Unit(benchmark::kMicrosecond);

}  // namespace
