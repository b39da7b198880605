// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry rule's decision, and several numbers pasted at once: splitting, reading, the message.
#include "declaration_list/pasted_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "declaration_list/check_digit.h"
#include "declaration_list/entry_rule.h"
#include "variants/variant.h"

namespace {

// One row for the decision that takes a bare length. `listed` is how many numbers the list already
// holds before this entry, and `length` is how many digits the program wants, 11 in the export
// rows and 10 in the import one. Both are ints standing side by side, so swapped values would
// still compile.
struct DecisionCase {
  const char* note;
  std::string fieldText;
  int listed;
  int length;
  EntryDecision decision;
};

// A text can break several rules at once, and the rows fix which refusal wins. With 27 listed, "12
// 4" is NotANumber although the list is full, and "123" is ListFull although it is also too short.
// The same "123" on a list with room would reach the length test.
TEST(DecideEntry, NumberTestThenListFullThenLength) {
  // The rows with 26, 27 and 30 listed pin the limit from both sides: 26 leaves room for one more,
  // 27 does not, and 30 must still count as full, so the test has to be "at least 27" and not
  // "exactly 27".
  const std::vector<DecisionCase> cases{
      {"an empty field is no number", "", 0, 11, EntryDecision::NotANumber},
      {"a complete export number", "12345678901", 0, 11, EntryDecision::Append},
      {"a complete import number", "1234567890", 0, 10, EntryDecision::Append},
      {"an import number in the export program", "1234567890", 0, 11, EntryDecision::WrongLength},
      {"a blank between digits", "12 45678901", 0, 11, EntryDecision::NotANumber},
      {"a blank in front must not pass", " 2345678901", 0, 11, EntryDecision::NotANumber},
      {"the 27th number", "12345678901", 26, 11, EntryDecision::Append},
      {"the 28th number", "12345678901", 27, 11, EntryDecision::ListFull},
      {"a full list: the number test still comes first", "12 4", 27, 11, EntryDecision::NotANumber},
      {"a full list: an incomplete number draws the list-full message", "123", 27, 11,
       EntryDecision::ListFull},
      {"a list lengthened beyond 27 by the copy expansion is full", "12345678901", 30, 11,
       EntryDecision::ListFull},
      {"twelve digits", "123456789012", 0, 11, EntryDecision::WrongLength},
      // Beyond what a double holds, a run of digits must still be a number of the wrong length.
      {"four hundred digits", std::string(400, '9'), 0, 11, EntryDecision::WrongLength},
  };
  for (const DecisionCase& row : cases) {
    SCOPED_TRACE(row.note);
    // Passing an int as the third argument picks the overload that knows nothing of letters or
    // check digits, so no row here can expect CheckDigitMismatch. The Variant overload has its own
    // table in the next test.
    EXPECT_EQ(decideEntry(row.fieldText, row.listed, row.length), row.decision);
  }
  // After Append and WrongLength the field is cleared for the next number. After the other three
  // decisions the text stays where it was typed, so a number refused by a full list is not lost.
  EXPECT_TRUE(entryEmptiesTheField(EntryDecision::Append));
  EXPECT_TRUE(entryEmptiesTheField(EntryDecision::WrongLength));
  EXPECT_FALSE(entryEmptiesTheField(EntryDecision::NotANumber));
  EXPECT_FALSE(entryEmptiesTheField(EntryDecision::ListFull));
  EXPECT_FALSE(entryEmptiesTheField(EntryDecision::CheckDigitMismatch))
      << "a wrong check digit stays for the clerk to correct";
}

// The variant takes the place of the bare length: the required length, the letters BR and the
// check digit rule all follow from it, so the same text can get different decisions in different
// rows.
struct VariantDecisionCase {
  const char* note;
  const Variant* variant;
  std::string fieldText;
  int listed;
  EntryDecision decision;
};

// The field's texts of the programs whose numbers hold BR and a check digit; the programs
// without them decide as above.
TEST(DecideEntry, NumbersWithLettersAndACheckDigit) {
  // The rows keep pointers to the variants, so the objects behind these references must outlive
  // the table. The tests only read them.
  const Variant* de = &exportVariant();
  const Variant* due = &dueVariant();
  const Variant* duimp = &duimpVariant();
  // The order shown is number test, full list, length, check digit. "24BR0000170789" ends in 9
  // where 8 is right: on an empty list that is a CheckDigitMismatch, but with 27 listed the same
  // text is ListFull. Without its last digit it has 13 characters instead of 14 and is
  // WrongLength, with no check digit computed for the clerk to puzzle over.
  const std::vector<VariantDecisionCase> cases{
      {"a DU-E", due, "24BR0000170788", 0, EntryDecision::Append},
      {"a DUIMP", duimp, "26BR00012791360", 0, EntryDecision::Append},
      {"a DU-E's check digit wrong", due, "24BR0000170789", 0, EntryDecision::CheckDigitMismatch},
      {"the list-full test comes before the check digit", due, "24BR0000170789", 27,
       EntryDecision::ListFull},
      {"the length test comes before the check digit", due, "24BR000017078", 0,
       EntryDecision::WrongLength},
      {"lower-case br is not the field's text", due, "24br0000170788", 0,
       EntryDecision::NotANumber},
      {"other letters", due, "24XY0000170788", 0, EntryDecision::NotANumber},
      {"a blank after BR", due, "24BR 000170788", 0, EntryDecision::NotANumber},
      {"around BR only digits count, not what the conversion takes", due, "24BR1e5", 0,
       EntryDecision::NotANumber},
      {"the year alone, its BR not yet part of the text", due, "24", 0, EntryDecision::WrongLength},
      {"a DUIMP in the DU-E program", due, "26BR00012791360", 0, EntryDecision::WrongLength},
      {"a DU-E in the DUIMP program", duimp, "24BR0000170788", 0, EntryDecision::WrongLength},
      {"the export program has no letters", de, "24BR000017078", 0, EntryDecision::NotANumber},
      {"the export program as before", de, "12345678901", 0, EntryDecision::Append},
  };
  for (const VariantDecisionCase& row : cases) {
    SCOPED_TRACE(row.note);
    // The dereferenced variant selects the overload with the check digit test. The field's text
    // goes in with its BR, unlike the digits handed to modulo11CheckDigit below.
    EXPECT_EQ(decideEntry(row.fieldText, row.listed, *row.variant), row.decision);
  }
}

// The letters are left out because only digits are weighed: 24BR0000170788 becomes "24000017078"
// with 8 as its expected check digit. An empty optional means that no check digit can be computed,
// which differs from a computed 0.
struct CheckDigitCase {
  const char* note;
  std::string digits;  // without BR and without the check digit
  std::optional<int> checkDigit;
};

// The published DU-E and DUIMP numbers, and the rule's corners.
TEST(Modulo11CheckDigit, OfThePublishedNumbers) {
  // Weights run from the right, starting at 2 and rising by one without restarting after 9. For
  // "24000017078" that is 8*2 + 7*3 + 7*5 + 1*6 + 4*11 + 2*12 = 146; 146 mod 11 is 3, and 11 - 3
  // gives 8. Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both are
  // written 0. For the 100000 nines the plain sum is about 45 billion, more than 32 bits hold.
  const std::vector<CheckDigitCase> cases{
      {"DU-E 24BR0000170788: sum 146, remainder 3", "24000017078", 8},
      {"DU-E 19BR0003000299", "19000300029", 9},
      {"DU-E 17BR0000451567", "17000045156", 7},
      {"DU-E 17BR0000453160: remainder 0 gives 11, written 0", "17000045316", 0},
      {"DU-E 26BR0011495381: remainder 10 gives 1", "26001149538", 1},
      {"DUIMP 19BR00000004677", "190000000467", 7},
      {"DUIMP 24BR00001058587", "240000105858", 7},
      {"DUIMP 26BR00012791360: remainder 1 gives 10, written 0", "260001279136", 0},
      {"one digit: weight 2", "5", 1},
      {"a long text keeps its remainder without overflowing", std::string(100000, '9'), 9},
      {"nothing to weigh", "", std::nullopt},
      {"a letter is no digit", "24BR000017078", std::nullopt},
  };
  for (const CheckDigitCase& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(modulo11CheckDigit(row.digits), row.checkDigit);
    // Rows without a check digit stop here, since reading an empty optional is undefined. For the
    // others, the right digit appended must match and the next one must not.
    if (row.checkDigit) {
      EXPECT_TRUE(checkDigitMatches(row.digits + static_cast<char>('0' + *row.checkDigit)));
      // The remainder by 10 keeps the wrong character a digit: an expected 9 is followed by 0.
      // Without it the character would be ':', and the refusal could come from a non-digit instead
      // of from a wrong check digit.
      EXPECT_FALSE(
          checkDigitMatches(row.digits + static_cast<char>('0' + (*row.checkDigit + 1) % 10)));
    }
  }
  // Once the last character is taken as the check digit nothing is left to weigh, the same corner
  // as the empty text in the table.
  EXPECT_FALSE(checkDigitMatches("8")) << "a check digit alone checks nothing";
}

TEST(EntryAnswer, RefusalsInTheVariantsOwnWords) {
  struct Case {
    EntryDecision decision;
    // A pointer to a data member names which of the variant's messages is expected without fixing
    // the variant, so one row serves each program in the loop below.
    std::string_view Variant::*message;  // none for the append
    const char* note;
  };
  const std::vector<Case> cases = {
      {EntryDecision::NotANumber, &Variant::notANumberMessage, "letters typed"},
      {EntryDecision::ListFull, &Variant::listFullMessage, "a full list"},
      {EntryDecision::WrongLength, &Variant::wrongLengthMessage, "a number too short"},
      {EntryDecision::CheckDigitMismatch, &Variant::checkDigitMessage, "a wrong check digit"},
      {EntryDecision::Append, nullptr, "an append is no refusal"},
  };
  // The texts can differ between programs: the full-list message of the import program, for one,
  // is longer than that of the export program. Comparing with the variant's own field catches an
  // answer worded for the wrong program.
  for (const Variant* variant : {&exportVariant(), &importVariant(), &dueVariant()}) {
    for (const Case& row : cases) {
      // The same row notes come round once for each variant, so the title is needed to tell which
      // program failed.
      SCOPED_TRACE(std::string(variant->applicationTitle) + ": " + row.note);
      const Result<void, EntryDecision> answer = entryAnswer(*variant, row.decision);
      // A null message pointer stands for success. This must be an ASSERT: if the answer held a
      // value where a refusal is expected, the lines below would read an error that is not there.
      ASSERT_EQ(answer.hasValue(), row.message == nullptr);
      if (row.message == nullptr) continue;
      EXPECT_EQ(answer.error().kind(), row.decision);
      // The kind alone would not show a mixed-up text, so the message is compared too, read from
      // the variant through the row's member pointer.
      EXPECT_EQ(answer.error().message(), variant->*row.message);
    }
  }
}

struct SplitCase {
  const char* note;
  std::string pasted;
  std::vector<std::string> texts;
};

// Separators in a row count as one and those at either end produce nothing, so no empty text comes
// out. In "12345678901\r\n98765432109\r\n" the CR and LF together part the two numbers, and the
// last pair adds no third text. Splitting does not judge the pieces: "nº12-3" comes through whole
// and is left to the later steps.
TEST(SplitPastedText, AtLineBreaksTabsSemicolonsCommasAndSpaces) {
  const std::vector<SplitCase> cases{
      {"one number", "12345678901", {"12345678901"}},
      {"two lines", "12345678901\n98765432109", {"12345678901", "98765432109"}},
      {"CRLF line ends and a trailing one",
       "12345678901\r\n98765432109\r\n",
       {"12345678901", "98765432109"}},
      {"old Mac line ends", "1\r2", {"1", "2"}},
      {"a spreadsheet row: tabs", "1\t2\t3", {"1", "2", "3"}},
      {"every separator", "1;2,3 4\t5\n6", {"1", "2", "3", "4", "5", "6"}},
      {"a list written by hand: comma and space count once", "1, 2;  3", {"1", "2", "3"}},
      {"separators around", "  ;1;\n", {"1"}},
      {"nothing but separators", " ;,\t\r\n", {}},
      {"nothing", "", {}},
      {"masked numbers keep their literals",
       "12/3456789-0;98/7654321-0",
       {"12/3456789-0", "98/7654321-0"}},
      {"other characters stay in their text", "nº12-3 x", {"nº12-3", "x"}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE(row.note);
    const std::vector<std::string_view> texts = splitPastedText(row.pasted);
    // The result is string_views, which own no characters. They are copied into strings here to
    // compare with the row's vector, while the pasted string they were cut from is still alive.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end()), row.texts);
  }
}

struct ReadCase {
  const char* note;
  const Variant* variant;
  std::string text;
  // The text as the entry field would hold it: the mask's slash and hyphen dropped, BR kept in
  // capitals. An empty optional means that the text cannot be read as field text at all; a wrong
  // length is no reason for that.
  std::optional<std::string> fieldText;
};

// Each slash or hyphen may be left out, but where it appears it must stand in the mask's place:
// "12/34567890" reads as "1234567890", while "123/456789-0" is refused. BR is different: it
// belongs to the number, so it may be in lower case but may not be missing. Length and check digit
// are not tested here, which is why "12/345" and 200 digits both pass.
TEST(PastedFieldText, DigitsAloneOrWithTheMasksLiteralsInTheirPlaces) {
  const Variant* de = &exportVariant();
  const Variant* di = &importVariant();
  const Variant* due = &dueVariant();
  const Variant* duimp = &duimpVariant();
  const std::vector<ReadCase> cases{
      {"bare export number", de, "12345678901", "12345678901"},
      {"export number as the field shows it", de, "1234567890-1", "12345678901"},
      {"bare import number", di, "1234567890", "1234567890"},
      {"import number as the field shows it", di, "12/3456789-0", "1234567890"},
      {"import number without its slash", di, "123456789-0", "1234567890"},
      {"import number without its hyphen", di, "12/34567890", "1234567890"},
      {"part of a number, masked", di, "12/345", "12345"},
      {"a short number", de, "123", "123"},
      {"digits beyond the mask count", de, std::string(200, '7'), std::string(200, '7')},
      {"digits beyond a masked number count", de, "1234567890-12", "123456789012"},
      {"a hyphen out of its place", de, "1-2345678901", std::nullopt},
      {"a hyphen twice", de, "1234567890--1", std::nullopt},
      {"a literal after the mask's end", de, "12345678901-", std::nullopt},
      {"a literal first", di, "/1234567890", std::nullopt},
      {"a slash out of its place", di, "123/456789-0", std::nullopt},
      {"the export program has no slash", de, "12/3456789-0", std::nullopt},
      {"a letter", de, "1234a678901", std::nullopt},
      {"a sign", de, "+12345678901", std::nullopt},
      {"a decimal point passes the conversion, not the field", de, "1234567890.1", std::nullopt},
      {"the mask's blank character", de, "12345_78901", std::nullopt},
      {"a digit of another script", de, "1234567890\xd9\xa1", std::nullopt},
      {"DU-E as written on paper", due, "24BR000017078-8", "24BR0000170788"},
      {"DU-E as the list holds it", due, "24BR0000170788", "24BR0000170788"},
      {"DU-E with br in lower case: held in capitals", due, "24br000017078-8", "24BR0000170788"},
      {"DU-E with Br mixed", due, "24Br0000170788", "24BR0000170788"},
      {"DU-E without its BR: the letters are part of the number", due, "240000170788",
       std::nullopt},
      {"DU-E with other letters", due, "24XY0000170788", std::nullopt},
      {"DU-E with BR out of its place", due, "2BR40000170788", std::nullopt},
      {"DU-E with BR twice", due, "24BRBR0000170788", std::nullopt},
      {"DUIMP as written on paper", duimp, "26BR0001279136-0", "26BR00012791360"},
      {"DUIMP without its hyphen", duimp, "26br00012791360", "26BR00012791360"},
      {"a DUIMP number reads in the DU-E field too: the length test refuses it", due,
       "26BR00012791360", "26BR00012791360"},
      {"the export program takes no letters", de, "24BR0000170788", std::nullopt},
  };
  for (const ReadCase& row : cases) {
    SCOPED_TRACE(row.note);
    // Only the input mask is handed over, so two programs with BR in the same place accept each
    // other's numbers at this step. The DUIMP number read for the DU-E program shows it;
    // decideEntry then refuses it by its length.
    EXPECT_EQ(pastedFieldText(row.text, row.variant->inputMask), row.fieldText);
  }
}

// Pads with zeros on the left, so numberOf(7, 11) is "00000000007". The number must not have more
// digits than `length`: the subtraction is unsigned and would wrap to a huge count.
std::string numberOf(int n, int length) {
  std::string digits = std::to_string(n);
  return std::string(static_cast<std::size_t>(length) - digits.size(), '0') + digits;
}

// `added` holds the numbers in the field's form, while `refused` keeps each text as it was pasted:
// "24br0000105858-7" is added as "24BR00001058587", but the refused "24BR000017078-7" keeps its
// hyphen, so the clerk can find it in the source.
struct EnterCase {
  const char* note;
  const Variant* variant;
  int listed;
  std::string pasted;
  std::vector<std::string> added;
  std::vector<std::pair<std::string, EntryDecision>> refused;
};

// The count of listed numbers grows with each append, so later texts meet a fuller list. With 26
// listed, "11111111111 22222222222 x 123" adds the first and reaches 27; the second and "123" are
// then ListFull, and "x" is still NotANumber. A refusal does not end the paste: in the DU-E row
// the last number is added after five refusals.
TEST(EnterPastedNumbers, EachTextAsIfTypedAndAddedInTurn) {
  const Variant* de = &exportVariant();
  const Variant* di = &importVariant();
  const Variant* due = &dueVariant();
  const Variant* duimp = &duimpVariant();
  std::string thirty;
  std::vector<std::string> first27;
  std::vector<std::pair<std::string, EntryDecision>> last3;
  for (int n = 1; n <= 30; ++n) {
    thirty += numberOf(n, 11) + "\n";
    // Starting from an empty list, the first 27 fit and numbers 28 to 30 are refused. The line
    // break after the thirtieth leaves no empty text behind.
    if (n <= 27) {
      first27.push_back(numberOf(n, 11));
    } else {
      last3.push_back({numberOf(n, 11), EntryDecision::ListFull});
    }
  }
  // The refused DUIMP 26BR00012791630 is 26BR00012791360 with the neighbouring 3 and 6 swapped.
  // The weighted sum moves from 232 to 235, the remainder from 1 to 4 and the check digit from 0
  // to 7, so the final 0 no longer matches.
  const std::vector<EnterCase> cases{
      {"two numbers", de, 0, "12345678901\n98765432109", {"12345678901", "98765432109"}, {}},
      {"thirty numbers: 27 find room", de, 0, thirty, first27, last3},
      {"a malformed one in the middle",
       di,
       0,
       "12/3456789-0\n12a4567890\n98/7654321-0",
       {"1234567890", "9876543210"},
       {{"12a4567890", EntryDecision::NotANumber}}},
      {"a short and a long one",
       de,
       0,
       "123;12345678901;123456789012",
       {"12345678901"},
       {{"123", EntryDecision::WrongLength}, {"123456789012", EntryDecision::WrongLength}}},
      {"room for one: the rest find the list full, a malformed one is still no number",
       de,
       26,
       "11111111111 22222222222 x 123",
       {"11111111111"},
       {{"22222222222", EntryDecision::ListFull},
        {"x", EntryDecision::NotANumber},
        {"123", EntryDecision::ListFull}}},
      {"DU-E numbers from a spreadsheet, written every way a clerk meets them",
       due,
       0,
       "24BR000017078-8\n19br0003000299\n17BR0000451567;17BR000045316-0",
       {"24BR0000170788", "19BR0003000299", "17BR0000451567", "17BR0000453160"},
       {}},
      {"DU-E: a wrong check digit, a short one, a DUIMP, other letters and one without BR",
       due,
       0,
       "24BR000017078-7 24BR000017078 26BR00012791360 24XY0000170788 240000170788 "
       "26BR0011495381",
       {"26BR0011495381"},
       {{"24BR000017078-7", EntryDecision::CheckDigitMismatch},
        {"24BR000017078", EntryDecision::WrongLength},
        {"26BR00012791360", EntryDecision::WrongLength},
        {"24XY0000170788", EntryDecision::NotANumber},
        {"240000170788", EntryDecision::NotANumber}}},
      {"DUIMP: its numbers, and a DU-E one digit short",
       duimp,
       0,
       "19BR00000004677\t24br0000105858-7\t24BR0000170788\t26BR00012791630",
       {"19BR00000004677", "24BR00001058587"},
       {{"24BR0000170788", EntryDecision::WrongLength},
        {"26BR00012791630", EntryDecision::CheckDigitMismatch}}},
  };
  for (const EnterCase& row : cases) {
    SCOPED_TRACE(row.note);
    const PasteResult result =
        enterPastedNumbers(splitPastedText(row.pasted), row.listed, *row.variant);
    EXPECT_EQ(result.added, row.added);
    // The refusals are turned into pairs so that both text and reason are compared, in pasted
    // order, with the row's list.
    std::vector<std::pair<std::string, EntryDecision>> refused;
    for (const PasteRefusal& refusal : result.refused) {
      refused.push_back({refusal.text, refusal.reason});
    }
    EXPECT_EQ(refused, row.refused);
    // Each pasted text ends up either added or refused. The message takes its "de" total from this
    // count, so a text dropped silently would make the two sides differ.
    EXPECT_EQ(result.pasted, row.added.size() + row.refused.size());
  }
}

// `message` is the whole text of the box, line breaks included, or "" when nothing was refused and
// there is nothing to tell.
struct MessageCase {
  const char* note;
  const Variant* variant;
  int listed;
  std::string pasted;
  std::string message;
};

TEST(PasteMessage, HowManyWereAddedThenEachRefusalWithItsReason) {
  const Variant* de = &exportVariant();
  const Variant* di = &importVariant();
  // The 40 words and 40 numbers make 80 texts. The 27 equal numbers that fit are all added, so
  // repeats are not filtered out. Added numbers do not break a run of refusals: x1 to x28 share
  // the first line, six shown and 22 counted. From then on the reason changes at each text, one
  // line apiece, until twelve lines are used. These cover 28 + 11 of the 53 refusals, leaving the
  // 14 of the last line.
  std::string many;
  // Forty words, each followed by a number: the words refused, the numbers added until full.
  for (int n = 1; n <= 40; ++n) many += "x" + std::to_string(n) + " 11111111111 ";
  // The texts are compared to the letter. In the export program "inválido" answers a text that is
  // no number and "Inválido" one of the wrong length, so the capital is the only thing that tells
  // the two reasons apart here.
  const std::vector<MessageCase> cases{
      {"everything added: no message", de, 0, "12345678901 98765432109", ""},
      {"one of each reason", de, 25, "12345678901,12a,123,98765432109,11111111111",
       "Incluídos na lista: 2 de 5.\n"
       "Não incluídos:\n"
       "12a — Número de DE\\DSE inválido.\n"
       "123 — Número de DE\\DSE Inválido.\n"
       "11111111111 — Só é possível gerar 27 códigos por vez."},
      {"the import program's words; refusals in a row for one reason share a line", di, 27,
       "12/3456789-0 98/7654321-0 55/5555555-5",
       "Incluídos na lista: 0 de 3.\n"
       "Não incluídos:\n"
       "12/3456789-0, 98/7654321-0, 55/5555555-5 — Só é possível gerar 27 códigos por vez, 18 "
       "com duas cópias e 9 com três cópias."},
      {"a long text is shortened", de, 0, std::string(200, '7') + " 12345678901",
       "Incluídos na lista: 1 de 2.\n"
       "Não incluídos:\n"
       "77777777777777777… — Número de DE\\DSE Inválido."},
      {"seven in a row: six shown", de, 27, "1 2 3 4 5 6 7",
       "Incluídos na lista: 0 de 7.\n"
       "Não incluídos:\n"
       "1, 2, 3, 4, 5, 6 e mais 1 — Só é possível gerar 27 códigos por vez."},
      {"a whole document: refusals in a row share a line; twelve lines, then how many more", de, 0,
       many,
       "Incluídos na lista: 27 de 80.\n"
       "Não incluídos:\n"
       "x1, x2, x3, x4, x5, x6 e mais 22 — Número de DE\\DSE inválido.\n"
       "11111111111 — Só é possível gerar 27 códigos por vez.\n"
       "x29 — Número de DE\\DSE inválido.\n"
       "11111111111 — Só é possível gerar 27 códigos por vez.\n"
       "x30 — Número de DE\\DSE inválido.\n"
       "11111111111 — Só é possível gerar 27 códigos por vez.\n"
       "x31 — Número de DE\\DSE inválido.\n"
       "11111111111 — Só é possível gerar 27 códigos por vez.\n"
       "x32 — Número de DE\\DSE inválido.\n"
       "11111111111 — Só é possível gerar 27 códigos por vez.\n"
       "x33 — Número de DE\\DSE inválido.\n"
       "11111111111 — Só é possível gerar 27 códigos por vez.\n"
       "… e mais 14 não incluídos."},
      {"control characters do not reach the box", de, 0,
       "1\x01"
       "2 12345678901",
       "Incluídos na lista: 1 de 2.\n"
       "Não incluídos:\n"
       "1?2 — Número de DE\\DSE inválido."},
  };
  for (const MessageCase& row : cases) {
    SCOPED_TRACE(row.note);
    const PasteResult result =
        enterPastedNumbers(splitPastedText(row.pasted), row.listed, *row.variant);
    // The result holds reasons, not wording, so it must be given the same variant that made the
    // decisions.
    EXPECT_EQ(pasteMessage(result, *row.variant), row.message);
  }
}

TEST(PasteMessage, AShortenedTextIsCutBetweenCharacters) {
  // 16 letters, then a two-byte letter across the cut.
  const std::string text = std::string(16, 'a') + "çççç";
  // The result is filled by hand to test the shortening alone, without splitting or reading.
  // `pasted` is set to 1 to agree with the single refusal.
  PasteResult result;
  result.pasted = 1;
  result.refused.push_back({text, EntryDecision::NotANumber});
  const std::string message = pasteMessage(result, exportVariant());
  // Bytes 17 and 18 are one letter, and a cut between them would leave half a character, which is
  // not valid UTF-8. The shortened text must therefore step back to the 16 letters. The leading
  // line break and the dash after the ellipsis make sure that nothing else stands on either side.
  EXPECT_NE(message.find("\n" + std::string(16, 'a') + "… —"), std::string::npos) << message;
}

}  // namespace
