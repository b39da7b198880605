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

struct FindCase {
  const char* note;
  std::string text;
  std::vector<std::string> found;
};

std::vector<std::string> find(std::string_view text, const Variant& variant) {
  std::vector<std::string> found;
  for (const std::string_view number : findNumbersInText(text, variant.inputMask)) {
    found.emplace_back(number);
  }
  return found;
}

void expectFound(const Variant& variant, const std::vector<FindCase>& cases) {
  for (const FindCase& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(find(row.text, variant), row.found);
  }
}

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

// A number a line break cut, as a narrow table column or a mail program cuts it: joined where
// the break can only have cut a number, and nowhere else.
TEST(FindNumbersInText, BrokenAtALinesEnd) {
  expectFound(
      dueVariant(),
      {
          {"a word processor broke it after its hyphen",
           "segue a DU-E 22BR149815817-\n8 para etiquetar",
           {"22BR149815817-8"}},
          {"blanks and a CRLF around the break",
           "DU-E 22BR149815817-  \r\n  8.",
           {"22BR149815817-8"}},
          {"broken inside, its check digit matching", "DU-E 25BR0019360\n663", {"25BR0019360663"}},
          {"broken inside before its letters", "Ref.: 25\nBR0019360663", {"25BR0019360663"}},
          {"broken inside, the check digit not matching: two other figures",
           "DU-E 25BR0019360\n664",
           {}},
          {"never across a page", "25BR001936066-\f3", {}},
          {"never across a page that ends its last line", "25BR001936066-\n\f3", {}},
          {"a blank line between is no break of one number", "25BR001936066-\n\n3", {}},
          {"never into a longer figure after the hyphen", "25BR001936066-\n34", {}},
          {"never into a longer figure inside", "25BR0019360\n6631", {}},
          {"the rest joined to a word", "25BR001936066-\n3a", {}},
          {"a comma touching the piece", "25BR0019360,\n663", {}},
          {"a whole number at a line's end stays whole",
           "25BR0019360663\n5 itens",
           {"25BR0019360663"}},
          {"a table row read across the page: the rest right below the piece",
           "1  22BR149815817- 02/01/2027 1.234,56\n   8\n2  25BR0019360    03/01/2027\n   663",
           {"22BR149815817-8", "25BR0019360663"}},
          {"the cells before it hold accented letters: columns are characters",
           "1  Exportação  22BR149815817- 02/01/2027\n               8\n",
           {"22BR149815817-8"}},
          {"a figure on the next line but not below the piece",
           "1  22BR149815817- 02/01/2027\n             8\n",
           {}},
          {"a zero-width space inside", "25BR\u200B001936066-3", {"25BR001936066-3"}},
          {"direction marks around and inside",
           "DU-E \u200F25BR00193\u200E60663\u200E.",
           {"25BR0019360663"}},
          {"a byte-order mark and a word joiner inside",
           "25BR00193\uFEFF6066\u2060-3",
           {"25BR001936066-3"}},
          {"an invisible mark does not part a letter from the number",
           "X\u200B25BR001936066-3",
           {}},
      });
  expectFound(duimpVariant(),
              {
                  {"after its hyphen", "Duimp 26BR0000258971-\n1", {"26BR0000258971-1"}},
                  {"a DU-E at a line's end and a digit below is no DUIMP, check digit or not",
                   "21BR0166131863\n6",
                   {}},
              });
  expectFound(
      exportVariant(),
      {
          {"after its hyphen", "DE 2345678901-\n2 embarcada", {"2345678901-2"}},
          {"without a hyphen a DE has no check digit to tell a break", "DE 2345678901\n2", {}},
      });
  expectFound(importVariant(),
              {
                  {"after its hyphen", "DI 26/0153278-\n4", {"26/0153278-4"}},
                  {"a date's groups are no number's rest", "DI 26/0153278-\n4/2027", {}},
              });
}

// A whole pasted text of another program's numbers is refused as no number of this one.
TEST(IsAnotherProgramsNumber, TheSiblingProgramsNumbers) {
  struct Case {
    const char* note;
    const Variant* variant;
    std::string text;
    bool another;
  };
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
    EXPECT_EQ(kindOfPaste(row.pasted, splitPastedText(row.pasted), dueVariant()), row.kind);
  }
}

