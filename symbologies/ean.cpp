// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// EAN-13, EAN-8 and UPC-A (ISO/IEC 15420), with their modulo-10 check digits.
#include "symbologies/ean.h"

#include "symbologies/digits.h"

namespace {

// Precondition: digit is '0' to '9', since nothing here checks the index. The callers keep it by
// passing only characters that went through digitsOnly.
const EanDigitRow& rowOf(char digit) {
  return EanDigitTable[static_cast<std::size_t>(digit - '0')];
}

// Guards and the given halves: each half is a run of digits with their number sets.
template <typename LeftColumn>
std::string modules(std::size_t modules, std::string_view left, LeftColumn leftColumn,
                    std::string_view right) {
  std::string result;
  result.reserve(modules);
  result.append(kEanEndGuard);
  // k counts from 0 within the left half, so for EAN-13 k = 0 is the second digit of the number.
  for (std::size_t k = 0; k < left.size(); ++k) result.append(leftColumn(k, rowOf(left[k])));
  result.append(kEanCentreGuard);
  for (const char d : right) result.append(rowOf(d).r);
  result.append(kEanEndGuard);
  return result;
}

// The position is ignored because EAN-8 and UPC-A draw the whole left half from one number set.
// The parameter stays so that modules can call this and the EAN-13 lambda alike.
std::string_view lColumn(std::size_t, const EanDigitRow& row) { return row.l; }

// What differs between the three symbologies in encodeRetailText. encode must accept exactly
// dataDigits + 1 digits, otherwise it returns an empty module string.
struct Layout {
  std::size_t dataDigits;
  std::string (*encode)(std::string_view);
  std::array<std::size_t, 4> groupEnds;  // end of each legend group in data + check digits
};

RetailSymbol encodeRetailText(std::string_view text, const Layout& layout) {
  RetailSymbol symbol;
  std::string digits = digitsOnly(text);
  // A typed check digit is dropped with the rest and computed again.
  if (digits.size() >= layout.dataDigits) {
    digits.resize(layout.dataDigits);
  } else {
    // Short input is filled up, not refused: "123" becomes "0000123" for EAN-8, and text without
    // digits becomes all zeros.
    digits = padLeft(digits, '0', layout.dataDigits);
  }
  symbol.checkDigit = eanCheckDigit(digits);
  symbol.dataDigits = digits;
  // Appended only after dataDigits was copied, so that field stays without the check digit while
  // the bars and the legend include it.
  digits.push_back(symbol.checkDigit);
  symbol.modules = layout.encode(digits);
  std::size_t begin = 0;
  for (const std::size_t end : layout.groupEnds) {
    // A 0 marks the unused slots at the end. UPC-A fills all four, so its loop ends by itself.
    if (end == 0) break;
    symbol.legend.emplace_back(std::string_view(digits).substr(begin, end - begin));
    begin = end;
  }
  return symbol;
}

}  // namespace

std::string repeatText(std::string_view text, std::uint16_t count) {
  std::string result;
  result.reserve(text.size() * count);
  for (std::uint16_t k = 0; k < count; ++k) result.append(text);
  return result;
}

std::string padLeft(std::string_view text, char fill, std::size_t width) {
  if (text.size() >= width) return std::string(text);
  // The early return above keeps this unsigned subtraction from wrapping round.
  std::string result(width - text.size(), fill);
  result.append(text);
  return result;
}

char eanCheckDigit(std::string_view digits) {
  int sum = 0;
  int weight = 3;
  // For "123": 3 * 3 = 9, then 9 + 2 * 1 leaves 1, then 1 + 1 * 3 = 4, and the check digit is '6'.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it < '0' || *it > '9') continue;
    sum = (sum + (*it - '0') * weight) % 10;
    // Switches between 3 and 1. Skipped characters do not get here, so they do not disturb the
    // alternation.
    weight = 4 - weight;
  }
  // The outer % 10 turns the 10 of a zero sum into '0'.
  return static_cast<char>('0' + (10 - sum) % 10);
}

std::string encodeEAN13(std::string_view digits) {
  const std::string d = digitsOnly(digits);
  if (d.size() != 13) return {};
  // The leading digit has no bars: it chooses the number sets of digits 2 to 7.
  const std::string_view parity = EanParityTable[static_cast<std::size_t>(d[0] - '0')];
  // A view into d, which has to outlive the modules call that reads the halves through it.
  const std::string_view all(d);
  return modules(
      kEan13Modules, all.substr(1, 6),
      [parity](std::size_t k, const EanDigitRow& row) { return parity[k] == 'G' ? row.g : row.l; },
      all.substr(7, 6));
}

std::string encodeEAN8(std::string_view digits) {
  const std::string d = digitsOnly(digits);
  if (d.size() != 8) return {};
  const std::string_view all(d);
  return modules(kEan8Modules, all.substr(0, 4), lColumn, all.substr(4, 4));
}

std::string encodeUPCA(std::string_view digits) {
  const std::string d = digitsOnly(digits);
  if (d.size() != 12) return {};
  const std::string_view all(d);
  return modules(kUpcaModules, all.substr(0, 6), lColumn, all.substr(6, 6));
}

RetailSymbol encodeEAN13Text(std::string_view text) {
  return encodeRetailText(text, {12, encodeEAN13, {1, 7, 13, 0}});
}

RetailSymbol encodeEAN8Text(std::string_view text) {
  return encodeRetailText(text, {7, encodeEAN8, {4, 8, 0, 0}});
}

RetailSymbol encodeUPCAText(std::string_view text) {
  // Legend groups of 1, 5, 5 and 1 digits, although the bars split 6 and 6.
  return encodeRetailText(text, {11, encodeUPCA, {1, 6, 11, 12}});
}
