// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The import variant's constants: Rotulex DI/DSI, for DI and DSI declarations.
#include <algorithm>

#include "variants/number_masks.h"
#include "variants/variant.h"

namespace {

// The initializers must keep the order in which Variant declares its members, and a member left
// out would be silently zero or empty instead of failing to compile.
constexpr Variant kImportVariant{
    .applicationTitle = "Gerador de Código de Barras - DI/DSI",
    .mainWindowCaption = "Gerador de Código de Barras - DI/DSI",
    .mainWindowLeft = 454,
    .mainWindowTop = 247,
    .entryGroupColour = {.red = 166, .green = 202, .blue = 240},  // sky blue
    .numberLabelCaption = "DI/DSI:",
    .numberLabelWidth = 61,
    .numberFieldWidth = 117,
    .entryButtonLeft = 226,
    .inputMask = kImportMask,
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
    .helpStartRowLine =
        "Início na linha: Indica em qual linha da folha começará o preenchimento dos códigos.",
    .helpEntryText = "",
    .hasCheckDigit = false,
    .checkDigitMessage = "",
    .sheetBarcode = SheetBarcode::Code128SetA,
};

// The mask's digit positions are the declaration number's digits.
constexpr std::string_view kMaskPattern =
    kImportVariant.inputMask.substr(0, kImportVariant.inputMask.find(';'));
// Cutting the mask at its first semicolon leaves "99/9999999-9", whose 2 + 7 + 1 nines make the 10
// digits declared above; the slash and hyphen are not counted.
static_assert(std::ranges::count(kMaskPattern, '9') == kImportVariant.declarationNumberLength);
// Ten digits plus the slash and hyphen make 12, so a separator added to the mask fails here though
// the digit count still matches.
static_assert(kMaskPattern.size() == 12, "the number field holds 12 characters with literals");

}  // namespace

// The constant has static storage, so the reference stays valid for the whole run and variantNamed
// can hand out its address.
const Variant& importVariant() { return kImportVariant; }
