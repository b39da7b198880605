// The programs' variants by their short names, for the tools that serve all four; a tool that
// includes this links every variant's library.
#pragma once

#include <string_view>

#include "variants/variant.h"

inline constexpr std::string_view kVariantNames = "de|di|due|duimp";

// Rotulex DE/DSE (de), DI/DSI (di), DU-E (due), DUIMP (duimp); nullptr for another name.
inline const Variant* VariantNamed(std::string_view name) {
  if (name == "de") return &ExportVariant();
  if (name == "di") return &ImportVariant();
  if (name == "due") return &DueVariant();
  if (name == "duimp") return &DuimpVariant();
  return nullptr;
}
