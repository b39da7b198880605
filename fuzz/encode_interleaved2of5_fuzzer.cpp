// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Interleaved 2 of 5 encode step: the bars read back as the text's digits, a 0 in front of
// an odd count.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "symbologies/interleaved2of5.h"

namespace {

// Narrow (n) and wide (w) elements of each digit, ISO/IEC 16390.
constexpr std::array<std::string_view, 10> kElements = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};

std::optional<char> digitOf(const std::string& elements) {
  for (std::size_t d = 0; d < kElements.size(); ++d) {
    if (kElements[d] == elements) return static_cast<char>('0' + d);
  }
  return std::nullopt;
}

// A pair is 18 modules: ten elements from a bar on, narrow 1 module and wide 3; the bars carry
// the first digit, the spaces the second.
std::optional<std::string> readPair(std::string_view modules) {
  if (modules.front() != 'P') return std::nullopt;
  const std::vector<std::size_t> widths = runWidths(modules);
  if (widths.size() != 10) return std::nullopt;
  std::string bars;
  std::string spaces;
  for (std::size_t k = 0; k < widths.size(); ++k) {
    if (widths[k] != 1 && widths[k] != 3) return std::nullopt;
    (k % 2 == 0 ? bars : spaces) += widths[k] == 3 ? 'w' : 'n';
  }
  const std::optional<char> first = digitOf(bars);
  const std::optional<char> second = digitOf(spaces);
  if (!first || !second) return std::nullopt;
  return std::string{*first, *second};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  const EncodedSymbol symbol = encodeInterleaved2of5Text(text);
  const std::string_view modules = symbol.modules;

  const std::string digits = allDigits(text);
  const std::string carried = digits.size() % 2 == 0 ? digits : "0" + digits;
  require(onlyModules(modules, 'P', 'B'), "only 'P' and 'B' modules");
  require(modules.size() == 9 + 9 * carried.size(), "9 + 9 x digits after the leading zero");
  require(modules.substr(0, 4) == "PBPB", "starts with narrow bar, space, bar, space");
  require(modules.substr(modules.size() - 5) == "PPPBP", "stops with wide bar, space, bar");

  std::string read;
  for (std::size_t at = 4; at + 5 < modules.size(); at += 18) {
    const std::optional<std::string> pair = readPair(modules.substr(at, 18));
    require(pair.has_value(), "every pair has five bars and five spaces, two of each wide");
    read += *pair;
  }
  require(read == carried, "the bars read back as the digits, a 0 in front of an odd count");

  require(symbol.legend.size() == 1 && symbol.legend.front() == digits,
          "legend: the digits, without the added 0");
  require(encodeInterleaved2of5(digits) == symbol.modules, "the encoder of the digits agrees");
  return 0;
}
