// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code 128 (ISO/IEC 15417), code sets A, B and C, with its check symbol; and the shortest
// symbol of a text, its sets mixed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "symbologies/digits.h"
#include "symbologies/symbol.h"

struct Code128Row {
  std::string_view pattern;    // 11 modules, 'P' bar and 'B' space, starting with a bar
  std::string_view character;  // a set B character, or the name of a special symbol
};

// The symbol values 0 to 105 of ISO/IEC 15417, widths written out as modules. Rows 0 to 94
// hold the characters of codes 32 to 126 (set B), rows 95 to 105 the special symbols.
inline constexpr std::array<Code128Row, 106> Code128Table{{
    {"PPBPPBBPPBB", " "},  // 0
    {"PPBBPPBPPBB", "!"},
    {"PPBBPPBBPPB", "\""},
    {"PBBPBBPPBBB", "#"},
    {"PBBPBBBPPBB", "$"},
    {"PBBBPBBPPBB", "%"},
    {"PBBPPBBPBBB", "&"},
    {"PBBPPBBBPBB", "'"},
    {"PBBBPPBBPBB", "("},
    {"PPBBPBBPBBB", ")"},
    {"PPBBPBBBPBB", "*"},  // 10
    {"PPBBBPBBPBB", "+"},
    {"PBPPBBPPPBB", ","},
    {"PBBPPBPPPBB", "-"},
    {"PBBPPBBPPPB", "."},
    {"PBPPPBBPPBB", "/"},
    {"PBBPPPBPPBB", "0"},
    {"PBBPPPBBPPB", "1"},
    {"PPBBPPPBBPB", "2"},
    {"PPBBPBPPPBB", "3"},
    {"PPBBPBBPPPB", "4"},  // 20
    {"PPBPPPBBPBB", "5"},
    {"PPBBPPPBPBB", "6"},
    {"PPPBPPBPPPB", "7"},
    {"PPPBPBBPPBB", "8"},
    {"PPPBBPBPPBB", "9"},
    {"PPPBBPBBPPB", ":"},
    {"PPPBPPBBPBB", ";"},
    {"PPPBBPPBPBB", "<"},
    {"PPPBBPPBBPB", "="},
    {"PPBPPBPPBBB", ">"},  // 30
    {"PPBPPBBBPPB", "?"},
    {"PPBBBPPBPPB", "@"},
    {"PBPBBBPPBBB", "A"},
    {"PBBBPBPPBBB", "B"},
    {"PBBBPBBBPPB", "C"},
    {"PBPPBBBPBBB", "D"},
    {"PBBBPPBPBBB", "E"},
    {"PBBBPPBBBPB", "F"},
    {"PPBPBBBPBBB", "G"},
    {"PPBBBPBPBBB", "H"},  // 40
    {"PPBBBPBBBPB", "I"},
    {"PBPPBPPPBBB", "J"},
    {"PBPPBBBPPPB", "K"},
    {"PBBBPPBPPPB", "L"},
    {"PBPPPBPPBBB", "M"},
    {"PBPPPBBBPPB", "N"},
    {"PBBBPPPBPPB", "O"},
    {"PPPBPPPBPPB", "P"},
    {"PPBPBBBPPPB", "Q"},
    {"PPBBBPBPPPB", "R"},  // 50
    {"PPBPPPBPBBB", "S"},
    {"PPBPPPBBBPB", "T"},
    {"PPBPPPBPPPB", "U"},
    {"PPPBPBPPBBB", "V"},
    {"PPPBPBBBPPB", "W"},
    {"PPPBBBPBPPB", "X"},
    {"PPPBPPBPBBB", "Y"},
    {"PPPBPPBBBPB", "Z"},
    {"PPPBBBPPBPB", "["},
    {"PPPBPPPPBPB", "\\"},  // 60
    {"PPBBPBBBBPB", "]"},
    {"PPPPBBBPBPB", "^"},
    {"PBPBBPPBBBB", "_"},
    {"PBPBBBBPPBB", "`"},
    {"PBBPBPPBBBB", "a"},
    {"PBBPBBBBPPB", "b"},
    {"PBBBBPBPPBB", "c"},
    {"PBBBBPBBPPB", "d"},
    {"PBPPBBPBBBB", "e"},
    {"PBPPBBBBPBB", "f"},  // 70
    {"PBBPPBPBBBB", "g"},
    {"PBBPPBBBBPB", "h"},
    {"PBBBBPPBPBB", "i"},
    {"PBBBBPPBBPB", "j"},
    {"PPBBBBPBBPB", "k"},
    {"PPBBPBPBBBB", "l"},
    {"PPPPBPPPBPB", "m"},
    {"PPBBBBPBPBB", "n"},
    {"PBBBPPPPBPB", "o"},
    {"PBPBBPPPPBB", "p"},  // 80
    {"PBBPBPPPPBB", "q"},
    {"PBBPBBPPPPB", "r"},
    {"PBPPPPBBPBB", "s"},
    {"PBBPPPPBPBB", "t"},
    {"PBBPPPPBBPB", "u"},
    {"PPPPBPBBPBB", "v"},
    {"PPPPBBPBPBB", "w"},
    {"PPPPBBPBBPB", "x"},
    {"PPBPPBPPPPB", "y"},
    {"PPBPPPPBPPB", "z"},  // 90
    {"PPPPBPPBPPB", "{"},
    {"PBPBPPPPBBB", "|"},
    {"PBPBBBPPPPB", "}"},
    {"PBBBPBPPPPB", "~"},
    {"PBPPPPBPBBB", "DEL"},
    {"PBPPPPBBBPB", "FNC3"},
    {"PPPPBPBPBBB", "FNC2"},
    {"PPPPBPBBBPB", "SHIFT"},
    {"PBPPPBPPPPB", "CODE C"},
    {"PBPPPPBPPPB", "FNC4"},  // 100
    {"PPPBPBPPPPB", "CODE A"},
    {"PPPPBPBPPPB", "FNC1"},
    {"PPBPBBBBPBB", "START CODE A"},
    {"PPBPBBPBBBB", "START CODE B"},
    {"PPBPBBPPPBB", "START CODE C"},
}};

