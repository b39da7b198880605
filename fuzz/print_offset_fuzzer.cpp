// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer's offset as the settings file holds it, and queue names as settings keys: any text
// either is an offset in the range that writes back to itself, or none; any queue name becomes
// a key of safe characters only that decodes back to the name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "alignment/print_offset.h"
#include "fuzz/fuzz_support.h"

namespace {

int hexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The plain reference: the text's number by strtod on the grammar's own terms (point for
// comma), rounded half away from zero to tenths.
void checkAgainstStrtod(std::string_view text, int tenths) {
  std::string number(text);
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  require(end == number.c_str() + number.size(), "a parsed offset is a whole number text");
  // Decimal texts near a half tenth may round either way in binary; elsewhere they agree.
  const double scaled = value * 10;
  if (std::abs(std::abs(scaled - std::trunc(scaled)) - 0.5) > 1e-6) {
    require(static_cast<int>(std::lround(scaled)) == tenths, "the same tenths as strtod");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  if (const std::optional<int> tenths = parseOffsetTenthsMm(text)) {
    require(isPrintOffsetInRange(*tenths), "a parsed offset lies in the range");
    require(parseOffsetTenthsMm(offsetTextForFile(*tenths)) == tenths,
            "the file's text reads back");
    require(parseOffsetTenthsMm(offsetTextForClerk(*tenths)) == tenths,
            "the clerk's text reads back");
    for (const char c : text) {
      require(isAsciiDigit(c) || c == '.' || c == ',' || c == '+' || c == '-',
              "only a number's characters are taken");
    }
    checkAgainstStrtod(text, *tenths);
  }

  const std::string key = settingsKeyForQueue(text);
  std::string decoded;
  for (std::size_t k = 0; k < key.size(); ++k) {
    const char c = key[k];
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isAsciiDigit(c) ||
                      c == '-' || c == '_' || c == '.';
    if (safe) {
      decoded += c;
      continue;
    }
    require(c == '%' && k + 2 < key.size(), "only letters, digits, '-', '_', '.' and %XX");
    decoded += static_cast<char>(hexValue(key[k + 1]) * 16 + hexValue(key[k + 2]));
    k += 2;
  }
  require(decoded == text, "a key decodes back to its queue name");
  return 0;
}
