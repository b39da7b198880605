// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 128 sets A, B and C: symbol values, check symbol, module strings, and reading them back.
#include "symbologies/code128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/symbologies/symbol_checks.h"

namespace {

// P is a bar module and B a space, so widths 2 1 1 4 1 2 spell PP B P BBBB P BB. The start
// patterns have 11 modules and the stop pattern 13. They are written out here so that the expected
// strings do not take them from the table under test, and the Code128Table test compares the two.
constexpr std::string_view kStartA = "PPBPBBBBPBB";  // widths 2 1 1 4 1 2
constexpr std::string_view kStartB = "PPBPBBPBBBB";  // widths 2 1 1 2 1 4
constexpr std::string_view kStartC = "PPBPBBPPPBB";  // widths 2 1 1 2 3 2
constexpr std::string_view kStop = "PPBBBPPPBPBPP";  // widths 2 3 3 1 1 1 2

// Knows just the capitals A and C; any other letter gets start B.
std::string_view start(char set) { return set == 'A' ? kStartA : set == 'C' ? kStartC : kStartB; }

// The index goes through at(), so a value outside the table, a negative one included, throws
// instead of reading past its end.
std::string_view symbolPattern(int value) {
  return Code128Table.at(static_cast<std::size_t>(value)).pattern;
}

// Joins the patterns in the order given. It adds no start, check or stop, so the caller supplies
// whatever the list of values leaves out.
std::string symbols(const std::vector<int>& values) {
  std::string modules;
  for (const int value : values) modules.append(symbolPattern(value));
  return modules;
}

// Collects what forEachCode128DataValue hands to its callback. The list includes a change of set,
// such as the 100 in {12, 100, 19} for "123" in set C, but neither the start nor the check symbol.
std::vector<int> dataValues(std::string_view text, char set) {
  std::vector<int> values;
  forEachCode128DataValue(text, set, [&](int value) { values.push_back(value); });
  return values;
}

// One text in one fixed set, with each stage of its encoding. The module count follows from the
// values: 11 for each of start, data and check, plus 13 for the stop. For "1" in set A that is 11
// * 3 + 13 = 46, and with no data symbol at all it is 35.
struct Code128Case {
  const char* note;
  std::string text;
  char set;
  std::vector<int> values;  // the data symbols between start and check
  // The start value plus each data value times its position, modulo 103. "123" in set C gives 105
  // + 1 * 12 + 2 * 100 + 3 * 19 = 374, which leaves 65; the change to set B takes a position like
  // any other symbol.
  int check;
  std::size_t moduleCount;
  // The whole text for sets A and B, even where characters have no bars, but just the digits for
  // set C.
  std::string legend;
  std::string read;  // what a scanner reads; empty when the symbol carries nothing
};

// Worked examples of the label sheet, ISO/IEC 15417 edge cases and the program's own rules
// for what a set cannot encode.
const std::vector<Code128Case>& allCases() {
  // clang-format off
  static const std::vector<Code128Case> cases = {
      {"export declaration number on the label sheet", "12345678901", 'A',
       {17, 18, 19, 20, 21, 22, 23, 24, 25, 16, 17}, 13, 156, "12345678901", "12345678901"},
      {"the same number in set B starts the check sum at 104", "12345678901", 'B',
       {17, 18, 19, 20, 21, 22, 23, 24, 25, 16, 17}, 14, 156, "12345678901", "12345678901"},
      {"import declaration number on the label sheet", "1234567890", 'A',
       {17, 18, 19, 20, 21, 22, 23, 24, 25, 16}, 32, 145, "1234567890", "1234567890"},
      {"shortest declaration: one digit", "1", 'A', {17}, 17, 46, "1", "1"},
      {"check value 63 is the underscore's row", "64628897514", 'A',
       {22, 20, 22, 18, 24, 24, 25, 23, 21, 17, 20}, 63, 156, "64628897514", "64628897514"},
      {"underscore in set B", "_", 'B', {63}, 64, 46, "_", "_"},
      {"lower-case letter in set B", "a", 'B', {65}, 66, 46, "a", "a"},
      {"a leading space is value 0 and stays in the legend", " 12", 'A',
       {0, 17, 18}, 88, 68, " 12", " 12"},
      {"accented letter: no symbol, check from the start alone", "\xe7", 'A',
       {}, 0, 35, "\xe7", ""},
      {"set C pairs", "123456789012", 'C',
       {12, 34, 56, 78, 90, 12}, 54, 101, "123456789012", "123456789012"},
      {"set C drops what is no digit, from bars and legend", "12-34", 'C',
       {12, 34}, 82, 57, "1234", "1234"},
      {"set C of an empty text", "", 'C', {}, 2, 35, "", ""},
      {"set C of a text without digits", "ABC", 'C', {}, 2, 35, "", ""},
      {"set C, odd count: the lone digit goes through CODE B", "123", 'C',
       {12, 100, 19}, 65, 68, "123", "123"},
      {"set C of a single digit", "1", 'C', {100, 17}, 33, 57, "1", "1"},
      {"set C of an export declaration number", "12345678901", 'C',
       {12, 34, 56, 78, 90, 100, 17}, 83, 112, "12345678901", "12345678901"},
      {"set C of an import declaration number", "1234567890", 'C',
       {12, 34, 56, 78, 90}, 85, 90, "1234567890", "1234567890"},
      {"set A cannot encode lower case: dropped from bars, kept in the legend", "Ab1{", 'A',
       {33, 17}, 67, 57, "Ab1{", "A1"},
      {"set B encodes the same text whole", "Ab1{", 'B',
       {33, 66, 17, 91}, 66, 79, "Ab1{", "Ab1{"},
      {"set A of lower case alone carries nothing", "abc", 'A', {}, 0, 35, "abc", ""},
      {"control characters have no symbol", "\t12\r\n", 'A',
       {17, 18}, 53, 57, "\t12\r\n", "12"},
      {"the character of code 127 has no symbol", std::string("1") + '\x7f' + "2", 'B',
       {17, 18}, 54, 57, std::string("1") + '\x7f' + "2", "12"},
  };
  // clang-format on
  return cases;
}

struct ShortestCase {
  const char* note;
  std::string text;
  // Unlike the values of Code128Case, this list begins with the start symbol, because the encoder
  // chooses the starting set itself. The module count is therefore 11 * (values + 1) + 13, the 1
  // being the check symbol: "123" has four values and 68 modules.
  std::vector<int> values;  // the start symbol and the data symbols
  int check;
  std::size_t moduleCount;
  std::string read;  // what a scanner reads; empty when the symbol carries nothing
};

// The sheets of Rotulex DU-E and DUIMP, and the ways of ISO/IEC 15417 to change sets.
const std::vector<ShortestCase>& shortestCases() {
  // clang-format off
  static const std::vector<ShortestCase> cases = {
      {"DU-E on its sheet: set A for the year and BR, C for the sequence's pairs", "24BR0000170788", {103, 18, 20, 34, 50, 99, 0, 0, 17, 7, 88}, 80, 145, "24BR0000170788"},
      {"DUIMP on its sheet: the odd digit stays in set A, the ten after it in C", "24BR00001058587", {103, 18, 20, 34, 50, 16, 99, 0, 1, 5, 85, 87}, 10, 156, "24BR00001058587"},
      {"an even run of digits: set C throughout", "12345678901234", {105, 12, 34, 56, 78, 90, 12, 34}, 86, 112, "12345678901234"},
      {"three digits: set A ties with C and a change, A wins", "123", {103, 17, 18, 19}, 7, 68, "123"},
      {"capitals: set A", "ABC", {103, 33, 34, 35}, 0, 68, "ABC"},
      {"lower case: set B", "abc", {104, 65, 66, 67}, 90, 68, "abc"},
      {"one control character in set B text: SHIFT, not a change", "ab\tcd", {104, 65, 66, 98, 73, 67, 68}, 85, 101, "ab\tcd"},
      {"digits inside letters: CODE C there, CODE A after", "AB123456CD", {103, 33, 34, 99, 12, 34, 56, 101, 35, 36}, 100, 134, "AB123456CD"},
      {"four digits first: start C, then CODE A", "1234AB", {105, 12, 34, 101, 33, 34}, 69, 90, "1234AB"},
      {"a byte above 127 has no value: dropped from the bars, kept in the legend", "12\xe7" "34", {105, 12, 34}, 82, 57, "1234"},
      {"empty text: start, check and stop", "", {103}, 0, 35, ""},
  };
  // clang-format on
  return cases;
}

// Compares the chosen values first and then the bars, so a failure shows whether the choice of
// sets or the drawing of the symbols went wrong.
TEST(EncodeCode128Shortest, BuildsTheFewestSymbolsFromNamedPieces) {
  for (const ShortestCase& c : shortestCases()) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(code128ShortestValues(c.text), c.values);
    const EncodedSymbol symbol = encodeCode128Shortest(c.text);
    // The start pattern already comes out of c.values, so just check and stop are appended.
    EXPECT_EQ(symbol.modules, symbols(c.values) + join({symbolPattern(c.check), kStop}));
    EXPECT_EQ(symbol.modules.size(), c.moduleCount);
    EXPECT_EQ(symbol.legend, std::vector<std::string>{c.text}) << "the text unchanged";
  }
}

