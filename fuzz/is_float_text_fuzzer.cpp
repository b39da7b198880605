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

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The grammar as a state machine: sign? digits* ('.' digits*)? with at least one digit, then
// (('e' | 'E') sign? digits+)?.
bool FollowsGrammar(std::string_view number) {
  enum State { Start, kSign, kInteger, kPoint, kFraction, kE, kESign, kExponent, kFail };
  State state = Start;
  bool mantissaDigit = false;
  for (const char c : number) {
    const bool digit = IsAsciiDigit(c);
    const bool sign = c == '+' || c == '-';
    const bool point = c == '.';
    const bool e = c == 'e' || c == 'E';
    switch (state) {
      case Start:
        state = sign ? kSign : digit ? kInteger : point ? kPoint : kFail;
        break;
      case kSign:
        state = digit ? kInteger : point ? kPoint : kFail;
        break;
      case kInteger:
        state = digit ? kInteger : point ? kPoint : e ? kE : kFail;
        break;
      case kPoint:
      case kFraction:
        state = digit ? kFraction : e ? kE : kFail;
        break;
      case kE:
        state = sign ? kESign : digit ? kExponent : kFail;
        break;
      case kESign:
      case kExponent:
        state = digit ? kExponent : kFail;
        break;
      case kFail:
        return false;
    }
    if (digit && (state == kInteger || state == kFraction)) mantissaDigit = true;
    if (state == kFail) return false;
    if (state == kE && !mantissaDigit) return false;
  }
  return mantissaDigit &&
         (state == kInteger || state == kPoint || state == kFraction || state == kExponent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  const bool accepted = isFloatText(text);
  const std::string_view number = TrimSpaces(text);

  if (number.find(' ') != std::string_view::npos) {
    Require(!accepted, "a blank between the characters of a number is refused");
  }
  if (!FollowsGrammar(number)) {
    Require(!accepted, "only the decimal grammar is accepted");
  } else {
    // The C library's reading decides the range; an underflow is left open.
    const std::string copy(number);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) {
      Require(!accepted, "a number beyond the largest double is refused");
    } else if (errno == 0 && (value == 0 || std::fabs(value) >= DBL_MIN)) {
      Require(accepted, "a decimal number a double holds is accepted");
    }
  }

  // The same text with a blank pushed between two neighbouring digits is always refused.
  for (std::size_t k = 1; k < text.size(); ++k) {
    if (IsAsciiDigit(text[k - 1]) && IsAsciiDigit(text[k])) {
      const std::string split = std::string(text.substr(0, k)) + ' ' + std::string(text.substr(k));
      Require(!isFloatText(split), "a blank between two digits is refused");
      break;
    }
  }
  return 0;
}
