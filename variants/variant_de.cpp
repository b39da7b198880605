// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The export variant's constants: Rotulex DE/DSE, for DE and DSE declarations.
#include <algorithm>

#include "variants/number_masks.h"
#include "variants/variant.h"

namespace {

constexpr Variant kExportVariant{
    .applicationTitle = "Gerador de Código de Barras - DE/DSE",
    .mainWindowCaption = "Gerador de Código de Barras - DE/DSE",
    .mainWindowLeft = 431,
    .mainWindowTop = 224,
    .entryGroupColour = {.red = 192, .green = 220, .blue = 192},  // money green
    .numberLabelCaption = "DE/DSE:",
    .numberLabelWidth = 73,
    .numberFieldWidth = 119,
    .entryButtonLeft = 226,
    .inputMask = kExportMask,
    .kindName = "DE/DSE",
    .declarationNumberLength = 11,
    .firstKindCaption = "DE",
    .secondKindCaption = "DSE",
    .firstKindWidth = 49,
    // The export messages write the kinds with a backslash; the captions use a slash.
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
};

// The mask's digit positions are the declaration number's digits.
constexpr std::string_view kMaskPattern =
    kExportVariant.inputMask.substr(0, kExportVariant.inputMask.find(';'));
static_assert(std::ranges::count(kMaskPattern, '9') == kExportVariant.declarationNumberLength);
static_assert(kMaskPattern.size() == 12, "the number field holds 12 characters with literals");

}  // namespace

const Variant& exportVariant() { return kExportVariant; }
