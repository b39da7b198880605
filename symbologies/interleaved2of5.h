// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Interleaved 2 of 5 (ISO/IEC 16390), no check digit, wide-to-narrow ratio 3.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "symbologies/symbol.h"

// Five element flags per digit 0 to 9 ('1' wide, '0' narrow), digit d at 5d to 5d + 4 counting
// from 0: the narrow/wide patterns of ISO/IEC 16390.
inline constexpr std::string_view TwoOfFiveWidths =
    "00110"  // 0
    "10001"
    "01001"
    "11000"
    "00101"
    "10100"  // 5
    "01100"
    "00011"
    "10010"
    "01010";

inline constexpr std::string_view kTwoOfFiveStart = "PBPB";
inline constexpr std::string_view kTwoOfFiveStop = "PPPBP";
inline constexpr std::size_t kTwoOfFiveWideModules = 3;

namespace i25_detail {

constexpr bool widthsAreSound() {
  if (TwoOfFiveWidths.size() != 50) return false;
  for (std::size_t d = 0; d < 10; ++d) {
    const std::string_view flags = TwoOfFiveWidths.substr(5 * d, 5);
    int wide = 0;
    for (const char flag : flags) {
      if (flag != '0' && flag != '1') return false;
      wide += flag == '1' ? 1 : 0;
    }
    if (wide != 2) return false;
    for (std::size_t e = 0; e < d; ++e) {
      if (TwoOfFiveWidths.substr(5 * e, 5) == flags) return false;
    }
  }
  return true;
}

}  // namespace i25_detail

static_assert(i25_detail::widthsAreSound());

// Module string ('P'/'B') of the digits of the argument, a '0' put in front of an odd count:
// start, each pair as five bars (first digit) interleaved with five spaces (second), stop.
std::string encodeInterleaved2of5(std::string_view digits);
// Encode step of the drawing operation: the module string and the digits as legend, without
// the leading '0' an odd count gets in the bars.
EncodedSymbol encodeInterleaved2of5Text(std::string_view text);
