// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Several declaration numbers pasted at once: splitting, reading, the entry rule, the message.
#include "declaration_list/pasted_numbers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "symbologies/digits.h"

namespace {

constexpr std::string_view kSeparators = "\r\n\t;, \v\f";

// The message stays one readable box even for a paste of a whole document.
constexpr std::size_t kMostLines = 12;         // refusal lines
constexpr std::size_t kMostTextsPerLine = 6;   // texts on one line
constexpr std::size_t kLongestShownText = 20;  // bytes of a text shown whole

bool isDigitPosition(char c) { return c == '9' || c == '0'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view patternOf(std::string_view maskPattern) {
  return maskPattern.substr(0, maskPattern.find(';'));
}

// A pasted text as the message shows it: cut at a character boundary with an ellipsis when long,
// so that one text cannot fill the box, and visible.
std::string shown(std::string_view text) {
  bool cut = false;
  if (text.size() > kLongestShownText) {
    std::size_t end = kLongestShownText - 3;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end);
    cut = true;
  }
  std::string out = visibleText(text);
  if (cut) out += "…";
  return out;
}

// A character that would break a message's line or turn its direction.
constexpr bool breaksTheLine(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The length of the UTF-8 sequence at the text's start and its character, or 0 when the bytes
// there are no UTF-8.
std::size_t utf8Character(std::string_view text, char32_t& character) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and characters beyond Unicode are no UTF-8.
  const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
  if (c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
  character = c;
  return length;
}

std::string linesPlural(std::size_t count, std::string_view one, std::string_view more) {
  return std::string(count == 1 ? one : more);
}

}  // namespace

std::vector<std::string_view> splitPastedText(std::string_view pasted) {
  // One test a character: a paste may be a whole document.
  const auto separator = [](char c) { return kSeparators.find(c) != std::string_view::npos; };
  std::array<bool, 256> separates{};
  for (int c = 0; c < 256; ++c)
    separates[static_cast<std::size_t>(c)] = separator(static_cast<char>(c));
  const auto isSeparator = [&](char c) { return separates[static_cast<unsigned char>(c)]; };
  std::vector<std::string_view> texts;
  std::size_t at = 0;
  while (true) {
    while (at < pasted.size() && isSeparator(pasted[at])) ++at;
    if (at == pasted.size()) return texts;
    const std::size_t begin = at;
    while (at < pasted.size() && !isSeparator(pasted[at])) ++at;
    texts.push_back(pasted.substr(begin, at - begin));
  }
}

std::optional<std::string> pastedFieldText(std::string_view text, std::string_view maskPattern) {
  const std::string_view pattern = patternOf(maskPattern);
  std::string digits;
  std::size_t at = 0;  // the mask position the next character stands at
  for (const char c : text) {
    if (isDigit(c)) {
      // A literal left out: the digit takes the digit position after it. The mask's letters are
      // part of the number and cannot be left out.
      while (at < pattern.size() && !isDigitPosition(pattern[at])) {
        if (isLetter(pattern[at])) return std::nullopt;
        ++at;
      }
      digits += c;
      ++at;
    } else if (at < pattern.size() && isLetter(pattern[at]) && upper(c) == pattern[at]) {
      // "br" is read as the number's "BR".
      digits += pattern[at];
      ++at;
    } else if (at < pattern.size() && !isDigitPosition(pattern[at]) && pattern[at] == c) {
      ++at;
    } else {
      return std::nullopt;
    }
  }
  return digits;
}

void enterPastedNumber(PasteResult& result, const std::optional<std::string>& fieldText,
                       std::string_view shown, int& listed, const Variant& variant) {
  const EntryDecision decision =
      fieldText ? decideEntry(*fieldText, listed, variant) : EntryDecision::NotANumber;
  if (decision == EntryDecision::Append) {
    result.added.push_back(*fieldText);
    ++listed;
  } else {
    result.refused.push_back({std::string(shown), decision});
  }
}

PasteResult enterPastedNumbers(const std::vector<std::string_view>& texts, int listed,
                               const Variant& variant) {
  PasteResult result;
  result.pasted = texts.size();
  for (const std::string_view text : texts) {
    enterPastedNumber(result, pastedFieldText(text, variant.inputMask), text, listed, variant);
  }
  return result;
}

std::string pasteMessage(const PasteResult& result, const Variant& variant) {
  if (result.refused.empty() && result.inTheList.empty() && result.damaged.empty()) return {};
  return pasteSummary(result, variant);
}

std::string pasteSummary(const PasteResult& result, const Variant& variant) {
  std::string message = "Incluídos na lista: " + std::to_string(result.added.size()) + " de " +
                        std::to_string(result.pasted);
  if (result.repeated > 0) {
    message += "; " + std::to_string(result.repeated) +
               linesPlural(result.repeated, " repetido", " repetidos");
  }
  message += ".";
  const std::vector<PasteRefusal>& refused = result.refused;
  if (refused.empty() && result.inTheList.empty() && result.damaged.empty()) return message;
  message += "\nNão incluídos:";
  // Texts that share a line, the line's end after them.
  const auto addLine = [&](const auto& texts, std::size_t begin, std::size_t end,
                           std::string_view why) {
    message += '\n';
    for (std::size_t k = begin; k < end && k - begin < kMostTextsPerLine; ++k) {
      if (k > begin) message += ", ";
      message += shown(texts[k]);
    }
    if (end - begin > kMostTextsPerLine) {
      message += " e mais " + std::to_string(end - begin - kMostTextsPerLine);
    }
    message += " — ";
    message += why;
  };
  std::size_t lines = 0;
  std::size_t next = 0;
  std::vector<std::string_view> texts;
  for (const PasteRefusal& refusal : refused) texts.emplace_back(refusal.text);
  while (next < refused.size() && lines < kMostLines) {
    std::size_t end = next;
    while (end < refused.size() && refused[end].reason == refused[next].reason) ++end;
    addLine(texts, next, end, entryAnswer(variant, refused[next].reason).error().message());
    ++lines;
    next = end;
  }
  std::size_t left = refused.size() - next;
  const std::vector<std::string>& listed = result.inTheList;
  if (!listed.empty()) {
    if (lines < kMostLines) {
      addLine(listed, 0, listed.size(),
              linesPlural(listed.size(), "já está na lista.", "já estão na lista."));
      ++lines;
    } else {
      left += listed.size();
    }
  }
  for (const std::string& line : result.damaged) {
    if (lines < kMostLines) {
      message += '\n' + visibleText(line);
      ++lines;
    } else {
      ++left;
    }
  }
  if (left > 0) message += "\n… e mais " + std::to_string(left) + " não incluídos.";
  return message;
}

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t character = 0;
    const std::size_t length = utf8Character(text, character);
    if (length == 0 || breaksTheLine(character)) {
      out += '?';
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    out += text.substr(0, length);
    text.remove_prefix(length);
  }
  return out;
}
