// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// barcode-modules: prints the module string and the legend of one symbol, for checking by eye.
#include <cstdio>
#include <string_view>

#include "symbologies/code128.h"
#include "symbologies/code39.h"
#include "symbologies/ean.h"
#include "symbologies/interleaved2of5.h"

namespace {

// Turns one text into one symbol and writes two lines to standard output: the module string, then
// the legend parts joined by "|". The first argument selects the encoder by exact, case-sensitive
// match; an unknown name or a wrong argument count prints this usage text to standard error and
// exits with 2.
constexpr std::string_view kUsage =
    "usage: barcode-modules 128A|128B|128C|128|39|EAN13|EAN8|UPCA|I25 TEXT\n"
    "(128: the shortest Code 128, its sets mixed)\n";

// Returns false for an unknown name and leaves symbol as it was.
bool encode(std::string_view symbology, std::string_view text, EncodedSymbol& symbol) {
  if (symbology == "128A") {
    symbol = encodeCode128(text, 'A');
  } else if (symbology == "128B") {
    symbol = encodeCode128(text, 'B');
  } else if (symbology == "128C") {
    symbol = encodeCode128(text, 'C');
  } else if (symbology == "128") {
    symbol = encodeCode128Shortest(text);
  } else if (symbology == "39") {
    symbol = encodeCode39(text);
  } else if (symbology == "EAN13") {
    symbol = encodeEAN13Text(text);
  } else if (symbology == "EAN8") {
    symbol = encodeEAN8Text(text);
  } else if (symbology == "UPCA") {
    symbol = encodeUPCAText(text);
  } else if (symbology == "I25") {
    symbol = encodeInterleaved2of5Text(text);
  } else {
    return false;
  }
  return true;
}

// Writes by length, since a string_view need not end in a null character.
void print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int main(int argc, char** argv) {
  EncodedSymbol symbol;
  // The count is tested first, so missing arguments are never read.
  if (argc != 3 || !encode(argv[1], argv[2], symbol)) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
    return 2;
  }
  print(symbol.modules);
  print("\n");
  for (std::size_t k = 0; k < symbol.legend.size(); ++k) {
    if (k > 0) print("|");
    print(symbol.legend[k]);
  }
  print("\n");
  return 0;
}
