// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The modulo 11 check digit that ends a DU-E or a DUIMP number.
#include "declaration_list/check_digit.h"

std::optional<int> modulo11CheckDigit(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int sum = 0;
  int weight = 2;
  for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    // The remainder is kept as the sum grows, so that no length overflows it.
    sum = (sum + (*c - '0') * weight) % 11;
    ++weight;
  }
  const int digit = 11 - sum;
  return digit >= 10 ? 0 : digit;
}

bool checkDigitMatches(std::string_view digits) {
  if (digits.size() < 2) return false;
  const char last = digits.back();
  const std::optional<int> expected = modulo11CheckDigit(digits.substr(0, digits.size() - 1));
  return expected && last == '0' + *expected;
}
