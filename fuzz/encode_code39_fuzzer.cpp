// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 39: the bars read back as '*', the text's characters of the symbology, '*'.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "symbologies/code39.h"

namespace {

constexpr std::size_t kCharacter = 17;

// The data characters of ISO/IEC 16388, upper case only. '*' is left out: it frames the
// symbol, and one inside the text would end it early for a reader, so it gets no bars.
constexpr std::string_view kData = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// A framing space, five bars and four spaces alternating, three of the nine wide (3 modules)
// and the rest narrow (1 module), a framing space.
bool isCharacterShape(std::string_view pattern) {
  if (pattern.size() != kCharacter || pattern.front() != 'B' || pattern.back() != 'B') {
    return false;
  }
  const std::vector<std::size_t> widths = runWidths(pattern.substr(1, kCharacter - 2));
  if (widths.size() != 9 || pattern[1] != 'P') return false;
  int wide = 0;
  for (const std::size_t w : widths) {
    if (w == 3) {
      ++wide;
    } else if (w != 1) {
      return false;
    }
  }
  return wide == 3;
}

// The character of a pattern through the table, or '\0'.
char characterOf(std::string_view pattern) {
  for (const Code39Row& row : Code39Table) {
    if (row.pattern == pattern) return row.character;
  }
  return '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  const EncodedSymbol symbol = encodeCode39(text);
  const std::string_view modules = symbol.modules;

  std::string expected;
  for (const char c : text) {
    if (kData.find(c) != std::string_view::npos) expected += c;
  }

  require(onlyModules(modules, 'P', 'B'), "only 'P' and 'B' modules");
  require(modules.size() == kCharacter * (expected.size() + 2),
          "17 x (encoded characters + 2) modules");

  std::string read;
  for (std::size_t at = 0; at < modules.size(); at += kCharacter) {
    const std::string_view pattern = modules.substr(at, kCharacter);
    require(isCharacterShape(pattern), "every character has 9 elements, 3 of them wide");
    const char c = characterOf(pattern);
    require(c != '\0', "every character is a row of the table");
    read += c;
  }
  require(read.front() == '*' && read.back() == '*', "framed by '*'");
  require(read.substr(1, read.size() - 2) == expected,
          "the bars read back as the text's characters of the symbology, in order");

  require(symbol.legend.size() == 1 && symbol.legend.front() == text, "legend: the text unchanged");
  return 0;
}
