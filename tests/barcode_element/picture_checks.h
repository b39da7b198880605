// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Probes of barcode pictures shared by the element's tests.
#pragma once

#include <QImage>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "barcode_element/barcode_element.h"
#include "symbologies/ean.h"
#include "tests/support/zbar_qimage.h"

inline constexpr QRgb kWhitePixel = 0xffffffff;
inline constexpr QRgb kBlackPixel = 0xff000000;

// The first pixel of `image` in rows [rowBegin, rowEnd) that differs from `expected`, as
// text, or "" when all match.
inline std::string firstMismatch(const QImage& image, int rowBegin, int rowEnd,
                                 const std::function<QRgb(int x, int y)>& expected) {
  for (int y = rowBegin; y < rowEnd && y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb want = expected(x, y);
      const QRgb got = image.pixel(x, y);
      if (got != want) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               QColor(got).name().toStdString() + ", expected " + QColor(want).name().toStdString();
      }
    }
  }
  return "";
}

// What a module string looks like at module width 1: module k is pixel column x0 + k - 1,
// black over rows top to bottom - 1 for a bar (to bottom + 11 for a guard bar), and all
// else white.
inline std::function<QRgb(int, int)> barsAtWidthOne(std::string_view modules, char bar, int x0,
                                                    int top, int bottom,
                                                    std::span<const ModuleRange> guards = {}) {
  return [=](int x, int y) {
    const int k = x - x0 + 1;
    if (k < 1 || k > static_cast<int>(modules.size()) || modules[k - 1] != bar) {
      return kWhitePixel;
    }
    bool guard = false;
    for (const ModuleRange& range : guards) guard = guard || (range.first <= k && k <= range.last);
    const int end = guard ? bottom + 12 : bottom;
    return y >= top && y < end ? kBlackPixel : kWhitePixel;
  };
}

// The picture as it prints: cut to the element's Width.
inline QImage printedPart(const BarcodeElement& element) {
  return element.picture().copy(0, 0, element.width(), element.height());
}

// A sheet cell's element settings, as the label sheet design has them.
inline LegendFont sheetLegendFont() {
  LegendFont font;
  font.face = QFont("Arial");
  font.face.setPixelSize(16);
  font.color = Qt::black;
  return font;
}

inline void makeSheetCell(BarcodeElement& element) {
  element.setHeight(97);
  element.setBarLeft(20);
  element.setBarTop(10);
  element.setBarHeight(80);
  element.setShowsLegend(true);
  element.setLegendFont(sheetLegendFont());
  element.setLegendLeft(78);
}
