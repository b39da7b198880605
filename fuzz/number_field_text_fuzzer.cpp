// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number field's text: what the masked field shows, read as the entry rule reads it.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "mainwindow/masked_text.h"
#include "platform/conversions.h"
#include "variants/variant.h"

namespace {

qsizetype digitPositions(const QString& pattern) {
  qsizetype count = 0;
  for (const QChar c : pattern) count += c == u'9' || c == u'0' ? 1 : 0;
  return count;
}

// What a field with the mask can show: each digit position a digit or the blank character,
// each literal itself. One input byte per digit position: a digit is typed, anything else
// leaves the position empty.
struct Shown {
  QString display;
  std::string typed;  // per digit position, the digit or '\0' for an empty one
};
Shown showTyped(std::string_view bytes, const DesignMask& mask) {
  Shown shown;
  std::size_t next = 0;
  for (const QChar c : mask.pattern) {
    if (c != u'9' && c != u'0') {
      shown.display += c;
      continue;
    }
    const char b = next < bytes.size() ? bytes[next] : '\0';
    ++next;
    const bool digit = isAsciiDigit(b);
    shown.display += digit ? QChar(QLatin1Char(b)) : mask.blank;
    shown.typed += digit ? b : '\0';
  }
  return shown;
}

// The entry rule's text of a typed field: empty positions at the end dropped, the others read
// as blanks, the literals left out.
std::string expectedText(std::string typed) {
  while (!typed.empty() && typed.back() == '\0') typed.pop_back();
  for (char& c : typed) c = c == '\0' ? ' ' : c;
  return typed;
}

void checkTypedField(std::string_view bytes, const Variant& variant, const DesignMask& mask) {
  const Shown shown = showTyped(bytes, mask);
  const std::string text = maskedFieldText(shown.display, mask).toStdString();
  require(text == expectedText(shown.typed),
          "the digits typed, literals left out, inner empty positions as blanks, the end cut");
  require(text.size() <= static_cast<std::size_t>(variant.declarationNumberLength),
          "never longer than a declaration number");

  // What the entry rule then decides: a number unless a blank stands between digits.
  const std::size_t firstDigit = text.find_first_not_of(' ');
  const bool number =
      firstDigit != std::string::npos && text.find(' ', firstDigit) == std::string::npos;
  require(isFloatText(text) == number,
          "the number test passes exactly the texts without a blank between digits");
  const bool complete = text.size() == static_cast<std::size_t>(variant.declarationNumberLength) &&
                        text.find(' ') == std::string::npos;
  require(complete == (shown.typed.find('\0') == std::string::npos),
          "a complete number exactly when every position is filled");
}

bool isLetterLiteral(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Any text at all in place of the display: the result only ever holds characters shown at
// digit positions and the mask's letters, in their order, and blanks.
void checkAnyDisplay(const QString& display, const DesignMask& mask) {
  const QString text = maskedFieldText(display, mask);
  qsizetype letters = 0;
  for (const QChar c : mask.pattern) letters += isLetterLiteral(c) ? 1 : 0;
  require(text.size() <= digitPositions(mask.pattern) + letters ||
              (mask.saveLiterals && text.size() <= mask.pattern.size()),
          "at most one character per mask position");
  // A mask may use one of its own letters as its blank character; that letter is the number's.
  qsizetype blankLetters = 0;
  for (const QChar c : mask.pattern) blankLetters += isLetterLiteral(c) && c == mask.blank ? 1 : 0;
  require(mask.saveLiterals || mask.blank == u' ' || text.count(mask.blank) <= blankLetters,
          "the blank character of the mask never reaches the text");
  // What each position can give: the mask's letter, or what the display shows there.
  QString source;
  for (qsizetype i = 0; i < mask.pattern.size(); ++i) {
    if (isLetterLiteral(mask.pattern[i]) && mask.pattern[i] != u'9' && mask.pattern[i] != u'0') {
      source += mask.pattern[i];
    } else {
      source += i < display.size() ? display[i] : mask.blank;
    }
  }
  qsizetype at = 0;
  for (const QChar c : text) {
    if (c == u' ') continue;
    at = source.indexOf(c, at);
    require(at >= 0 || mask.saveLiterals, "characters of the display or the mask, in their order");
    if (at < 0) break;
    ++at;
  }
}

}  // namespace

// First byte: bit 0 picks the variant, bits 1 and 2 the form of the rest: typed digits of a
// real field, any display text (UTF-8), or a design mask and a display on two lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Variant& variant = (data[0] & 1) != 0 ? importVariant() : exportVariant();
  const std::string_view rest = asText(data + 1, size - 1);
  const DesignMask mask = parseDesignMask(variant.inputMask);
  const auto utf8 = [](std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
  };

  switch ((data[0] >> 1) & 3) {
    case 0:
    case 1:
      checkTypedField(rest, variant, mask);
      break;
    case 2:
      checkAnyDisplay(utf8(rest), mask);
      break;
    default: {
      const std::size_t newline = rest.find('\n');
      const DesignMask anyMask = parseDesignMask(rest.substr(0, newline));
      const std::string_view display =
          newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
      checkAnyDisplay(utf8(display), anyMask);
      require(!qtInputMask(anyMask).isNull(), "every design mask has a line edit mask");
      break;
    }
  }
  return 0;
}
