// Code 39 (ISO/IEC 16388), no check character, wide-to-narrow ratio 3.
#pragma once

#include <string_view>

#include "symbologies/symbol.h"

// 17-module pattern (framing spaces included) of a one-character text, or the empty text.
std::string_view Code39PatternOf(std::string_view text);
EncodedSymbol EncodeCode39(std::string_view text);
