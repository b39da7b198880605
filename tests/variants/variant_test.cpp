// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four programs' constants, in one run: every value, the texts' bytes, and the rules that tie
// the constants together.
#include "variants/variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Holds the constants of four program variants to a table of expected values, then to rules that
// tie the constants to one another. Each table row joins the live Variant, as its accessor returns
// it, with a complete expected Variant. One test compares the two sides member by member; the rest
// look only at the live side, so they also catch a mistake made alike in the variant and in the
// table. Tests share no changing state and can run in any order.
struct VariantCase {
  std::string_view name;
  // A reference, not a copy: the object the accessor returns must outlive the row, and copying a
  // row still leaves it pointing at the same Variant.
  const Variant& actual;
  Variant expected;
};

// Builds a new vector on each call. A range-for over the returned temporary keeps it alive for the
// whole loop, so the tests can iterate over the call directly. The designated initializers must
// follow the order in which Variant declares its members, or the table does not compile.
std::vector<VariantCase> allCases() {
  return {
      {"export (Rotulex DE/DSE)",
       exportVariant(),
       {
           .applicationTitle = "Gerador de Código de Barras - DE/DSE",
           .mainWindowCaption = "Gerador de Código de Barras - DE/DSE",
           .mainWindowLeft = 431,
           .mainWindowTop = 224,
           .entryGroupColour = {192, 220, 192},
           .numberLabelCaption = "DE/DSE:",
           .numberLabelWidth = 73,
           .numberFieldWidth = 119,
           .entryButtonLeft = 226,
           .inputMask = "9999999999-9;0;_",
           .kindName = "DE/DSE",
           .declarationNumberLength = 11,
           .firstKindCaption = "DE",
           .secondKindCaption = "DSE",
           .firstKindWidth = 49,
           .notANumberMessage = "Número de DE\\DSE inválido.",
           .wrongLengthMessage = "Número de DE\\DSE Inválido.",
           .listFullMessage = "Só é possível gerar 27 códigos por vez.",
           .sheetLimitMessage = "Número máximo de DE\\DSE´s excedidos para essa configuração!",
           .helpStartRowLine =
               "linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
           .helpEntryText = "",
           .hasCheckDigit = false,
           .checkDigitMessage = "",
           .sheetBarcode = SheetBarcode::Code128SetA,
       }},
      {"import (Rotulex DI/DSI)",
       importVariant(),
       {
           .applicationTitle = "Gerador de Código de Barras - DI/DSI",
           .mainWindowCaption = "Gerador de Código de Barras - DI/DSI",
           .mainWindowLeft = 454,
           .mainWindowTop = 247,
           .entryGroupColour = {166, 202, 240},
           .numberLabelCaption = "DI/DSI:",
           .numberLabelWidth = 61,
           .numberFieldWidth = 117,
           .entryButtonLeft = 226,
           .inputMask = "99/9999999-9;0;_",
           .kindName = "DI/DSI",
           .declarationNumberLength = 10,
           .firstKindCaption = "DI",
           .secondKindCaption = "DSI",
           .firstKindWidth = 49,
           .notANumberMessage = "Número de DI/DSI inválido.",
           .wrongLengthMessage = "Número de DI/DSI Inválido.",
           .listFullMessage =
               "Só é possível gerar 27 códigos por vez, 18 com duas cópias e 9 com três cópias.",
           .sheetLimitMessage = "Número máximo de DI/DSI´s excedidos para essa configuração!",
           .helpStartRowLine = "Início na linha: Indica em qual linha da folha começará o "
                               "preenchimento dos códigos.",
           .helpEntryText = "",
           .hasCheckDigit = false,
           .checkDigitMessage = "",
           .sheetBarcode = SheetBarcode::Code128SetA,
       }},
      {"DU-E (Rotulex DU-E)",
       dueVariant(),
       {
           .applicationTitle = "Gerador de Código de Barras - DU-E",
           .mainWindowCaption = "Gerador de Código de Barras - DU-E",
           .mainWindowLeft = 477,
           .mainWindowTop = 270,
           .entryGroupColour = {240, 224, 168},
           .numberLabelCaption = "DU-E:",
           .numberLabelWidth = 61,
           .numberFieldWidth = 146,
           .entryButtonLeft = 236,
           .inputMask = "99BR999999999-9;0;_",
           .kindName = "DU-E",
           .declarationNumberLength = 14,
           .firstKindCaption = "DU-E",
           .secondKindCaption = "",
           .firstKindWidth = 64,
           .notANumberMessage = "Número de DU-E inválido.",
           .wrongLengthMessage = "Número de DU-E Inválido.",
           .listFullMessage = "Só é possível gerar 27 códigos por vez.",
           .sheetLimitMessage = "Número máximo de DU-E´s excedidos para essa configuração!",
           .helpStartRowLine = "Início na linha: Indica em qual linha da folha começará o "
                               "preenchimento dos códigos.",
           .helpEntryText = "Digite só os algarismos da DU-E: o \"BR\" e o hífen já estão no "
                            "campo. Clique em \">>>\" ou tecle \"enter\". Após inserir todos os "
                            "números clique no botão \"Gerar Códigos\".",
           .hasCheckDigit = true,
           .checkDigitMessage = "Número de DU-E inválido: o dígito verificador não confere.",
           .sheetBarcode = SheetBarcode::Code128Shortest,
       }},
      {"DUIMP (Rotulex DUIMP)",
       duimpVariant(),
       {
           .applicationTitle = "Gerador de Código de Barras - DUIMP",
           .mainWindowCaption = "Gerador de Código de Barras - DUIMP",
           .mainWindowLeft = 500,
           .mainWindowTop = 293,
           .entryGroupColour = {214, 200, 240},
           .numberLabelCaption = "DUIMP:",
           .numberLabelWidth = 73,
           .numberFieldWidth = 156,
           .entryButtonLeft = 246,
           .inputMask = "99BR9999999999-9;0;_",
           .kindName = "DUIMP",
           .declarationNumberLength = 15,
           .firstKindCaption = "DUIMP",
           .secondKindCaption = "",
           .firstKindWidth = 76,
           .notANumberMessage = "Número de DUIMP inválido.",
           .wrongLengthMessage = "Número de DUIMP Inválido.",
           .listFullMessage =
               "Só é possível gerar 27 códigos por vez, 18 com duas cópias e 9 com três cópias.",
           .sheetLimitMessage = "Número máximo de DUIMP´s excedidos para essa configuração!",
           .helpStartRowLine = "Início na linha: Indica em qual linha da folha começará o "
                               "preenchimento dos códigos.",
           .helpEntryText = "Digite só os algarismos da DUIMP: o \"BR\" e o hífen já estão no "
                            "campo. Clique em \">>>\" ou tecle \"enter\". Após inserir todos os "
                            "números clique no botão \"Gerar Códigos\".",
           .hasCheckDigit = true,
           .checkDigitMessage = "Número de DUIMP inválido: o dígito verificador não confere.",
           .sheetBarcode = SheetBarcode::Code128Shortest,
       }},
  };
}

