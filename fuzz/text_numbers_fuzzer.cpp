// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Declaration numbers found in any text: each found one has the program's shape, a plain
// reference finds the same ones (broken across lines and with invisible marks among them), and
// each declaration is taken once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/pasted_numbers.h"
#include "declaration_list/text_numbers.h"
#include "fuzz/fuzz_support.h"
#include "variants/number_masks.h"
#include "variants/variant.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isJoiner(char c) { return c == '.' || c == '/' || c == '-'; }

bool isWord(char c) { return isAsciiDigit(c) || isAsciiLetter(c); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLineEnd(char c) { return c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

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

const std::vector<std::regex>& everyProgramsShape() {
  static const std::vector<std::regex> shapes{
      shapeExpression(kExportMask), shapeExpression(kImportMask), shapeExpression(kDueMask),
      shapeExpression(kDuimpMask)};
  return shapes;
}

bool matches(std::string_view text, const std::regex& shape) {
  return std::regex_match(std::string(text), shape);
}

bool joinedBefore(std::string_view text, std::size_t begin) {
  if (begin == 0) return false;
  const char before = text[begin - 1];
  return isWord(before) || (isJoiner(before) && begin >= 2 && isAsciiDigit(text[begin - 2]));
}

bool joinedAfter(std::string_view text, std::size_t end) {
  if (end >= text.size()) return false;
  const char after = text[end];
  return isWord(after) || (isJoiner(after) && end + 1 < text.size() && isAsciiDigit(text[end + 1]));
}

// The marks a clerk does not see, by their UTF-8 bytes, passed over from the left; bytes that
// only form a mark once another is taken out are none.
std::string visibleText(std::string_view text) {
  static const std::vector<std::string_view> marks{"\u200B", "\u200C", "\u200D", "\u200E",
                                                   "\u200F", "\u2060", "\uFEFF"};
  std::string visible;
  for (std::size_t at = 0; at < text.size();) {
    bool mark = false;
    for (const std::string_view m : marks) mark = mark || text.substr(at).starts_with(m);
    if (mark) {
      at += 3;
    } else {
      visible += text[at++];
    }
  }
  return visible;
}

// The modulo 11 check digit, weights 2, 3, 4, ... from the right; 10 and 11 give 0.
bool checkDigitHolds(std::string_view number) {
  std::string digits;
  for (const char c : number) {
    if (isAsciiDigit(c)) digits += c;
  }
  if (digits.size() < 2) return false;
  long long sum = 0;
  for (std::size_t k = 0; k + 1 < digits.size(); ++k) {
    sum += (digits[digits.size() - 2 - k] - '0') * static_cast<long long>(k + 2);
  }
  const long long digit = 11 - sum % 11;
  return digits.back() - '0' == (digit >= 10 ? 0 : digit);
}

struct Program {
  const Variant* variant;
  std::regex shape;
  std::size_t longest;   // characters of the mask's pattern
  std::size_t shortest;  // of the number, its literals left out
  bool letters;          // DU-E, DUIMP: the numbers with a check digit
};

// A number of the shape that starts at `begin` and stands alone: its length, or 0.
std::size_t regularAt(std::string_view text, std::size_t begin, const Program& program) {
  for (std::size_t length = program.shortest;
       length <= program.longest && begin + length <= text.size(); ++length) {
    if (matches(text.substr(begin, length), program.shape) && !joinedBefore(text, begin) &&
        !joinedAfter(text, begin + length)) {
      return length;
    }
  }
  return 0;
}

struct Joined {
  std::string number;
  std::size_t restBegin, restEnd;
};

// A number whose piece starts at `begin` and whose rest is on the next line: at its start when
// the piece ends its line, or below the piece (its column, one more or one less).
std::optional<Joined> joinedAt(std::string_view text, std::size_t begin, const Program& program) {
  std::size_t pieceEnd = begin;
  while (pieceEnd < text.size() && (isWord(text[pieceEnd]) || isJoiner(text[pieceEnd]))) ++pieceEnd;
  if (pieceEnd - begin > program.longest) return std::nullopt;
  const std::string_view piece = text.substr(begin, pieceEnd - begin);
  std::size_t lineStart = begin;
  while (lineStart > 0 && !isLineEnd(text[lineStart - 1])) --lineStart;
  std::size_t lineEnd = pieceEnd;
  while (lineEnd < text.size() && !isLineEnd(text[lineEnd])) ++lineEnd;
  std::size_t after = pieceEnd;
  while (after < lineEnd && isBlank(text[after])) ++after;
  const bool endsItsLine = after == lineEnd;
  if (!endsItsLine && after == pieceEnd) return std::nullopt;
  if (lineEnd == text.size() || text[lineEnd] == '\f' || text[lineEnd] == '\v') return std::nullopt;
  const std::size_t nextStart =
      lineEnd +
      (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n' ? 2 : 1);
  std::size_t nextEnd = nextStart;
  while (nextEnd < text.size() && !isLineEnd(text[nextEnd])) ++nextEnd;
  const bool afterHyphen = piece.back() == '-';
  if (!afterHyphen && !program.letters) return std::nullopt;

  std::vector<std::size_t> rests;
  if (endsItsLine) {
    std::size_t first = nextStart;
    while (first < nextEnd && isBlank(text[first])) ++first;
    rests.push_back(first);
  }
  // Columns are characters: a UTF-8 character's continuation bytes stand in its column; a line's
  // first byte begins a character whatever it is.
  const auto beginsACharacter = [&](std::size_t at, std::size_t start) {
    return at == start || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
  };
  std::size_t column = 0;
  for (std::size_t at = lineStart; at < begin; ++at) {
    if (beginsACharacter(at, lineStart)) ++column;
  }
  const auto placeOfColumn = [&](std::size_t wanted) {
    std::size_t seen = 0;
    for (std::size_t at = nextStart; at < nextEnd; ++at) {
      if (!beginsACharacter(at, nextStart)) continue;
      if (seen == wanted) return at;
      ++seen;
    }
    return nextEnd;
  };
  std::vector<std::size_t> below{placeOfColumn(column), placeOfColumn(column + 1)};
  if (column > 0) below.push_back(placeOfColumn(column - 1));
  for (const std::size_t rest : below) {
    if (rest < nextEnd && (rest == nextStart || isBlank(text[rest - 1]))) rests.push_back(rest);
  }
  const auto anyProgramsNumber = [](std::string_view figure) {
    for (const std::regex& shape : everyProgramsShape()) {
      if (matches(figure, shape)) return true;
    }
    return false;
  };
  for (const std::size_t rest : rests) {
    if (rest >= nextEnd) continue;
    std::size_t restRun = rest;
    while (restRun < text.size() && (isWord(text[restRun]) || isJoiner(text[restRun]))) ++restRun;
    if (restRun == rest || restRun - rest > program.longest) continue;
    for (std::size_t end = rest + 1; end <= restRun; ++end) {
      const std::string number = std::string(piece) + std::string(text.substr(rest, end - rest));
      if (!matches(number, program.shape) || joinedAfter(text, end)) continue;
      if (!afterHyphen && (!checkDigitHolds(number) || anyProgramsNumber(piece) ||
                           anyProgramsNumber(text.substr(rest, end - rest)))) {
        continue;
      }
      return Joined{number, rest, end};
    }
  }
  return std::nullopt;
}

// Every start from the left: a number standing whole, else one a line break cut; the rest of a
// cut one is not read again.
std::vector<std::string> referenceFind(std::string_view written, const Program& program) {
  const std::string visible = visibleText(written);
  const std::string_view text = visible;
  std::vector<std::string> found;
  std::set<std::pair<std::size_t, std::size_t>> rests;
  for (std::size_t begin = 0; begin < text.size();) {
    if (!rests.empty() && rests.begin()->first <= begin) {
      begin = std::max(begin, rests.begin()->second);
      rests.erase(rests.begin());
      continue;
    }
    if (!isAsciiDigit(text[begin]) || joinedBefore(text, begin)) {
      ++begin;
      continue;
    }
    if (const std::size_t length = regularAt(text, begin, program)) {
      found.emplace_back(text.substr(begin, length));
      begin += length;
      continue;
    }
    if (std::optional<Joined> joined = joinedAt(text, begin, program);
        joined && !rests.contains({joined->restBegin, joined->restEnd})) {
      found.push_back(joined->number);
      rests.emplace(joined->restBegin, joined->restEnd);
    }
    ++begin;
  }
  return found;
}

// The number as the list holds it: its digits and its letters in capitals.
std::string listed(std::string_view number) {
  std::string entry;
  for (const char c : number) {
    if (isAsciiDigit(c)) entry += c;
    if (isAsciiLetter(c)) entry += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  }
  return entry;
}

}  // namespace

// First byte: the program (mod 4), the entries listed before (bits 2 to 6, mod 31) and whether
// the list holds the text's first number (bit 7); then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Variant* variants[] = {&exportVariant(), &importVariant(), &dueVariant(), &duimpVariant()};
  const Variant& variant = *variants[data[0] % 4];
  // Built once: the expressions are the slow part of a run.
  static const std::vector<Program> programs = [&] {
    std::vector<Program> all;
    for (const Variant* v : variants) {
      const std::string_view pattern = v->inputMask.substr(0, v->inputMask.find(';'));
      bool letters = false;
      for (const char m : pattern) letters = letters || isAsciiLetter(m);
      all.push_back({v, shapeExpression(v->inputMask), pattern.size(),
                     static_cast<std::size_t>(v->declarationNumberLength), letters});
    }
    return all;
  }();
  const Program& program = programs[data[0] % 4];
  // The reference tries every start: long inputs would only slow the run down.
  const std::string_view text = asText(data + 1, std::min<std::size_t>(size - 1, 512));

  const std::vector<std::string> found = findNumbersInText(text, variant.inputMask);
  for (const std::string& number : found) {
    const std::optional<std::string> fieldText = pastedFieldText(number, variant.inputMask);
    require(
        fieldText && fieldText->size() == static_cast<std::size_t>(variant.declarationNumberLength),
        "each reads as a complete number of the field");
    require(!isAnotherProgramsNumber(number, variant.inputMask), "none is another program's");
    require(*fieldText == listed(number), "the field holds the number's digits and letters");
  }
  require(found == referenceFind(text, program), "the reference finds the same numbers");

  std::vector<std::string> entries((data[0] >> 2) % 31, "0");
  if ((data[0] & 0x80) != 0 && !found.empty()) entries.push_back(listed(found.front()));
  const PasteResult result = enterNumbersFoundInText(text, entries, variant);
  std::set<std::string> distinct;
  for (const std::string& number : found) distinct.insert(listed(number));
  const std::vector<std::string> damaged = findDamagedCells(text, variant.inputMask, false);
  const std::set<std::string> distinctDamaged(damaged.begin(), damaged.end());
  require(result.pasted == distinct.size() + distinctDamaged.size(),
          "each number found and each damaged cell counted once");
  require(
      result.repeated == found.size() - distinct.size() + damaged.size() - distinctDamaged.size(),
      "every other time counted as a repeat");
  require(result.added.size() + result.refused.size() + result.inTheList.size() == distinct.size(),
          "each number added, refused or named as listed, none lost");
  require(result.damaged.size() == distinctDamaged.size(), "each damaged cell named once");
  std::set<std::string> added(result.added.begin(), result.added.end());
  require(added.size() == result.added.size(), "none added twice");
  for (const std::string& number : result.added) {
    require(std::find(entries.begin(), entries.end(), number) == entries.end(),
            "none added that the list holds");
  }
  for (const std::string& number : result.inTheList) {
    require(std::find(entries.begin(), entries.end(), listed(number)) != entries.end(),
            "named as listed only when the list holds it");
  }
  require(result.added.empty() || entries.size() + result.added.size() <= 27,
          "never more than a sheet");
  for (const std::string& cell : damaged) {
    const bool digitsAlone = cell.find_first_not_of("0123456789") == std::string::npos;
    const auto length = static_cast<std::size_t>(variant.declarationNumberLength);
    require(!program.letters, "a number with letters stays text in a spreadsheet");
    require(digitsAlone ? cell.front() != '0' && cell.size() < length && cell.size() + 2 >= length
                        : cell.find_first_of("Ee") != std::string::npos,
            "a damaged cell is a number without its leading zeros or in scientific notation");
  }
  const std::string message = textPasteMessage(result, variant);
  require(!message.empty(), "a text always gets its one message");
  require(message.find('\r') == std::string::npos && message.find("\u202E") == std::string::npos,
          "the message's lines are only its own");
  return 0;
}
