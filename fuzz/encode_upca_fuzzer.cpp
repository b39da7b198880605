// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The UPC-A encode step: 95 modules that read back as the data digits and their check digit,
// the same bars as the EAN-13 of a 0 and the same digits.
#include <cstddef>
#include <cstdint>

#include "fuzz/retail_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  const RetailSymbol upca = encodeUPCAText(text);
  checkRetailSymbol(text, upca, {11, 95, 6, 6, false, {1, 6, 11, 12}});

  const RetailSymbol ean13 = encodeEAN13Text("0" + upca.dataDigits);
  require(ean13.modules == upca.modules && ean13.checkDigit == upca.checkDigit,
          "UPC-A is EAN-13 with a leading 0");
  return 0;
}
