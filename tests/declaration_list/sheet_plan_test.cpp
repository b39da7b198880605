// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet plan of both variants: limit, copy expansion, cells, refusals, conversion errors.
#include "declaration_list/sheet_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_list/refusal_message.h"
#include "variants/variant.h"

namespace {

// Runs buildSheetPlan over a table of inputs and a sweep of small choices, for the export and the
// import variant alike. A table row names its entries by index and its caption by position, so the
// same row serves both variants: listEntries makes numbers of the variant's length and the test
// takes the caption from the Variant. The row's Expect value then decides whether checkPlan
// compares the sheet cell by cell or the error's kind and text are compared. The second test has
// no table and works out what to expect from row, copies and entry count.
struct VariantCase {
  std::string_view name;
  // Held by reference, so the Variant has to outlive the row. The member also makes the struct
  // non-assignable, which is enough here because the vector is built once and then only walked.
  const Variant& variant;
  std::int64_t firstNumber;  // declaration numbers of this variant's length count up from here
  // Compared with the whole error text of a full sheet. It sits here and not in Case because the
  // two variants word it differently.
  std::string_view limitMessage;
};

// The first numbers have eleven digits for export and ten for import. Both are above 2147483647,
// hence the 64-bit field.
std::vector<VariantCase> variants() {
  return {
      {"export", exportVariant(), 24100000001,
       "Número máximo de DE\\DSE´s excedidos para essa configuração!"},
      {"import", importVariant(), 2410000001,
       "Número máximo de DI/DSI´s excedidos para essa configuração!"},
  };
}

// Distinct numbers, so that the order of the expanded list can be seen.
std::vector<std::string> listEntries(const VariantCase& v, int count) {
  // The numbers run on from firstNumber without a gap: a count of 3 gives 24100000001, 24100000002
  // and 24100000003 for export. The longest list asked for has 28 entries, so the digit count
  // never changes along the way.
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(std::to_string(v.firstNumber + i));
  return entries;
}

// These two texts are the same for both variants, so the rows of the shared table can carry them
// directly.
constexpr std::string_view StartRowBelowOne = "Início na linha deve ser no mínimo 1.";
constexpr std::string_view CopiesBelowOne = "Nº de Cópias deve ser no mínimo 1.";

// LimitRefusal stands apart from Refusal because its text depends on the variant, while a Refusal
// or ConversionError row brings its own message.
enum class Expect { Plan, LimitRefusal, Refusal, ConversionError };
// Stands for a caption that is looked up once the variant is known: First gives firstKindCaption,
// Second gives secondKindCaption.
enum class Kind { First, Second };

// The last three members have defaults, so a row can stop after the part that its outcome needs. A
// LimitRefusal row ends at expect, and a plan row leaves out the message.
struct Case {
  std::string_view note;
  int entryCount;
  // Copies and start row are kept as text, just as buildSheetPlan receives them. That lets rows
  // try blanks, signs, leading zeros, letters and figures too large for an int.
  std::string_view copies;
  std::string_view startRow;
  Kind kind;
  Expect expect;
  // Cells left free before the first label, three for each row skipped: start row 2 gives 3 and
  // start row 9 gives 24.
  int startOffset = 0;             // kPlan
  std::vector<int> expanded = {};  // kPlan: the entries, by index, as the expanded list holds them
  // Stays empty in LimitRefusal rows, which are checked against VariantCase::limitMessage instead.
  std::string_view message = {};   // kRefusal and ConversionError
};

// For plans without a filled cell. With an empty list the start row still moves the offset, so
// those rows differ in startOffset alone.
const std::vector<int> kNone;
// With one copy the expanded list equals the entries, so position and index agree over the full
// sheet of 27 cells.
const std::vector<int> kAll27 = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
// Position p holds entry p / 3: positions 0 to 2 hold entry 0, and position 26 holds entry 8.
// Copies of an entry lie side by side; the list is not repeated as a whole.
const std::vector<int> kNineTimesThree = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4,
                                          4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8};

