// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads barcodes back with zbar, configured as a scanner at a shop counter would be.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DecodedSymbol {
  std::string symbology;  // zbar's name: "CODE-128", "CODE-39", "EAN-13", "EAN-8", "UPC-A", "I2/5"
  std::string data;
  int left = 0;  // smallest x of the points zbar located the symbol at
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Decodes an 8-bit grey image (0 black, 255 white), rows of `stride` bytes.
// UPC-A is reported as UPC-A and Interleaved 2 of 5 of any even length is read.
std::vector<DecodedSymbol> decodeGrey(const std::uint8_t* pixels, int width, int height,
                                      int stride);

// Paints a module string as bars `moduleWidthPx` wide with a quiet zone of 10 modules
// on each side, and decodes the result. `bar` is the alphabet's bar letter.
std::vector<DecodedSymbol> decodeModuleString(std::string_view modules, char bar,
                                              int moduleWidthPx = 3, int heightPx = 80);
