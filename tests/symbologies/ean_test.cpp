// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// EAN-13, EAN-8 and UPC-A: check digits, module strings, legend groups, and reading them back.
#include "symbologies/ean.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/symbologies/symbol_checks.h"

namespace {

// In these strings 1 is a bar module and 0 a space. A guard has 3 modules, the centre 5 and a
// digit 7.
constexpr std::string_view kGuard = "101";
constexpr std::string_view kCentre = "01010";

// One half of a symbol: each digit in the number set named by its letter ('L', 'G' or 'R').
std::string half(std::string_view digits, std::string_view sets) {
  // sets must have at least as many letters as there are digits, since its length is not checked.
  // A letter other than L or G selects the R pattern, and a character that is no digit makes at()
  // throw.
  std::string modules;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    const EanDigitRow& row = EanDigitTable.at(static_cast<std::size_t>(digits[k] - '0'));
    modules.append(sets[k] == 'L' ? row.l : sets[k] == 'G' ? row.g : row.r);
  }
  return modules;
}

// What a scanner reads: the data digits and the check digit. A scanner with UPC-A reporting
// on reads an EAN-13 that begins with 0 as the UPC-A it is, without that 0, and names an
// EAN-13 of the book prefixes 978 and 979 a book number.
void expectRetailReads(const RetailSymbol& symbol, std::string_view symbology) {
  // The check digit is a single character kept apart from the data, so an EAN-13 becomes 12 + 1
  // digits here, an EAN-8 7 + 1 and a UPC-A 11 + 1.
  std::string data = symbol.dataDigits + symbol.checkDigit;
  // For the text "123" the full number is 0000000001236, and 000000001236 is expected as UPC-A.
  // The test of the symbology keeps an EAN-8 such as 00000123 out of this rule, so its zeros stay.
  if (symbology == "EAN-13" && data.front() == '0') {
    symbology = "UPC-A";
    data.erase(0, 1);
  } else if (symbology == "EAN-13" && (data.starts_with("978") || data.starts_with("979"))) {
    // Just the name changes for book numbers; all 13 digits are still expected.
    symbology = "ISBN-13";
  }
  expectReads(symbol.modules, '1', symbology, data);
}

using Encoder = RetailSymbol (*)(std::string_view);

// One text through one of the text encoders, with the digits after normalising, the check digit,
// the legend groups and the length. An EAN-13 or UPC-A has 3 + 42 + 5 + 42 + 3 = 95 modules, an
// EAN-8 3 + 28 + 5 + 28 + 3 = 67.
struct RetailCase {
  const char* note;
  std::string text;
  Encoder encode;
  const char* symbology;  // zbar's name
  // The digits left once separators are dropped, short texts filled with zeros in front and long
  // ones cut at the end. A typed check digit is cut off with the rest.
  std::string dataDigits;
  char check;
  std::vector<std::string> legend;
  std::size_t moduleCount;
};

const std::vector<RetailCase>& allCases() {
  // clang-format off
  static const std::vector<RetailCase> cases = {
      {"EAN-13 of the barcode element's default text", "789786260021", encodeEAN13Text,
       "EAN-13", "789786260021", '8', {"7", "897862", "600218"}, 95},
      {"EAN-13: a typed wrong check digit is computed again", "7897862600212", encodeEAN13Text,
       "EAN-13", "789786260021", '8', {"7", "897862", "600218"}, 95},
      {"EAN-13: separators are dropped", "7-897862-60002", encodeEAN13Text,
       "EAN-13", "789786260002", '7', {"7", "897862", "600027"}, 95},
      {"EAN-13: short texts get leading zeros, shown in the legend", "123", encodeEAN13Text,
       "EAN-13", "000000000123", '6', {"0", "000000", "001236"}, 95},
      {"EAN-13 with leading digit 8", "800000000000", encodeEAN13Text,
       "EAN-13", "800000000000", '2', {"8", "000000", "000002"}, 95},
      {"EAN-13 of a text without digits", "ABC", encodeEAN13Text,
       "EAN-13", "000000000000", '0', {"0", "000000", "000000"}, 95},
      {"EAN-8 worked example", "9638507", encodeEAN8Text,
       "EAN-8", "9638507", '4', {"9638", "5074"}, 67},
      {"EAN-8 of a short text", "12", encodeEAN8Text,
       "EAN-8", "0000012", '3', {"0000", "0123"}, 67},
      {"EAN-8 keeps the first seven digits", "1234567890", encodeEAN8Text,
       "EAN-8", "1234567", '0', {"1234", "5670"}, 67},
      {"UPC-A worked example", "03600029145", encodeUPCAText,
       "UPC-A", "03600029145", '2', {"0", "36000", "29145", "2"}, 95},
      {"UPC-A of one digit", "1", encodeUPCAText,
       "UPC-A", "00000000001", '7', {"0", "00000", "00001", "7"}, 95},
      {"UPC-A of a text without digits", "", encodeUPCAText,
       "UPC-A", "00000000000", '0', {"0", "00000", "00000", "0"}, 95},
  };
  // clang-format on
  return cases;
}

}  // namespace

