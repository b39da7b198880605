// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads barcodes back with zbar.
#include "tests/support/zbar_reader.h"

#include <zbar.h>

#include <algorithm>
#include <memory>

using namespace zbar;

namespace {

// Lets a unique_ptr own zbar's C handle, so every return from the decoder destroys it, the early
// one included.
struct ScannerDeleter {
  void operator()(zbar_image_scanner_t* scanner) const { zbar_image_scanner_destroy(scanner); }
};
struct ImageDeleter {
  void operator()(zbar_image_t* image) const { zbar_image_destroy(image); }
};

}  // namespace

// Copies the rows into a buffer without padding, scans it, and turns each symbol's located points
// into a bounding box in image pixels. `stride` must be at least `width` for rows that follow one
// another in memory.
std::vector<DecodedSymbol> decodeGrey(const std::uint8_t* pixels, int width, int height,
                                      int stride) {
  std::unique_ptr<zbar_image_scanner_t, ScannerDeleter> scanner(zbar_image_scanner_create());
  // ZBAR_NONE addresses all symbologies at once, so this comes first: placed later, it would
  // switch QR codes back on.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
  // zbar folds UPC-A into EAN-13 unless UPC-A reporting is switched on.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_UPCA, ZBAR_CFG_ENABLE, 1);
  // zbar's default minimum of 6 digits for Interleaved 2 of 5 is a scanner setting.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_I25, ZBAR_CFG_MIN_LEN, 2);
  zbar_image_scanner_set_config(scanner.get(), ZBAR_CODE39, ZBAR_CFG_MIN_LEN, 0);
  zbar_image_scanner_set_config(scanner.get(), ZBAR_CODE128, ZBAR_CFG_MIN_LEN, 0);
  // Symbols of this program are never QR codes; reading them only costs time.
  zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 0);

  // zbar wants a tightly packed Y800 image.
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(width) * height);
  // Drops the padding at each row's end: with width 5 and stride 8, row 2 is read from byte 16 and
  // written at byte 10.
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * stride, width,
                packed.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  std::unique_ptr<zbar_image_t, ImageDeleter> image(zbar_image_create());
  zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // With no cleanup handler zbar does not free the pixels; `packed` keeps them and, declared
  // before `image`, outlives it.
  zbar_image_set_data(image.get(), packed.data(), packed.size(), nullptr);

  std::vector<DecodedSymbol> result;
  // A failed scan (negative) and one that finds nothing (0) both give an empty list, so callers
  // cannot tell them apart.
  if (zbar_scan_image(scanner.get(), image.get()) <= 0) return result;
  for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol != nullptr;
       symbol = zbar_symbol_next(symbol)) {
    DecodedSymbol decoded;
    decoded.symbology = zbar_get_symbol_name(zbar_symbol_get_type(symbol));
    // The explicit length keeps NUL bytes, which Code 128 can encode.
    decoded.data.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    const unsigned points = zbar_symbol_get_loc_size(symbol);
    for (unsigned i = 0; i < points; ++i) {
      const int x = zbar_symbol_get_loc_x(symbol, i);
      const int y = zbar_symbol_get_loc_y(symbol, i);
      // The first point seeds the box; starting from the default zeros, `left` and `top` would
      // stay at 0. A symbol without points keeps all four zeros.
      if (i == 0) {
        decoded.left = decoded.right = x;
        decoded.top = decoded.bottom = y;
      }
      decoded.left = std::min(decoded.left, x);
      decoded.right = std::max(decoded.right, x);
      decoded.top = std::min(decoded.top, y);
      decoded.bottom = std::max(decoded.bottom, y);
    }
    result.push_back(std::move(decoded));
  }
  return result;
}

std::vector<DecodedSymbol> decodeModuleString(std::string_view modules, char bar, int moduleWidthPx,
                                              int heightPx) {
  constexpr int kQuietModules = 10;
  // 95 modules at 3 px give (95 + 20) * 3 = 345 px.
  const int width = (static_cast<int>(modules.size()) + 2 * kQuietModules) * moduleWidthPx;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * heightPx, 255);
  for (std::size_t k = 0; k < modules.size(); ++k) {
    if (modules[k] != bar) continue;
    // The quiet zone shifts the bars: at 3 px a module, module 0 covers x 30 to 32.
    const int x0 = (kQuietModules + static_cast<int>(k)) * moduleWidthPx;
    for (int y = 0; y < heightPx; ++y) {
      std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + x0, moduleWidthPx, 0);
    }
  }
  return decodeGrey(pixels.data(), width, heightPx, width);
}
