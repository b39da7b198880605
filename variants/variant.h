// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The constants that tell the programs apart: Rotulex DE/DSE and Rotulex DU-E (export), Rotulex
// DI/DSI and Rotulex DUIMP (import).
#pragma once

#include <string_view>

#include "variants/sheet_barcode.h"

struct Rgb {
  int red;
  int green;
  int blue;
};

// Texts are UTF-8.
struct Variant {
  std::string_view applicationTitle;
  std::string_view mainWindowCaption;
  int mainWindowLeft;
  int mainWindowTop;
  Rgb entryGroupColour;  // the entry group of the main window and the help window
  std::string_view numberLabelCaption;
  int numberLabelWidth;
  int numberFieldWidth;
  int entryButtonLeft;  // ">>>", right of the number field
  // The design's mask, e.g. "9999999999-9;0;_". Its letters ("BR" in "99BR999999999-9") are
  // part of the number; its other literals are not.
  std::string_view inputMask;
  // The numbers' name in the program's messages: "DU-E" in "O texto não tem número de DU-E.".
  std::string_view kindName;
  int declarationNumberLength;  // characters of the field's text, letters included
  std::string_view firstKindCaption;
  std::string_view secondKindCaption;  // empty: the program serves one kind alone
  int firstKindWidth;                  // of its option, pixels
  std::string_view notANumberMessage;
  std::string_view wrongLengthMessage;
  std::string_view listFullMessage;
  std::string_view sheetLimitMessage;
  std::string_view helpStartRowLine;
  // The help window's first instruction; empty for the text common to DE/DSE and DI/DSI.
  std::string_view helpEntryText;
  // The number's last digit is a modulo 11 check digit (DU-E, DUIMP), refused when it does not
  // match with this message.
  bool hasCheckDigit;
  std::string_view checkDigitMessage;
  SheetBarcode sheetBarcode;
};

// Each deliverable links one of these; the tests link all.
const Variant& exportVariant();  // Rotulex DE/DSE
const Variant& importVariant();  // Rotulex DI/DSI
const Variant& dueVariant();     // Rotulex DU-E
const Variant& duimpVariant();   // Rotulex DUIMP
