// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Several declaration numbers pasted at once: splitting, reading, the entry rule, the message.
#include "declaration_list/pasted_numbers.h"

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

// A pasted text as the message shows it: control characters as '?', a long one cut at a
// character boundary with an ellipsis, so that one text cannot fill the box.
std::string shown(std::string_view text) {
  bool cut = false;
  if (text.size() > kLongestShownText) {
    std::size_t end = kLongestShownText - 3;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end);
    cut = true;
  }
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (cut) out += "…";
  return out;
}

}  // namespace

std::vector<std::string_view> splitPastedText(std::string_view pasted) {
  std::vector<std::string_view> texts;
  std::size_t at = 0;
  while (true) {
    const std::size_t begin = pasted.find_first_not_of(kSeparators, at);
    if (begin == std::string_view::npos) return texts;
    const std::size_t end = pasted.find_first_of(kSeparators, begin);
    texts.push_back(pasted.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (end == std::string_view::npos) return texts;
    at = end;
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

PasteResult enterPastedNumbers(const std::vector<std::string_view>& texts, int listed,
                               const Variant& variant) {
  PasteResult result;
  result.pasted = texts.size();
  for (const std::string_view text : texts) {
    const std::optional<std::string> fieldText = pastedFieldText(text, variant.inputMask);
    const EntryDecision decision =
        fieldText ? decideEntry(*fieldText, listed, variant) : EntryDecision::NotANumber;
    if (decision == EntryDecision::Append) {
      result.added.push_back(*fieldText);
      ++listed;
    } else {
      result.refused.push_back({std::string(text), decision});
    }
  }
  return result;
}

std::string pasteMessage(const PasteResult& result, const Variant& variant) {
  if (result.refused.empty()) return {};
  return pasteSummary(result, variant);
}

std::string pasteSummary(const PasteResult& result, const Variant& variant) {
  std::string message = "Incluídos na lista: " + std::to_string(result.added.size()) + " de " +
                        std::to_string(result.pasted) + ".";
  if (result.refused.empty()) return message;
  message += "\nNão incluídos:";
  std::size_t lines = 0;
  std::size_t next = 0;
  const std::vector<PasteRefusal>& refused = result.refused;
  while (next < refused.size() && lines < kMostLines) {
    std::size_t end = next;
    while (end < refused.size() && refused[end].reason == refused[next].reason) ++end;
    message += '\n';
    for (std::size_t k = next; k < end && k - next < kMostTextsPerLine; ++k) {
      if (k > next) message += ", ";
      message += shown(refused[k].text);
    }
    if (end - next > kMostTextsPerLine) {
      message += " e mais " + std::to_string(end - next - kMostTextsPerLine);
    }
    message += " — ";
    message += entryAnswer(variant, refused[next].reason).error().message();
    ++lines;
    next = end;
  }
  if (next < refused.size()) {
    message += "\n… e mais " + std::to_string(refused.size() - next) + " não incluídos.";
  }
  return message;
}
