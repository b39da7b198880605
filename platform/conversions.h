// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between text and numbers, with the program's conversion error text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

// Whole number: optional blanks (spaces) before and after, an optional sign directly before
// decimal digits, within the 32-bit signed range. Anything else is none.
std::optional<std::int32_t> strToInt(std::string_view text);

// "'<text>' is not a valid integer value."
std::string integerConversionMessage(std::string_view text);

// strToInt with its refusal's text: the number, or integerConversionMessage(text).
Result<std::int32_t> integerFromText(std::string_view text);

// Decimal floating-point number: blanks (spaces) before and after accepted, none between the
// digits; an empty text is refused. An optional sign, digits with at most one '.' as the
// decimal separator (at least one digit in all) and an optional exponent ('e' or 'E', an
// optional sign, digits). No ',' (the answer must not depend on the locale), no hexadecimal,
// no "inf" or "nan"; a value that a double cannot hold (beyond its largest magnitude, or
// non-zero below its smallest) is refused.
bool isFloatText(std::string_view text);
