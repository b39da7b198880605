// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The EAN-8 encode step: 67 modules that read back as the data digits and their check digit.
#include <cstddef>
#include <cstdint>

#include "fuzz/retail_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  checkRetailSymbol(text, encodeEAN8Text(text), {7, 67, 4, 4, false, {4, 8}});
  return 0;
}
