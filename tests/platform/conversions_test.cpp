// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-number and floating-point tests of typed texts, and the conversion error text.
#include "platform/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct IntCase {
  std::string_view text;
  // An optional keeps a failed conversion apart from a converted 0, which a plain number could not
  // do.
  std::optional<std::int32_t> value;  // none: the conversion fails
  std::string_view note;
};

TEST(StrToInt, AcceptsWholeNumbersAndRefusesTheRest) {
  // The limits are tried from both sides. The smallest value has no positive counterpart in 32
  // bits, so negating a number collected as positive would fail for it. 4294967297 is 2^32 + 1,
  // whose low 32 bits are 1, so a range check made after narrowing would let it through. The
  // 30-digit form of 12 shows that the number of digits alone does not decide overflow.
  const std::vector<IntCase> cases = {
      {"1", 1, "an item of the copies box"},
      {"9", 9, "the last item of the start-row box"},
      {"01", 1, "a leading zero is the same number"},
      {"0", 0, "zero converts; refusing it is the caller's business"},
      {"-2", -2, "a minus sign typed by hand"},
      {"+3", 3, "a plus sign"},
      {"-0", 0, "minus zero is zero"},
      {"  2", 2, "blanks before the number"},
      {"2  ", 2, "blanks after the number"},
      {" -7 ", -7, "blanks on both sides of a signed number"},
      {"2147483647", 2147483647, "the largest 32-bit value"},
      {"-2147483648", INT32_MIN, "the smallest 32-bit value"},
      {"000000000000000000000000000012", 12, "many leading zeros are no overflow"},
      {"", std::nullopt, "an emptied box"},
      {"   ", std::nullopt, "blanks only"},
      {"abc", std::nullopt, "letters"},
      {"2a", std::nullopt, "a letter after the digits"},
      {"a2", std::nullopt, "a letter before the digits"},
      {"1 2", std::nullopt, "a blank between the digits"},
      {"- 2", std::nullopt, "a blank between sign and digits"},
      {"+-2", std::nullopt, "two signs"},
      {"--2", std::nullopt, "a doubled sign"},
      {"-", std::nullopt, "a sign alone"},
      {"+", std::nullopt, "a plus alone"},
      {"2.0", std::nullopt, "a decimal point is no whole number"},
      {"2,0", std::nullopt, "nor is a decimal comma"},
      {"1e2", std::nullopt, "nor an exponent"},
      {"0x1F", std::nullopt, "hexadecimal is not decimal"},
      {"$1F", std::nullopt, "nor is a dollar-prefixed hexadecimal"},
      {"\t2", std::nullopt, "only the space counts as a blank"},
      {"2147483648", std::nullopt, "one past the largest 32-bit value"},
      {"-2147483649", std::nullopt, "one below the smallest 32-bit value"},
      {"4294967297", std::nullopt, "would wrap to 1 in 32 bits"},
      {"99999999999999999999", std::nullopt, "more than 64 bits can hold"},
      {"\xC2\xB9", std::nullopt, "a superscript digit is no digit"},
  };
  for (const IntCase& c : cases) {
    // The text is quoted in the trace so that leading and trailing blanks can be seen when a case
    // fails.
    SCOPED_TRACE(testing::Message() << "'" << c.text << "': " << c.note);
    EXPECT_EQ(strToInt(c.text), c.value);
  }
}

TEST(StrToInt, LooksOnlyAtTheTextGiven) {
  // A view into a longer buffer must not read past its end.
  constexpr std::string_view buffer = "12345";
  // The view ends after "12", but "345" follows directly in memory with no terminator between. A
  // conversion that treated the view's data as a C string would return 12345.
  EXPECT_EQ(strToInt(buffer.substr(0, 2)), 12);
  // An empty view still points at the digit '1', so the length has to be checked before the first
  // character is read.
  EXPECT_EQ(strToInt(buffer.substr(0, 0)), std::nullopt);
}

// Messages are built from the text alone, without converting it first, so a case needs no expected
// number.
struct MessageCase {
  std::string_view text;
  std::string_view message;
  std::string_view note;
};

