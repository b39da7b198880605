// The drawing operations: one rectangle per module, left to right, then the legend pieces.
#include "barcode_element/bar_rendering.h"

#include <QColor>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "barcode_element/barcode_element.h"
#include "platform/bitmap_canvas.h"
#include "symbologies/code128.h"
#include "symbologies/code39.h"
#include "symbologies/ean.h"
#include "symbologies/interleaved2of5.h"
#include "symbologies/symbol.h"

namespace {

// Settings are 32-bit, but positions are worked out in 64 bits: extreme settings then put
// modules far outside the picture instead of overflowing.
int saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::int64_t moduleX(int x0, int w, int k) { return std::int64_t{x0} + std::int64_t{k - 1} * w; }

bool isGuardModule(int k, std::span<const ModuleRange> guards) {
  return std::any_of(guards.begin(), guards.end(),
                     [k](const ModuleRange& range) { return range.first <= k && k <= range.last; });
}

// Clears the picture, paints the modules, prepares brush, pen and font for the legend and
// sets the element's Width. Returns x_end, the x just past the last module.
std::int64_t paintModules(TZelQRBarCode& element, TCanvas& canvas, std::string_view modules,
                          char bar, std::span<const ModuleRange> guards, int x0, int top, int w,
                          int bottom) {
  canvas.SetBrushColor(Qt::white);
  canvas.SetPenColor(Qt::white);
  canvas.Rectangle(0, element.Height(), kBarcodePictureWidth, 0);
  canvas.SetPenWidth(w);

  const int dataBottom = bottom;
  const int guardBottom = saturated(std::int64_t{bottom} + kGuardDepthPx);
  std::int64_t x = x0;
  int k = 1;
  for (const char module : modules) {
    const QColor color = module == bar ? QColor(Qt::black) : QColor(Qt::white);
    canvas.SetBrushColor(color);
    canvas.SetPenColor(color);
    const int moduleBottom = isGuardModule(k, guards) ? guardBottom : dataBottom;
    if (x >= std::numeric_limits<int>::min() && x < std::numeric_limits<int>::max()) {
      canvas.Rectangle(static_cast<int>(x), moduleBottom, static_cast<int>(x) + 1, top);
    }
    x += w;
    ++k;
  }

  canvas.SetBrushColor(Qt::white);
  canvas.SetPenColor(Qt::white);
  canvas.SetFont(element.LegendaFont());
  // A width below zero means nothing to print; the control cannot be narrower than that.
  element.SetWidth(std::max(saturated(x + element.Esquerda()), 0));
  return x;
}

void writePiece(TCanvas& canvas, std::int64_t x, int y, const std::string& piece) {
  canvas.TextOut(saturated(x), y, QString::fromLatin1(piece.data(), std::ssize(piece)));
}

// Code 128, Code 39 and Interleaved 2 of 5: no guard bars, the legend in one piece at
// LegendaPos.
void drawLinear(TZelQRBarCode& element, const EncodedSymbol& symbol, int x0, int top, int w,
                int bottom, bool legend, TCanvas& canvas) {
  paintModules(element, canvas, symbol.modules, kBarModule, {}, x0, top, w, bottom);
  if (legend && !symbol.legend.empty()) {
    writePiece(canvas, element.LegendaPos(), bottom, symbol.legend.front());
  }
}

// Where a retail legend group goes: at LegendaPos, a number of pixels right of a module's x,
// or a number of pixels right of x_end.
struct GroupAnchor {
  enum Kind { kLegendaPos, kAfterModule, kAfterEnd } kind;
  int module;
  int offsetPx;
};

constexpr std::array<GroupAnchor, 3> kEan13Groups{{
    {GroupAnchor::kLegendaPos, 0, 0},
    {GroupAnchor::kAfterModule, 3, 3},   // after the start guard
    {GroupAnchor::kAfterModule, 50, 2},  // after the centre guard
}};
constexpr std::array<GroupAnchor, 2> kEan8Groups{{
    {GroupAnchor::kAfterModule, 3, 3},
    {GroupAnchor::kAfterModule, 36, 2},
}};
constexpr std::array<GroupAnchor, 4> kUpcaGroups{{
    {GroupAnchor::kLegendaPos, 0, 0},
    {GroupAnchor::kAfterModule, 3, 3},
    {GroupAnchor::kAfterModule, 50, 2},
    {GroupAnchor::kAfterEnd, 0, 1},  // the check digit, in the right margin
}};
static_assert(kEan13GuardModules.back().last == 95 && kEan8GuardModules.back().last == 67);
static_assert(kEan13Groups[2].module == kEan13GuardModules[1].last);
static_assert(kEan8Groups[1].module == kEan8GuardModules[1].last);

void drawRetail(TZelQRBarCode& element, const RetailSymbol& symbol,
                std::span<const ModuleRange> guards, std::span<const GroupAnchor> anchors, int x0,
                int top, int w, int bottom, bool legend, TCanvas& canvas) {
  const std::int64_t xEnd =
      paintModules(element, canvas, symbol.modules, kRetailBarModule, guards, x0, top, w, bottom);
  if (!legend) return;
  const std::size_t groups = std::min(anchors.size(), symbol.legend.size());
  for (std::size_t i = 0; i < groups; ++i) {
    const GroupAnchor& anchor = anchors[i];
    std::int64_t x = 0;
    switch (anchor.kind) {
      case GroupAnchor::kLegendaPos:
        x = element.LegendaPos();
        break;
      case GroupAnchor::kAfterModule:
        x = moduleX(x0, w, anchor.module) + anchor.offsetPx;
        break;
      case GroupAnchor::kAfterEnd:
        x = xEnd + anchor.offsetPx;
        break;
    }
    writePiece(canvas, x, bottom, symbol.legend[i]);
  }
}

}  // namespace

void DrawCode128(TZelQRBarCode& element, std::string_view text, char setLetter, int x0, int top,
                 int w, int bottom, bool legend, TCanvas& canvas) {
  drawLinear(element, EncodeCode128(text, setLetter), x0, top, w, bottom, legend, canvas);
}

void DrawCode39(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
                bool legend, TCanvas& canvas) {
  drawLinear(element, EncodeCode39(text), x0, top, w, bottom, legend, canvas);
}

void DrawInterleaved2of5(TZelQRBarCode& element, std::string_view text, int x0, int top, int w,
                         int bottom, bool legend, TCanvas& canvas) {
  drawLinear(element, EncodeInterleaved2of5Text(text), x0, top, w, bottom, legend, canvas);
}

void DrawEAN13(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
               bool legend, TCanvas& canvas) {
  drawRetail(element, EncodeEAN13Text(text), kEan13GuardModules, kEan13Groups, x0, top, w, bottom,
             legend, canvas);
}

void DrawEAN8(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
              bool legend, TCanvas& canvas) {
  drawRetail(element, EncodeEAN8Text(text), kEan8GuardModules, kEan8Groups, x0, top, w, bottom,
             legend, canvas);
}

void DrawUPCA(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
              bool legend, TCanvas& canvas) {
  drawRetail(element, EncodeUPCAText(text), kUpcaGuardModules, kUpcaGroups, x0, top, w, bottom,
             legend, canvas);
}