// The rows also fix which error wins when several apply. With both texts unreadable the start
// row's error is reported. An unreadable copies text comes before a start row of 0, so both
// conversions go ahead of the check for values below 1. With both values at 0 the start row is
// refused first. A change in the order of these checks shows up here as a different message.
std::vector<Case> allCases() {
  using enum Expect;
  using enum Kind;
  // The worked example has 3 entries, 2 copies and start row 2: offset 3, six labels, cells 3 to 8
  // filled. The rows with huge figures guard the limit against 32-bit wrapping. Start row
  // 1431655767 gives 1431655766 x 3 = 4294967298, which is 2 modulo 2^32 and would look like a
  // small offset; 1073741824 copies of 4 entries would come to 0. All of these must end as a full
  // sheet, so the sums need a wider type or a check beforehand.
  return {
      {"worked example of the sheet design", 3, "2", "2", First, Plan, 3, {0, 0, 1, 1, 2, 2}},
      {"the second kind option goes on every filled cell",
       3,
       "2",
       "2",
       Second,
       Plan,
       3,
       {0, 0, 1, 1, 2, 2}},
      {"empty list from row 1: every cell disabled", 0, "1", "1", First, Plan, 0, kNone},
      {"empty list from row 2", 0, "1", "2", First, Plan, 3, kNone},
      {"empty list from row 3", 0, "1", "3", First, Plan, 6, kNone},
      {"empty list from row 4", 0, "1", "4", First, Plan, 9, kNone},
      {"empty list from row 5", 0, "1", "5", First, Plan, 12, kNone},
      {"empty list from row 6", 0, "1", "6", First, Plan, 15, kNone},
      {"empty list from row 7", 0, "1", "7", First, Plan, 18, kNone},
      {"empty list from row 8", 0, "1", "8", First, Plan, 21, kNone},
      {"empty list from row 9", 0, "1", "9", First, Plan, 24, kNone},
      {"empty list from row 10: offset 27 is exactly the sheet", 0, "1", "10", First, Plan, 27,
       kNone},
      {"row 10 with one entry is one too many", 1, "1", "10", First, LimitRefusal},
      {"row 11 is refused even with an empty list", 0, "1", "11", First, LimitRefusal},
      {"27 entries once from row 1: a full sheet, the list unchanged", 27, "1", "1", Second, Plan,
       0, kAll27},
      {"27 entries fit only from row 1", 27, "1", "2", First, LimitRefusal},
      {"28 entries never fit", 28, "1", "1", First, LimitRefusal},
      {"9 entries three times from row 1: 27 exactly", 9, "3", "1", First, Plan, 0,
       kNineTimesThree},
      {"9 entries three times from row 2: 30 is refused", 9, "3", "2", First, LimitRefusal},
      {"the limit counts copies times entries", 14, "2", "1", First, LimitRefusal},
      {"last row, three entries", 3, "1", "9", Second, Plan, 24, {0, 1, 2}},
      {"five copies of one entry", 1, "5", "1", First, Plan, 0, {0, 0, 0, 0, 0}},
      {"copies \"01\" counts as 1: list unchanged", 3, "01", "1", First, Plan, 0, {0, 1, 2}},
      {"start row \"02\" counts as 2", 1, "1", "02", First, Plan, 3, {0}},
      {"blanks around the numbers are accepted", 2, " 2 ", " 3", First, Plan, 6, {0, 0, 1, 1}},
      {"copies \"+2\" is a whole number", 1, "+2", "1", First, Plan, 0, {0, 0}},
      {"letters in the copies box",
       3,
       "abc",
       "1",
       First,
       ConversionError,
       0,
       {},
       "'abc' is not a valid integer value."},
      {"an emptied copies box",
       3,
       "",
       "1",
       First,
       ConversionError,
       0,
       {},
       "'' is not a valid integer value."},
      {"letters in the start-row box",
       3,
       "1",
       "abc",
       First,
       ConversionError,
       0,
       {},
       "'abc' is not a valid integer value."},
      {"both boxes bad: only the start row's error",
       3,
       "abc",
       "linha",
       First,
       ConversionError,
       0,
       {},
       "'linha' is not a valid integer value."},
      {"a blank between digits of the copies",
       1,
       "1 2",
       "1",
       First,
       ConversionError,
       0,
       {},
       "'1 2' is not a valid integer value."},
      {"a decimal copy count is no whole number",
       1,
       "2.0",
       "1",
       First,
       ConversionError,
       0,
       {},
       "'2.0' is not a valid integer value."},
      {"copies beyond 32 bits",
       1,
       "99999999999999999999",
       "1",
       First,
       ConversionError,
       0,
       {},
       "'99999999999999999999' is not a valid integer value."},
      {"start row one past the 32-bit range",
       0,
       "1",
       "2147483648",
       First,
       ConversionError,
       0,
       {},
       "'2147483648' is not a valid integer value."},
      {"a bad copies text is reported before a start row below 1",
       3,
       "abc",
       "0",
       First,
       ConversionError,
       0,
       {},
       "'abc' is not a valid integer value."},
      {"start row 0 would lose the first three entries",
       5,
       "1",
       "0",
       First,
       Refusal,
       0,
       {},
       StartRowBelowOne},
      {"start row 0 is refused even with an empty list",
       0,
       "1",
       "0",
       First,
       Refusal,
       0,
       {},
       StartRowBelowOne},
      {"a negative start row", 1, "1", "-1", First, Refusal, 0, {}, StartRowBelowOne},
      {"the smallest 32-bit start row",
       1,
       "1",
       "-2147483648",
       First,
       Refusal,
       0,
       {},
       StartRowBelowOne},
      {"copies 0 would print nothing of the list",
       3,
       "0",
       "1",
       First,
       Refusal,
       0,
       {},
       CopiesBelowOne},
      {"copies 0 is refused even with an empty list",
       0,
       "0",
       "1",
       First,
       Refusal,
       0,
       {},
       CopiesBelowOne},
      {"negative copies", 3, "-2", "1", First, Refusal, 0, {}, CopiesBelowOne},
      {"start row and copies both below 1: the start row's refusal",
       3,
       "0",
       "0",
       First,
       Refusal,
       0,
       {},
       StartRowBelowOne},
      {"the largest copy count: 2 x 2147483647 wraps to -2 in 32 bits", 2, "2147483647", "1", First,
       LimitRefusal},
      {"copies 2^30 times 4 entries wraps to 0 in 32 bits", 4, "1073741824", "1", First,
       LimitRefusal},
      {"the largest copy count with a single entry", 1, "2147483647", "1", First, LimitRefusal},
      {"the largest start row", 0, "1", "2147483647", First, LimitRefusal},
      {"start row whose offset wraps to 2 in 32 bits", 0, "1", "1431655767", First, LimitRefusal},
      {"huge start row and huge copies together", 27, "2147483647", "2147483647", First,
       LimitRefusal},
  };
}

