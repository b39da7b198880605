// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the declaration list and the print options into the plan of one label sheet.
#include "declaration_list/sheet_plan.h"

#include <cstddef>
#include <cstdint>

#include "declaration_list/refusal_message.h"
#include "platform/conversions.h"

namespace {

// Every refusal but a conversion's, with its message.
SheetPlanResult refused(SheetPlanRefusal refusal, const Variant& variant) {
  switch (refusal) {
    case SheetPlanRefusal::StartRowBelowOne:
      return Error(refusal, std::string(kStartRowBelowOneMessage));
    case SheetPlanRefusal::CopiesBelowOne:
      return Error(refusal, std::string(kCopiesBelowOneMessage));
    default:
      return Error(refusal, std::string(variant.sheetLimitMessage));
  }
}

}  // namespace

SheetPlanResult buildSheetPlan(const std::vector<std::string>& entries, std::string_view copiesText,
                               std::string_view startRowText, std::string_view kind,
                               const Variant& variant) {
  // The start row is converted first, so when both texts are bad only its error is shown.
  const Result<std::int32_t> startRow = integerFromText(startRowText);
  if (!startRow) return Error(SheetPlanRefusal::NotAWholeNumber, startRow.error().message());
  const Result<std::int32_t> copies = integerFromText(copiesText);
  if (!copies) return Error(SheetPlanRefusal::NotAWholeNumber, copies.error().message());

  // A start row below 1 would place entries before the first cell, where they are lost; a copy
  // count below 1 would print nothing of them. Both are refused before the limit test.
  if (*startRow < 1) return refused(SheetPlanRefusal::StartRowBelowOne, variant);
  if (*copies < 1) return refused(SheetPlanRefusal::CopiesBelowOne, variant);

  // In 64 bits, so that no start row or copy count a 32-bit text can hold wraps into the sheet;
  // the list's length is bounded before the product is formed. Exactly a full sheet passes.
  const std::int64_t startOffset = (std::int64_t{*startRow} - 1) * kSheetColumns;
  const std::int64_t room = kSheetCells - startOffset;  // cells from the start offset on
  const bool fits = room >= 0 && entries.size() <= static_cast<std::size_t>(room) &&
                    std::int64_t{*copies} * static_cast<std::int64_t>(entries.size()) <= room;
  if (!fits) return refused(SheetPlanRefusal::SheetFull, variant);

  SheetPlan plan;
  plan.startOffset = static_cast<int>(startOffset);
  plan.kind = kind;
  // Each entry c times in a row, the entries in their order; c = 1 leaves the list as it is.
  plan.expanded.reserve(entries.size() * static_cast<std::size_t>(*copies));
  for (const std::string& entry : entries) {
    plan.expanded.insert(plan.expanded.end(), static_cast<std::size_t>(*copies), entry);
  }
  return plan;
}

SheetCell SheetPlan::cell(int k) const {
  const std::int64_t j = std::int64_t{k} - startOffset;
  if (j < 0 || j >= static_cast<std::int64_t>(expanded.size())) return {};
  return {true, expanded[static_cast<std::size_t>(j)], kind};
}