// Collects the texts for the UTF-8 check as views that own nothing, so v must outlive the array. A
// text added to Variant is checked only once it is listed here. Raising the array size without
// adding an entry compiles and leaves an empty view, which passes the check unnoticed.
std::array<std::string_view, 14> texts(const Variant& v) {
  return {v.applicationTitle,  v.mainWindowCaption, v.numberLabelCaption, v.firstKindCaption,
          v.secondKindCaption, v.notANumberMessage, v.wrongLengthMessage, v.listFullMessage,
          v.sheetLimitMessage, v.helpStartRowLine,  v.inputMask,          v.helpEntryText,
          v.checkDigitMessage, v.kindName};
}

// Comparing each member on its own makes a failure name the constant that differs, and EXPECT lets
// the remaining members be compared after it. A member added to Variant needs a line here as well
// as a value in the table, otherwise its value goes unchecked.
TEST(Variant, EveryConstantOfEachVariant) {
  for (const VariantCase& c : allCases()) {
    SCOPED_TRACE(c.name);
    const Variant& v = c.actual;
    const Variant& e = c.expected;
    EXPECT_EQ(v.applicationTitle, e.applicationTitle);
    EXPECT_EQ(v.mainWindowCaption, e.mainWindowCaption);
    EXPECT_EQ(v.mainWindowLeft, e.mainWindowLeft);
    EXPECT_EQ(v.mainWindowTop, e.mainWindowTop);
    EXPECT_EQ(v.entryGroupColour.red, e.entryGroupColour.red);
    EXPECT_EQ(v.entryGroupColour.green, e.entryGroupColour.green);
    EXPECT_EQ(v.entryGroupColour.blue, e.entryGroupColour.blue);
    EXPECT_EQ(v.numberLabelCaption, e.numberLabelCaption);
    EXPECT_EQ(v.numberLabelWidth, e.numberLabelWidth);
    EXPECT_EQ(v.numberFieldWidth, e.numberFieldWidth);
    EXPECT_EQ(v.entryButtonLeft, e.entryButtonLeft);
    EXPECT_EQ(v.firstKindWidth, e.firstKindWidth);
    EXPECT_EQ(v.inputMask, e.inputMask);
    EXPECT_EQ(v.kindName, e.kindName);
    EXPECT_EQ(v.declarationNumberLength, e.declarationNumberLength);
    EXPECT_EQ(v.firstKindCaption, e.firstKindCaption);
    EXPECT_EQ(v.secondKindCaption, e.secondKindCaption);
    EXPECT_EQ(v.notANumberMessage, e.notANumberMessage);
    EXPECT_EQ(v.wrongLengthMessage, e.wrongLengthMessage);
    EXPECT_EQ(v.listFullMessage, e.listFullMessage);
    EXPECT_EQ(v.sheetLimitMessage, e.sheetLimitMessage);
    EXPECT_EQ(v.helpStartRowLine, e.helpStartRowLine);
    EXPECT_EQ(v.helpEntryText, e.helpEntryText);
    EXPECT_EQ(v.hasCheckDigit, e.hasCheckDigit);
    EXPECT_EQ(v.checkDigitMessage, e.checkDigitMessage);
    EXPECT_EQ(v.sheetBarcode, e.sheetBarcode);
  }
}

