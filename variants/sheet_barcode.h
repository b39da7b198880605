// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which Code 128 the label sheet's barcodes are drawn in.
#pragma once

#include <cstdint>

enum class SheetBarcode : std::uint8_t {
  Code128SetA,      // the sheet's design: set A throughout
  Code128Shortest,  // sets mixed, the fewest symbols: for numbers too long for set A's width
};
