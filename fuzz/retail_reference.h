// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An EAN-13, EAN-8 and UPC-A reader and check digit of our own, to test the encoders against.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"

namespace retail {

// Number set A of ISO/IEC 15420 (L, odd parity); set C (R) is its complement and set B (G)
// set C read backwards.
inline constexpr std::array<std::string_view, 10> kL = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
};

// The sets of digits 2 to 7 of an EAN-13 for each leading digit.
inline constexpr std::array<std::string_view, 10> kParity = {
    "LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL",
};

inline std::string complement(std::string_view pattern) {
  std::string result(pattern);
  for (char& m : result) m = m == '1' ? '0' : '1';
  return result;
}

inline std::string r(int digit) { return complement(kL[static_cast<std::size_t>(digit)]); }
inline std::string g(int digit) {
  const std::string rPattern = r(digit);
  return std::string(rPattern.rbegin(), rPattern.rend());
}

// The digit and set ('L', 'G' or 'R') of a 7-module pattern, or none.
struct Read {
  char digit;
  char set;
};
inline std::optional<Read> readDigit(std::string_view pattern) {
  for (int d = 0; d < 10; ++d) {
    const char digit = static_cast<char>('0' + d);
    if (pattern == kL[static_cast<std::size_t>(d)]) return Read{digit, 'L'};
    if (pattern == g(d)) return Read{digit, 'G'};
    if (pattern == r(d)) return Read{digit, 'R'};
  }
  return std::nullopt;
}

// Modulo-10 check digit: weights 3, 1, 3, ... from the last digit.
inline char checkDigit(std::string_view digits) {
  int sum = 0;
  int weight = 3;
  for (std::size_t k = digits.size(); k-- > 0;) {
    sum += (digits[k] - '0') * weight;
    weight = weight == 3 ? 1 : 3;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Whether digits that end in their check digit have a weighted sum that is a multiple of 10.
inline bool checkSumHolds(std::string_view digits) {
  int sum = 0;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    const std::size_t fromEnd = digits.size() - 1 - k;  // the check digit has weight 1
    sum += (digits[k] - '0') * (fromEnd % 2 == 0 ? 1 : 3);
  }
  return sum % 10 == 0;
}

// Reads a module string with `left` digits before the centre guard and `right` after it.
// With leadingFromParity (EAN-13) the sets of the left digits give one more digit in front.
inline std::optional<std::string> readSymbol(std::string_view modules, std::size_t left,
                                             std::size_t right, bool leadingFromParity) {
  if (modules.size() != 3 + 7 * left + 5 + 7 * right + 3) return std::nullopt;
  if (modules.substr(0, 3) != "101" || modules.substr(3 + 7 * left, 5) != "01010" ||
      modules.substr(modules.size() - 3) != "101") {
    return std::nullopt;
  }
  std::string digits;
  std::string sets;
  for (std::size_t k = 0; k < left + right; ++k) {
    const std::size_t at = 3 + 7 * k + (k < left ? 0 : 5);
    const std::optional<Read> read = readDigit(modules.substr(at, 7));
    if (!read) return std::nullopt;
    const bool rightHalf = k >= left;
    if (rightHalf != (read->set == 'R')) return std::nullopt;
    if (!leadingFromParity && read->set == 'G') return std::nullopt;
    digits += read->digit;
    if (!rightHalf) sets += read->set;
  }
  if (leadingFromParity) {
    for (std::size_t d = 0; d < kParity.size(); ++d) {
      if (kParity[d] == sets) return static_cast<char>('0' + d) + digits;
    }
    return std::nullopt;
  }
  return digits;
}

// The data digits an encode step must use: the text's first n digits, or all of them with
// zeros in front.
inline std::string dataDigits(std::string_view text, std::size_t n) {
  std::string digits = allDigits(text);
  if (digits.size() >= n) return digits.substr(0, n);
  return std::string(n - digits.size(), '0') + digits;
}

}  // namespace retail