// Each program's entry group and help window wear a colour of their own, so a clerk with two
// programs open tells them apart at a glance.
TEST(Variant, EachProgramHasItsOwnColourAndPlace) {
  const std::vector<VariantCase> cases = allCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Stopping k below i visits each pair once and never sets a variant against itself: four
    // variants give six pairs.
    for (std::size_t k = 0; k < i; ++k) {
      SCOPED_TRACE(std::string(cases[i].name) + " against " + std::string(cases[k].name));
      const Rgb a = cases[i].actual.entryGroupColour;
      const Rgb b = cases[k].actual.entryGroupColour;
      // The distance is the sum of the three channel differences. With the table's colours the
      // closest pair is import and DUIMP: 48 + 2 + 0 = 50, which still clears the limit of 40. A
      // new or changed colour has to keep more than 40 from all the others.
      EXPECT_GT(std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue),
                40);
      // Only the left edges are compared, so two windows with the same top position would still
      // pass.
      EXPECT_NE(cases[i].actual.mainWindowLeft, cases[k].actual.mainWindowLeft);
    }
  }
}

// Valid UTF-8, checked by its byte structure: overlong forms and surrogates are not expected in
// these texts, so lead and continuation bytes are enough.
bool isUtf8(std::string_view text) {
  // The loop header has no step because the body moves i on by the length of each character.
  for (std::size_t i = 0; i < text.size();) {
    // Plain char may be signed. Without the cast a byte such as 0xC3 could be negative, count as
    // less than 0x80 and pass for a single-byte character.
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes follow the
    // two-byte form. A continuation byte in lead position, such as 0xA1, matches no pattern and
    // yields 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A length of 0 has to be refused here, since adding it to i would loop forever. The second
    // condition refuses a character cut off by the end of the text and keeps the reads below
    // within bounds.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Continuation bytes have 10 as their top two bits. This is what catches Latin-1: in
      // "Código" its ó is 0xF3, which looks like the lead of a four-byte character, but the d
      // after it is 0x64, and 0x64 >> 6 is 1.
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    }
    i += length;
  }
  // An empty text gets here without entering the loop and counts as valid, as it must: some
  // variants leave the second kind, the help entry or the check digit message empty.
  return true;
}

// The windows show UTF-8; a text stored as Latin-1, or an acute accent turned into an
// apostrophe, would show as garbage or as a different text.
TEST(Variant, TextsAreUtf8WithTheAccentsAsTyped) {
  for (const VariantCase& c : allCases()) {
    SCOPED_TRACE(c.name);
    for (std::string_view text : texts(c.actual)) {
      SCOPED_TRACE(text);
      EXPECT_TRUE(isUtf8(text));
    }
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the d of "digo" would become part of \xB3.
    EXPECT_NE(c.actual.applicationTitle.find("C\xC3\xB3"
                                             "digo"),
              std::string_view::npos)
        << "ó of Código is U+00F3";
    // No split is needed here or in the next check, because neither s nor l is a hex digit.
    EXPECT_NE(c.actual.sheetLimitMessage.find("\xC2\xB4s excedidos"), std::string_view::npos)
        << "the plural is written with U+00B4 ACUTE ACCENT";
    // The lower-case i matches the not-a-number message only; the wrong-length message has a
    // capital there.
    EXPECT_NE(c.actual.notANumberMessage.find("inv\xC3\xA1lido"), std::string_view::npos);
  }
}