TEST(IntegerConversionMessage, QuotesTheOffendingTextAndEndsWithAFullStop) {
  const std::vector<MessageCase> cases = {
      {"abc", "'abc' is not a valid integer value.", "letters in the copies box"},
      {"", "'' is not a valid integer value.", "an emptied box"},
      {" 1 2 ", "' 1 2 ' is not a valid integer value.", "the text as typed, blanks kept"},
      {"C\xC3\xB3pias", "'C\xC3\xB3pias' is not a valid integer value.", "UTF-8 passes through"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.note);
    // The whole message is compared, so the quotes, the blanks inside them and the final full stop
    // all count.
    EXPECT_EQ(integerConversionMessage(c.text), c.message);
  }
}

// What the copies and start-row boxes are read with: the number, or the text the error box shows.
TEST(IntegerFromText, GivesTheNumberOrTheConversionMessage) {
  struct Case {
    std::string_view text;
    // Decides which half of the result is checked: with a value the number is compared, without
    // one the message. The reason of a successful case is left empty and is not looked at.
    std::optional<std::int32_t> value;
    std::string_view reason;
    std::string_view note;
  };
  const std::vector<Case> cases = {
      {"3", 3, "", "a start row the box offers"},
      {" -2147483648 ", std::numeric_limits<std::int32_t>::min(), "", "blanks and the least value"},
      {"abc", std::nullopt, "'abc' is not a valid integer value.", "letters in the copies box"},
      {"2147483648", std::nullopt, "'2147483648' is not a valid integer value.",
       "one past the 32-bit range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Result<std::int32_t> result = integerFromText(c.text);
    // Stops the test when success and failure are mixed up, because the branches below read the
    // value or the error, and only one of them is present.
    ASSERT_EQ(result.hasValue(), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(*result, *c.value);
    } else {
      EXPECT_EQ(result.error().message(), c.reason);
    }
  }
}

// Holds only a yes or no, as isFloatText judges whether a text is a number and does not return the
// number.
struct FloatCase {
  std::string_view text;
  bool accepted;
  std::string_view note;
};

TEST(IsFloatText, AcceptsDecimalNumbersAndRefusesTheRest) {
  // Blanks are accepted at either end but not inside, so "   24000012" passes while "2400 0012345"
  // fails. At least one digit is needed in the mantissa, on either side of the point, and one in
  // the exponent if there is an "e". Size matters too: the largest double is about 1.8e308, so
  // 1e308 passes and 1e999 is refused although it is written correctly.
  const std::vector<FloatCase> cases = {
      {"24000012345", true, "a complete export declaration number"},
      {"2400001234", true, "a complete import declaration number"},
      {"240000123", true, "an incomplete number is still a number"},
      {"   24000012", true, "empty positions in front read as blanks"},
      {"2400001 ", true, "blanks after the digits"},
      {"0", true, "zero"},
      {"-5", true, "a minus sign"},
      {"+5", true, "a plus sign"},
      {"1.5", true, "a decimal point"},
      {".5", true, "no digit before the point"},
      {"5.", true, "no digit after the point"},
      {"1e3", true, "an exponent"},
      {"1.5E-3", true, "a signed exponent, capital E"},
      {"1e+3", true, "an exponent with a plus"},
      {"1e308", true, "near the largest double"},
      {"", false, "an empty number field"},
      {"   ", false, "blanks only"},
      {"2400 0012345", false, "an empty position between digits reads as a blank"},
      {"12a", false, "a letter"},
      {"1,5", false, "a decimal comma: the test does not depend on the locale"},
      {"1.2.3", false, "two decimal points"},
      {".", false, "a point without digits"},
      {"-", false, "a sign alone"},
      {"+-5", false, "two signs"},
      {"- 5", false, "a blank after the sign"},
      {"1e", false, "an exponent without digits"},
      {"e3", false, "an exponent without a mantissa"},
      {"1e 3", false, "a blank inside the exponent"},
      {"1e999", false, "too large for a double"},
      {"inf", false, "infinity is no decimal number"},
      {"nan", false, "nor is not-a-number"},
      {"0x10", false, "hexadecimal"},
      {"\t5", false, "only the space counts as a blank"},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "': " << c.note);
    // A case that fails here does not stop the loop, so one run reports all the texts that are
    // judged wrongly.
    EXPECT_EQ(isFloatText(c.text), c.accepted);
  }
}

}  // namespace
