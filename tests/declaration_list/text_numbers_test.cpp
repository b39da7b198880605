// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Declaration numbers found by their shape in texts as clerks get them, and how a paste is taken.
#include "declaration_list/text_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "variants/variant.h"

namespace {

// Checks how declaration numbers are recognised in free text and what becomes of a paste. The
// first four tests pass tables of texts through expectFound, which calls find with one variant's
// input mask and compares the list of hits. The later tests cover the steps around that search:
// telling a sibling program's number from one's own, sorting a paste into a PasteKind, and
// entering the numbers found and wording the result.
struct FindCase {
  const char* note;
  std::string text;
  std::vector<std::string> found;
};

// Copies the views into strings, so the result can be compared with the expected vector and does
// not depend on the text staying alive.
std::vector<std::string> find(std::string_view text, const Variant& variant) {
  std::vector<std::string> found;
  for (const std::string_view number : findNumbersInText(text, variant.inputMask)) {
    // emplace_back is needed here: a string is not made from a string_view implicitly, so
    // push_back would not compile.
    found.emplace_back(number);
  }
  return found;
}

// The comparison covers order and count as well as spelling, so an extra hit or a swapped pair
// fails. A failing row does not stop the ones after it.
void expectFound(const Variant& variant, const std::vector<FindCase>& cases) {
  for (const FindCase& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(find(row.text, variant), row.found);
  }
}

// The shape is two digits, BR in either case, nine digits and a check digit with or without its
// hyphen. A DUIMP has one digit more. Hits come back exactly as written, with case and hyphen
// kept. A letter, a digit or a further hyphenated group touching the number rules it out, while a
// colon, comma, semicolon or full stop does not. The check digit is not verified at this stage, so
// a wrong one is still found.
TEST(FindNumbersInText, DuE) {
  expectFound(
      dueVariant(),
      {
          {"the exporter's e-mail",
           "segue a DU-E 25BR001936066-3 para etiquetar",
           {"25BR001936066-3"}},
          {"without the hyphen", "DU-E 25BR0019360663.", {"25BR0019360663"}},
          {"br in lower case", "25br001936066-3", {"25br001936066-3"}},
          {"after a colon, at the end of a sentence",
           "Declaração:25BR001936066-3.",
           {"25BR001936066-3"}},
          {"a spreadsheet line: the other columns are no numbers",
           "1;25BR001936066-3;02/01/2027;12.345.678/0001-90",
           {"25BR001936066-3"}},
          {"a DUIMP is no DU-E", "Extrato da Duimp 26BR0000258971-1", {}},
          {"a DUIMP without its hyphen is no DU-E either", "26BR00002589711", {}},
          {"a letter touching it", "X25BR001936066-3", {}},
          {"a digit touching it", "125BR001936066-3", {}},
          {"one group of a longer figure", "25BR001936066-3-7", {}},
          {"a blank inside is another text", "25 BR 001936066-3", {}},
          {"two, separated by a comma without a blank",
           "25BR001936066-3,24BR000017078-8",
           {"25BR001936066-3", "24BR000017078-8"}},
          {"a wrong check digit still has the shape", "25BR001936066-4", {"25BR001936066-4"}},
      });
}

// Here ten digits stand between BR and the check digit. 21BR0166131863 has ten after BR in all
// where eleven are needed, so it must not match even though it starts alike.
TEST(FindNumbersInText, Duimp) {
  expectFound(
      duimpVariant(),
      {
          {"an extract page's heading",
           "Extrato da Duimp 26BR0000258971-1 Versão 2",
           {"26BR0000258971-1"}},
          {"a DU-E is no DUIMP", "DU-E 25BR001936066-3", {}},
          {"a DU-E's shape one digit short, without hyphen", "21BR0166131863", {}},
          {"with a trailing full stop and br", "Duimp nº 26br00002589711.", {"26br00002589711"}},
      });
}

// Two digits, a slash, seven digits, a hyphen and one digit, where slash and hyphen may each be
// missing. With both gone ten bare digits remain, so what surrounds them decides: 2345678901-2
// begins with ten digits, but the hyphen and digit that follow make it part of a longer figure.
TEST(FindNumbersInText, DiDsi) {
  expectFound(
      importVariant(),
      {
          {"an extract's line", "Declaração: 26/0153278-4", {"26/0153278-4"}},
          {"without its slash", "DI 260153278-4", {"260153278-4"}},
          {"without its hyphen", "DI 26/01532784", {"26/01532784"}},
          {"bare digits standing alone", "DI 2601532784 registrada", {"2601532784"}},
          {"a date is no DI", "registrada em 26/01/2027", {}},
          {"a CNPJ is no DI", "CNPJ 12.345.678/0001-90 e 12345678000190", {}},
          {"a telephone number with its separators", "Tel. (11) 3456-7890, 11 98765-4321", {}},
          {"a DE with its hyphen is no DI", "2345678901-2", {}},
          {"a DE without it is a longer run", "23456789012", {}},
          {"a run of eleven inside a longer one", "1234567890123", {}},
      });
}

// Ten digits and a check digit, eleven in all. No letters mark the number, so the exact length of
// the run keeps out a DI with ten digits and a CNPJ with fourteen. The quotes of a CSV field may
// touch it.
TEST(FindNumbersInText, DeDse) {
  expectFound(exportVariant(),
              {
                  {"with its hyphen", "DE 2345678901-2 embarcada", {"2345678901-2"}},
                  {"without it", "DE 23456789012", {"23456789012"}},
                  {"a DI is no DE", "DI 26/0153278-4 e 2601532784", {}},
                  {"a CNPJ without separators is a longer run", "12345678000190", {}},
                  {"a telephone number with separators", "+55 (11) 2345-6789", {}},
                  {"CSV columns",
                   "\"2345678901-2\",\"x\"\r\n\"23456789023\"",
                   {"2345678901-2", "23456789023"}},
              });
}

// A whole pasted text of another program's numbers is refused as no number of this one.
TEST(IsAnotherProgramsNumber, TheSiblingProgramsNumbers) {
  // The variant is a pointer into the object that the variant function returns by reference, so
  // rows can be copied freely.
  struct Case {
    const char* note;
    const Variant* variant;
    std::string text;
    bool another;
  };
  // The answer depends on text and mask together: 21BR0166131863 is foreign to DUIMP and at home
  // in DU-E. An incomplete number must give false, since 26BR00002 could still grow into a number
  // of the program's own.
  const std::vector<Case> cases{
      {"a DU-E pasted into Rotulex DUIMP", &duimpVariant(), "21BR0166131863", true},
      {"a DUIMP pasted into Rotulex DU-E", &dueVariant(), "26BR0000258971-1", true},
      {"a DI pasted into Rotulex DE/DSE", &exportVariant(), "2601532784", true},
      {"a DE pasted into Rotulex DI/DSI", &importVariant(), "2345678901-2", true},
      {"its own number", &dueVariant(), "21BR0166131863", false},
      {"the start of its own number", &exportVariant(), "23456", false},
      {"the start of a DUIMP", &duimpVariant(), "26BR00002", false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(isAnotherProgramsNumber(row.text, row.variant->inputMask), row.another);
  }
}

// The difficult rows are single pieces without a blank. DU-E:25BR001936066-3 counts as text with
// words because a number can be found inside it, whereas etiquetas holds none and stays OneNumber,
// so that it meets the usual refusal. A typo such as 1x among figures does not turn the paste into
// text.
TEST(KindOfPaste, FiguresAloneAreTakenAsAlwaysWordsAsText) {
  struct Case {
    const char* note;
    std::string pasted;
    PasteKind kind;
  };
  const std::vector<Case> cases{
      {"only separators", " \r\n", PasteKind::Nothing},
      {"one number", "25BR001936066-3", PasteKind::OneNumber},
      {"the start of a number", "25", PasteKind::OneNumber},
      {"a typo is still one number's text, refused as such", "25BR0019x6066-3",
       PasteKind::OneNumber},
      {"a spreadsheet column", "25BR001936066-3\r\n24BR000017078-8", PasteKind::Numbers},
      {"figures with a typo among them", "25BR001936066-3 1x", PasteKind::Numbers},
      {"an e-mail line", "segue a DU-E 25BR001936066-3", PasteKind::TextWithWords},
      {"one text around a number", "DU-E:25BR001936066-3", PasteKind::TextWithWords},
      {"a word alone is refused as no number, as always", "etiquetas", PasteKind::OneNumber},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    // kindOfPaste takes the raw paste as well as its pieces, and both must come from the same
    // string for the answer to mean anything.
    EXPECT_EQ(kindOfPaste(row.pasted, splitPastedText(row.pasted), dueVariant()), row.kind);
  }
}

TEST(TextPasteMessage, CountsTheNumbersFoundAndSaysWhyEachWasNot) {
  const Variant& due = dueVariant();
  // Holds three numbers of the right shape, the second with a wrong check digit. The telephone
  // number, CNPJ and date are there to show that they do not enter the count of 3.
  const std::string text =
      "Prezados, seguem as DU-E 25BR001936066-3, 25BR001936066-4 e 24br000017078-8.\n"
      "Tel. (11) 3456-7890, CNPJ 12.345.678/0001-90, em 02/01/2027.";
  const PasteResult result = enterNumbersFoundInText(text, 0, due);
  // Accepted numbers are stored in one form, without the hyphen and with BR in capitals:
  // 24br000017078-8 becomes 24BR0000170788.
  EXPECT_EQ(result.added, (std::vector<std::string>{"25BR0019360663", "24BR0000170788"}));
  // The refused number is quoted as it stood in the text, hyphen included, so the clerk can find
  // it there. The reason after it is the variant's own check digit message.
  EXPECT_EQ(textPasteMessage(result, due),
            "Incluídos na lista: 2 de 3.\nNão incluídos:\n25BR001936066-4 — " +
                std::string(due.checkDigitMessage));

  // With nothing found there is no count of 0 de 0; a sentence naming the kind of number takes its
  // place.
  const PasteResult none = enterNumbersFoundInText("Bom dia, segue a planilha.", 0, due);
  EXPECT_EQ(textPasteMessage(none, due), "O texto não tem número de DU-E.");

  // When all were taken, the message ends after the count and has no list of numbers left out.
  const PasteResult allAdded = enterNumbersFoundInText("DU-E 25BR001936066-3", 0, due);
  EXPECT_EQ(textPasteMessage(allAdded, due), "Incluídos na lista: 1 de 1.")
      << "a text with words says what it gave, also when all was taken";
}

}  // namespace