// The export messages write the kinds with a backslash; the captions and the number label of
// both variants, and the import messages, use a slash.
TEST(Variant, SeparatorOfTheKindsInEachText) {
  const Variant& exporting = exportVariant();
  for (std::string_view message :
       {exporting.notANumberMessage, exporting.wrongLengthMessage, exporting.sheetLimitMessage}) {
    SCOPED_TRACE(message);
    // The escaped literal stands for a single backslash between the two kinds.
    EXPECT_NE(message.find("DE\\DSE"), std::string_view::npos);
  }
  for (const VariantCase& c : allCases()) {
    SCOPED_TRACE(c.name);
    // Rebuilds the kinds from the separate captions, so that the title, the window caption and the
    // number label are tied to them: "DE" and "DSE" give "DE/DSE", while "DU-E" stays as it is.
    std::string kinds(c.actual.firstKindCaption);
    // An empty second caption marks a variant with one kind; adding the slash regardless would
    // demand "DU-E/".
    if (!c.actual.secondKindCaption.empty()) {
      kinds += '/';
      kinds += c.actual.secondKindCaption;
    }
    // Including the dash and its spaces ensures that the kinds are everything after the separator,
    // not just the tail of a longer name.
    EXPECT_TRUE(c.actual.applicationTitle.ends_with(" - " + kinds));
    EXPECT_TRUE(c.actual.mainWindowCaption.ends_with(" - " + kinds));
    EXPECT_EQ(c.actual.numberLabelCaption, kinds + ":");
  }
  const Variant& importing = importVariant();
  for (std::string_view message :
       {importing.notANumberMessage, importing.wrongLengthMessage, importing.sheetLimitMessage}) {
    SCOPED_TRACE(message);
    EXPECT_NE(message.find("DI/DSI"), std::string_view::npos);
  }
}

// The mask decides how many digits the number field's text can hold; the entry rule compares
// that count with the declaration number length, so the two must agree.
TEST(Variant, MaskDigitPositionsAreTheDeclarationNumberLength) {
  for (const VariantCase& c : allCases()) {
    SCOPED_TRACE(c.name);
    const std::string_view mask = c.actual.inputMask;
    // The pattern is the part before the first semicolon: "99/9999999-9;0;_" gives "99/9999999-9".
    // A mask without a semicolon would be taken whole, and the last check of this test would then
    // fail on an empty remainder.
    const std::string_view pattern = mask.substr(0, mask.find(';'));
    // The mask's letters are part of the number, as its digits; its punctuation is not.
    const auto letters =
        std::ranges::count_if(pattern, [](char m) { return m >= 'A' && m <= 'Z'; });
    // For DU-E, "99BR999999999-9" has 12 nines and 2 letters, which makes 14; for import,
    // "99/9999999-9" has 10 nines and no letters, which makes 10.
    EXPECT_EQ(std::ranges::count(pattern, '9') + letters, c.actual.declarationNumberLength);
    // The check digit flag also selects the mask's layout: the variants with it have BR in the
    // number, the others have digits and punctuation only.
    if (c.actual.hasCheckDigit) {
      EXPECT_EQ(pattern.substr(2, 2), "BR") << "the year's two digits, then BR";
      EXPECT_EQ(pattern.substr(pattern.size() - 2), "-9") << "a hyphen before the check digit";
    } else {
      // The two masks reach 12 differently: export has 11 digits and a hyphen, import has 10
      // digits, a slash and a hyphen.
      EXPECT_EQ(pattern.size(), 12u) << "both number fields hold 12 characters with literals";
    }
    EXPECT_EQ(mask.substr(pattern.size()), ";0;_") << "literals not stored, blanks shown as _";
  }
}

// The two "invalid" messages tell a non-number from a wrong length by the capital I alone.
TEST(Variant, InvalidMessagesDifferOnlyInTheCapitalI) {
  for (const VariantCase& c : allCases()) {
    SCOPED_TRACE(c.name);
    const std::string_view lower = c.actual.notANumberMessage;
    const std::string_view upper = c.actual.wrongLengthMessage;
    // This is an ASSERT because the loop indexes both messages by the length of the first, and a
    // shorter second one would be read past its end. A failure ends the whole test, so later
    // variants are not compared.
    ASSERT_EQ(lower.size(), upper.size());
    std::size_t differences = 0;
    for (std::size_t i = 0; i < lower.size(); ++i) {
      // The comparison is by byte. Accented letters take two bytes each, but they are the same in
      // both messages and add no differences.
      if (lower[i] != upper[i]) {
        ++differences;
        EXPECT_EQ(lower[i], 'i');
        EXPECT_EQ(upper[i], 'I');
      }
    }
    // Exactly one is required: with none, the two errors would read the same to the user.
    EXPECT_EQ(differences, 1u);
  }
}

}  // namespace
