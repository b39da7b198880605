// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bar renderer: one rectangle per module, left to right, then the legend pieces.
#include "barcode_element/bar_rendering.h"

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "page_renderer/bitmap_canvas.h"
#include "platform/text.h"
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

// The picture painted as the modules' rectangles, brush, pen and font left ready for the
// legend.
struct Painted {
  std::int64_t xEnd;  // the x just past the last module
  int width;          // the element's width
};

// The picture's white: the whole picture.
void clearPicture(const BarSettings& s, BitmapCanvas& canvas) {
  canvas.setBrushColor(Qt::white);
  canvas.setPenColor(Qt::white);
  canvas.fill(QRect(0, 0, kBarcodePictureWidth, s.pictureHeight), Qt::white);
}

// With a module width of at least 1, module k covers exactly the moduleWidth columns from
// its x minus moduleWidth / 2: modules tile the row without overlapping, and a space paints
// the white the picture already has. Each run of bars of one depth is then one rectangle of
// the same pixels as its modules' rectangles. False, painting nothing, for the other widths
// or modules beyond the int range.
bool paintBarRuns(const BarSettings& s, BitmapCanvas& canvas, std::string_view modules, char bar,
                  std::span<const ModuleRange> guards, int dataBottom, int guardBottom) {
  const std::int64_t w = s.moduleWidth;
  if (w < 1) return false;
  const std::int64_t xEnd = std::int64_t{s.left} + std::ssize(modules) * w;
  if (std::int64_t{s.left} - w < std::numeric_limits<int>::min() ||
      xEnd + w > std::numeric_limits<int>::max()) {
    return false;
  }
  canvas.setBrushColor(Qt::black);
  canvas.setPenColor(Qt::black);
  const int count = static_cast<int>(std::ssize(modules));
  for (int k = 1; k <= count;) {
    if (modules[k - 1] != bar) {
      ++k;
      continue;
    }
    const bool guard = isGuardModule(k, guards);
    int last = k;
    while (last < count && modules[last] == bar && isGuardModule(last + 1, guards) == guard) {
      ++last;
    }
    const int left = static_cast<int>(moduleX(s.left, s.moduleWidth, k));
    const int right = static_cast<int>(moduleX(s.left, s.moduleWidth, last)) + 1;
    const int bottom = guard ? guardBottom : dataBottom;
    canvas.rectangle(left, bottom, right, s.top);
    k = last + 1;
  }
  return true;
}

// Clears the picture, paints the modules and prepares brush, pen and font for the legend.
Painted paintModules(const BarSettings& s, BitmapCanvas& canvas, std::string_view modules, char bar,
                     std::span<const ModuleRange> guards) {
  clearPicture(s, canvas);
  canvas.setPenWidth(s.moduleWidth);

  const int dataBottom = s.bottom;
  const int guardBottom = saturated(std::int64_t{s.bottom} + kGuardDepthPx);
  std::int64_t x = s.left;
  int k = 1;
  if (paintBarRuns(s, canvas, modules, bar, guards, dataBottom, guardBottom)) {
    x += std::ssize(modules) * std::int64_t{s.moduleWidth};
    k += static_cast<int>(std::ssize(modules));
    modules = {};
  }
  for (const char module : modules) {
    const QColor color = module == bar ? QColor(Qt::black) : QColor(Qt::white);
    canvas.setBrushColor(color);
    canvas.setPenColor(color);
    const int moduleBottom = isGuardModule(k, guards) ? guardBottom : dataBottom;
    if (x >= std::numeric_limits<int>::min() && x < std::numeric_limits<int>::max()) {
      canvas.rectangle(static_cast<int>(x), moduleBottom, static_cast<int>(x) + 1, s.top);
    }
    x += s.moduleWidth;
    ++k;
  }

  canvas.setBrushColor(Qt::white);
  canvas.setPenColor(Qt::white);
  canvas.setFont(s.legendFont);
  // A width below zero means nothing to print; the control cannot be narrower than that.
  return {x, std::max(saturated(x + s.left), 0)};
}

// One piece of the legend, at x with its top on row y, in the font the canvas has.
void writePiece(BitmapCanvas& canvas, std::int64_t x, int y, const std::string& piece) {
  const QString text = Latin1Text(piece).toQString();
  canvas.textOut(saturated(x), y, text);
}

// Code 128, Code 39 and Interleaved 2 of 5: no guard bars, the legend in one piece at
// legendLeft.
int drawLinear(const BarSettings& s, const EncodedSymbol& symbol, BitmapCanvas& canvas) {
  const Painted painted = paintModules(s, canvas, symbol.modules, kBarModule, {});
  if (s.legend && !symbol.legend.empty()) {
    writePiece(canvas, s.legendLeft, s.bottom, symbol.legend.front());
  }
  return painted.width;
}

