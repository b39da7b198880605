// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest Code 128: its bars read back, through every change of set and SHIFT, as the text's
// characters below 128, with a sound check symbol, and never longer than one set alone.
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

std::optional<int> valueOfPattern(std::string_view pattern) {
  for (std::size_t v = 0; v < Code128Table.size(); ++v) {
    if (Code128Table[v].pattern == pattern) return static_cast<int>(v);
  }
  return std::nullopt;
}

// A character of set A (0 A, 1 B) from its value, as a reader decodes it.
char characterOf(int set, int value) {
  if (set == 0 && value >= 64) return static_cast<char>(value - 64);
  return static_cast<char>(value + 32);
}

// What a reader makes of start and data values, as ISO/IEC 15417 defines them; none for a value
// that means nothing there (a function character, a lone SHIFT at the end, a start inside).
std::optional<std::string> decode(const std::vector<int>& values) {
  int set = values.front() - 103;  // 0 A, 1 B, 2 C
  std::string text;
  for (std::size_t k = 1; k < values.size(); ++k) {
    const int v = values[k];
    if (set == 2) {
      if (v <= 99) {
        text += static_cast<char>('0' + v / 10);
        text += static_cast<char>('0' + v % 10);
      } else if (v == 100) {
        set = 1;
      } else if (v == 101) {
        set = 0;
      } else {
        return std::nullopt;
      }
      continue;
    }
    if (v <= 95) {
      text += characterOf(set, v);
    } else if (v == 98) {
      if (k + 1 >= values.size() || values[k + 1] > 95) return std::nullopt;
      text += characterOf(1 - set, values[++k]);
    } else if (v == 99) {
      set = 2;
    } else if ((set == 0 && v == 100) || (set == 1 && v == 101)) {
      set = 1 - set;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  const EncodedSymbol symbol = encodeCode128Shortest(text);
  const std::string_view modules = symbol.modules;
  require(onlyModules(modules, 'P', 'B'), "only 'P' and 'B' modules");
  require(modules.size() >= kSymbol * 2 + kStop.size() &&
              (modules.size() - kStop.size()) % kSymbol == 0,
          "whole symbols and the stop");
  require(modules.substr(modules.size() - kStop.size()) == kStop, "the stop pattern last");
  require(symbol.legend == std::vector<std::string>{std::string(text)}, "the text as legend");

  std::vector<int> values;
  for (std::size_t at = 0; at + kStop.size() < modules.size(); at += kSymbol) {
    const std::optional<int> value = valueOfPattern(modules.substr(at, kSymbol));
    require(value.has_value(), "every symbol a pattern of the table");
    values.push_back(*value);
  }
  const int check = values.back();
  values.pop_back();
  require(values.front() >= 103, "a start symbol first");
  std::uint64_t sum = static_cast<std::uint64_t>(values.front());
  for (std::size_t k = 1; k < values.size(); ++k) sum += k * static_cast<std::uint64_t>(values[k]);
  require(check == static_cast<int>(sum % 103), "the check symbol of the values");
  require(values == code128ShortestValues(text), "the values the encoder lists");

  std::string carried;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 128) carried += c;
  }
  const std::optional<std::string> read = decode(values);
  require(read.has_value() && *read == carried, "reads as the text's characters below 128");

  // Set B alone carries codes 32 to 126 as themselves: where it takes the whole text, the
  // shortest symbol is no longer.
  bool allInB = true;
  for (const char c : carried) allInB = allInB && c >= 32 && c <= 126;
  if (allInB) {
    require(modules.size() <= encodeCode128(carried, 'B').modules.size(),
            "never longer than set B alone");
  }
  return 0;
}