TEST(TextPasteMessage, CountsTheNumbersFoundAndSaysWhyEachWasNot) {
  const Variant& due = dueVariant();
  const std::string text =
      "Prezados, seguem as DU-E 25BR001936066-3, 25BR001936066-4 e 24br000017078-8.\n"
      "Tel. (11) 3456-7890, CNPJ 12.345.678/0001-90, em 02/01/2027.";
  const PasteResult result = enterNumbersFoundInText(text, {}, due);
  EXPECT_EQ(result.added, (std::vector<std::string>{"25BR0019360663", "24BR0000170788"}));
  EXPECT_EQ(textPasteMessage(result, due),
            "Incluídos na lista: 2 de 3.\nNão incluídos:\n25BR001936066-4 — " +
                std::string(due.checkDigitMessage));

  const PasteResult none = enterNumbersFoundInText("Bom dia, segue a planilha.", {}, due);
  EXPECT_EQ(textPasteMessage(none, due), "O texto não tem número de DU-E.");

  const PasteResult allAdded = enterNumbersFoundInText("DU-E 25BR001936066-3", {}, due);
  EXPECT_EQ(textPasteMessage(allAdded, due), "Incluídos na lista: 1 de 1.")
      << "a text with words says what it gave, also when all was taken";
}

// Each declaration once: the numbers a text repeats and those the list holds already.
TEST(TextPasteMessage, EachDeclarationOnce) {
  struct Case {
    const char* note;
    const Variant* variant;
    std::vector<std::string> listed;
    std::string text;
    std::vector<std::string> added;
    std::string message;
  };
  const Variant& due = dueVariant();
  const std::vector<Case> cases{
      {"a DUIMP in the heading of both pages and in the body",
       &duimpVariant(),
       {},
       "Extrato da Duimp 26BR0000258971-1\nDuimp: 26br00002589711\f"
       "Extrato da Duimp 26BR0000258971-1\n",
       {"26BR00002589711"},
       "Incluídos na lista: 1 de 1; 2 repetidos."},
      {"a mail reply quoting the two DU-E it answers",
       &due,
       {},
       "Seguem as etiquetas das DU-E 25BR001936066-3 e 24BR000017078-8.\n\n"
       "> Favor etiquetar 25BR0019360663 e 24br000017078-8.",
       {"25BR0019360663", "24BR0000170788"},
       "Incluídos na lista: 2 de 2; 2 repetidos."},
      {"one repeat",
       &due,
       {},
       "25BR001936066-3 e 25BR001936066-3",
       {"25BR0019360663"},
       "Incluídos na lista: 1 de 1; 1 repetido."},
      {"a number the list holds already",
       &due,
       {"25BR0019360663"},
       "seguem 25br001936066-3 e 24BR000017078-8",
       {"24BR0000170788"},
       "Incluídos na lista: 1 de 2.\nNão incluídos:\n25br001936066-3 — já está na lista."},
      {"two the list holds, one of them twice in the text",
       &due,
       {"25BR0019360663", "24BR0000170788"},
       "25BR001936066-3, 24BR000017078-8 e 25BR0019360663",
       {},
       "Incluídos na lista: 0 de 2; 1 repetido.\nNão incluídos:\n"
       "25BR001936066-3, 24BR000017078-8 — já estão na lista."},
      {"a repeated number with a wrong check digit is named once",
       &due,
       {},
       "25BR001936066-4 e 25BR0019360664",
       {},
       "Incluídos na lista: 0 de 1; 1 repetido.\nNão incluídos:\n25BR001936066-4 — " +
           std::string(due.checkDigitMessage)},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    const PasteResult result = enterNumbersFoundInText(row.text, row.listed, *row.variant);
    EXPECT_EQ(result.added, row.added);
    EXPECT_EQ(textPasteMessage(result, *row.variant), row.message);
  }
}

