// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: stopping on a broken property, and the plain references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A property that does not hold stops the run like a crash, so libFuzzer keeps the input.
inline void require(bool holds, std::string_view property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(property.size()),
               property.data());
  std::abort();
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(data), size);
}

constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Every digit of the text in order, by the plainest loop: the reference for the digit filter.
inline std::string allDigits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (isAsciiDigit(c)) digits += c;
  }
  return digits;
}

// Fuzz inputs with several texts put one text on each line.
inline std::vector<std::string_view> splitLines(std::string_view data) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = data.find('\n');
    lines.push_back(data.substr(0, end));
    if (end == std::string_view::npos) return lines;
    data.remove_prefix(end + 1);
  }
}

// Whether the module string uses only the two letters of its alphabet.
inline bool onlyModules(std::string_view modules, char bar, char space) {
  for (const char m : modules) {
    if (m != bar && m != space) return false;
  }
  return true;
}

// The widths of the runs of equal modules, left to right.
inline std::vector<std::size_t> runWidths(std::string_view modules) {
  std::vector<std::size_t> widths;
  for (std::size_t k = 0; k < modules.size(); ++k) {
    if (k == 0 || modules[k] != modules[k - 1]) {
      widths.push_back(1);
    } else {
      ++widths.back();
    }
  }
  return widths;
}

// A whole number as the copies and start-row boxes take it: blanks (spaces) before and after,
// an optional sign directly before the decimal digits, within the 32-bit signed range. Decided
// on the digits as text, so that no arithmetic can overflow.
inline std::optional<std::int32_t> referenceWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (!isAsciiDigit(c)) return std::nullopt;
  }
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  const std::string_view limit = negative ? "2147483648" : "2147483647";
  if (text.size() > limit.size() || (text.size() == limit.size() && text > limit)) {
    return std::nullopt;
  }
  std::int64_t magnitude = 0;
  for (const char c : text) magnitude = magnitude * 10 + (c - '0');
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
