// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// EAN-13, EAN-8 and UPC-A (ISO/IEC 15420), with their modulo-10 check digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "symbologies/symbol.h"

struct EanDigitRow {
  std::string_view l;  // number set A, odd parity
  std::string_view g;  // number set B, even parity
  std::string_view r;  // number set C, right half
};

// The number sets A, B and C of ISO/IEC 15420 for the digits 0 to 9, '1' bar and '0' space.
inline constexpr std::array<EanDigitRow, 10> EanDigitTable{{
    {"0001101", "0100111", "1110010"},  // 0
    {"0011001", "0110011", "1100110"},
    {"0010011", "0011011", "1101100"},
    {"0111101", "0100001", "1000010"},
    {"0100011", "0011101", "1011100"},
    {"0110001", "0111001", "1001110"},  // 5
    {"0101111", "0000101", "1010000"},
    {"0111011", "0010001", "1000100"},
    {"0110111", "0001001", "1001000"},
    {"0001011", "0010111", "1110100"},
}};

// Number sets of the EAN-13 digits 2 to 7 for each leading digit 0 to 9 (ISO/IEC 15420):
// 'L' for number set A, 'G' for number set B.
inline constexpr std::array<std::string_view, 10> EanParityTable{{
    "LLLLLL",  // 0: the layout of UPC-A
    "LLGLGG",
    "LLGGLG",
    "LLGGGL",
    "LGLLGG",
    "LGGLLG",  // 5
    "LGGGLL",
    "LGLGLG",
    "LGLGGL",
    "LGGLGL",
}};

inline constexpr std::string_view kEanEndGuard = "101";
inline constexpr std::string_view kEanCentreGuard = "01010";
inline constexpr std::size_t kEanDigitModules = 7;
inline constexpr std::size_t kEan13Modules = 95;
inline constexpr std::size_t kEan8Modules = 67;
inline constexpr std::size_t kUpcaModules = 95;

namespace ean_detail {

constexpr bool tablesAreSound() {
  for (std::size_t d = 0; d < EanDigitTable.size(); ++d) {
    const EanDigitRow& row = EanDigitTable[d];
    if (row.l.size() != kEanDigitModules || row.g.size() != kEanDigitModules ||
        row.r.size() != kEanDigitModules) {
      return false;
    }
    for (std::size_t k = 0; k < kEanDigitModules; ++k) {
      const char l = row.l[k];
      if (l != kRetailBarModule && l != kRetailSpaceModule) return false;
      // Number set C is set A with bars and spaces swapped, set B is set C mirrored.
      if (row.r[k] != (l == kRetailBarModule ? kRetailSpaceModule : kRetailBarModule)) {
        return false;
      }
      if (row.g[k] != row.r[kEanDigitModules - 1 - k]) return false;
    }
    // Every left-half digit begins with a space and ends with a bar.
    if (row.l.front() != kRetailSpaceModule || row.l.back() != kRetailBarModule) return false;
    const std::string_view parity = EanParityTable[d];
    if (parity.size() != 6 || parity.front() != 'L') return false;
    for (const char column : parity) {
      if (column != 'L' && column != 'G') return false;
    }
    for (std::size_t e = 0; e < d; ++e) {
      if (EanDigitTable[e].l == row.l || EanParityTable[e] == parity) return false;
    }
  }
  return true;
}

}  // namespace ean_detail

static_assert(ean_detail::tablesAreSound());
static_assert(EanParityTable[0] == "LLLLLL");
static_assert(kEan13Modules ==
              2 * kEanEndGuard.size() + kEanCentreGuard.size() + 12 * kEanDigitModules);
static_assert(kEan8Modules ==
              2 * kEanEndGuard.size() + kEanCentreGuard.size() + 8 * kEanDigitModules);

// Modules that belong to the start, centre and end guards, numbered from 1, inclusive.
struct ModuleRange {
  int first;
  int last;
};
inline constexpr std::array<ModuleRange, 3> kEan13GuardModules{{{1, 3}, {46, 50}, {93, 95}}};
inline constexpr std::array<ModuleRange, 3> kEan8GuardModules{{{1, 3}, {32, 36}, {65, 67}}};
inline constexpr std::array<ModuleRange, 3> kUpcaGuardModules = kEan13GuardModules;

struct RetailSymbol : EncodedSymbol {
  std::string dataDigits;  // the normalised data digits, without the check digit
  char checkDigit = '0';
};

// text repeated count times; the empty text when count is 0.
std::string repeatText(std::string_view text, std::uint16_t count);
// (width - length) fill characters, then text; text unchanged when it is not shorter.
std::string padLeft(std::string_view text, char fill, std::size_t width);
// Modulo-10 check digit: weights 3, 1, 3, ... from the last digit; '0' for no digits.
// Characters other than digits are not counted.
char eanCheckDigit(std::string_view digits);

// Module strings ('1'/'0') of the complete digit strings, check digit included; the argument
// goes through digitsOnly first. With any other number of digits than 13, 8 or 12 there is
// nothing to draw: the result is empty.
std::string encodeEAN13(std::string_view digits);
std::string encodeEAN8(std::string_view digits);
std::string encodeUPCA(std::string_view digits);

// Encode steps of the three drawing operations: any text in; its digits, cut or left-padded
// with '0' to 12, 7 or 11 data digits, the check digit, the module string and the legend
// groups out.
RetailSymbol encodeEAN13Text(std::string_view text);
RetailSymbol encodeEAN8Text(std::string_view text);
RetailSymbol encodeUPCAText(std::string_view text);
