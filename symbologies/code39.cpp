// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 39 (ISO/IEC 16388), no check character, wide-to-narrow ratio 3.
#include "symbologies/code39.h"

namespace {

// Row of each byte value, or -1: the first matching row, found once at compile time.
constexpr std::array<signed char, 256> kRowOfCode = [] {
  std::array<signed char, 256> rows{};
  rows.fill(-1);
  for (std::size_t r = Code39Table.size(); r-- > 0;) {
    rows[static_cast<unsigned char>(Code39Table[r].character)] = static_cast<signed char>(r);
  }
  return rows;
}();

std::string_view patternOfCode(char c) {
  const int row = kRowOfCode[static_cast<unsigned char>(c)];
  return row < 0 ? std::string_view() : Code39Table[static_cast<std::size_t>(row)].pattern;
}

// '*' frames the symbol and is never data: one inside the text would end the symbol early
// for a reader, so it gets no bars, like a character outside the table.
bool encodable(char c) { return c != kCode39StartStop && !patternOfCode(c).empty(); }

}  // namespace

std::string_view code39PatternOf(std::string_view text) {
  return text.size() == 1 ? patternOfCode(text[0]) : std::string_view();
}

EncodedSymbol encodeCode39(std::string_view text) {
  const std::string_view startStop = patternOfCode(kCode39StartStop);
  std::size_t characters = 0;
  for (const char c : text) characters += encodable(c) ? 1 : 0;

  EncodedSymbol symbol;
  symbol.modules.reserve(kCode39PatternModules * (characters + 2));
  symbol.modules.append(startStop);
  for (const char c : text) {
    if (encodable(c)) symbol.modules.append(patternOfCode(c));
  }
  symbol.modules.append(startStop);
  symbol.legend.emplace_back(text);
  return symbol;
}