// The check value 80 follows from positions 1 to 10: 103 + 18 + 2 * 20 + 3 * 34 + 4 * 50 + 5 * 99
// + 0 + 0 + 8 * 17 + 9 * 7 + 10 * 88 = 2037, and 2037 modulo 103 is 80. CODE C has weight 5, so
// leaving it out of the sum would also shift the weights of the pairs after it.
TEST(EncodeCode128Shortest, NamedPiecesOfTheDuE) {
  // 24BR0000170788: START A, "2" "4" "B" "R", CODE C, 00 00 17 07 88, check 80, stop.
  EXPECT_EQ(
      encodeCode128Shortest("24BR0000170788").modules,
      join({kStartA, symbolPattern(18), symbolPattern(20), symbolPattern(34), symbolPattern(50),
            symbolPattern(kCode128CodeC), symbolPattern(0), symbolPattern(0), symbolPattern(17),
            symbolPattern(7), symbolPattern(88), symbolPattern(80), kStop}));
}

TEST(EncodeCode128ShortestReading, ReadsAsItCarries) {
  for (const ShortestCase& c : shortestCases()) {
    // A symbol of start, check and stop carries no text that could be compared with a reading.
    if (c.read.empty()) continue;
    SCOPED_TRACE(c.note);
    expectReads(encodeCode128Shortest(c.text).modules, 'P', "CODE-128", c.read);
  }
}

