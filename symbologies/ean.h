// EAN-13, EAN-8 and UPC-A (ISO/IEC 15420), with their modulo-10 check digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "symbologies/symbol.h"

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

std::string RepeatText(std::string_view text, std::uint16_t count);
std::string PadLeft(std::string_view text, char fill, std::size_t width);
char EanCheckDigit(std::string_view digits);

// Module strings ('1'/'0') of the complete digit strings, check digit included.
std::string EncodeEAN13(std::string_view digits);
std::string EncodeEAN8(std::string_view digits);
std::string EncodeUPCA(std::string_view digits);

// Encode steps of the three drawing operations: any text in, the normalised data digits,
// the check digit, the module string and the legend groups out.
RetailSymbol EncodeEAN13Text(std::string_view text);
RetailSymbol EncodeEAN8Text(std::string_view text);
RetailSymbol EncodeUPCAText(std::string_view text);