// Where a retail legend group goes: at legendLeft, a number of pixels right of a module's x,
// or a number of pixels right of x_end.
struct GroupAnchor {
  enum Kind { LegendLeft, AfterModule, AfterEnd } kind;
  int module;
  int offsetPx;
};

constexpr std::array<GroupAnchor, 3> kEan13Groups{{
    {GroupAnchor::LegendLeft, 0, 0},
    {GroupAnchor::AfterModule, 3, 3},   // after the start guard
    {GroupAnchor::AfterModule, 50, 2},  // after the centre guard
}};
constexpr std::array<GroupAnchor, 2> kEan8Groups{{
    {GroupAnchor::AfterModule, 3, 3},
    {GroupAnchor::AfterModule, 36, 2},
}};
constexpr std::array<GroupAnchor, 4> kUpcaGroups{{
    {GroupAnchor::LegendLeft, 0, 0},
    {GroupAnchor::AfterModule, 3, 3},
    {GroupAnchor::AfterModule, 50, 2},
    {GroupAnchor::AfterEnd, 0, 1},  // the check digit, in the right margin
}};
static_assert(kEan13GuardModules.back().last == 95 && kEan8GuardModules.back().last == 67);
static_assert(kEan13Groups[2].module == kEan13GuardModules[1].last);
static_assert(kEan8Groups[1].module == kEan8GuardModules[1].last);

int drawRetail(const BarSettings& s, const RetailSymbol& symbol,
               std::span<const ModuleRange> guards, std::span<const GroupAnchor> anchors,
               BitmapCanvas& canvas) {
  const Painted painted = paintModules(s, canvas, symbol.modules, kRetailBarModule, guards);
  if (!s.legend) return painted.width;
  const std::size_t groups = std::min(anchors.size(), symbol.legend.size());
  for (std::size_t i = 0; i < groups; ++i) {
    const GroupAnchor& anchor = anchors[i];
    std::int64_t x = 0;
    switch (anchor.kind) {
      case GroupAnchor::LegendLeft:
        x = s.legendLeft;
        break;
      case GroupAnchor::AfterModule:
        x = moduleX(s.left, s.moduleWidth, anchor.module) + anchor.offsetPx;
        break;
      case GroupAnchor::AfterEnd:
        x = painted.xEnd + anchor.offsetPx;
        break;
    }
    writePiece(canvas, x, s.bottom, symbol.legend[i]);
  }
  return painted.width;
}

}  // namespace

int drawCode128(const BarSettings& settings, char setLetter, BitmapCanvas& canvas) {
  return drawLinear(settings, encodeCode128(settings.text, setLetter), canvas);
}

int drawCode128Shortest(const BarSettings& settings, BitmapCanvas& canvas) {
  const EncodedSymbol symbol = encodeCode128Shortest(settings.text);
  const int width = drawLinear(settings, symbol, canvas);
  if (!settings.legend || symbol.legend.empty()) return width;
  // Its symbols are fewer than its characters: a legend of letters and digits reaches past the
  // bars' right margin, and the element, which prints clipped to its width, keeps it whole.
  const QString legend = Latin1Text(symbol.legend.front()).toQString();
  const std::int64_t legendEnd = std::int64_t{settings.legendLeft} +
                                 QFontMetrics(settings.legendFont.face).horizontalAdvance(legend) +
                                 kLegendMarginPx;
  return std::max(width, saturated(legendEnd));
}

int drawCode39(const BarSettings& settings, BitmapCanvas& canvas) {
  return drawLinear(settings, encodeCode39(settings.text), canvas);
}

int drawInterleaved2of5(const BarSettings& settings, BitmapCanvas& canvas) {
  return drawLinear(settings, encodeInterleaved2of5Text(settings.text), canvas);
}

int drawEAN13(const BarSettings& settings, BitmapCanvas& canvas) {
  return drawRetail(settings, encodeEAN13Text(settings.text), kEan13GuardModules, kEan13Groups,
                    canvas);
}

int drawEAN8(const BarSettings& settings, BitmapCanvas& canvas) {
  return drawRetail(settings, encodeEAN8Text(settings.text), kEan8GuardModules, kEan8Groups,
                    canvas);
}

int drawUPCA(const BarSettings& settings, BitmapCanvas& canvas) {
  return drawRetail(settings, encodeUPCAText(settings.text), kUpcaGuardModules, kUpcaGroups,
                    canvas);
}
