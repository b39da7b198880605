// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between text and numbers, with the program's conversion error text.
#include "platform/conversions.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "symbologies/digits.h"

namespace {

// Blanks around a number are allowed; only the space counts as a blank.
constexpr std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Skips a run of digits from pos; returns how many there were.
constexpr std::size_t skipDigits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return pos - start;
}

}  // namespace

std::optional<std::int32_t> strToInt(std::string_view text) {
  std::string_view digits = trimBlanks(text);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (negative || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty() || !std::ranges::all_of(digits, isDigit)) return std::nullopt;

  // Too many digits for 64 bits is out of range as well.
  std::uint64_t magnitude = 0;
  const char* end = digits.data() + digits.size();
  if (std::from_chars(digits.data(), end, magnitude).ec != std::errc{}) return std::nullopt;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string integerConversionMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value.";
  return message;
}

bool isFloatText(std::string_view text) {
  std::string_view number = trimBlanks(text);
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);

  // The syntax is checked here: std::from_chars would also take "inf" and "nan".
  std::size_t pos = 0;
  std::size_t mantissaDigits = skipDigits(number, pos);
  if (pos < number.size() && number[pos] == '.') {
    ++pos;
    mantissaDigits += skipDigits(number, pos);
  }
  if (mantissaDigits == 0) return false;
  if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
    ++pos;
    if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) ++pos;
    if (skipDigits(number, pos) == 0) return false;
  }
  if (pos != number.size()) return false;

  // Locale-independent, unlike strtod; the sign does not change whether the value fits.
  double value = 0;
  return std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc{};
}

Result<std::int32_t> integerFromText(std::string_view text) {
  if (const std::optional<std::int32_t> value = strToInt(text)) return *value;
  return Error(integerConversionMessage(text));
}
