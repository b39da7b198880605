// Code 128 (ISO/IEC 15417), code sets A, B and C, with its check symbol.
#pragma once

#include <optional>
#include <string_view>

#include "symbologies/symbol.h"

// Symbol value of a one-character text in the shared character column, or none.
std::optional<int> Code128ValueOf(std::string_view character);
// Pattern of the table row whose character field equals text, or the empty text.
std::string_view Code128PatternOf(std::string_view text);
// Pattern of the check symbol of text in the given set.
std::string_view Code128CheckPattern(std::string_view text, char setLetter);
// Module string ('P'/'B') and the one-piece legend. Set letters 'A'/'a', 'B'/'b', 'C'/'c';
// any other letter encodes as 'B'.
EncodedSymbol EncodeCode128(std::string_view text, char setLetter);
