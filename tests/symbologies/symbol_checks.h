// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the encoder tests: module strings from named pieces, and reading symbols with zbar.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/zbar_reader.h"

inline std::string join(std::initializer_list<std::string_view> pieces) {
  std::string joined;
  for (const std::string_view piece : pieces) joined.append(piece);
  return joined;
}

// zbar must find exactly one symbol, of that symbology, carrying exactly data.
inline void expectReads(std::string_view modules, char bar, std::string_view symbology,
                        std::string_view data, int moduleWidthPx = 3) {
  const std::vector<DecodedSymbol> read = decodeModuleString(modules, bar, moduleWidthPx);
  ASSERT_EQ(read.size(), 1u) << "symbols zbar found in " << modules;
  EXPECT_EQ(read[0].symbology, symbology);
  EXPECT_EQ(read[0].data, data);
}