// Uses EXPECT throughout, so one wrong cell does not hide the others. The caller must have made
// sure that there is a plan.
void checkPlan(const VariantCase& v, const Case& c, const std::vector<std::string>& entries,
               const SheetPlan& plan) {
  const std::string_view kind =
      c.kind == Kind::First ? v.variant.firstKindCaption : v.variant.secondKindCaption;
  std::vector<std::string> expanded;
  // at() throws when a row names an index beyond its own entryCount, so a slip in the table fails
  // loudly and does not read past the entries.
  for (int index : c.expanded) expanded.push_back(entries.at(static_cast<std::size_t>(index)));

  EXPECT_EQ(plan.startOffset, c.startOffset);
  EXPECT_EQ(plan.kind, kind);
  EXPECT_EQ(plan.expanded, expanded);
  // One past the last filled cell: offset 3 with six labels gives 9, so cell 8 is the last one
  // filled.
  const int filledEnd = c.startOffset + static_cast<int>(expanded.size());
  // Goes over the whole sheet and not just the filled run, so that a label in a cell before or
  // after the run is noticed too.
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE(testing::Message() << "cell " << k);
    const SheetCell& cell = plan.cell(k);
    if (k >= c.startOffset && k < filledEnd) {
      EXPECT_TRUE(cell.filled);
      // Reads the expected list, not plan.expanded. The range test above keeps the index valid
      // even when the plan's own list has the wrong length.
      EXPECT_EQ(cell.number, expanded[static_cast<std::size_t>(k - c.startOffset)]);
      EXPECT_EQ(cell.kind, kind);
    } else {
      // An empty cell is checked for its flag alone; what its number and kind hold is left open.
      EXPECT_FALSE(cell.filled);
    }
  }
}

