// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Interleaved 2 of 5 (ISO/IEC 16390), no check digit, wide-to-narrow ratio 3.
#include "symbologies/interleaved2of5.h"

#include <utility>

#include "symbologies/digits.h"

namespace {

// Any flag other than '1' gives a narrow element of one module.
void appendElement(std::string& modules, char module, char flag) {
  modules.append(flag == '1' ? kTwoOfFiveWideModules : 1, module);
}

}  // namespace

std::string encodeInterleaved2of5(std::string_view digits) {
  std::string d = digitsOnly(digits);
  // The symbol carries digits in pairs: an odd count gets a leading zero.
  if (d.size() % 2 != 0) d.insert(d.begin(), '0');

  std::string modules;
  // Each digit has two wide and three narrow elements: 2 * 3 + 3 = 9 modules. "5" becomes "05" and
  // takes 4 + 18 + 5 = 27.
  modules.reserve(kTwoOfFiveStart.size() + 9 * d.size() + kTwoOfFiveStop.size());
  modules.append(kTwoOfFiveStart);
  // The even count keeps d[k + 1] in range. Without digits the loop is skipped and start is
  // followed directly by stop.
  for (std::size_t k = 0; k < d.size(); k += 2) {
    const std::string_view bars =
        TwoOfFiveWidths.substr(5 * static_cast<std::size_t>(d[k] - '0'), 5);
    const std::string_view spaces =
        TwoOfFiveWidths.substr(5 * static_cast<std::size_t>(d[k + 1] - '0'), 5);
    // For "05", bars 00110 and spaces 10100 give P BBB P B PPP BBB PPP B P B.
    for (std::size_t j = 0; j < 5; ++j) {
      appendElement(modules, kBarModule, bars[j]);
      appendElement(modules, kSpaceModule, spaces[j]);
    }
  }
  modules.append(kTwoOfFiveStop);
  return modules;
}

EncodedSymbol encodeInterleaved2of5Text(std::string_view text) {
  EncodedSymbol symbol;
  std::string digits = digitsOnly(text);
  symbol.modules = encodeInterleaved2of5(digits);
  // Moved only after the encoder has read the digits.
  symbol.legend.push_back(std::move(digits));
  return symbol;
}
