// The message each variant shows for a refused sheet plan.
#pragma once

#include <string_view>

#include "declaration_list/sheet_plan.h"
#include "variants/variant.h"

// Common to both variants: a start row or copy count below 1 would lose entries.
inline constexpr std::string_view kStartRowBelowOneMessage =
    "Início na linha deve ser no mínimo 1.";
inline constexpr std::string_view kCopiesBelowOneMessage = "Nº de Cópias deve ser no mínimo 1.";

inline std::string_view RefusalMessage(const Variant& variant, SheetPlanRefusal refusal) {
  switch (refusal) {
    case SheetPlanRefusal::kSheetFull:
      return variant.sheetLimitMessage;
    case SheetPlanRefusal::kStartRowBelowOne:
      return kStartRowBelowOneMessage;
    case SheetPlanRefusal::kCopiesBelowOne:
      return kCopiesBelowOneMessage;
  }
  return variant.sheetLimitMessage;
}
