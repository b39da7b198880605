// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The DU-E program's constants: Rotulex DU-E, for DU-E declarations.
#include <algorithm>

#include "variants/number_masks.h"
#include "variants/variant.h"

namespace {

constexpr Variant kDueVariant{
    .applicationTitle = "Gerador de Código de Barras - DU-E",
    .mainWindowCaption = "Gerador de Código de Barras - DU-E",
    .mainWindowLeft = 477,
    .mainWindowTop = 270,
    .entryGroupColour = {.red = 240, .green = 224, .blue = 168},  // wheat
    .numberLabelCaption = "DU-E:",
    .numberLabelWidth = 61,
    .numberFieldWidth = 146,
    .entryButtonLeft = 236,
    .inputMask = kDueMask,
    .kindName = "DU-E",
    .declarationNumberLength = 14,
    .firstKindCaption = "DU-E",
    .secondKindCaption = "",
    .firstKindWidth = 64,
    .notANumberMessage = "Número de DU-E inválido.",
    .wrongLengthMessage = "Número de DU-E Inválido.",
    .listFullMessage = "Só é possível gerar 27 códigos por vez.",
    .sheetLimitMessage = "Número máximo de DU-E´s excedidos para essa configuração!",
    .helpStartRowLine =
        "Início na linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
    .helpEntryText =
        "Digite só os algarismos da DU-E: o \"BR\" e o hífen já estão no campo. Clique em "
        "\">>>\" ou tecle \"enter\". Após inserir todos os números clique no botão \"Gerar "
        "Códigos\".",
    .hasCheckDigit = true,
    .checkDigitMessage = "Número de DU-E inválido: o dígito verificador não confere.",
    // Set A would take the third column's bars past the band; the shortest Code 128 is as
    // wide as the other programs' numbers in set A.
    .sheetBarcode = SheetBarcode::Code128Shortest,
};

// The year's two digits, the letters BR, nine digits of the sequence and the check digit.
constexpr std::string_view kMaskPattern =
    kDueVariant.inputMask.substr(0, kDueVariant.inputMask.find(';'));
static_assert(std::ranges::count(kMaskPattern, '9') + std::ranges::count(kMaskPattern, 'B') +
                  std::ranges::count(kMaskPattern, 'R') ==
              kDueVariant.declarationNumberLength);
static_assert(kMaskPattern.substr(2, 2) == "BR" && kMaskPattern[kMaskPattern.size() - 2] == '-');

}  // namespace

const Variant& dueVariant() { return kDueVariant; }
