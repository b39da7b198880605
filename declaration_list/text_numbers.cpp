// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Declaration numbers found by their shape in a text, and how a paste is taken.
#include "declaration_list/text_numbers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>

#include "declaration_list/check_digit.h"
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

bool isJoiner(char c) { return c == kJoiners[0] || c == kJoiners[1] || c == kJoiners[2]; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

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

// Whether the text can be the start of a text of the pattern's shape.
bool beginsTheShape(std::string_view text, std::string_view pattern) {
  std::size_t next = 0;
  for (const char m : pattern) {
    if (next == text.size()) return true;
    if (isDigitPosition(m)) {
      if (!isDigit(text[next])) return false;
      ++next;
    } else if (isLetter(m)) {
      if (upper(text[next]) != m) return false;
      ++next;
    } else if (text[next] == m) {
      ++next;
    }
  }
  return next == text.size();
}

std::string_view patternOf(std::string_view mask) { return mask.substr(0, mask.find(';')); }

bool holdsDigit(std::string_view text) { return std::ranges::any_of(text, isDigit); }

// The masks with letters (DU-E, DUIMP) are those whose numbers end in a check digit.
bool hasCheckDigit(std::string_view pattern) { return std::ranges::any_of(pattern, isLetter); }

// The whole text is one number of the mask's shape.
bool isNumberOfShape(std::string_view text, std::string_view mask) {
  const std::vector<std::string> found = findNumbersInText(text, mask);
  return found.size() == 1 && found.front().size() == text.size();
}

bool isAnyProgramsNumber(std::string_view text) {
  return std::ranges::any_of(kProgramMasks,
                             [&](std::string_view mask) { return isNumberOfShape(text, mask); });
}

// The invisible marks, in UTF-8: U+200B to U+200F, U+2060 and U+FEFF.
std::size_t invisibleMarkAt(std::string_view text, std::size_t at) {
  if (text.size() - at < 3) return 0;
  const auto b0 = static_cast<unsigned char>(text[at]);
  const auto b1 = static_cast<unsigned char>(text[at + 1]);
  const auto b2 = static_cast<unsigned char>(text[at + 2]);
  const bool mark = (b0 == 0xE2 && b1 == 0x80 && b2 >= 0x8B && b2 <= 0x8F) ||
                    (b0 == 0xE2 && b1 == 0x81 && b2 == 0xA0) ||
                    (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF);
  return mark ? 3 : 0;
}

// The bytes that can begin an invisible mark, found from the left, each byte's next place kept so
// that a text full of one of them (dashes and quotes begin with 0xE2) is still read once.
class MarkLeads {
 public:
  explicit MarkLeads(std::string_view text) : text_(text) {}

  // The first place at or after `from` that holds one, or npos; `from` never goes back.
  std::size_t next(std::size_t from) {
    for (std::size_t k = 0; k < kLeads.size(); ++k) {
      // A place still ahead stays; none left stays none.
      if (!searched_[k] || (known_[k] != std::string_view::npos && known_[k] < from)) {
        known_[k] = find(kLeads[k], from);
        searched_[k] = true;
      }
    }
    return std::min(known_[0], known_[1]);
  }

 private:
  static constexpr std::array<char, 2> kLeads{'\xE2', '\xEF'};

  std::size_t find(char lead, std::size_t from) const {
    if (from >= text_.size()) return std::string_view::npos;
    const void* found = std::memchr(text_.data() + from, lead, text_.size() - from);
    return found == nullptr
               ? std::string_view::npos
               : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
  }

  std::string_view text_;
  std::array<std::size_t, 2> known_{std::string_view::npos, std::string_view::npos};
  std::array<bool, 2> searched_{false, false};
};

// The text as the clerk sees it, in `storage` where it held invisible marks.
std::string_view withoutInvisibleMarks(std::string_view text, std::string& storage) {
  MarkLeads leads(text);
  std::size_t at = leads.next(0);
  while (at != std::string_view::npos && invisibleMarkAt(text, at) == 0) at = leads.next(at + 1);
  if (at == std::string_view::npos) return text;
  storage.assign(text.substr(0, at));
  while (at < text.size()) {
    const std::size_t mark = invisibleMarkAt(text, at);
    if (mark > 0) {
      at += mark;
      continue;
    }
    const std::size_t next = leads.next(at + 1);
    const std::size_t end = next == std::string_view::npos ? text.size() : next;
    storage.append(text.substr(at, end - at));
    at = end;
  }
  return storage;
}

// A line ends at a line break or a form feed; a form feed (or a vertical tab) also ends a page.
bool endsALine(char c) { return c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The lines of a text, followed from its start: the line that holds a position and the one
// after it, each line's end found once, so that a text of long lines is still read in one pass.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  // The line holding `at`; `at` never goes back.
  void moveTo(std::size_t at) {
    if (!started_) {
      end_ = endFrom(0);
      started_ = true;
    }
    while (at > end_ && end_ < text_.size()) {
      start_ = end_ + breakLength(end_);
      end_ = endFrom(start_);
      nextKnown_ = false;
      here_ = {start_, 0};
      below_ = {};
    }
  }
  std::size_t end() const { return end_; }

  // The column of `at` on its line, in characters: a page's text lays its columns out so.
  std::size_t columnOf(std::size_t at) {
    here_ = advance(here_, at, std::string_view::npos);
    return here_.column;
  }

  // Where the next line's character in `column` stands, or the line's end when it is shorter.
  // The columns asked of a line only grow but by one.
  std::size_t belowAt(std::size_t column) {
    const auto [start, end] = *next();
    if (below_.at < start || below_.column > column) below_ = {start, 0};
    below_ = advance(below_, end, column);
    return below_.at;
  }

  // The line after it, [start, end), when one line break parts them: none after a form feed
  // (a page's end) or at the text's end.
  std::optional<std::pair<std::size_t, std::size_t>> next() {
    if (end_ >= text_.size() || text_[end_] == '\f' || text_[end_] == '\v') return std::nullopt;
    if (!nextKnown_) {
      const std::size_t start = end_ + breakLength(end_);
      next_ = {start, endFrom(start)};
      nextKnown_ = true;
    }
    return next_;
  }

 private:
  struct Place {
    std::size_t at = 0;
    std::size_t column = 0;
  };

  // From `from` up to the byte `to` or the character in `column`, whichever comes first.
  Place advance(Place from, std::size_t to, std::size_t column) const {
    while (from.at < to && from.column < column) {
      ++from.at;
      // A UTF-8 character's continuation bytes stand in its column.
      while (from.at < to && (static_cast<unsigned char>(text_[from.at]) & 0xC0) == 0x80) ++from.at;
      ++from.column;
    }
    return from;
  }

  std::size_t endFrom(std::size_t at) const {
    while (at < text_.size() && !endsALine(text_[at])) ++at;
    return at;
  }
  std::size_t breakLength(std::size_t at) const {
    return text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n' ? 2 : 1;
  }

  std::string_view text_;
  bool started_ = false;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool nextKnown_ = false;
  std::pair<std::size_t, std::size_t> next_;
  Place here_;
  Place below_;
};

struct JoinedNumber {
  std::string text;
  std::size_t restBegin;  // the rest on the next line
  std::size_t restEnd;
};

// The word (letters, digits and joiners) that starts at `at`, at most `longest` long, or none.
std::optional<std::size_t> wordEnd(std::string_view text, std::size_t at, std::size_t longest) {
  std::size_t end = at;
  while (end < text.size() && (isWordCharacter(text[end]) || isJoiner(text[end]))) {
    if (end - at == longest) return std::nullopt;
    ++end;
  }
  return end;
}

// The number that starts at `at` with a piece that a line break cut from its rest, or none. The
// rest stands at the next line's start, the piece ending its line (a mail, a word processor's
// text), or right below the piece (a table's column read across the page, the row's other
// cells beside it).
std::optional<JoinedNumber> joinedAcrossTheLine(std::string_view text, std::size_t at,
                                                std::string_view pattern, Lines& lines) {
  const std::optional<std::size_t> pieceEnd = wordEnd(text, at, pattern.size());
  if (!pieceEnd || *pieceEnd == at) return std::nullopt;
  std::size_t after = *pieceEnd;
  while (after < text.size() && isBlank(text[after])) ++after;
  lines.moveTo(at);
  const bool endsItsLine = after == lines.end();
  // Anything but a blank touching the piece makes it one with that.
  if (!endsItsLine && after == *pieceEnd) return std::nullopt;
  const std::optional<std::pair<std::size_t, std::size_t>> next = lines.next();
  if (!next) return std::nullopt;
  const auto [nextStart, nextEnd] = *next;
  const std::string_view piece = text.substr(at, *pieceEnd - at);
  const bool afterHyphen = piece.back() == '-';
  // Without the hyphen a break inside a figure is no evidence by itself: the check digit is.
  if (!afterHyphen && !hasCheckDigit(pattern)) return std::nullopt;
  if (!beginsTheShape(piece, pattern)) return std::nullopt;

  std::vector<std::size_t> rests;
  if (endsItsLine) {
    std::size_t first = nextStart;
    while (first < nextEnd && isBlank(text[first])) ++first;
    rests.push_back(first);
  }
  // Right below: at the piece's column, or one off, as a page's text lays the columns out.
  const std::size_t column = lines.columnOf(at);
  std::array<std::size_t, 3> below{};  // columns one less, the same, one more
  for (std::size_t k = 0; k < below.size(); ++k) {
    below[k] = column + k == 0 ? nextEnd : lines.belowAt(column + k - 1);
  }
  for (const std::size_t rest : {below[1], below[2], below[0]}) {
    if (rest < nextEnd && (rest == nextStart || isBlank(text[rest - 1]))) rests.push_back(rest);
  }
  for (const std::size_t rest : rests) {
    if (rest >= nextEnd) continue;
    const std::optional<std::size_t> restWord = wordEnd(text, rest, pattern.size());
    if (!restWord || *restWord == rest) continue;
    std::string joined(piece);
    joined += text.substr(rest, *restWord - rest);
    const std::size_t length = shapeAt(joined, 0, pattern);
    // The whole piece and some of the rest, the number's end not touching a longer figure.
    if (length <= piece.size()) continue;
    const std::size_t end = rest + (length - piece.size());
    if (joinedAfter(text, end)) continue;
    joined.resize(length);
    if (!afterHyphen) {
      std::string digits;
      std::ranges::copy_if(joined, std::back_inserter(digits), isDigit);
      if (!checkDigitMatches(digits)) continue;
      if (isAnyProgramsNumber(piece) || isAnyProgramsNumber(text.substr(rest, end - rest))) {
        continue;
      }
    }
    return JoinedNumber{std::move(joined), rest, end};
  }
  return std::nullopt;
}

// A cell's value: blanks around it and its quotes away.
std::string_view cellValue(std::string_view cell) {
  while (!cell.empty() && (isBlank(cell.front()) || cell.front() == '\r')) cell.remove_prefix(1);
  while (!cell.empty() && (isBlank(cell.back()) || cell.back() == '\r')) cell.remove_suffix(1);
  if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
    cell = cell.substr(1, cell.size() - 2);
  }
  return cell;
}

