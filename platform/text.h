// Texts between the program's byte strings and Qt's: the program's own texts are UTF-8, the
// barcode element's and the design's names are 8-bit (Latin-1), one byte a character.
#pragma once

#include <QString>
#include <string_view>

inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString fromLatin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
