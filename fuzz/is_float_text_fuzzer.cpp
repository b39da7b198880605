// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number test of the number field: never a blank between the digits, and the decimal
// grammar with the range of a double.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/conversions.h"

namespace {

std::string_view trimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The grammar as a state machine: sign? digits* ('.' digits*)? with at least one digit, then
// (('e' | 'E') sign? digits+)?.
bool followsGrammar(std::string_view number) {
  enum State { Start, Sign, Integer, Point, Fraction, E, ESign, Exponent, Fail };
  State state = Start;
  bool mantissaDigit = false;
  for (const char c : number) {
    const bool digit = isAsciiDigit(c);
    const bool sign = c == '+' || c == '-';
    const bool point = c == '.';
    const bool e = c == 'e' || c == 'E';
    switch (state) {
      case Start:
        state = sign ? Sign : digit ? Integer : point ? Point : Fail;
        break;
      case Sign:
        state = digit ? Integer : point ? Point : Fail;
        break;
      case Integer:
        state = digit ? Integer : point ? Point : e ? E : Fail;
        break;
      case Point:
      case Fraction:
        state = digit ? Fraction : e ? E : Fail;
        break;
      case E:
        state = sign ? ESign : digit ? Exponent : Fail;
        break;
      case ESign:
      case Exponent:
        state = digit ? Exponent : Fail;
        break;
      case Fail:
        return false;
    }
    if (digit && (state == Integer || state == Fraction)) mantissaDigit = true;
    if (state == Fail) return false;
    if (state == E && !mantissaDigit) return false;
  }
  return mantissaDigit &&
         (state == Integer || state == Point || state == Fraction || state == Exponent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  const bool accepted = isFloatText(text);
  const std::string_view number = trimSpaces(text);

  if (number.find(' ') != std::string_view::npos) {
    require(!accepted, "a blank between the characters of a number is refused");
  }
  if (!followsGrammar(number)) {
    require(!accepted, "only the decimal grammar is accepted");
  } else {
    // The C library's reading decides the range; an underflow is left open.
    const std::string copy(number);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) {
      require(!accepted, "a number beyond the largest double is refused");
    } else if (errno == 0 && (value == 0 || std::fabs(value) >= DBL_MIN)) {
      require(accepted, "a decimal number a double holds is accepted");
    }
  }

  // The same text with a blank pushed between two neighbouring digits is always refused.
  for (std::size_t k = 1; k < text.size(); ++k) {
    if (isAsciiDigit(text[k - 1]) && isAsciiDigit(text[k])) {
      const std::string split = std::string(text.substr(0, k)) + ' ' + std::string(text.substr(k));
      require(!isFloatText(split), "a blank between two digits is refused");
      break;
    }
  }
  return 0;
}
