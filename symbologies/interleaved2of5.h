// Interleaved 2 of 5 (ISO/IEC 16390), no check digit, wide-to-narrow ratio 3.
#pragma once

#include <string>
#include <string_view>

#include "symbologies/symbol.h"

std::string EncodeInterleaved2of5(std::string_view digits);
// Encode step of the drawing operation: the module string and the digits as legend.
EncodedSymbol EncodeInterleaved2of5Text(std::string_view text);
