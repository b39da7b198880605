// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The label stock the sheet is laid out for: the 27-label A4 sheets sold in Brazil (Pimaco
// A4255 / A4355 and their equivalents), each label's rectangle on the paper.
#pragma once

#include "declaration_list/sheet_grid.h"

// Millimetres from the paper's top-left corner.
struct LabelStock {
  int columns;
  int rows;
  double labelWidthMm;
  double labelHeightMm;
  double topMarginMm;   // to the first row's top edge
  double leftMarginMm;  // to the first column's left edge
  double columnPitchMm;
  double rowPitchMm;  // equal to the height: the rows touch
};
inline constexpr LabelStock kLabelStock = {3, 9, 63.5, 31.0, 9.0, 7.2, 66.0, 31.0};

static_assert(kLabelStock.columns == kSheetColumns && kLabelStock.rows == kSheetRows);

// How far a label's ink keeps inside its edges, and the quiet zone a scanner needs on each side
// of the bars, in modules.
inline constexpr double kLabelInkInsetMm = 1.5;
inline constexpr int kQuietZoneModules = 10;

struct LabelRectMm {
  double leftMm;
  double topMm;
  double rightMm;
  double bottomMm;
};

// The label that cell k (row k / 3 + 1, column k % 3 + 1) is printed on.
constexpr LabelRectMm stockLabel(int cell) {
  const double left =
      kLabelStock.leftMarginMm + (cell % kLabelStock.columns) * kLabelStock.columnPitchMm;
  const double top =
      kLabelStock.topMarginMm + (cell / kLabelStock.columns) * kLabelStock.rowPitchMm;
  return {left, top, left + kLabelStock.labelWidthMm, top + kLabelStock.labelHeightMm};
}

// The sheet lies on A4 and its labels do not overlap.
static_assert(stockLabel(kSheetCells - 1).rightMm <= 210.0 &&
              stockLabel(kSheetCells - 1).bottomMm <= 297.0);
static_assert(kLabelStock.columnPitchMm >= kLabelStock.labelWidthMm &&
              kLabelStock.rowPitchMm >= kLabelStock.labelHeightMm);