// The published numbers and the widest of each kind: every one reads, at one pixel per module
// as the sheet draws them, and is never longer than set A, B or C would make it.
TEST(EncodeCode128ShortestReading, DeclarationNumbersOfEveryProgram) {
  const std::vector<std::string> numbers = {
      "24BR0000170788",  "19BR0003000299",  "17BR0000451567",  "17BR0000453160",
      "26BR0011495381",  "99BR9999999990",  "19BR00000004677", "24BR00001058587",
      "26BR00012791360", "99BR99999999994", "12345678901",     "1234567890",
  };
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    const std::string modules = encodeCode128Shortest(number).modules;
    expectReads(modules, 'P', "CODE-128", number, 1);
    // Set C is not in this comparison: it drops the letters, so its symbol for "24BR0000170788"
    // would be shorter merely because it carries less.
    for (const char set : {'A', 'B'}) {
      EXPECT_LE(modules.size(), encodeCode128(number, set).modules.size());
    }
  }
  // Start, four characters, CODE C, five pairs and the check make 12 symbols: 11 * 12 + 13 = 145.
  // Ten digits in set A also need 12, with start and check.
  EXPECT_EQ(encodeCode128Shortest("24BR0000170788").modules.size(), 145u)
      << "as wide as an import number in set A";
  // The eleven digits after BR leave one over from the pairs, which costs one more symbol than the
  // number above: 11 * 13 + 13 = 156.
  EXPECT_EQ(encodeCode128Shortest("26BR00012791360").modules.size(), 156u)
      << "as wide as an export number in set A";
}

