// Conversions between text and numbers, with the program's conversion error text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole number: optional blanks before and after, an optional sign, decimal digits,
// within the 32-bit signed range. Anything else is none.
std::optional<std::int32_t> StrToInt(std::string_view text);

// "'<text>' is not a valid integer value."
std::string IntegerConversionMessage(std::string_view text);

// Decimal floating-point number: blanks before and after accepted, none between the digits;
// an empty text is refused.
bool IsFloatText(std::string_view text);
