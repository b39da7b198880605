// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 39: character patterns, module strings, and reading them back.
#include "symbologies/code39.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/symbologies/symbol_checks.h"

namespace {

// P is a bar module and B a space. A pattern has 17 modules: nine elements of width 1 or 3 that
// take 15, and a narrow space on either side. The outer spaces form the gap when patterns are set
// next to each other.
constexpr std::string_view kStartStop = "BPBBBPBPPPBPPPBPB";
constexpr std::string_view kA = "BPPPBPBPBBBPBPPPB";

// The patterns of the characters that are in the bars, framed by the start/stop pattern.
std::string framed(std::string_view encoded) {
  // Expects characters that have a pattern; one without would add nothing and go unnoticed, as
  // code39PatternOf returns an empty text for it.
  std::string modules(kStartStop);
  for (const char c : encoded) modules.append(code39PatternOf(std::string_view(&c, 1)));
  modules.append(kStartStop);
  return modules;
}

struct Code39Case {
  const char* note;
  std::string text;
  std::string encoded;  // the characters that get bars, which is also what a scanner reads
  // 17 modules for each encoded character and for the two frame patterns: "CODE 39" has 7
  // characters, so 17 * 9 = 153. With nothing to encode, 34 remain.
  std::size_t moduleCount;
};

// Edge cases of the symbology and of the program's rule for characters without bars.
const std::vector<Code39Case>& allCases() {
  static const std::vector<Code39Case> cases = {
      {"one letter", "A", "A", 51},
      {"lower case has no pattern: only start and stop", "abc", "", 34},
      {"empty text", "", "", 34},
      {"'*' frames the symbol and is never data", "A*B", "AB", 68},
      {"a text of '*' alone carries nothing", "***", "", 34},
      {"export declaration number", "12345678901", "12345678901", 221},
      {"a space inside the text has its own pattern", "CODE 39", "CODE 39", 153},
      {"accented letters are dropped", "A\xe7\xe3O", "AO", 68},
      {"control characters are dropped", "1\t2\r\n", "12", 68},
  };
  return cases;
}

}  // namespace

TEST(Code39PatternOf, GivesTheStandardPatterns) {
  struct Case {
    const char* note;
    std::string text;
    std::string_view pattern;
  };
  const std::vector<Case> cases = {
      {"digit one: wide bar, narrow space, narrow bar, wide space, ...", "1", "BPPPBPBBBPBPBPPPB"},
      {"start and stop character", "*", kStartStop},
      {"letter A", "A", kA},
      {"lower case is not in the table", "a", ""},
      {"empty text", "", ""},
      {"two characters", "AB", ""},
      {"Latin-1 letter", "\xc7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(code39PatternOf(c.text), c.pattern);
  }
}

// The order of the rows is part of the expectation. '*' has a row like the others because it
// supplies the frame, although it is refused as data.
TEST(Code39Table, HoldsTheFortyFourCharactersInOrder) {
  std::string characters;
  for (const Code39Row& row : Code39Table) characters.push_back(row.character);
  EXPECT_EQ(characters, "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");
}

TEST(EncodeCode39, FramesTheEncodableCharacters) {
  for (const Code39Case& c : allCases()) {
    SCOPED_TRACE(c.note);
    const EncodedSymbol symbol = encodeCode39(c.text);
    EXPECT_EQ(symbol.modules, framed(c.encoded));
    EXPECT_EQ(symbol.modules.size(), c.moduleCount);
    // The legend keeps the text as given, with the characters that got no bars: "A*B" is drawn as
    // AB but shown as A*B.
    EXPECT_EQ(symbol.legend, std::vector<std::string>{c.text});
  }
}

TEST(EncodeCode39, OneLetterWrittenOut) {
  EXPECT_EQ(encodeCode39("A").modules, join({kStartStop, kA, kStartStop}));
}

TEST(EncodeCode39, CharactersAreSeparatedByTwoNarrowSpaces) {
  const std::string modules = encodeCode39("HELLO WORLD").modules;
  // Eleven characters and two frame patterns give 13 * 17 = 221 modules. The loop below finds the
  // seams by counting in steps of 17, so it makes sense just when the length divides evenly.
  ASSERT_EQ(modules.size() % 17, 0u);
  EXPECT_EQ(modules.front(), 'B');
  EXPECT_EQ(modules.back(), 'B');
  // k is the first module of each pattern after the first, so the four modules from k - 2 lie
  // across the seam, two from either side.
  for (std::size_t k = 17; k < modules.size(); k += 17) {
    SCOPED_TRACE(k);
    EXPECT_EQ(modules.substr(k - 2, 4), "PBBP");  // last bar, the gap, the next first bar
  }
}

TEST(EncodeCode39Reading, EdgeCasesReadAsTheyCarry) {
  for (const Code39Case& c : allCases()) {
    // With just start and stop in the bars there is no text to read.
    if (c.encoded.empty()) continue;
    SCOPED_TRACE(c.note);
    expectReads(encodeCode39(c.text).modules, 'P', "CODE-39", c.encoded);
  }
}

TEST(EncodeCode39Reading, UpperCaseTexts) {
  // The first text has 43 characters, the table without '*', which would be dropped from the bars
  // and missing from the reading.
  const std::vector<std::string> texts = {
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%",  // every data character of the table
      "ROTULEX",
      "DE 21012345678",
      "DI-2101234567",
      "LOTE 42.7/B",
      "$12.50+5%",
      "2101234567",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expectReads(encodeCode39(text).modules, 'P', "CODE-39", text);
  }
}
