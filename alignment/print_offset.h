// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer's alignment offset in tenths of a millimetre: its range, the texts it is stored and
// shown as, and the settings key a printer queue's name becomes. Pure code, no Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How far a printer's page is moved before it prints; positive moves it right and down.
struct PrintOffset {
  int xTenthsMm = 0;
  int yTenthsMm = 0;

  bool isZero() const { return xTenthsMm == 0 && yTenthsMm == 0; }
  friend bool operator==(const PrintOffset&, const PrintOffset&) = default;
};

// 10 mm either way: the sheet's margins are 10 mm, so even the largest offset keeps every
// element of the band on the paper.
inline constexpr int kPrintOffsetLimitTenthsMm = 100;

constexpr bool isPrintOffsetInRange(int tenthsMm) {
  return tenthsMm >= -kPrintOffsetLimitTenthsMm && tenthsMm <= kPrintOffsetLimitTenthsMm;
}
constexpr bool isPrintOffsetInRange(PrintOffset offset) {
  return isPrintOffsetInRange(offset.xTenthsMm) && isPrintOffsetInRange(offset.yTenthsMm);
}

// A stored millimetre value: an optional sign, digits, and optionally a point or comma with
// more digits, nothing else (no blanks, exponents, "nan" or "inf"). Rounded to the nearest
// tenth, halves away from zero; nothing when it is no such number or lies outside the range.
std::optional<int> parseOffsetTenthsMm(std::string_view text);

// As the settings file keeps it: "1.5", "-2.0", "0.0".
std::string offsetTextForFile(int tenthsMm);

// As the clerk reads it: "+1,5", "-2,0", "0,0".
std::string offsetTextForClerk(int tenthsMm);

// A queue name (UTF-8) as one settings key: letters, digits, '-', '_' and '.' stay, every other
// byte becomes %XX, so that '/' or '\' in a name can never reach another key. Empty for an
// empty name, which has no key.
std::string settingsKeyForQueue(std::string_view queueName);