TEST(BuildSheetPlan, CasesOfTheSheetDesignForBothVariants) {
  for (const VariantCase& v : variants()) {
    for (const Case& c : allCases()) {
      // Names variant, note and inputs in a failure message, since all rows share the same
      // assertion lines.
      SCOPED_TRACE(testing::Message()
                   << v.name << ": " << c.note << " (" << c.entryCount << " entries, copies '"
                   << c.copies << "', start row '" << c.startRow << "')");
      // A named list, because checkPlan needs the same entries again to turn the row's indexes
      // into numbers.
      const std::vector<std::string> entries = listEntries(v, c.entryCount);
      const std::string_view kind =
          c.kind == Kind::First ? v.variant.firstKindCaption : v.variant.secondKindCaption;
      const SheetPlanResult result = buildSheetPlan(entries, c.copies, c.startRow, kind, v.variant);

      switch (c.expect) {
        case Expect::Plan: {
          // ASSERT and not EXPECT, because the next line dereferences the result. A failure here
          // leaves the whole test function, so the remaining rows do not run.
          ASSERT_TRUE(result.hasValue()) << "expected a plan";
          checkPlan(v, c, entries, *result);
          break;
        }
        case Expect::LimitRefusal:
          // Has to come before error() is read, which makes sense only for a result without a
          // value.
          ASSERT_FALSE(result.hasValue()) << "expected a refusal";
          EXPECT_EQ(result.error().kind(), SheetPlanRefusal::SheetFull);
          EXPECT_EQ(result.error().message(), v.limitMessage);
          break;
        case Expect::Refusal:
          ASSERT_FALSE(result.hasValue()) << "expected a refusal";
          // Two kinds share the Refusal outcome, and the row's message tells them apart: the start
          // row's text calls for StartRowBelowOne, any other for CopiesBelowOne.
          EXPECT_EQ(result.error().kind(), c.message == kStartRowBelowOneMessage
                                               ? SheetPlanRefusal::StartRowBelowOne
                                               : SheetPlanRefusal::CopiesBelowOne);
          EXPECT_EQ(result.error().message(), c.message);
          break;
        case Expect::ConversionError:
          ASSERT_FALSE(result.hasValue()) << "expected a conversion error";
          // Letters, an empty text, a decimal and a figure outside 32 bits share this one kind.
          // The message differs by the text quoted in it.
          EXPECT_EQ(result.error().kind(), SheetPlanRefusal::NotAWholeNumber);
          EXPECT_EQ(result.error().message(), c.message);
          break;
      }
    }
  }
}

// Every choice the two boxes offer, with every list length the entry rule allows: a plan comes
// exactly when copies x entries + offset is at most a sheet, and then each entry occupies c
// cells in a row, in list order, from the start row on.
TEST(BuildSheetPlan, EveryOfferedChoiceFitsTheSheetOrIsRefused) {
  for (const VariantCase& v : variants()) {
    for (int startRow = 1; startRow <= 9; ++startRow) {
      for (int copies = 1; copies <= 5; ++copies) {
        // Starts at 0, so the empty list is tried with every row and copy count. In all the sweep
        // makes 2 x 9 x 5 x 28 = 2520 calls.
        for (int n = 0; n <= kSheetCells; ++n) {
          SCOPED_TRACE(testing::Message() << v.name << ": row " << startRow << ", copies " << copies
                                          << ", " << n << " entries");
          const std::vector<std::string> entries = listEntries(v, n);
          const SheetPlanResult result =
              buildSheetPlan(entries, std::to_string(copies), std::to_string(startRow),
                             v.variant.firstKindCaption, v.variant);
          const int offset = (startRow - 1) * kSheetColumns;
          // Equality still fits. From row 2 with 3 copies, 8 entries need 24 + 3 = 27 cells and
          // get a plan, while 9 entries need 30 and are refused.
          if (copies * n + offset > kSheetCells) {
            ASSERT_FALSE(result.hasValue());
            EXPECT_EQ(result.error().kind(), SheetPlanRefusal::SheetFull);
            EXPECT_EQ(result.error().message(), v.limitMessage);
            continue;
          }
          ASSERT_TRUE(result.hasValue());
          // Points into result, so it is valid until the end of this pass of the loop.
          const SheetPlan* plan = &*result;
          ASSERT_EQ(plan->expanded.size(), static_cast<std::size_t>(copies * n));
          int filled = 0;
          for (int k = 0; k < kSheetCells; ++k) {
            const SheetCell& cell = plan->cell(k);
            // Position within the run of labels. It is negative for cells before the start row,
            // which is why inRun tests both ends.
            const int j = k - offset;
            const bool inRun = j >= 0 && j < copies * n;
            // Stops at the first mismatch; the lines below rely on inRun describing the cell
            // correctly.
            ASSERT_EQ(cell.filled, inRun) << "cell " << k;
            if (!inRun) continue;
            ++filled;
            // Whole-number division maps neighbouring cells to the same entry. With 2 copies and
            // offset 3, cell 6 has j = 3 and must hold entries[1], the same as cell 5 + 1
            // positions would give for j = 2.
            EXPECT_EQ(cell.number, entries[static_cast<std::size_t>(j / copies)]) << "cell " << k;
          }
          // Shows that the run lies on the sheet in full: had its end fallen beyond the last cell,
          // the loop would have counted fewer.
          EXPECT_EQ(filled, copies * n);
        }
      }
    }
  }
}

}  // namespace
