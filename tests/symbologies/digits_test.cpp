// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The digit filter of the digit-only symbologies.
#include "symbologies/digits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DigitsOnly, KeepsTheDigitsInOrder) {
  std::string everyByte;
  for (int code = 0; code < 256; ++code) everyByte.push_back(static_cast<char>(code));
  struct Case {
    const char* note;
    std::string text;
    std::string digits;
  };
  const std::vector<Case> cases = {
      {"empty text", "", ""},
      {"no digit at all", "ABC abc", ""},
      {"declaration number as typed", "12345678901", "12345678901"},
      {"import number with the mask's literals", "21/1234567-8", "2112345678"},
      {"blanks and a sign are dropped", " -12 34+ ", "1234"},
      {"Latin-1 superscripts and fractions are no digits", "5\xb2\xb3\xb9\xbc\xbd", "5"},
      {"every byte value: only '0' to '9' survive", everyByte, "0123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(digitsOnly(c.text), c.digits);
  }
}

TEST(DigitsOnly, LooksAtTheWholeText) {
  // Digits beyond the 255th character still count, so a long text's legend and bars agree.
  const std::string text = std::string(300, 'x') + "42" + std::string(300, '-') + "7";
  EXPECT_EQ(digitsOnly(text), "427");
  EXPECT_EQ(digitsOnly(std::string(1000, '9')), std::string(1000, '9'));
}
