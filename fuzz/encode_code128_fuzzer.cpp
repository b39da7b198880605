// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 128 in every set: the bars read back as the start, the text, the check symbol and the stop.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "symbologies/code128.h"

namespace {

constexpr std::string_view kStop = "PPBBBPPPBPBPP";  // widths 2 3 3 1 1 1 2
constexpr std::size_t kSymbol = 11;

int expectedStart(char setLetter) {
  if (setLetter == 'A' || setLetter == 'a') return 103;
  if (setLetter == 'C' || setLetter == 'c') return 105;
  return 104;  // 'B', 'b' and every other letter
}

// The characters a set can carry as themselves: set A codes 32 to 95 (from 96 on its values
// mean control characters, so the encoder drops them), set B codes 32 to 126.
std::string encodable(std::string_view text, int start) {
  const int last = start == 103 ? 95 : 126;
  std::string kept;
  for (const char c : text) {
    const int code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= last) kept += c;
  }
  return kept;
}

// Value of an 11-module pattern in the table, or none.
std::optional<int> valueOfPattern(std::string_view pattern) {
  for (std::size_t v = 0; v < Code128Table.size(); ++v) {
    if (Code128Table[v].pattern == pattern) return static_cast<int>(v);
  }
  return std::nullopt;
}

// What a reader makes of the data values under the start: characters in sets A and B, digit
// pairs in set C until a CODE B (100) switches to set B for the rest. None if a value has no
// meaning here.
std::optional<std::string> decode(const std::vector<int>& values, int start) {
  std::string text;
  bool setC = start == 105;
  for (const int v : values) {
    if (setC) {
      if (v <= 99) {
        text += static_cast<char>('0' + v / 10);
        text += static_cast<char>('0' + v % 10);
      } else if (v == 100) {
        setC = false;
      } else {
        return std::nullopt;
      }
    } else if (v <= (start == 103 ? 63 : 94)) {
      text += static_cast<char>(32 + v);
    } else {
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace

// The first byte is the set letter, the rest the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char setLetter = static_cast<char>(data[0]);
  const std::string_view text = asText(data + 1, size - 1);
  const int start = expectedStart(setLetter);

  const EncodedSymbol symbol = encodeCode128(text, setLetter);
  const std::string_view modules = symbol.modules;
  require(onlyModules(modules, 'P', 'B'), "only 'P' and 'B' modules");

  // The data symbols the text must give: one per character the set carries, or in set C one
  // per digit pair and, for a lone last digit, CODE B and that digit.
  const std::string digits = allDigits(text);
  const std::string expectedData = start == 105 ? digits : encodable(text, start);
  const std::size_t symbols =
      start == 105 ? digits.size() / 2 + (digits.size() % 2 == 0 ? 0 : 2) : expectedData.size();
  require(modules.size() == kSymbol * (symbols + 2) + kStop.size(),
          "11 x (symbols + 2) + 13 modules");

  std::vector<int> values;
  for (std::size_t at = 0; at + kStop.size() < modules.size(); at += kSymbol) {
    const std::optional<int> value = valueOfPattern(modules.substr(at, kSymbol));
    require(value.has_value(), "every symbol is a row of the table");
    values.push_back(*value);
  }
  require(modules.substr(modules.size() - kStop.size()) == kStop, "ends with the stop");
  require(values.front() == start, "begins with the start of the set letter");

  const std::vector<int> dataValues(values.begin() + 1, values.end() - 1);
  std::uint64_t sum = static_cast<std::uint64_t>(start);
  for (std::size_t k = 0; k < dataValues.size(); ++k) {
    sum += (k + 1) * static_cast<std::uint64_t>(dataValues[k]);
  }
  require(static_cast<std::uint64_t>(values.back()) == sum % 103,
          "check symbol is start plus position times value, modulo 103");
  require(decode(dataValues, start) == expectedData, "the data symbols read back as the text");

  require(code128CheckValue(text, setLetter) == values.back(), "Code128CheckValue agrees");
  require(code128CheckPattern(text, setLetter) == modules.substr(modules.size() - 24, kSymbol),
          "Code128CheckPattern agrees with the bars");

  require(symbol.legend.size() == 1, "one legend piece");
  require(symbol.legend.front() == (start == 105 ? digits : std::string(text)),
          "legend: the text in sets A and B, its digits in set C");

  // The single-character look-ups on the same text.
  const std::optional<int> value = code128ValueOf(text);
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) >= 32 &&
      static_cast<unsigned char>(text[0]) <= 126) {
    require(value == static_cast<unsigned char>(text[0]) - 32, "value is the code minus 32");
  } else if (value) {
    require(text.size() > 1 && Code128Table[static_cast<std::size_t>(*value)].character == text,
            "a text of several characters matches only a special symbol's name");
  }
  const std::string_view pattern = code128PatternOf(text);
  require(
      value ? pattern == Code128Table[static_cast<std::size_t>(*value)].pattern : pattern.empty(),
      "Code128PatternOf is the pattern of Code128ValueOf's row");
  return 0;
}