// The three sets are tied together: R is L with bars and spaces exchanged, and G is R read
// backwards. For 0 that is 0001101, 1110010 and 0100111.
TEST(EanTables, HoldTheStandardNumberSets) {
  EXPECT_EQ(EanDigitTable[0].l, "0001101");
  EXPECT_EQ(EanDigitTable[0].g, "0100111");
  EXPECT_EQ(EanDigitTable[0].r, "1110010");
  // A leading 0 selects L for all six digits of the left half, which is why a UPC-A and an EAN-13
  // that begins with 0 have the same bars.
  EXPECT_EQ(EanParityTable[0], "LLLLLL");
  EXPECT_EQ(EanParityTable[8], "LGLGGL");
}

// A count of zero or an empty piece gives an empty text.
TEST(RepeatText, RepeatsCountTimes) {
  EXPECT_EQ(repeatText("ab", 3), "ababab");
  EXPECT_EQ(repeatText("0", 1), "0");
  EXPECT_EQ(repeatText("abc", 0), "");
  EXPECT_EQ(repeatText("", 7), "");
  EXPECT_EQ(repeatText("0", 65535), std::string(65535, '0'));
}

// The width is a minimum, so a longer text passes through whole; cutting to length is not done
// here.
TEST(PadLeft, FillsInFrontUpToTheWidth) {
  EXPECT_EQ(padLeft("123", '0', 12), "000000000123");
  EXPECT_EQ(padLeft("", '0', 7), "0000000");
  EXPECT_EQ(padLeft("12", '*', 3), "*12");
  // Not shorter than the width: nothing to fill, nothing cut.
  EXPECT_EQ(padLeft("1234", '0', 4), "1234");
  EXPECT_EQ(padLeft("12345", '0', 4), "12345");
}

