// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-number conversion of the copies and start-row boxes agrees with a plain reading of
// its grammar, within the 32-bit range.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  const std::optional<std::int32_t> value = strToInt(text);
  require(value == referenceWholeNumber(text),
          "blanks around, a sign, decimal digits, within the 32-bit range; nothing else");
  if (!value) {
    require(integerConversionMessage(text) ==
                "'" + std::string(text) + "' is not a valid integer value.",
            "the error text quotes the text as typed");
  }
  return 0;
}
