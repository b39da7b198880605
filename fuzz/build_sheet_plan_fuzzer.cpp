// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet plan: a plan fills one run of cells from the start offset with each entry as often
// as there are copies, in order; a refusal or an error changes nothing it was given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "declaration_list/sheet_grid.h"
#include "declaration_list/sheet_plan.h"
#include "fuzz/fuzz_support.h"
#include "variants/variant.h"

namespace {

// Turns the fuzzer's bytes into one call of buildSheetPlan and holds the outcome against rules
// worked out here. The input is split into lines, the plan is built, and both number texts are
// read again by the reference reader to tell which outcome is due: a conversion error, a refusal
// of a count below 1, a full sheet or a plan. The checks run in that order, so an input wrong in
// several ways must give the earliest of these. Only a plan reaches checkPlan, which compares its
// list and its cells with the entries.
std::string conversionMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value.";
}

// Copies must be at least 1, as the entry index is found by dividing by it; the caller returns
// earlier for anything lower.
void checkPlan(const SheetPlan& plan, const std::vector<std::string>& entries,
               std::int32_t startRow, std::int32_t copies, std::string_view kind) {
  const std::size_t c = static_cast<std::size_t>(copies);
  const std::size_t m = plan.expanded.size();
  // Row 3, for one, starts at (3 - 1) x 3 = 6, after two full rows.
  require(plan.startOffset == (startRow - 1) * kSheetColumns, "start offset (row - 1) x 3");
  require(plan.kind == kind, "the plan's declaration kind");
  require(m == c * entries.size(), "copies x entries in the expanded list");
  require(m + static_cast<std::size_t>(plan.startOffset) <= kSheetCells,
          "never more than the sheet's 27 cells from the start offset");
  for (std::size_t j = 0; j < m; ++j) {
    // Whole division leads from placement to entry: with 2 copies, j = 0 and 1 give entry 0, j = 2
    // and 3 give entry 1. The size check above keeps j / c within the entries.
    require(plan.expanded[j] == entries[j / c],
            "each entry as many times in a row as there are copies, in the entries' order");
  }

  std::size_t filled = 0;
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
  for (std::size_t k = 0; k < static_cast<std::size_t>(kSheetCells); ++k) {
    const SheetCell& cell = plan.cell(static_cast<int>(k));
    // The run's end is exclusive: offset 6 with 4 placements covers cells 6 to 9. With no
    // placements no cell is in the run.
    const bool inRun = k >= static_cast<std::size_t>(plan.startOffset) &&
                       k < static_cast<std::size_t>(plan.startOffset) + m;
    require(cell.filled == inRun, "the cells from the start offset on are filled, no others");
    if (!cell.filled) continue;
    ++filled;
    if (!first) first = k;
    last = k;
    require(cell.number == plan.expanded[k - static_cast<std::size_t>(plan.startOffset)],
            "cell start offset + j holds placement j of the expanded list");
    require(cell.kind == kind, "every filled cell carries the declaration kind");
  }
  require(filled <= kSheetCells, "at most 27 filled cells");
  // Only a run without gaps has last - first + 1 equal to the count: cells 6 to 9 give 9 - 6 + 1 =
  // 4. The zero test comes first because first and last are empty when nothing is filled.
  require(filled == 0 || (*first == static_cast<std::size_t>(plan.startOffset) &&
                          *last - *first + 1 == filled),
          "the filled cells are one unbroken run from the start offset");
}

}  // namespace

// Lines: the variant ("I..." import, anything else export), the declaration kind, the copies
// text, the start-row text, then one entry per line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> lines = splitLines(asText(data, size));
  // A line the input lacks reads as empty, so that a short input still makes a complete call.
  const auto line = [&](std::size_t k) { return k < lines.size() ? lines[k] : std::string_view(); };
  const Variant& variant = line(0).starts_with('I') ? importVariant() : exportVariant();
  const std::string_view kind = line(1);
  const std::string_view copiesText = line(2);
  const std::string_view startRowText = line(3);
  // With four lines or fewer the range is empty, and the plan is asked for with no entries.
  const std::vector<std::string> entries(lines.size() > 4 ? lines.begin() + 4 : lines.end(),
                                         lines.end());

  // What the caller holds, to see afterwards that nothing it passed was changed.
  const std::vector<std::string> entriesBefore = entries;
  // Strings of their own, not views: a second view would show the same bytes and compare equal
  // even after a change.
  const std::string kindBefore(kind);
  const std::string copiesBefore(copiesText);
  const std::string startRowBefore(startRowText);

  const SheetPlanResult result = buildSheetPlan(entries, copiesText, startRowText, kind, variant);

  require(entries == entriesBefore && kind == kindBefore && copiesText == copiesBefore &&
              startRowText == startRowBefore,
          "the entries and texts passed in are unchanged");

  const std::optional<std::int32_t> startRow = referenceWholeNumber(startRowText);
  const std::optional<std::int32_t> copies = referenceWholeNumber(copiesText);
  if (!startRow || !copies) {
    require(!result && result.error().kind() == SheetPlanRefusal::NotAWholeNumber,
            "a text that is no whole number is a conversion error");
    // When both texts fail, the start row's is the one named.
    require(result.error().message() == conversionMessage(startRow ? copiesText : startRowText),
            "the error names the start row's text first, else the copies text");
    return 0;
  }

  // A start row or copy count below 1 is refused before the limit test, start row first.
  if (*startRow < 1 || *copies < 1) {
    require(!result, "a start row or copy count below 1 is refused");
    require(result.error().kind() == (*startRow < 1 ? SheetPlanRefusal::StartRowBelowOne
                                                    : SheetPlanRefusal::CopiesBelowOne),
            "the refusal of a count below 1 says which");
    return 0;
  }

  // Counted in 64 bits, as 2,000,000,000 copies of 2 entries would overflow 32. Four copies of 5
  // entries from row 3 need 20 + 6 = 26 cells and fit; from row 4 they need 29 and do not. With no
  // entries the start offset alone counts, so row 10, at offset 27, still gives an empty plan.
  const std::int64_t needed = std::int64_t{*copies} * static_cast<std::int64_t>(entries.size()) +
                              (std::int64_t{*startRow} - 1) * kSheetColumns;
  if (needed > kSheetCells) {
    require(!result, "more than 27 cells from the start offset are refused");
    require(result.error().kind() == SheetPlanRefusal::SheetFull &&
                result.error().message() == variant.sheetLimitMessage,
            "the variant's limit message");
    return 0;
  }

  require(result.hasValue(), "copies x entries + start offset up to 27 is a plan");
  checkPlan(*result, entries, *startRow, *copies, kind);
  return 0;
}
