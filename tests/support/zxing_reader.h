// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads barcodes back with ZXing (zxing-cpp), a second decoder beside zbar, every symbology on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZXingSymbol {
  std::string format;  // ZXing's name: "Code128", "ITF", …
  std::string text;
};

// Decodes an 8-bit grey image (0 black, 255 white), rows of `stride` bytes.
std::vector<ZXingSymbol> decodeGreyWithZXing(const std::uint8_t* pixels, int width, int height,
                                             int stride);
