// The digit filter shared by the digit-only symbologies.
#pragma once

#include <string>
#include <string_view>

// The characters '0' to '9' of text, in order; every other character is dropped. The whole
// text is examined, however long.
std::string DigitsOnly(std::string_view text);
