// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Interleaved 2 of 5: pairs of digits as bars and spaces, and reading them back.
#include "symbologies/interleaved2of5.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/symbologies/symbol_checks.h"

namespace {

constexpr std::string_view Start = "PBPB";
constexpr std::string_view kStop = "PPPBP";

struct I25Case {
  const char* note;
  std::string text;
  std::string legend;
  std::string carried;  // the digits in the bars, which is what a scanner reads
  std::size_t moduleCount;
};

const std::vector<I25Case>& allCases() {
  static const std::vector<I25Case> cases = {
      {"one pair", "12", "12", "12", 27},
      {"an odd count gets a leading zero in the bars only", "1", "1", "01", 27},
      {"export declaration number", "12345678901", "12345678901", "012345678901", 117},
      {"import declaration number", "1234567890", "1234567890", "1234567890", 99},
      {"what is no digit is dropped from bars and legend", "12-34", "1234", "1234", 45},
      {"no digits: start and stop alone", "", "", "", 9},
      {"letters alone: start and stop alone", "abc", "", "", 9},
  };
  return cases;
}

}  // namespace

TEST(TwoOfFiveWidths, HoldsTheStandardFlags) {
  EXPECT_EQ(TwoOfFiveWidths.substr(0, 5), "00110");
  EXPECT_EQ(TwoOfFiveWidths.substr(5, 5), "10001");
}

TEST(EncodeInterleaved2of5, PairsWrittenOut) {
  // Digit 1 (wide, n, n, n, wide) in the bars, digit 2 (n, wide, n, n, wide) in the spaces.
  EXPECT_EQ(encodeInterleaved2of5Text("12").modules,
            join({Start, "PPP", "B", "P", "BBB", "P", "B", "P", "B", "PPP", "BBB", kStop}));
  EXPECT_EQ(encodeInterleaved2of5Text("1").modules, join({Start, "PBBBPBPPPBPPPBPBBB", kStop}));
  EXPECT_EQ(encodeInterleaved2of5Text("").modules, join({Start, kStop}));
}

TEST(EncodeInterleaved2of5, LengthsAndLegends) {
  for (const I25Case& c : allCases()) {
    SCOPED_TRACE(c.note);
    const EncodedSymbol symbol = encodeInterleaved2of5Text(c.text);
    EXPECT_EQ(symbol.modules.size(), c.moduleCount);
    EXPECT_EQ(symbol.modules, encodeInterleaved2of5(c.carried));
    EXPECT_EQ(symbol.legend, std::vector<std::string>{c.legend});
  }
}

TEST(EncodeInterleaved2of5, ManyDigitsAreEncodedWhole) {
  // 255 digits become 128 complete pairs with the leading zero; nothing is cut.
  std::string digits;
  for (int k = 0; k < 255; ++k) digits.push_back(static_cast<char>('0' + k % 10));
  const EncodedSymbol symbol = encodeInterleaved2of5Text(digits);
  EXPECT_EQ(symbol.modules.size(), 9 + 9 * 256u);
  EXPECT_EQ(symbol.modules, encodeInterleaved2of5("0" + digits));
  EXPECT_EQ(symbol.legend, std::vector<std::string>{digits});
  EXPECT_EQ(std::string_view(symbol.modules).substr(symbol.modules.size() - 5), kStop);

  // Digits past the 255th character of the text count too.
  const EncodedSymbol late = encodeInterleaved2of5Text(std::string(300, '-') + "12345678901");
  EXPECT_EQ(late.modules, encodeInterleaved2of5("12345678901"));
  EXPECT_EQ(late.legend, std::vector<std::string>{"12345678901"});
}

TEST(EncodeInterleaved2of5Reading, EdgeCasesReadAsTheyCarry) {
  for (const I25Case& c : allCases()) {
    if (c.carried.empty()) continue;
    SCOPED_TRACE(c.note);
    expectReads(encodeInterleaved2of5Text(c.text).modules, 'P', "I2/5", c.carried);
  }
}

TEST(EncodeInterleaved2of5Reading, RealisticNumbers) {
  const std::vector<std::string> numbers = {
      // export and import declaration numbers
      "21000000017",
      "22012345678",
      "2101234567",
      "0512345671",
      // shipping carton number and other even and odd digit counts
      "17891000315504",
      "00012345600012",
      "0123456789",
      "987654321",
      "00",
  };
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    const std::string carried = number.size() % 2 == 0 ? number : "0" + number;
    expectReads(encodeInterleaved2of5Text(number).modules, 'P', "I2/5", carried);
  }
}

TEST(EncodeInterleaved2of5Reading, LongTexts) {
  std::string digits;
  for (int k = 0; k < 253; ++k) digits.push_back(static_cast<char>('0' + k * 7 % 10));
  expectReads(encodeInterleaved2of5Text(digits).modules, 'P', "I2/5", "0" + digits, 2);
  expectReads(encodeInterleaved2of5Text(std::string(300, '-') + "12345678901").modules, 'P', "I2/5",
              "012345678901");
}
