// The constants that tell Rotulex DE/DSE (export) from Rotulex DI/DSI (import).
#pragma once

#include <string_view>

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
  std::string_view inputMask;  // the design's mask, e.g. "9999999999-9;0;_"
  int declarationNumberLength;
  std::string_view firstKindCaption;
  std::string_view secondKindCaption;
  std::string_view notANumberMessage;
  std::string_view wrongLengthMessage;
  std::string_view listFullMessage;
  std::string_view sheetLimitMessage;
  std::string_view helpStartRowLine;
};

// Each deliverable links one of these; the tests link both.
const Variant& ExportVariant();
const Variant& ImportVariant();
