// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 128 (ISO/IEC 15417), code sets A, B and C, with its check symbol.
#include "symbologies/code128.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "symbologies/digits.h"

namespace {

struct DataSummary {
  std::size_t symbols = 0;
  int checkValue = 0;
};

DataSummary summarise(std::string_view text, char setLetter) {
  DataSummary summary;
  // 64 bits hold position times value for any text that fits in memory.
  std::uint64_t sum = static_cast<std::uint64_t>(code128StartValue(setLetter));
  forEachCode128DataValue(text, setLetter, [&](int value) {
    ++summary.symbols;
    sum += summary.symbols * static_cast<std::uint64_t>(value);
  });
  summary.checkValue = static_cast<int>(sum % kCode128CheckModulus);
  return summary;
}

}  // namespace

std::string_view code128PatternOf(std::string_view text) {
  const std::optional<int> value = code128ValueOf(text);
  return value ? Code128Table[static_cast<std::size_t>(*value)].pattern : std::string_view();
}

int code128CheckValue(std::string_view text, char setLetter) {
  return summarise(text, setLetter).checkValue;
}

std::string_view code128CheckPattern(std::string_view text, char setLetter) {
  return Code128Table[static_cast<std::size_t>(code128CheckValue(text, setLetter))].pattern;
}

EncodedSymbol encodeCode128(std::string_view text, char setLetter) {
  const int start = code128StartValue(setLetter);
  const DataSummary summary = summarise(text, setLetter);

  EncodedSymbol symbol;
  // Sized once and written in place: the label sheet encodes every cell on every repaint.
  symbol.modules.resize(kCode128SymbolModules * (summary.symbols + 2) + kCode128Stop.size());
  char* out = symbol.modules.data();
  const auto put = [&out](int value) {
    std::memcpy(out, Code128Table[static_cast<std::size_t>(value)].pattern.data(),
                kCode128SymbolModules);
    out += kCode128SymbolModules;
  };
  put(start);
  forEachCode128DataValue(text, setLetter, put);
  put(summary.checkValue);
  std::memcpy(out, kCode128Stop.data(), kCode128Stop.size());

  symbol.legend.emplace_back(start == kCode128StartC ? digitsOnly(text) : std::string(text));
  return symbol;
}

namespace {

enum CodeSet : std::size_t { SetA, SetB, SetC };
constexpr std::array<CodeSet, 3> kSets{SetA, SetB, SetC};
constexpr std::array<int, 3> kStartOf{kCode128StartA, kCode128StartB, kCode128StartC};
constexpr std::array<int, 3> kChangeTo{kCode128CodeA, kCode128CodeB, kCode128CodeC};
constexpr int kNoWay = std::numeric_limits<int>::max() / 4;

// A character's value in set A (codes 0 to 95: control characters at 64 to 95) or set B
// (codes 32 to 127), or none.
std::optional<int> valueIn(CodeSet set, unsigned char c) {
  if (set == SetA) {
    if (c < 32) return c + 64;
    if (c < 96) return c - 32;
    return std::nullopt;
  }
  if (c >= 32 && c < 128) return c - 32;
  return std::nullopt;
}

// The way the text's characters from `at` on are written fewest in values: per place and set,
// the values still to come without a change of set first (`stay`), and with one allowed
// (`best`). A second change in a row never shortens a symbol.
struct ShortestPlan {
  std::string chars;  // the characters with a value
  std::vector<std::array<int, 3>> stay;
  std::vector<std::array<int, 3>> best;

  explicit ShortestPlan(std::string_view text) {
    for (const char c : text) {
      if (static_cast<unsigned char>(c) < 128) chars += c;
    }
    const std::size_t n = chars.size();
    stay.assign(n + 1, {kNoWay, kNoWay, kNoWay});
    best.assign(n + 1, {kNoWay, kNoWay, kNoWay});
    stay[n] = best[n] = {0, 0, 0};
    for (std::size_t i = n; i-- > 0;) {
      for (const CodeSet set : kSets) stay[i][set] = staying(i, set).first;
      for (const CodeSet set : kSets) {
        best[i][set] = stay[i][set];
        for (const CodeSet other : kSets) {
          if (other != set) best[i][set] = std::min(best[i][set], 1 + stay[i][other]);
        }
      }
    }
  }

  // The fewest values from place i in `set` without a change of set, and the characters the
  // first step writes (1 or 2 places; 0 when there is no way).
  std::pair<int, std::size_t> staying(std::size_t i, CodeSet set) const {
    const auto c = static_cast<unsigned char>(chars[i]);
    if (set == SetC) {
      if (i + 1 < chars.size() && isDigit(chars[i]) && isDigit(chars[i + 1])) {
        return {1 + best[i + 2][SetC], 2};
      }
      return {kNoWay, 0};
    }
    if (valueIn(set, c)) return {1 + best[i + 1][set], 1};
    const CodeSet other = set == SetA ? SetB : SetA;
    if (valueIn(other, c)) return {2 + best[i + 1][set], 1};  // SHIFT and the character
    return {kNoWay, 0};
  }
};

}  // namespace

std::vector<int> code128ShortestValues(std::string_view text) {
  const ShortestPlan plan(text);
  const std::string& chars = plan.chars;
  CodeSet set = SetA;
  for (const CodeSet start : kSets) {
    if (plan.stay[0][start] < plan.stay[0][set]) set = start;
  }
  std::vector<int> values{kStartOf[set]};
  std::size_t i = 0;
  while (i < chars.size()) {
    if (plan.stay[i][set] != plan.best[i][set]) {
      for (const CodeSet other : kSets) {
        if (other != set && 1 + plan.stay[i][other] == plan.best[i][set]) {
          values.push_back(kChangeTo[other]);
          set = other;
          break;
        }
      }
    }
    const auto c = static_cast<unsigned char>(chars[i]);
    if (set == SetC) {
      values.push_back((c - '0') * 10 + (chars[i + 1] - '0'));
      i += 2;
      continue;
    }
    if (const std::optional<int> value = valueIn(set, c)) {
      values.push_back(*value);
    } else {
      values.push_back(kCode128Shift);
      values.push_back(*valueIn(set == SetA ? SetB : SetA, c));
    }
    ++i;
  }
  return values;
}

EncodedSymbol encodeCode128Shortest(std::string_view text) {
  const std::vector<int> values = code128ShortestValues(text);
  std::uint64_t sum = static_cast<std::uint64_t>(values.front());
  for (std::size_t k = 1; k < values.size(); ++k) {
    sum += k * static_cast<std::uint64_t>(values[k]);
  }
  EncodedSymbol symbol;
  symbol.modules.reserve(kCode128SymbolModules * (values.size() + 1) + kCode128Stop.size());
  for (const int value : values) {
    symbol.modules += Code128Table[static_cast<std::size_t>(value)].pattern;
  }
  symbol.modules += Code128Table[sum % kCode128CheckModulus].pattern;
  symbol.modules += kCode128Stop;
  symbol.legend.emplace_back(text);
  return symbol;
}
