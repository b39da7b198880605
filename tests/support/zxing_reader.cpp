// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ZXing's reader over a grey image, as a scanner left on every symbology reads.
#include "tests/support/zxing_reader.h"

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

std::vector<ZXingSymbol> decodeGreyWithZXing(const std::uint8_t* pixels, int width, int height,
                                             int stride) {
  const ZXing::ImageView image(pixels, width, height, ZXing::ImageFormat::Lum, stride);
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  std::vector<ZXingSymbol> symbols;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(image, hints)) {
    if (!result.isValid()) continue;
    symbols.push_back({ZXing::ToString(result.format()), result.text()});
  }
  return symbols;
}