// How many cells a line splits into at `separator`, quotes keeping a separator inside a cell;
// none when a quote is left open.
std::optional<std::size_t> cellCount(std::string_view line, char separator) {
  std::size_t cells = 1;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) ++cells;
  }
  if (quoted) return std::nullopt;
  return cells;
}

// A figure in a spreadsheet's scientific notation, "2,00891E+10": the digits of the whole
// number it stands for, or 0.
std::size_t scientificDigits(std::string_view cell) {
  std::size_t at = 0;
  if (at >= cell.size() || !isDigit(cell[at]) || cell[at] == '0') return 0;
  ++at;
  if (at < cell.size() && (cell[at] == ',' || cell[at] == '.')) {
    ++at;
    const std::size_t fraction = at;
    while (at < cell.size() && isDigit(cell[at])) ++at;
    if (at == fraction) return 0;
  }
  if (at >= cell.size() || (cell[at] != 'E' && cell[at] != 'e')) return 0;
  ++at;
  if (at < cell.size() && cell[at] == '+') ++at;
  const std::size_t exponent = at;
  while (at < cell.size() && isDigit(cell[at])) ++at;
  if (at == exponent || at != cell.size() || at - exponent > 3) return 0;
  return static_cast<std::size_t>(std::stoi(std::string(cell.substr(exponent)))) + 1;
}

