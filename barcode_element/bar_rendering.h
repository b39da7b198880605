// The drawing operations: a symbology's module string and legend painted onto a picture.
#pragma once

#include <string_view>

class TCanvas;
class TZelQRBarCode;

// The width of every barcode picture, in picture pixels.
inline constexpr int kBarcodePictureWidth = 2000;
// Guard bars of EAN-13, EAN-8 and UPC-A reach this many pixels below the data bars.
inline constexpr int kGuardDepthPx = 12;

// Each operation clears the canvas (the element's Height high), paints module k of the
// symbol as the one-pixel-wide rectangle at x0 + (k - 1) * w, rows top to bottom (guard bars
// to bottom + 12), outlined with a pen of width w, writes the legend with its top at bottom
// when `legend` is on, and sets the element's Width to x0 + modules * w + Esquerda.
void DrawCode128(TZelQRBarCode& element, std::string_view text, char setLetter, int x0, int top,
                 int w, int bottom, bool legend, TCanvas& canvas);
void DrawCode39(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
                bool legend, TCanvas& canvas);
void DrawEAN13(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
               bool legend, TCanvas& canvas);
void DrawInterleaved2of5(TZelQRBarCode& element, std::string_view text, int x0, int top, int w,
                         int bottom, bool legend, TCanvas& canvas);
void DrawEAN8(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
              bool legend, TCanvas& canvas);
void DrawUPCA(TZelQRBarCode& element, std::string_view text, int x0, int top, int w, int bottom,
              bool legend, TCanvas& canvas);