// The last digit has weight 3, the one before it 1, and so on towards the front. For 9638507 the
// sum is 21 + 0 + 15 + 8 + 9 + 6 + 27 = 86, and 4 more reach 90. Counting from the end means that
// leading zeros do not alter the result, whatever the length.
TEST(EanCheckDigit, WeighsThreeOneFromTheLastDigit) {
  struct Case {
    const char* note;
    std::string digits;
    char check;
  };
  // The sum of 1234567 is 60, already a multiple of ten, so the digit must be 0 and not 10. An
  // empty text has the sum 0 and gives '0' as well.
  const std::vector<Case> cases = {
      {"EAN-13 data of the element's default text", "789786260021", '8'},
      {"EAN-13 data with leading zeros", "000000000123", '6'},
      {"EAN-13 data with leading digit 8", "800000000000", '2'},
      {"EAN-8 data", "9638507", '4'},
      {"EAN-8 data with leading zeros", "0000012", '3'},
      {"EAN-8 data whose sum is a multiple of ten", "1234567", '0'},
      {"UPC-A data", "03600029145", '2'},
      {"UPC-A data of one digit", "00000000001", '7'},
      {"one digit has weight 3", "3", '1'},
      {"no digits", "", '0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(eanCheckDigit(c.digits), c.check);
  }
}

TEST(EncodeRetailText, NormalisesChecksAndGroups) {
  for (const RetailCase& c : allCases()) {
    SCOPED_TRACE(c.note);
    const RetailSymbol symbol = c.encode(c.text);
    EXPECT_EQ(symbol.dataDigits, c.dataDigits);
    EXPECT_EQ(symbol.checkDigit, c.check);
    EXPECT_EQ(symbol.legend, c.legend);
    EXPECT_EQ(symbol.modules.size(), c.moduleCount);
  }
}

TEST(EncodeRetailText, ModuleStringsFromGuardsAndNumberSets) {
  // The leading 7 has no bars of its own; it shows in the sets L G L G L G chosen for the six
  // digits after it. The right half is the remaining five data digits and the check digit, all in
  // set R.
  EXPECT_EQ(encodeEAN13Text("789786260021").modules,
            join({kGuard, half("897862", "LGLGLG"), kCentre, half("600218", "RRRRRR"), kGuard}));
  // Leading digit 8 chooses L G L G G L for digits 2 to 7.
  EXPECT_EQ(encodeEAN13Text("800000000000").modules,
            join({kGuard, "0001101", "0100111", "0001101", "0100111", "0100111", "0001101", kCentre,
                  "1110010", "1110010", "1110010", "1110010", "1110010", "1101100", kGuard}));
  // EAN-8 draws all eight digits, so its left half has no choice of sets to make and uses L
  // throughout.
  EXPECT_EQ(encodeEAN8Text("9638507").modules,
            join({kGuard, half("9638", "LLLL"), kCentre, half("5074", "RRRR"), kGuard}));
  // UPC-A also draws its first and last digits as bars inside the halves, even though the legend
  // sets them apart as groups of their own.
  EXPECT_EQ(encodeUPCAText("03600029145").modules,
            join({kGuard, half("036000", "LLLLLL"), kCentre, half("291452", "RRRRRR"), kGuard}));
}

TEST(EncodeRetailText, UpcaIsEan13WithALeadingZero) {
  for (const std::string data :
       {"03600029145", "00000000001", "12345678901", "99999999999", "04210000526", "61414100003"}) {
    SCOPED_TRACE(data);
    const RetailSymbol upca = encodeUPCAText(data);
    // The added 0 contributes nothing to the check sum and selects the parity row of six L, so
    // check digit and bars must both agree.
    const RetailSymbol ean13 = encodeEAN13Text("0" + data);
    EXPECT_EQ(upca.checkDigit, ean13.checkDigit);
    EXPECT_EQ(upca.modules, ean13.modules);
  }
}

// These functions take the number with its check digit, 13, 8 or 12 digits, whereas the text
// encoders take data digits and fill or cut them. The count is made after separators are dropped,
// so "7-897862-600218" is accepted.
TEST(EncodeRetailDigits, NeedExactlyTheirDigitCount) {
  EXPECT_EQ(encodeEAN13("7897862600218"), encodeEAN13Text("789786260021").modules);
  EXPECT_EQ(encodeEAN13("7-897862-600218"), encodeEAN13("7897862600218"));
  EXPECT_EQ(encodeEAN8("96385074"), encodeEAN8Text("9638507").modules);
  EXPECT_EQ(encodeUPCA("036000291452"), encodeUPCAText("03600029145").modules);
  // Any other count leaves nothing to draw rather than a symbol of the wrong length.
  EXPECT_EQ(encodeEAN13("789786260021"), "");
  EXPECT_EQ(encodeEAN13("78978626002189"), "");
  EXPECT_EQ(encodeEAN8("9638507"), "");
  EXPECT_EQ(encodeUPCA("03600029145"), "");
  EXPECT_EQ(encodeUPCA(""), "");
}

TEST(EncodeRetailReading, EdgeCasesReadAsDataAndCheckDigit) {
  for (const RetailCase& c : allCases()) {
    SCOPED_TRACE(c.note);
    // The reading is checked against the digits the encoder reports, which the test above compares
    // with the case.
    expectRetailReads(c.encode(c.text), c.symbology);
  }
}

TEST(EncodeRetailReading, RetailNumbers) {
  struct Case {
    const char* note;
    std::string number;  // as printed on a product, check digit included
    Encoder encode;
    const char* symbology;
  };
  // Among these, 9780306406157 is expected as a book number, and 0012345678905 as the UPC-A
  // 012345678905, which is also encoded directly further down.
  const std::vector<Case> cases = {
      {"Brazilian EAN-13", "7891000315507", encodeEAN13Text, "EAN-13"},
      {"Brazilian EAN-13", "7896004000015", encodeEAN13Text, "EAN-13"},
      {"German EAN-13", "4006381333931", encodeEAN13Text, "EAN-13"},
      {"Polish EAN-13", "5901234123457", encodeEAN13Text, "EAN-13"},
      {"book number", "9780306406157", encodeEAN13Text, "EAN-13"},
      {"EAN-13 of a UPC number", "0012345678905", encodeEAN13Text, "EAN-13"},
      {"EAN-8", "96385074", encodeEAN8Text, "EAN-8"},
      {"EAN-8", "40170725", encodeEAN8Text, "EAN-8"},
      {"EAN-8", "55123457", encodeEAN8Text, "EAN-8"},
      {"UPC-A", "036000291452", encodeUPCAText, "UPC-A"},
      {"UPC-A", "012345678905", encodeUPCAText, "UPC-A"},
      {"UPC-A", "042100005264", encodeUPCAText, "UPC-A"},
      {"UPC-A", "614141000036", encodeUPCAText, "UPC-A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const RetailSymbol symbol = c.encode(c.number);
    // The typed check digit is dropped and computed again: it must come out the same.
    EXPECT_EQ(symbol.dataDigits + symbol.checkDigit, c.number);
    expectRetailReads(symbol, c.symbology);
  }
}
