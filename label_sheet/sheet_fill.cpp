// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the label sheet from a sheet plan.
#include "label_sheet/sheet_fill.h"

#include <QString>
#include <cstddef>

#include "label_sheet/sheet_design.h"

namespace {

bool inSheet(int cell) { return cell >= 0 && cell < kSheetCells; }

// The byte count goes along with the pointer, so the conversion does not stop at a NUL byte; an
// empty kind gives an empty caption.
QString captionText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void fillSheetFromPlan(LabelSheet& report, const SheetPlan& plan,
                       const std::function<void()>& reportCellOutsideSheet) {
  const int start = plan.startOffset;
  const int count = static_cast<int>(plan.expanded.size());
  // Calling an empty std::function would throw, so a caller with nothing to report may pass one.
  const auto outside = [&] {
    if (reportCellOutsideSheet) reportCellOutsideSheet();
  };
  const auto cell = [&](int k) { return plan.cell(k); };

  for (int j = 0; j < count; ++j) {
    if (inSheet(start + j)) {
      report.setCellText(start + j, cell(start + j).number);
    } else {
      outside();
    }
  }
  // With start 3 and count 5, this loop disables cells 0 to 2, the passes over j write cells 3 to
  // 7, and the next loop disables 8 to 26.
  for (int k = 0; k < start && k < kSheetCells; ++k) report.setCellEnabled(k, false);
  // The loop's bound already caps k, so inSheet fails here only for a negative k, when start +
  // count is below 0.
  for (int k = start + count; k < kSheetCells; ++k) {
    if (inSheet(k)) {
      report.setCellEnabled(k, false);
    } else {
      outside();
    }
  }
  for (int j = 0; j < count; ++j) {
    if (inSheet(start + j)) {
      report.setCellCaption(start + j, captionText(cell(start + j).kind));
    } else {
      outside();
    }
  }
}
