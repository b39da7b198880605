// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Declaration numbers found in any text: each found one stands alone in the text with the
// program's shape, and a plain reference finds the same ones.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/pasted_numbers.h"
#include "declaration_list/text_numbers.h"
#include "fuzz/fuzz_support.h"
#include "variants/variant.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isJoiner(char c) { return c == '.' || c == '/' || c == '-'; }

// The mask's shape as a regular expression: digits, its letters in either case, each other
// literal optional.
std::regex shapeExpression(std::string_view mask) {
  std::string expression;
  for (const char m : mask.substr(0, mask.find(';'))) {
    if (m == '9' || m == '0') {
      expression += "[0-9]";
    } else if (isAsciiLetter(m)) {
      expression += std::string("[") + m + static_cast<char>(m - 'A' + 'a') + "]";
    } else {
      expression += std::string("\\") + m + "?";
    }
  }
  return std::regex(expression);
}

bool standsAlone(std::string_view text, std::size_t begin, std::size_t end) {
  const auto word = [](char c) { return isAsciiDigit(c) || isAsciiLetter(c); };
  if (begin > 0) {
    const char before = text[begin - 1];
    if (word(before) || (isJoiner(before) && begin >= 2 && isAsciiDigit(text[begin - 2]))) {
      return false;
    }
  }
  if (end < text.size()) {
    const char after = text[end];
    if (word(after) || (isJoiner(after) && end + 1 < text.size() && isAsciiDigit(text[end + 1]))) {
      return false;
    }
  }
  return true;
}

// Every start from the left, every length the shape can have, by the regular expression.
std::vector<std::string_view> referenceFind(std::string_view text, const Variant& variant,
                                            const std::regex& shape) {
  const std::size_t longest = variant.inputMask.find(';');
  const auto shortest = static_cast<std::size_t>(variant.declarationNumberLength);
  std::vector<std::string_view> found;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t taken = 0;
    for (std::size_t length = shortest; length <= longest && begin + length <= text.size();
         ++length) {
      const std::string candidate(text.substr(begin, length));
      if (std::regex_match(candidate, shape) && standsAlone(text, begin, begin + length)) {
        taken = length;
        break;
      }
    }
    if (taken > 0) {
      found.push_back(text.substr(begin, taken));
      begin += taken;
    } else {
      ++begin;
    }
  }
  return found;
}

}  // namespace

// First byte: the program (mod 4) and the entries listed before (the rest, mod 31); then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Variant* programs[] = {&exportVariant(), &importVariant(), &dueVariant(), &duimpVariant()};
  // Built once: the expressions are the slow part of a run.
  static const std::regex shapes[] = {
      shapeExpression(exportVariant().inputMask), shapeExpression(importVariant().inputMask),
      shapeExpression(dueVariant().inputMask), shapeExpression(duimpVariant().inputMask)};
  const Variant& variant = *programs[data[0] % 4];
  const int listed = (data[0] >> 2) % 31;
  // The reference tries every start: long inputs would only slow the run down.
  const std::string_view text = asText(data + 1, std::min<std::size_t>(size - 1, 512));

  const std::vector<std::string_view> found = findNumbersInText(text, variant.inputMask);
  const char* previousEnd = text.data();
  for (const std::string_view number : found) {
    require(
        number.data() >= previousEnd && number.data() + number.size() <= text.data() + text.size(),
        "found in order, none overlapping, each a piece of the text");
    previousEnd = number.data() + number.size();
    const std::optional<std::string> fieldText = pastedFieldText(number, variant.inputMask);
    require(
        fieldText && fieldText->size() == static_cast<std::size_t>(variant.declarationNumberLength),
        "each reads as a complete number of the field");
    require(!isAnotherProgramsNumber(number, variant.inputMask), "none is another program's");
  }
  require(found == referenceFind(text, variant, shapes[data[0] % 4]),
          "the reference finds the same numbers");

  const PasteResult result = enterNumbersFoundInText(text, listed, variant);
  require(result.pasted == found.size(), "every number found counted");
  require(result.added.size() + result.refused.size() == found.size(), "none lost");
  const std::string message = textPasteMessage(result, variant);
  require(!message.empty(), "a text always gets its one message");
  return 0;
}
