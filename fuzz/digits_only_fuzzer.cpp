// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The digit filter: only digits, in their order, every one of them, however long the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "symbologies/digits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  const std::string digits = digitsOnly(text);

  for (const char c : digits) require(isAsciiDigit(c), "only the characters '0' to '9'");
  // A subsequence of the text (in order) with as many digits as the text has (all of them).
  std::size_t at = 0;
  for (const char c : digits) {
    at = text.find(c, at);
    require(at != std::string_view::npos, "the digits in the text's order");
    ++at;
  }
  std::size_t count = 0;
  for (const char c : text) count += isAsciiDigit(c) ? 1 : 0;
  require(digits.size() == count, "every digit of the text");
  require(digitsOnly(digits) == digits, "filtering digits again changes nothing");
  return 0;
}
