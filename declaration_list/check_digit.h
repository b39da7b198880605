// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The modulo 11 check digit that ends a DU-E or a DUIMP number.
#pragma once

#include <optional>
#include <string_view>

// The check digit of the digits before it: weights 2, 3, 4, ... from the rightmost digit, the
// sum's remainder r modulo 11, and 11 - r, which is 0 where that gives 10 or 11. None when
// `digits` is empty or holds anything but the digits '0' to '9'.
std::optional<int> modulo11CheckDigit(std::string_view digits);

// Whether the last of `digits` is the check digit of the others.
bool checkDigitMatches(std::string_view digits);
