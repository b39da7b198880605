// Turns the declaration list and the print options into the plan of one label sheet.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/variant.h"
#include "label_sheet/sheet_design.h"

struct SheetCell {
  bool filled = false;
  std::string number;  // declaration number, when filled
  std::string kind;    // declaration kind, when filled
};

// Placement j of the expanded list is cell startOffset + j; every placement lies in the sheet.
struct SheetPlan {
  std::vector<std::string> expanded;  // the declaration list after the copy expansion
  int startOffset = 0;                // (start row - 1) * kSheetColumns
  std::string kind;
  std::array<SheetCell, kSheetCells> cells;
};

// Shown in the simple message box.
struct SheetPlanRefusal {
  std::string message;
};

// A copies or start-row text that is no whole number; shown in the error box.
struct SheetPlanConversionError {
  std::string message;
};

// Refusals common to both variants: a start row or copy count below 1 would lose entries.
inline constexpr std::string_view kStartRowBelowOneMessage =
    "Início na linha deve ser no mínimo 1.";
inline constexpr std::string_view kCopiesBelowOneMessage = "Nº de Cópias deve ser no mínimo 1.";

using SheetPlanResult = std::variant<SheetPlan, SheetPlanRefusal, SheetPlanConversionError>;

SheetPlanResult BuildSheetPlan(const Variant& variant, const std::vector<std::string>& entries,
                               std::string_view copiesText, std::string_view startRowText,
                               std::string_view kind);