inline constexpr std::string_view kCode128Stop = "PPBBBPPPBPBPP";  // widths 2 3 3 1 1 1 2
inline constexpr std::size_t kCode128SymbolModules = 11;
inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128CodeB = 100;  // in set C: change to set B for one lone digit
// The changes of set as the shortest symbol writes them; each has the same value in every set
// it is used from.
inline constexpr int kCode128Shift = 98;   // in A or B: the next character from the other one
inline constexpr int kCode128CodeC = 99;   // in A or B: change to set C
inline constexpr int kCode128CodeA = 101;  // in B or C: change to set A
inline constexpr int kCode128CheckModulus = 103;

namespace code128_detail {

constexpr bool patternIsSymbol(std::string_view pattern) {
  if (pattern.size() != kCode128SymbolModules || pattern.front() != kBarModule ||
      pattern.back() != kSpaceModule) {
    return false;
  }
  int runs = 1;
  int barModules = 0;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] != kBarModule && pattern[k] != kSpaceModule) return false;
    if (pattern[k] == kBarModule) ++barModules;
    if (k > 0 && pattern[k] != pattern[k - 1]) ++runs;
  }
  // Three bars and three spaces; an even number of bar modules is the symbology's parity.
  return runs == 6 && barModules % 2 == 0;
}

constexpr bool tableIsSound() {
  for (std::size_t v = 0; v < Code128Table.size(); ++v) {
    if (!patternIsSymbol(Code128Table[v].pattern)) return false;
    // The index look-up of a character relies on value = code - 32 for codes 32 to 126.
    if (v < 95 && (Code128Table[v].character.size() != 1 ||
                   static_cast<unsigned char>(Code128Table[v].character[0]) != v + 32)) {
      return false;
    }
    if (v >= 95 && Code128Table[v].character.size() < 3) return false;
    for (std::size_t w = 0; w < v; ++w) {
      if (Code128Table[w].pattern == Code128Table[v].pattern) return false;
      if (Code128Table[w].character == Code128Table[v].character) return false;
    }
  }
  return true;
}

}  // namespace code128_detail