// Figures a spreadsheet made of numbers of the kind, named; the other columns' figures and the
// figures of a mail passed over as always.
TEST(FindDamagedCells, NamedOnlyInAColumnOfTheKind) {
  struct Case {
    const char* note;
    const Variant* variant;
    std::string text;
    bool oneColumn;
    std::vector<std::string> damaged;
  };
  const Variant& de = exportVariant();
  const std::vector<Case> cases{
      {"a DE column saved as numbers: a zero lost, two lost, scientific notation",
       &de,
       "DE\r\n23456789012\r\n9487151629\r\n948715162\r\n2,00891E+10\r\n2.00891E+10\r\n",
       true,
       {"9487151629", "948715162", "2,00891E+10", "2.00891E+10"}},
      {"the same column without its heading, the others telling its kind",
       &de,
       "23456789012\n9487151629\n",
       true,
       {"9487151629"}},
      {"the other columns: NCM, telephone, CNPJ, CEP, date",
       &de,
       "Processo\tDE\tNCM\tTelefone\tCNPJ\tCEP\tData\r\n"
       "1\t23456789012\t84713012\t1134567890\t12345678000190\t01310100\t02/01/2027\r\n"
       "2\t9487151629\t85171231\t2134567890\t12345678000270\t04567000\t03/01/2027\r\n",
       false,
       {"9487151629"}},
      {"a column named by its heading alone, in quotes as a CSV writes it",
       &de,
       "\"Nº da DE\",\"Valor\"\r\n\"9487151629\",\"1.234,56\"\r\n\"2.00891E+10\",\"2,00\"\r\n",
       false,
       {"9487151629", "2.00891E+10"}},
      {"a heading that only holds the preposition \"de\"",
       &de,
       "Número de série;Valor\r\n9487151629;1\r\n",
       false,
       {}},
      {"a DI column: one zero lost; the NCM column left alone",
       &importVariant(),
       "Nº da DI;NCM;CEP\r\n2601532784;84713012;01310100\r\n912345678;85171231;04567000\r\n",
       false,
       {"912345678"}},
      {"a figure that begins with a zero was kept as text", &de, "DE\n0948715162\n", true, {}},
      {"a figure of scientific notation too large for a DE", &de, "DE\n1,23457E+13\n", true, {}},
      {"a mail: its lines are no cells",
       &de,
       "Prezados,\nseguem as DE 23456789012 e 9487151629.\nAtt.,\nFulano",
       false,
       {}},
      {"a mail whose lines hold one comma each: no column of the kind",
       &de,
       "Prezados, bom dia\nsegue a DE 23456789012, ok\n9487151629, Fulano",
       false,
       {}},
      {"one line is no table", &de, "23456789012;9487151629", false, {}},
      {"a column pasted with its heading",
       &de,
       "DE\n23456789012\n9487151629\n",
       false,
       {"9487151629"}},
      {"a DU-E column stays text in a spreadsheet",
       &dueVariant(),
       "DU-E\r\n25BR0019360663\r\n250019360663\r\n2,50019E+11\r\n",
       true,
       {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(findDamagedCells(row.text, row.variant->inputMask, row.oneColumn), row.damaged);
  }
}

// A CSV file's damaged cells in the one message after the files were read, counted among the
// numbers found, none added.
TEST(FilesMessage, NamesTheCellsASpreadsheetDamaged) {
  const Variant& de = exportVariant();
  const std::vector<FileNumbers> files{
      numbersOfFile("planilha.csv", "DE\r\n23456789012\r\n9487151629\r\n2,00891E+10\r\n",
                    de.inputMask),
      numbersOfFile("extrato.pdf", "DE\n23456789012\n9487151629\n", de.inputMask),
  };
  EXPECT_TRUE(files[1].damaged.empty()) << "a PDF's figures are no cells";
  const PasteResult result = enterNumbersOfFiles(files, {}, de);
  EXPECT_EQ(result.added, std::vector<std::string>{"23456789012"});
  EXPECT_EQ(filesMessage(result, files, de),
            "Incluídos na lista: 1 de 3; 1 repetido.\nNão incluídos:\n"
            "9487151629: tem 10 dígitos; um número de DE tem 11 (a planilha pode ter tirado o "
            "zero do início)\n"
            "2,00891E+10: está em notação científica; a planilha cortou os dígitos do número");

  const std::vector<FileNumbers> twoLost{
      numbersOfFile("di.csv", "DI\n260153278\n26015327\n", importVariant().inputMask)};
  EXPECT_EQ(
      filesMessage(enterNumbersOfFiles(twoLost, {}, importVariant()), twoLost, importVariant()),
      "Incluídos na lista: 0 de 2.\nNão incluídos:\n"
      "260153278: tem 9 dígitos; um número de DI tem 10 (a planilha pode ter tirado o zero "
      "do início)\n"
      "26015327: tem 8 dígitos; um número de DI tem 10 (a planilha pode ter tirado os "
      "zeros do início)");
}

// A file's name cannot break the message's lines or turn them right to left, and the files left
// out are counted in the right number.
TEST(FilesMessage, FileNamesShownSafely) {
  const Variant& duimp = duimpVariant();
  const std::vector<FileNumbers> odd{
      {"notas\nfalsas.txt", {}, {}, {}},
      {"fdp.\u202Etxt", {}, {}, {}},
      {"x", {}, "O arquivo «a\u2066b\u200Fc\rd» não foi encontrado.", {}},
  };
  EXPECT_EQ(filesMessage(enterNumbersOfFiles(odd, {}, duimp), odd, duimp),
            "O arquivo «notas?falsas.txt» não tem número de DUIMP.\n"
            "O arquivo «fdp.?txt» não tem número de DUIMP.\n"
            "O arquivo «a?b?c?d» não foi encontrado.");

  for (const std::size_t left : {1, 2}) {
    SCOPED_TRACE(left);
    std::vector<FileNumbers> many;
    for (std::size_t k = 0; k < 10 + left; ++k)
      many.push_back({std::to_string(k) + ".txt", {}, {}, {}});
    const std::string message = filesMessage(enterNumbersOfFiles(many, {}, duimp), many, duimp);
    EXPECT_TRUE(message.ends_with(left == 1 ? "\n… e mais 1 arquivo." : "\n… e mais 2 arquivos."))
        << message;
  }
}

}  // namespace
