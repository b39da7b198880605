// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The digit filter shared by the digit-only symbologies.
#pragma once

#include <string>
#include <string_view>

// '0' to '9', whatever the locale: the one digit test of the program.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Not empty, and nothing but '0' to '9'.
constexpr bool isDigitRun(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// The characters '0' to '9' of text, in order; every other character is dropped. The whole
// text is examined, however long.
std::string digitsOnly(std::string_view text);
