// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Alignment offsets: which stored texts count as an offset, the texts written and shown, and
// the settings keys of queue names.
#include "alignment/print_offset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// An empty tenthsMm means the text must be refused, which is different from 0, a valid offset.
struct ParseCase {
  std::string text;
  std::optional<int> tenthsMm;
  const char* note;
};

TEST(PrintOffset, StoredTextsThatCountAndThoseThatDoNot) {
  // Values are rounded to whole tenths before the range is checked: "10.04" is 100.4 tenths,
  // becomes 100 and counts, while "10.05" is 100.5, becomes 101 and is refused.
  const std::vector<ParseCase> cases = {
      {"1.5", 15, "as the program writes it"},
      {"-2.0", -20, "a negative value moves left or up"},
      {"+0.3", 3, "a plus sign is allowed"},
      {"0", 0, "a whole number"},
      {"1,5", 15, "a decimal comma, as a clerk might type it"},
      {".5", 5, "no digit before the point"},
      {"10.0", 100, "the largest value"},
      {"-10", -100, "the smallest value"},
      {"10.04", 100, "rounds down to the largest value"},
      {"1.25", 13, "a half rounds away from zero"},
      {"-1.25", -13, "also below zero"},
      {"1.2499", 12, "less than half a tenth"},
      {"10.05", std::nullopt, "rounds up past the largest value"},
      {"10.1", std::nullopt, "outside the range"},
      {"-12", std::nullopt, "outside the range below"},
      {"99999999999999999999", std::nullopt, "huge: must not overflow into the range"},
      {"", std::nullopt, "an empty value"},
      {"-", std::nullopt, "a sign alone"},
      {"1.", std::nullopt, "a point without digits"},
      {".", std::nullopt, "a point alone"},
      {" 1.5", std::nullopt, "a blank in front"},
      {"1.5 mm", std::nullopt, "a unit after it"},
      {"1e1", std::nullopt, "an exponent"},
      {"nan", std::nullopt, "not a number"},
      {"inf", std::nullopt, "infinity"},
      {"0x5", std::nullopt, "hexadecimal"},
      {"1.5.2", std::nullopt, "two points"},
      {"--1", std::nullopt, "two signs"},
  };
  for (const ParseCase& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(parseOffsetTenthsMm(row.text), row.tenthsMm) << '"' << row.text << '"';
  }
}

// The file's text has a decimal point and a sign only below zero. The clerk's has a decimal comma
// and a plus above zero, but none at 0.
struct TextCase {
  int tenthsMm;
  std::string forFile;
  std::string forClerk;
};

TEST(PrintOffset, TextsForTheFileReadBackAndTextsForTheClerkCarryTheirSign) {
  // With -5 the whole part is 0, since -5 / 10 is 0 in C++, so the minus sign cannot come from the
  // division and has to be written separately.
  const std::vector<TextCase> cases = {
      {15, "1.5", "+1,5"},  {-20, "-2.0", "-2,0"},  {0, "0.0", "0,0"},
      {-5, "-0.5", "-0,5"}, {100, "10.0", "+10,0"}, {-100, "-10.0", "-10,0"},
  };
  for (const TextCase& row : cases) {
    SCOPED_TRACE(row.tenthsMm);
    EXPECT_EQ(offsetTextForFile(row.tenthsMm), row.forFile);
    EXPECT_EQ(offsetTextForClerk(row.tenthsMm), row.forClerk);
    EXPECT_EQ(parseOffsetTenthsMm(row.forFile), row.tenthsMm) << "what is written reads back";
    // Works because the parser takes a comma and a plus sign: "+1,5" gives 15 just as "1.5" does.
    EXPECT_EQ(parseOffsetTenthsMm(row.forClerk), row.tenthsMm);
  }
  // Every offset in the range, both limits included, must survive being written and read; the
  // first that does not ends the test.
  for (int tenths = -kPrintOffsetLimitTenthsMm; tenths <= kPrintOffsetLimitTenthsMm; ++tenths) {
    ASSERT_EQ(parseOffsetTenthsMm(offsetTextForFile(tenths)), tenths);
  }
}

struct KeyCase {
  std::string queue;
  std::string key;
  const char* note;
};

TEST(PrintOffset, QueueNamesBecomeKeysThatCannotReachAnotherKey) {
  // Letters, digits, underscore, hyphen and point stay. The other characters here become a percent
  // sign and two capital hex digits for each UTF-8 byte, so "ã", the bytes C3 A3, becomes %C3%A3.
  const std::vector<KeyCase> cases = {
      {"HP_LaserJet_Pro-M404", "HP_LaserJet_Pro-M404", "a usual CUPS queue stays readable"},
      {"office.2", "office.2", "a point stays"},
      {"a/b", "a%2Fb", "a slash would open a sub-key"},
      {"a\\b", "a%5Cb", "so would a backslash"},
      {"..", "..", "points alone are no path here"},
      {"50%", "50%25", "the escape character itself"},
      {"Sala 1", "Sala%201", "a blank"},
      {"Impressão", "Impress%C3%A3o", "UTF-8 bytes"},
      {"x=1", "x%3D1", "an INI key's end"},
      {"[impressoras]", "%5Bimpressoras%5D", "an INI section"},
      {"", "", "no queue, no key"},
  };
  for (const KeyCase& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(settingsKeyForQueue(row.queue), row.key);
  }
  // Different names never share a key.
  EXPECT_NE(settingsKeyForQueue("a/b"), settingsKeyForQueue("a%2Fb"));
  // The two separators get different codes, %2F and %5C, so they cannot merge into one key.
  EXPECT_NE(settingsKeyForQueue("a/b"), settingsKeyForQueue("a\\b"));
}

}  // namespace
