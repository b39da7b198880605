// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' variants by their short names, for the tools that serve all four; a tool that
// includes this links every variant's library.
#pragma once

#include <string_view>

#include "variants/variant.h"

inline constexpr std::string_view kVariantNames = "de|di|due|duimp";

// Rotulex DE/DSE (de), DI/DSI (di), DU-E (due), DUIMP (duimp); nullptr for another name.
inline const Variant* variantNamed(std::string_view name) {
  if (name == "de") return &exportVariant();
  if (name == "di") return &importVariant();
  if (name == "due") return &dueVariant();
  if (name == "duimp") return &duimpVariant();
  return nullptr;
}
