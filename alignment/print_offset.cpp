// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Alignment offsets: parsing and writing their texts, and settings keys for queue names.
#include "alignment/print_offset.h"

#include <cstdlib>

#include "symbologies/digits.h"

namespace {

// A number of more than this many integer digits is far out of range anyway; stopping there
// keeps the arithmetic from overflowing.
constexpr std::size_t kMaxIntegerDigits = 4;

std::string tenthsText(int tenthsMm, char separator, bool plusSign) {
  const int magnitude = std::abs(tenthsMm);
  std::string text;
  if (tenthsMm < 0) {
    text += '-';
  } else if (plusSign && tenthsMm > 0) {
    text += '+';
  }
  text += std::to_string(magnitude / 10);
  text += separator;
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace

std::optional<int> parseOffsetTenthsMm(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const std::size_t integerStart = at;
  int whole = 0;
  while (at < text.size() && isDigit(text[at])) {
    if (at - integerStart == kMaxIntegerDigits) return std::nullopt;
    whole = whole * 10 + (text[at] - '0');
    ++at;
  }
  const bool hasInteger = at > integerStart;
  int tenths = 0;
  bool roundUp = false;
  bool hasFraction = false;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    const std::size_t fractionStart = at;
    while (at < text.size() && isDigit(text[at])) {
      const int digit = text[at] - '0';
      if (at == fractionStart) tenths = digit;
      // The hundredths digit decides: 5 or more is at least half a tenth.
      if (at == fractionStart + 1) roundUp = digit >= 5;
      ++at;
    }
    hasFraction = at > fractionStart;
    // "1." or "." alone is not a number someone wrote on purpose.
    if (!hasFraction) return std::nullopt;
  }
  if (at != text.size() || (!hasInteger && !hasFraction)) return std::nullopt;
  int value = whole * 10 + tenths + (roundUp ? 1 : 0);
  if (negative) value = -value;
  if (!isPrintOffsetInRange(value)) return std::nullopt;
  return value;
}

std::string offsetTextForFile(int tenthsMm) { return tenthsText(tenthsMm, '.', false); }

std::string offsetTextForClerk(int tenthsMm) { return tenthsText(tenthsMm, ',', true); }

std::string settingsKeyForQueue(std::string_view queueName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string key;
  for (const char c : queueName) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || isDigit(c) ||
                      c == '-' || c == '_' || c == '.';
    if (kept) {
      key += c;
    } else {
      key += '%';
      key += kHex[byte >> 4];
      key += kHex[byte & 0x0F];
    }
  }
  return key;
}
