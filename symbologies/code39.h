// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 39 (ISO/IEC 16388), no check character, wide-to-narrow ratio 3.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "symbologies/symbol.h"

struct Code39Row {
  char character;
  // A framing space, the 9 elements (5 bars, 4 spaces, 3 of them wide: narrow 1 module,
  // wide 3), a framing space: 17 modules, 'P' bar and 'B' space.
  std::string_view pattern;
};

// The character set of ISO/IEC 16388 with its wide and narrow elements, in table order.
inline constexpr std::array<Code39Row, 44> Code39Table{{
    {'1', "BPPPBPBBBPBPBPPPB"},  // 0
    {'2', "BPBPPPBBBPBPBPPPB"}, {'3', "BPPPBPPPBBBPBPBPB"}, {'4', "BPBPBBBPPPBPBPPPB"},
    {'5', "BPPPBPBBBPPPBPBPB"}, {'6', "BPBPPPBBBPPPBPBPB"}, {'7', "BPBPBBBPBPPPBPPPB"},
    {'8', "BPPPBPBBBPBPPPBPB"}, {'9', "BPBPPPBBBPBPPPBPB"}, {'0', "BPBPBBBPPPBPPPBPB"},
    {'A', "BPPPBPBPBBBPBPPPB"},  // 10
    {'B', "BPBPPPBPBBBPBPPPB"}, {'C', "BPPPBPPPBPBBBPBPB"}, {'D', "BPBPBPPPBBBPBPPPB"},
    {'E', "BPPPBPBPPPBBBPBPB"}, {'F', "BPBPPPBPPPBBBPBPB"}, {'G', "BPBPBPBBBPPPBPPPB"},
    {'H', "BPPPBPBPBBBPPPBPB"}, {'I', "BPBPPPBPBBBPPPBPB"}, {'J', "BPBPBPPPBBBPPPBPB"},
    {'K', "BPPPBPBPBPBBBPPPB"},  // 20
    {'L', "BPBPPPBPBPBBBPPPB"}, {'M', "BPPPBPPPBPBPBBBPB"}, {'N', "BPBPBPPPBPBBBPPPB"},
    {'O', "BPPPBPBPPPBPBBBPB"}, {'P', "BPBPPPBPPPBPBBBPB"}, {'Q', "BPBPBPBPPPBBBPPPB"},
    {'R', "BPPPBPBPBPPPBBBPB"}, {'S', "BPBPPPBPBPPPBBBPB"}, {'T', "BPBPBPPPBPPPBBBPB"},
    {'U', "BPPPBBBPBPBPBPPPB"},  // 30
    {'V', "BPBBBPPPBPBPBPPPB"}, {'W', "BPPPBBBPPPBPBPBPB"}, {'X', "BPBBBPBPPPBPBPPPB"},
    {'Y', "BPPPBBBPBPPPBPBPB"}, {'Z', "BPBBBPPPBPPPBPBPB"}, {'-', "BPBBBPBPBPPPBPPPB"},
    {'.', "BPPPBBBPBPBPPPBPB"}, {' ', "BPBBBPPPBPBPPPBPB"}, {'*', "BPBBBPBPPPBPPPBPB"},
    {'$', "BPBBBPBBBPBBBPBPB"},  // 40
    {'/', "BPBBBPBBBPBPBBBPB"}, {'+', "BPBBBPBPBBBPBBBPB"}, {'%', "BPBPBBBPBBBPBBBPB"},
}};

inline constexpr char kCode39StartStop = '*';
inline constexpr std::size_t kCode39PatternModules = 17;

namespace code39_detail {

constexpr bool patternIsCharacter(std::string_view pattern) {
  if (pattern.size() != kCode39PatternModules || pattern.front() != kSpaceModule ||
      pattern.back() != kSpaceModule) {
    return false;
  }
  int elements = 0;
  int wide = 0;
  std::size_t k = 1;
  while (k + 1 < pattern.size()) {
    const char module = pattern[k];
    if (module != (elements % 2 == 0 ? kBarModule : kSpaceModule)) return false;
    std::size_t width = 0;
    while (k + 1 < pattern.size() && pattern[k] == module) {
      ++width;
      ++k;
    }
    if (width == 3) {
      ++wide;
    } else if (width != 1) {
      return false;
    }
    ++elements;
  }
  return elements == 9 && wide == 3;
}

constexpr bool tableIsSound() {
  for (std::size_t r = 0; r < Code39Table.size(); ++r) {
    if (!patternIsCharacter(Code39Table[r].pattern)) return false;
    for (std::size_t s = 0; s < r; ++s) {
      if (Code39Table[s].character == Code39Table[r].character) return false;
      if (Code39Table[s].pattern == Code39Table[r].pattern) return false;
    }
  }
  return true;
}

}  // namespace code39_detail

static_assert(code39_detail::tableIsSound());

// 17-module pattern of the first table row whose character equals the text exactly
// (case-sensitive), or the empty text.
std::string_view code39PatternOf(std::string_view text);
// Module string: '*', the pattern of each character in the table except '*', '*'. The legend
// is the text unchanged, characters without bars included.
EncodedSymbol encodeCode39(std::string_view text);
