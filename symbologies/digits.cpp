// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The digit filter shared by the digit-only symbologies.
#include "symbologies/digits.h"

#include <algorithm>
#include <iterator>

std::string digitsOnly(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), isDigit);
  return digits;
}