// Whether a column's first cell names the kind: "DE", "Nº da DI", "DI/DSI", in capitals.
bool namesTheKind(std::string_view header, const std::vector<std::string_view>& names) {
  std::size_t at = 0;
  while (at < header.size()) {
    if (!isWordCharacter(header[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < header.size() && isWordCharacter(header[end])) ++end;
    if (std::ranges::find(names, header.substr(at, end - at)) != names.end()) return true;
    at = end;
  }
  return false;
}

// The kind's name in the damaged cells' lines: "DE" of "DE/DSE".
std::string_view shortKindName(const Variant& variant) {
  return variant.kindName.substr(0, variant.kindName.find('/'));
}

// The names a column's first cell gives the kind of a mask without letters.
std::vector<std::string_view> kindNamesOf(std::string_view pattern) {
  if (pattern == patternOf(kExportMask)) return {"DE", "DSE"};
  if (pattern == patternOf(kImportMask)) return {"DI", "DSI"};
  return {};
}

std::size_t numberLength(std::string_view pattern) {
  return static_cast<std::size_t>(
      std::ranges::count_if(pattern, [](char m) { return isDigitPosition(m) || isLetter(m); }));
}

// The line that names a damaged cell.
std::string damagedCellLine(std::string_view cell, const Variant& variant) {
  const auto length = static_cast<std::size_t>(variant.declarationNumberLength);
  if (isDigitRun(cell)) {
    const bool oneZero = cell.size() + 1 == length;
    return std::string(cell) + ": tem " + std::to_string(cell.size()) + " dígitos; um número de " +
           std::string(shortKindName(variant)) + " tem " + std::to_string(length) +
           (oneZero ? " (a planilha pode ter tirado o zero do início)"
                    : " (a planilha pode ter tirado os zeros do início)");
  }
  return std::string(cell) + ": está em notação científica; a planilha cortou os dígitos do número";
}

// The found numbers and damaged cells through the entry rule, each declaration once.
PasteResult enterFound(const std::vector<std::string>& found,
                       const std::vector<std::string>& damaged,
                       const std::vector<std::string>& listed, const Variant& variant) {
  PasteResult result;
  const std::unordered_set<std::string> inTheList(listed.begin(), listed.end());
  std::unordered_set<std::string> met;
  met.reserve(found.size());
  int entries = static_cast<int>(listed.size());
  for (const std::string& number : found) {
    // The same declaration however written: "25br001936066-3" is "25BR0019360663".
    const std::optional<std::string> fieldText = pastedFieldText(number, variant.inputMask);
    const std::string& declaration = fieldText ? *fieldText : number;
    if (!met.insert(declaration).second) {
      ++result.repeated;
      continue;
    }
    ++result.pasted;
    if (inTheList.contains(declaration)) {
      result.inTheList.push_back(number);
      continue;
    }
    enterPastedNumber(result, fieldText, number, entries, variant);
  }
  std::set<std::string_view> named;
  for (const std::string& cell : damaged) {
    if (!named.insert(cell).second) {
      ++result.repeated;
      continue;
    }
    ++result.pasted;
    result.damaged.push_back(damagedCellLine(cell, variant));
  }
  return result;
}

bool endsWith(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  return std::ranges::equal(name.substr(name.size() - suffix.size()), suffix,
                            [](char a, char b) { return upper(a) == upper(b); });
}

}  // namespace

std::vector<std::string> findNumbersInText(std::string_view written, std::string_view maskPattern) {
  const std::string_view pattern = patternOf(maskPattern);
  std::vector<std::string> found;
  if (pattern.empty()) return found;
  std::string storage;
  const std::string_view text = withoutInvisibleMarks(written, storage);
  Lines lines(text);
  // The rests of joined numbers still ahead, each read already with its piece.
  std::set<std::pair<std::size_t, std::size_t>> rests;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!rests.empty() && rests.begin()->first <= at) {
      at = std::max(at, rests.begin()->second);
      rests.erase(rests.begin());
      continue;
    }
    if (!isDigit(text[at]) || joinedBefore(text, at)) {
      ++at;
      continue;
    }
    const std::size_t length = shapeAt(text, at, pattern);
    if (length > 0 && !joinedAfter(text, at + length)) {
      found.emplace_back(text.substr(at, length));
      at += length;
    } else if (std::optional<JoinedNumber> joined = joinedAcrossTheLine(text, at, pattern, lines);
               joined && !rests.contains({joined->restBegin, joined->restEnd})) {
      found.push_back(std::move(joined->text));
      rests.emplace(joined->restBegin, joined->restEnd);
      at += 1;
    } else {
      // The rest of this run of digits touches a digit: no number starts inside it.
      ++at;
    }
  }
  return found;
}

