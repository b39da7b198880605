// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a refused sheet plan common to every variant; the variant has its own for a
// full sheet.
#pragma once

#include <string_view>

// Common to both variants: a start row or copy count below 1 would lose entries.
inline constexpr std::string_view kStartRowBelowOneMessage =
    "Início na linha deve ser no mínimo 1.";
inline constexpr std::string_view kCopiesBelowOneMessage = "Nº de Cópias deve ser no mínimo 1.";
