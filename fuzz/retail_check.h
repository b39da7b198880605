// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The properties shared by the EAN-13, EAN-8 and UPC-A fuzz targets.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/retail_reference.h"
#include "symbologies/ean.h"

// Compares an encoded symbol with a reference worked out from the same text: first the data and
// check digits, then the digits read back from the bars, then the legend groups. RetailLayout
// carries what differs between the symbologies, so checkRetailSymbol needs no branch for any of
// them.
struct RetailLayout {
  std::size_t dataDigits;
  std::size_t modules;
  std::size_t left;  // digits with bars before the centre guard
  std::size_t right;
  bool leadingFromParity;
  std::vector<std::size_t> groupEnds;  // end of each legend group in data + check digits
};

inline void checkRetailSymbol(std::string_view text, const RetailSymbol& symbol,
                              const RetailLayout& layout) {
  require(onlyModules(symbol.modules, '1', '0'), "only '1' and '0' modules");
  require(symbol.modules.size() == layout.modules, "the symbology's number of modules");

  const std::string data = retail::dataDigits(text, layout.dataDigits);
  require(symbol.dataDigits == data, "the text's first digits, zeros in front when too few");
  require(symbol.checkDigit == retail::checkDigit(data), "modulo-10 check digit");

  // With leadingFromParity the sets of the left digits add one digit in front: 6 left and 6 right
  // digits then read as 13, to match 12 data digits and the check digit.
  const std::optional<std::string> read =
      retail::readSymbol(symbol.modules, layout.left, layout.right, layout.leadingFromParity);
  require(read.has_value(), "guards and digit patterns where the symbology puts them");
  require(*read == data + symbol.checkDigit, "the bars read back as the data and check digits");
  require(retail::checkSumHolds(*read), "the digits read pass the check");

  require(symbol.legend.size() == layout.groupEnds.size(), "number of legend groups");
  const std::string all = data + symbol.checkDigit;
  std::size_t begin = 0;
  for (std::size_t g = 0; g < layout.groupEnds.size(); ++g) {
    // The ends count from the start of all the digits, not from the previous group: ends 1, 7 and
    // 13 cut 13 digits into groups of 1, 6 and 6.
    require(symbol.legend[g] == all.substr(begin, layout.groupEnds[g] - begin),
            "legend groups split the data and check digits");
    begin = layout.groupEnds[g];
  }
}