// Shortest means no fixed set does better on any text it encodes whole.
TEST(EncodeCode128Shortest, NeverLongerThanOneSetAlone) {
  const std::vector<std::string> texts = {
      "0",      "00",         "000",      "0000",     "a1b2c3",   "1a23b456c7890", "A\x01b\x02",
      "12ab34", "ABCDEF1234", "1234abcd", "9a9a9a9a", "\x7f\x1f", "a\tb\tc\td",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::size_t shortest = encodeCode128Shortest(text).modules.size();
    for (const char set : {'A', 'B', 'C'}) {
      const std::vector<int> values = dataValues(text, set);
      // A fixed set that drops characters could win by carrying less, so it is compared just when
      // it encodes the whole text. Sets A and B give one value per character, so equal counts
      // prove that: "12ab34" in set A yields 4 values for 6 characters and is skipped. Counting
      // does not work for set C, where a pair is one value and an odd digit brings CODE B with it,
      // so there the characters themselves are tested.
      const bool whole =
          set == 'C' ? std::ranges::all_of(text, [](char ch) { return ch >= '0' && ch <= '9'; })
                     : values.size() == text.size();
      if (whole) {
        EXPECT_LE(shortest, encodeCode128(text, set).modules.size()) << set;
      }
    }
    // Read back outside the loop over the sets, so that texts no single set can encode whole are
    // checked too.
    expectReads(encodeCode128Shortest(text).modules, 'P', "CODE-128", text);
  }
}

}  // namespace

// Rows are indexed by symbol value, and a character's row is its code minus 32: '0' is 48 - 32 =
// 16, '_' is 95 - 32 = 63 and '~' is 126 - 32 = 94.
TEST(Code128Table, HoldsTheStandardRowsNamedInTheSheetDesign) {
  EXPECT_EQ(Code128Table[0].pattern, "PPBPPBBPPBB");   // widths 2 1 2 2 2 2
  EXPECT_EQ(Code128Table[16].pattern, "PBBPPPBPPBB");  // the digit 0, widths 1 2 3 1 2 2
  EXPECT_EQ(Code128Table[16].character, "0");
  EXPECT_EQ(Code128Table[63].character, "_");
  EXPECT_EQ(Code128Table[64].character, "`");
  EXPECT_EQ(Code128Table[94].character, "~");
  // From here the column holds the name of a symbol rather than a character: the text "DEL", not
  // the byte 127.
  EXPECT_EQ(Code128Table[95].character, "DEL");
  EXPECT_EQ(Code128Table[103].pattern, kStartA);
  EXPECT_EQ(Code128Table[104].pattern, kStartB);
  EXPECT_EQ(Code128Table[105].pattern, kStartC);
  // The stop pattern is a constant of its own, with 13 modules where the rows checked above have
  // 11.
  EXPECT_EQ(kCode128Stop, kStop);
}