static_assert(code128_detail::tableIsSound());
static_assert(kCode128Stop.size() == 13);
static_assert(Code128Table[kCode128StartA].character == "START CODE A" &&
              Code128Table[kCode128StartB].character == "START CODE B" &&
              Code128Table[kCode128StartC].character == "START CODE C");
static_assert(Code128Table[kCode128Shift].character == "SHIFT" &&
              Code128Table[kCode128CodeC].character == "CODE C" &&
              Code128Table[kCode128CodeA].character == "CODE A" &&
              Code128Table[kCode128CodeB].character == "FNC4");  // CODE B in A and C, FNC4 in B

// Symbol value of the table row whose character field equals the text exactly (case- and
// byte-sensitive), or none. Rows are searched in order; for a single character the row is
// its code minus 32, which is the same first match.
constexpr std::optional<int> code128ValueOf(std::string_view character) {
  if (character.size() == 1) {
    const unsigned char code = static_cast<unsigned char>(character[0]);
    if (code >= 32 && code <= 126) return code - 32;
    return std::nullopt;
  }
  for (std::size_t v = 0; v < Code128Table.size(); ++v) {
    if (Code128Table[v].character == character) return static_cast<int>(v);
  }
  return std::nullopt;
}

// Start value of a set letter: 'A'/'a' 103, 'C'/'c' 105, 'B'/'b' and any other letter 104.
constexpr int code128StartValue(char setLetter) {
  switch (setLetter) {
    case 'A':
    case 'a':
      return kCode128StartA;
    case 'C':
    case 'c':
      return kCode128StartC;
    default:
      return kCode128StartB;
  }
}

// Calls visit(value) for each data symbol of text in the set, left to right. This is the one
// list that both the bars and the check sum are made from, so they always agree.
template <typename Visit>
constexpr void forEachCode128DataValue(std::string_view text, char setLetter, Visit&& visit) {
  const int start = code128StartValue(setLetter);
  if (start == kCode128StartC) {
    // Digits two at a time; every other character is dropped. A lone last digit is written
    // as CODE B and its set B character, so it reads as that digit and not as '0' and it.
    const char* pending = nullptr;
    for (const char& c : text) {
      if (!isDigit(c)) continue;
      if (pending == nullptr) {
        pending = &c;
      } else {
        visit((*pending - '0') * 10 + (c - '0'));
        pending = nullptr;
      }
    }
    if (pending != nullptr) {
      visit(kCode128CodeB);
      visit(*code128ValueOf(std::string_view(pending, 1)));
    }
    return;
  }
  for (const char c : text) {
    const std::optional<int> value = code128ValueOf(std::string_view(&c, 1));
    if (!value) continue;  // no value: no bars, no place in the check sum
    // Under a set A start, values 64 to 95 are control characters, so the characters of
    // codes 96 to 126 would read as something else: set A cannot encode them.
    if (start == kCode128StartA && *value >= 64) continue;
    visit(*value);
  }
}

// Pattern of the table row whose character field equals text exactly, or the empty text.
std::string_view code128PatternOf(std::string_view text);
// Check value: start value plus position times value of every data symbol, modulo 103.
int code128CheckValue(std::string_view text, char setLetter);
// Pattern of the check symbol of text in the given set.
std::string_view code128CheckPattern(std::string_view text, char setLetter);
// Module string ('P'/'B': start, data symbols, check, stop) and the one-piece legend: the
// text unchanged in sets A and B, its digits in set C.
EncodedSymbol encodeCode128(std::string_view text, char setLetter);

// The symbol values of the shortest Code 128 symbol of text, start first, check symbol not
// included: set C for pairs of digits, A or B for the other characters, a SHIFT for a single
// character of the other of A and B, the start chosen with the rest. Among symbols of the
// fewest values, the one that starts in, and changes to, set A before B before C, and that
// stays in its set where it can. Bytes above 127 have no value in any set and are dropped.
std::vector<int> code128ShortestValues(std::string_view text);
// Module string of that symbol (start, data, check, stop) and the text unchanged as legend.
EncodedSymbol encodeCode128Shortest(std::string_view text);
