// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Declaration numbers found by their shape in a text, and how a paste is taken.
#include "declaration_list/text_numbers.h"

#include <algorithm>
#include <optional>

#include "symbologies/digits.h"
#include "variants/number_masks.h"

namespace {

// The characters that join the groups of one figure: "12.345.678/0001-90", "02/01/2027",
// "3456-7890". A comma or a semicolon separates figures, as in a list or a CSV line.
constexpr std::string_view kJoiners = "./-";

// Lines on files that gave no number, so that a drop of a whole folder stays one readable box.
constexpr std::size_t kMostFileLines = 10;

bool isDigitPosition(char c) { return c == '9' || c == '0'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isWordCharacter(char c) { return isDigit(c) || isLetter(c); }

bool isJoiner(char c) { return kJoiners.find(c) != std::string_view::npos; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether what stands before `begin` makes the figure there part of a longer one.
bool joinedBefore(std::string_view text, std::size_t begin) {
  if (begin == 0) return false;
  const char before = text[begin - 1];
  if (isWordCharacter(before)) return true;
  return isJoiner(before) && begin >= 2 && isDigit(text[begin - 2]);
}

bool joinedAfter(std::string_view text, std::size_t end) {
  if (end >= text.size()) return false;
  const char after = text[end];
  if (isWordCharacter(after)) return true;
  return isJoiner(after) && end + 1 < text.size() && isDigit(text[end + 1]);
}

// The length of the text of the pattern's shape that starts at `at`, or 0. A literal left out
// cannot be taken for a digit, so the first reading is the only one.
std::size_t shapeAt(std::string_view text, std::size_t at, std::string_view pattern) {
  std::size_t next = at;
  for (const char m : pattern) {
    const bool more = next < text.size();
    if (isDigitPosition(m)) {
      if (!more || !isDigit(text[next])) return 0;
      ++next;
    } else if (isLetter(m)) {
      if (!more || upper(text[next]) != m) return 0;
      ++next;
    } else if (more && text[next] == m) {
      ++next;
    }
  }
  return next - at;
}

std::string_view patternOf(std::string_view mask) { return mask.substr(0, mask.find(';')); }

bool holdsDigit(std::string_view text) { return std::ranges::any_of(text, isDigit); }

// The whole text is one number of the mask's shape.
bool isNumberOfShape(std::string_view text, std::string_view mask) {
  const std::vector<std::string_view> found = findNumbersInText(text, mask);
  return found.size() == 1 && found.front().size() == text.size();
}

}  // namespace

std::vector<std::string_view> findNumbersInText(std::string_view text,
                                                std::string_view maskPattern) {
  const std::string_view pattern = patternOf(maskPattern);
  std::vector<std::string_view> found;
  if (pattern.empty()) return found;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!isDigit(text[at]) || joinedBefore(text, at)) {
      ++at;
      continue;
    }
    const std::size_t length = shapeAt(text, at, pattern);
    if (length > 0 && !joinedAfter(text, at + length)) {
      found.push_back(text.substr(at, length));
      at += length;
    } else {
      // The rest of this run of digits touches a digit: no number starts inside it.
      ++at;
    }
  }
  return found;
}

bool isAnotherProgramsNumber(std::string_view text, std::string_view ownMask) {
  if (isNumberOfShape(text, ownMask)) return false;
  return std::ranges::any_of(kProgramMasks, [&](std::string_view mask) {
    return patternOf(mask) != patternOf(ownMask) && isNumberOfShape(text, mask);
  });
}

PasteKind kindOfPaste(std::string_view pasted, const std::vector<std::string_view>& texts,
                      const Variant& variant) {
  if (texts.empty()) return PasteKind::Nothing;
  if (texts.size() > 1) {
    return std::ranges::all_of(texts, holdsDigit) ? PasteKind::Numbers : PasteKind::TextWithWords;
  }
  // One text that is no number of the field is refused as one, unless numbers stand in it.
  const bool readsAsNumber = pastedFieldText(texts.front(), variant.inputMask).has_value();
  if (!readsAsNumber && !findNumbersInText(pasted, variant.inputMask).empty()) {
    return PasteKind::TextWithWords;
  }
  return PasteKind::OneNumber;
}

PasteResult enterNumbersFoundInText(std::string_view text, int listed, const Variant& variant) {
  return enterPastedNumbers(findNumbersInText(text, variant.inputMask), listed, variant);
}

std::string textPasteMessage(const PasteResult& result, const Variant& variant) {
  if (result.pasted == 0) return noNumberInTextMessage(variant);
  return pasteSummary(result, variant);
}

PasteResult enterNumbersOfFiles(const std::vector<FileNumbers>& files, int listed,
                                const Variant& variant) {
  std::vector<std::string_view> numbers;
  for (const FileNumbers& file : files)
    numbers.insert(numbers.end(), file.numbers.begin(), file.numbers.end());
  return enterPastedNumbers(numbers, listed, variant);
}

std::string filesMessage(const PasteResult& result, const std::vector<FileNumbers>& files,
                         const Variant& variant) {
  std::vector<std::string> lines;
  if (result.pasted > 0) lines.push_back(pasteSummary(result, variant));
  std::size_t fileLines = 0;
  std::size_t more = 0;
  for (const FileNumbers& file : files) {
    if (!file.problem.empty() || file.numbers.empty()) {
      if (fileLines == kMostFileLines) {
        ++more;
        continue;
      }
      ++fileLines;
      lines.push_back(!file.problem.empty() ? file.problem
                                            : "O arquivo «" + file.name + "» não tem número de " +
                                                  std::string(variant.kindName) + ".");
    }
  }
  if (more > 0) lines.push_back("… e mais " + std::to_string(more) + " arquivos.");
  std::string message;
  for (const std::string& line : lines) {
    if (!message.empty()) message += '\n';
    message += line;
  }
  return message;
}

std::string noNumberInTextMessage(const Variant& variant) {
  return "O texto não tem número de " + std::string(variant.kindName) + ".";
}
