// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the declaration list and the print options into the plan of one label sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/sheet_grid.h"
#include "platform/result.h"
#include "variants/variant.h"

struct SheetCell {
  bool filled = false;
  std::string number;  // declaration number, when filled: the barcode element's 8-bit text
  std::string kind;    // declaration kind, when filled
};

// Placement j of the expanded list is cell startOffset + j; every placement lies in the sheet.
// The cells are read from the list and the offset, never kept beside them.
struct SheetPlan {
  std::vector<std::string> expanded;  // the declaration list after the copy expansion, 8-bit
  int startOffset = 0;                // (start row - 1) * kSheetColumns
  std::string kind;

  // Cell k of the sheet as the plan fills it: placement k - startOffset with the plan's kind,
  // or an empty cell outside the placements.
  SheetCell cell(int k) const;
};

// What the plan refuses. The window shows a refusal's message in a message box, and the text of
// a conversion in the error box.
enum class SheetPlanRefusal {
  SheetFull,         // more labels than cells from the start row on
  StartRowBelowOne,  // entries would land before the first cell and be lost
  CopiesBelowOne,    // nothing of the entries would print
  NotAWholeNumber,   // a copies or start-row text that is no whole number
};

// The plan, or the refusal with its message (the variant's for a full sheet, refusal_message.h's
// for a count below 1) or the conversion's text.
using SheetPlanResult = Result<SheetPlan, SheetPlanRefusal>;

SheetPlanResult buildSheetPlan(const std::vector<std::string>& entries, std::string_view copiesText,
                               std::string_view startRowText, std::string_view kind,
                               const Variant& variant);