TEST(Code128ValueOf, FindsTheFirstRowOfExactlyThatCharacter) {
  struct Case {
    const char* note;
    std::string text;
    std::optional<int> value;
  };
  // The match is on the whole text of a row. That is why "ab" finds nothing although both letters
  // have rows, and why byte 127 finds nothing while the three letters "DEL" find row 95.
  const std::vector<Case> cases = {
      {"space is the first row", " ", 0},
      {"digit zero", "0", 16},
      {"upper case", "A", 33},
      {"lower case differs from upper case", "a", 65},
      {"grave accent", "`", 64},
      {"tilde is the last character row", "~", 94},
      {"code 127 has no character row", "\x7f", std::nullopt},
      {"control character", "\x1f", std::nullopt},
      {"Latin-1 letter", "\xe7", std::nullopt},
      {"empty text", "", std::nullopt},
      {"two characters match no row", "ab", std::nullopt},
      {"a special symbol's name is its row", "DEL", 95},
      {"a start symbol's name", "START CODE C", 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(code128ValueOf(c.text), c.value);
    // A text without a row has an empty pattern, so appending it to a module string would add no
    // bars.
    EXPECT_EQ(code128PatternOf(c.text),
              c.value ? Code128Table[static_cast<std::size_t>(*c.value)].pattern : "");
  }
}

// Checks code128ValueOf against a plain search of the table for each of the 256 byte values, so
// that the two cannot drift apart when the table or the lookup changes.
TEST(Code128ValueOf, IndexLookupIsTheFirstMatchOfARowSearch) {
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    // The length is given explicitly, so byte 0 is a text of one character and not an empty one.
    const std::string_view text(&c, 1);
    std::optional<int> searched;
    // The loop ends at the first match, so a character that stood in two rows would be expected to
    // give the lower value.
    for (std::size_t v = 0; v < Code128Table.size() && !searched; ++v) {
      if (Code128Table[v].character == text) searched = static_cast<int>(v);
    }
    SCOPED_TRACE(code);
    EXPECT_EQ(code128ValueOf(text), searched);
  }
}

// Takes each case through the stages in turn: data values, check value, check pattern, then the
// full module string and legend. The first expectation to fail points at the stage that broke.
TEST(EncodeCode128, BuildsStartSymbolsCheckAndStop) {
  for (const Code128Case& c : allCases()) {
    SCOPED_TRACE(c.note);
    const EncodedSymbol symbol = encodeCode128(c.text, c.set);
    EXPECT_EQ(dataValues(c.text, c.set), c.values);
    EXPECT_EQ(code128CheckValue(c.text, c.set), c.check);
    EXPECT_EQ(code128CheckPattern(c.text, c.set), symbolPattern(c.check));
    // The values of these cases leave out the start symbol, so it is put in front here, chosen by
    // the set letter.
    EXPECT_EQ(symbol.modules,
              join({start(c.set), symbols(c.values), symbolPattern(c.check), kStop}));
    EXPECT_EQ(symbol.modules.size(), c.moduleCount);
    EXPECT_EQ(symbol.legend, std::vector<std::string>{c.legend});
  }
}

// The second and third patterns are the same because the check value equals the data value: (103 +
// 17) modulo 103 is 17. Literal strings keep this test independent of the table and of the helpers
// above.
TEST(EncodeCode128, SingleDigitInSetAWrittenOut) {
  const EncodedSymbol symbol = encodeCode128("1", 'A');
  EXPECT_EQ(symbol.modules, join({"PPBPBBBBPBB", "PBBPPPBBPPB", "PBBPPPBBPPB", "PPBBBPPPBPBPP"}));
}

TEST(EncodeCode128, CheckPatternsWrittenOut) {
  // The check value is 63 here, whose row holds the underscore, a character the text itself does
  // not contain.
  EXPECT_EQ(code128CheckPattern("64628897514", 'A'), "PBPBBPPBBBB");
  EXPECT_EQ(code128CheckPattern("", 'C'), "PPBBPPBBPPB");
  // Set C drops the letters, which leaves the same sum as for the empty text: the start value 105
  // alone, and 105 modulo 103 is 2.
  EXPECT_EQ(code128CheckPattern("ABC", 'C'), "PPBBPPBBPPB");
}

