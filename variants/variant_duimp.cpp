// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The DUIMP program's constants: Rotulex DUIMP, for DUIMP declarations.
#include <algorithm>

#include "variants/number_masks.h"
#include "variants/variant.h"

namespace {

constexpr Variant kDuimpVariant{
    .applicationTitle = "Gerador de Código de Barras - DUIMP",
    .mainWindowCaption = "Gerador de Código de Barras - DUIMP",
    .mainWindowLeft = 500,
    .mainWindowTop = 293,
    .entryGroupColour = {.red = 214, .green = 200, .blue = 240},  // lavender
    .numberLabelCaption = "DUIMP:",
    .numberLabelWidth = 73,
    .numberFieldWidth = 156,
    .entryButtonLeft = 246,
    .inputMask = kDuimpMask,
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
    .helpStartRowLine =
        "Início na linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
    .helpEntryText =
        "Digite só os algarismos da DUIMP: o \"BR\" e o hífen já estão no campo. Clique em "
        "\">>>\" ou tecle \"enter\". Após inserir todos os números clique no botão \"Gerar "
        "Códigos\".",
    .hasCheckDigit = true,
    .checkDigitMessage = "Número de DUIMP inválido: o dígito verificador não confere.",
    // Set A would take the third column's bars past the band; the shortest Code 128 is as
    // wide as the other programs' numbers in set A.
    .sheetBarcode = SheetBarcode::Code128Shortest,
};

// The year's two digits, the letters BR, ten digits of the sequence and the check digit.
constexpr std::string_view kMaskPattern =
    kDuimpVariant.inputMask.substr(0, kDuimpVariant.inputMask.find(';'));
static_assert(std::ranges::count(kMaskPattern, '9') + std::ranges::count(kMaskPattern, 'B') +
                  std::ranges::count(kMaskPattern, 'R') ==
              kDuimpVariant.declarationNumberLength);
static_assert(kMaskPattern.substr(2, 2) == "BR" && kMaskPattern[kMaskPattern.size() - 2] == '-');

}  // namespace

const Variant& duimpVariant() { return kDuimpVariant; }