std::string withoutInvisibleMarks(std::string_view text) {
  std::string storage;
  const std::string_view visible = withoutInvisibleMarks(text, storage);
  return visible.data() == storage.data() ? storage : std::string(visible);
}

std::vector<std::string> findDamagedCells(std::string_view text, std::string_view maskPattern,
                                          bool oneColumn) {
  const std::string_view pattern = patternOf(maskPattern);
  std::vector<std::string> damaged;
  if (pattern.empty() || hasCheckDigit(pattern)) return damaged;
  std::string storage;
  const std::string_view visible = withoutInvisibleMarks(text, storage);
  std::vector<std::string_view> lines;
  for (std::size_t begin = 0; begin < visible.size();) {
    std::size_t end = begin;
    while (end < visible.size() && !endsALine(visible[end])) ++end;
    const std::string_view line = visible.substr(begin, end - begin);
    if (std::ranges::any_of(line, [](char c) { return !isBlank(c); })) lines.push_back(line);
    begin = end + 1;
  }
  if (lines.empty() || (!oneColumn && lines.size() < 2)) return damaged;
  // The separator that splits every line into as many cells, the most cells.
  std::size_t columns = 0;
  char split = '\t';
  for (const char separator : {'\t', ';', ','}) {
    const std::optional<std::size_t> first = cellCount(lines.front(), separator);
    if (!first || *first <= columns) continue;
    if (std::ranges::all_of(
            lines, [&](std::string_view line) { return cellCount(line, separator) == first; })) {
      columns = *first;
      split = separator;
    }
  }
  if (columns == 0) return damaged;
  // Copied from a spreadsheet, one column is its heading, then one figure a line; a mail's lines
  // have words.
  const auto oneFigure = [](std::string_view line) {
    return std::ranges::none_of(cellValue(line), isBlank);
  };
  if (columns == 1 && !oneColumn &&
      !std::ranges::all_of(lines.begin() + 1, lines.end(), oneFigure)) {
    return damaged;
  }
  std::vector<std::vector<std::string_view>> table;
  table.reserve(lines.size());
  for (const std::string_view line : lines) {
    std::vector<std::string_view> row;
    row.reserve(columns);
    bool quoted = false;
    std::size_t begin = 0;
    for (std::size_t k = 0; k <= line.size(); ++k) {
      if (k < line.size() && line[k] == '"') quoted = !quoted;
      if (k == line.size() || (line[k] == split && !quoted)) {
        row.push_back(cellValue(line.substr(begin, k - begin)));
        begin = k + 1;
      }
    }
    table.push_back(std::move(row));
  }
  const std::size_t length = numberLength(pattern);
  const std::vector<std::string_view> kindNames = kindNamesOf(pattern);
  const auto lostDigits = [&](std::string_view cell) {
    if (isDigitRun(cell)) {
      return cell.front() != '0' && cell.size() + 2 >= length && cell.size() < length;
    }
    const std::size_t digits = scientificDigits(cell);
    return digits > 0 && digits + 2 >= length && digits <= length;
  };
  std::vector<bool> ofTheKind(columns, columns == 1);
  for (std::size_t column = 0; column < columns; ++column) {
    if (namesTheKind(table.front()[column], kindNames)) ofTheKind[column] = true;
    for (const std::vector<std::string_view>& row : table) {
      if (ofTheKind[column]) break;
      const std::string_view cell = row[column];
      if (cell.size() >= length && cell.size() <= pattern.size() &&
          isNumberOfShape(cell, pattern)) {
        ofTheKind[column] = true;
      }
    }
  }
  for (const std::vector<std::string_view>& row : table) {
    for (std::size_t column = 0; column < columns; ++column) {
      if (ofTheKind[column] && lostDigits(row[column])) damaged.emplace_back(row[column]);
    }
  }
  return damaged;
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

PasteResult enterNumbersFoundInText(std::string_view text, const std::vector<std::string>& listed,
                                    const Variant& variant) {
  return enterFound(findNumbersInText(text, variant.inputMask),
                    findDamagedCells(text, variant.inputMask, false), listed, variant);
}

std::string textPasteMessage(const PasteResult& result, const Variant& variant) {
  if (result.pasted == 0) return noNumberInTextMessage(variant);
  return pasteSummary(result, variant);
}

FileNumbers numbersOfFile(std::string name, std::string_view text, std::string_view maskPattern) {
  FileNumbers file;
  file.numbers = findNumbersInText(text, maskPattern);
  if (!endsWith(name, ".pdf")) {
    file.damaged = findDamagedCells(text, maskPattern, endsWith(name, ".csv"));
  }
  file.name = std::move(name);
  return file;
}

PasteResult enterNumbersOfFiles(const std::vector<FileNumbers>& files,
                                const std::vector<std::string>& listed, const Variant& variant) {
  std::vector<std::string> numbers;
  std::vector<std::string> damaged;
  for (const FileNumbers& file : files) {
    numbers.insert(numbers.end(), file.numbers.begin(), file.numbers.end());
    damaged.insert(damaged.end(), file.damaged.begin(), file.damaged.end());
  }
  return enterFound(numbers, damaged, listed, variant);
}

namespace {

// The line on a file the reader gave up.
std::string readerFailureLine(const FileNumbers& file) {
  const std::string name = "O arquivo «" + file.name + "» ";
  switch (file.failure) {
    case ReaderFailure::None:
      break;
    case ReaderFailure::TooComplex:
      return name + "é grande ou complexo demais para ler.";
    case ReaderFailure::NoAnswer:
      return name + "não respondeu em " + std::to_string(file.answerSeconds) + " s.";
    case ReaderFailure::Stopped:
      return name + "fez o leitor parar.";
  }
  return {};
}

}  // namespace

std::string filesMessage(const PasteResult& result, const std::vector<FileNumbers>& files,
                         const Variant& variant) {
  std::vector<std::string> lines;
  if (result.pasted > 0) lines.push_back(pasteSummary(result, variant));
  std::size_t fileLines = 0;
  std::size_t more = 0;
  for (const FileNumbers& file : files) {
    if (!file.problem.empty() || (file.numbers.empty() && file.damaged.empty())) {
      if (fileLines == kMostFileLines) {
        ++more;
        continue;
      }
      ++fileLines;
      if (file.failure != ReaderFailure::None) {
        lines.push_back(visibleText(readerFailureLine(file)));
        continue;
      }
      // The problem's message holds the file's name too.
      lines.push_back(visibleText(!file.problem.empty()
                                      ? file.problem
                                      : "O arquivo «" + file.name + "» não tem número de " +
                                            std::string(variant.kindName) + "."));
    }
  }
  if (more > 0) {
    lines.push_back("… e mais " + std::to_string(more) + (more == 1 ? " arquivo." : " arquivos."));
  }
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