// The set letter is read without regard to case for a and c, and whatever is neither A nor C falls
// back to set B, even a null character. No letter is refused.
TEST(EncodeCode128, SetLettersOtherThanABCEncodeAsB) {
  const std::string text = "Ab1{";
  for (const char letter : {'B', 'b', 'x', 'Z', '1', ' ', '\0'}) {
    SCOPED_TRACE(std::string(1, letter));
    EXPECT_EQ(encodeCode128(text, letter).modules, encodeCode128(text, 'B').modules);
  }
  EXPECT_EQ(encodeCode128(text, 'a').modules, encodeCode128(text, 'A').modules);
  EXPECT_EQ(encodeCode128("123", 'c').modules, encodeCode128("123", 'C').modules);
  // Digits have the same values in A and B, so just start and check can differ: the check is 213
  // modulo 103 = 7 in set A and 214 modulo 103 = 8 in set B. Were the two equal, the comparisons
  // above could not tell which set was used.
  EXPECT_NE(encodeCode128("123", 'A').modules, encodeCode128("123", 'B').modules);
}

TEST(EncodeCode128, LongTextsAreEncodedAndCheckedWhole) {
  // Characters past the 255th are in the bars, the check sum and the legend alike.
  const std::string accented(256, '\xe7');
  // Dropped characters must not advance the weight of the check sum. The 256 accented letters
  // leave no trace in the bars, so the first digit still counts with weight 1 and the symbol
  // equals that of the number alone.
  const EncodedSymbol afterAccents = encodeCode128(accented + "12345678901", 'A');
  EXPECT_EQ(afterAccents.modules, encodeCode128("12345678901", 'A').modules);
  EXPECT_EQ(afterAccents.legend, std::vector<std::string>{accented + "12345678901"});

  // In set C the letters vanish from the legend as well, whereas set A above keeps the accented
  // ones there.
  const EncodedSymbol afterLetters = encodeCode128(std::string(256, 'x') + "12345678901", 'C');
  EXPECT_EQ(afterLetters.modules, encodeCode128("12345678901", 'C').modules);
  EXPECT_EQ(afterLetters.legend, std::vector<std::string>{"12345678901"});

  std::string text;
  std::string carried;
  for (int k = 0; k < 300; ++k) {
    // Positions 200 to 259 hold a byte without a symbol, and the rest run through the alphabet.
    // The gap lies across the 256th character, with text to be encoded on both sides of it.
    const char c = k >= 200 && k < 260 ? '\xe7' : static_cast<char>('A' + k % 26);
    text.push_back(c);
    if (c != '\xe7') carried.push_back(c);
  }
  const EncodedSymbol mixed = encodeCode128(text, 'B');
  // Of 300 characters 60 are dropped, so 240 data symbols with start and check give 11 * 242 + 13
  // = 2675 modules.
  EXPECT_EQ(mixed.modules.size(), 11 * (carried.size() + 2) + 13);
  EXPECT_EQ(mixed.legend, std::vector<std::string>{text});
  expectReads(mixed.modules, 'P', "CODE-128", carried, 2);

  std::string manyDigits;
  for (int k = 0; k < 1001; ++k) manyDigits.push_back(static_cast<char>('0' + k % 10));
  const EncodedSymbol setC = encodeCode128(manyDigits, 'C');
  // The first 2 is CODE B with the last digit, the second is start and check: 11 * 504 + 13 = 5557
  // modules.
  EXPECT_EQ(setC.modules.size(), 11 * (500 + 2 + 2) + 13);  // 500 pairs, CODE B and the digit
  EXPECT_EQ(setC.legend, std::vector<std::string>{manyDigits});
}

TEST(EncodeCode128Reading, WorkedExamplesAndEdgeCasesReadAsTheyCarry) {
  for (const Code128Case& c : allCases()) {
    // Cases that carry nothing, such as "abc" in set A, have bars but no text for a scanner to
    // report.
    if (c.read.empty()) continue;
    SCOPED_TRACE(c.note);
    expectReads(encodeCode128(c.text, c.set).modules, 'P', "CODE-128", c.read);
  }
}

