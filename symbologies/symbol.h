// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every encoder returns: the module string and the legend to print with it.
#pragma once

#include <string>
#include <vector>

// Bar and space letters of the two module alphabets.
inline constexpr char kBarModule = 'P';  // Code 128, Code 39, Interleaved 2 of 5
inline constexpr char kSpaceModule = 'B';
inline constexpr char kRetailBarModule = '1';  // EAN-13, EAN-8, UPC-A
inline constexpr char kRetailSpaceModule = '0';

struct EncodedSymbol {
  std::string modules;              // one character per module, left to right, no quiet zone
  std::vector<std::string> legend;  // one piece, or the legend groups in writing order
};
