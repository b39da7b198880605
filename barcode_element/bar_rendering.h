// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bar renderer: a symbology's modules and legend painted onto a barcode picture.
#pragma once

#include <cstdint>
#include <string_view>

class BitmapCanvas;
struct LegendFont;

// The width of every barcode picture, in picture pixels.
inline constexpr int kBarcodePictureWidth = 2000;
// Guard bars of EAN-13, EAN-8 and UPC-A reach this many pixels below the data bars.
inline constexpr int kGuardDepthPx = 12;
// White after a legend that decides an element's width.
inline constexpr int kLegendMarginPx = 2;

// What a barcode is painted from, in picture pixels: the element's settings at the moment it
// repaints.
struct BarSettings {
  std::string_view text;  // 8-bit text, as the element holds it
  int left;               // x of the first module; also the right margin after the last
  int top;                // first row of the bars
  int moduleWidth;        // the pen's width
  int bottom;             // the data bars end above this row; the legend's top stands on it
  bool legend;            // write the legend
  int legendLeft;         // x of the legend's first piece where the symbology puts it there
  const LegendFont& legendFont;
  int pictureHeight;  // rows cleared before painting
};

// Each operation clears the canvas (pictureHeight rows high), paints module k of the symbol as
// the one-pixel-wide rectangle at left + (k - 1) * moduleWidth, rows top to bottom (guard bars
// to bottom + 12), outlined with a pen of moduleWidth, writes the legend with its top at bottom
// when `legend` is on, and returns the element's width: x just past the last module plus the
// right margin `left`, never below 0.
int drawCode128(const BarSettings& settings, char setLetter, BitmapCanvas& canvas);
// Code 128 with the fewest symbols, its sets mixed. Its width also takes in the legend, with
// kLegendMarginPx after it, where that ends further right than the bars' margin.
int drawCode128Shortest(const BarSettings& settings, BitmapCanvas& canvas);
int drawCode39(const BarSettings& settings, BitmapCanvas& canvas);
int drawEAN13(const BarSettings& settings, BitmapCanvas& canvas);
int drawInterleaved2of5(const BarSettings& settings, BitmapCanvas& canvas);
int drawEAN8(const BarSettings& settings, BitmapCanvas& canvas);
int drawUPCA(const BarSettings& settings, BitmapCanvas& canvas);