// The comparison of bars above shows that the long texts equal the short ones; here a decoder
// confirms that the number alone is read, without the 256 dropped characters.
TEST(EncodeCode128Reading, LongTextsReadWhole) {
  expectReads(encodeCode128(std::string(256, '\xe7') + "12345678901", 'A').modules, 'P', "CODE-128",
              "12345678901");
  expectReads(encodeCode128(std::string(256, 'x') + "12345678901", 'C').modules, 'P', "CODE-128",
              "12345678901");
}

TEST(EncodeCode128Reading, DeclarationNumbersInEverySet) {
  const std::vector<std::string> numbers = {
      // export declarations, 11 digits
      "21000000017",
      "22012345678",
      "23999999990",
      "20100458307",
      "24000100002",
      // import declarations, 10 digits
      "2101234567",
      "2200000019",
      "2398765432",
      "1900000000",
      "0512345671",
  };
  // The numbers of 11 digits take set C through its odd-digit path, five pairs followed by CODE B
  // and one digit, while those of 10 digits are five plain pairs.
  for (const std::string& number : numbers) {
    for (const char set : {'A', 'B', 'C'}) {
      SCOPED_TRACE(number + " in set " + set);
      expectReads(encodeCode128(number, set).modules, 'P', "CODE-128", number);
    }
  }
}

TEST(EncodeCode128Reading, EveryCharacterOfEachSet) {
  std::string printable;
  for (int code = 32; code <= 126; ++code) printable.push_back(static_cast<char>(code));
  // The first 64 of the 95 printable characters, which are the ones set A has symbols for.
  const std::string setA = printable.substr(0, 64);  // codes 32 to 95
  expectReads(encodeCode128(printable, 'B').modules, 'P', "CODE-128", printable);
  expectReads(encodeCode128(setA, 'A').modules, 'P', "CODE-128", setA);
  // Set A drops codes 96 to 126 rather than send control characters in their place.
  expectReads(encodeCode128(printable, 'A').modules, 'P', "CODE-128", setA);

  // Builds "000102" up to "99", 200 digits in which each pair from 00 to 99 occurs once at an even
  // position. Each set C value from 0 to 99 is therefore drawn once, and the even count keeps CODE
  // B out.
  std::string pairs;
  for (int pair = 0; pair < 100; ++pair) {
    pairs.push_back(static_cast<char>('0' + pair / 10));
    pairs.push_back(static_cast<char>('0' + pair % 10));
  }
  expectReads(encodeCode128(pairs, 'C').modules, 'P', "CODE-128", pairs);
}

TEST(EncodeCode128Reading, EveryCheckValue) {
  // Two set B characters reach every check value, so every row serves once as check symbol.
  for (int check = 0; check < kCode128CheckModulus; ++check) {
    std::string text;
    // The inner break leaves just the inner loop; the test for an empty text is what ends the
    // outer one after a hit.
    for (int first = 0; first < 95 && text.empty(); ++first) {
      for (int second = 0; second < 95; ++second) {
        // The check sum worked out for two characters: the start value 104, the first value with
        // weight 1 and the second with weight 2. For check value 0 the search stops at first 0 and
        // second 51, since 104 + 0 + 102 = 206 is twice 103, and the text is a space and "S".
        if ((kCode128StartB + first + 2 * second) % kCode128CheckModulus == check) {
          text = {static_cast<char>(32 + first), static_cast<char>(32 + second)};
          break;
        }
      }
    }
    SCOPED_TRACE("check value " + std::to_string(check) + ", text " + text);
    // Stops the test if the encoder disagrees with the formula, since the reading would then no
    // longer show that this row works as a check symbol.
    ASSERT_EQ(code128CheckValue(text, 'B'), check);
    expectReads(encodeCode128(text, 'B').modules, 'P', "CODE-128", text);
  }
}
