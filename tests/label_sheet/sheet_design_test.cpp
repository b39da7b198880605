// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The label sheet's design as numbers: every corner on paper, the uneven pitches and caption
// offsets, and the conversions to the report's tenths of a millimetre.
#include "label_sheet/sheet_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each cell's corners on paper as the sheet's drawing gives them, in millimetres from the
// paper's top-left corner, rounded to 0.01 mm: element x, y, then caption x, y.
struct PaperCorners {
  double elementX;
  double elementY;
  double captionX;
  double captionY;
};

constexpr PaperCorners kDrawing[kSheetCells] = {
    {15.82, 12.12, 21.11, 33.55},     {77.73, 12.12, 83.03, 33.55},
    {140.97, 12.12, 146.26, 33.55},   {15.82, 42.81, 20.58, 64.24},
    {77.73, 42.81, 82.50, 64.24},     {140.97, 42.81, 145.73, 64.24},
    {15.82, 73.50, 20.58, 94.93},     {77.73, 73.50, 82.50, 94.93},
    {140.97, 73.50, 145.73, 94.93},   {15.82, 104.19, 20.58, 125.89},
    {77.73, 104.19, 82.50, 125.89},   {140.97, 104.19, 145.73, 125.89},
    {15.82, 134.88, 20.58, 156.05},   {77.73, 134.88, 82.50, 156.05},
    {140.97, 134.88, 145.73, 156.05}, {15.82, 165.58, 20.58, 186.48},
    {77.73, 165.58, 82.50, 186.48},   {140.97, 165.58, 145.73, 186.48},
    {15.82, 196.80, 20.58, 218.23},   {77.73, 196.80, 82.50, 218.23},
    {140.97, 196.80, 145.73, 218.23}, {15.82, 226.96, 20.58, 248.39},
    {77.73, 226.96, 82.50, 248.39},   {140.97, 226.96, 145.73, 248.39},
    {15.82, 256.59, 20.58, 278.02},   {77.73, 256.59, 82.50, 278.02},
    {140.97, 256.59, 145.73, 278.02},
};

// Half a hundredth, and a little more: 83.025 mm is drawn as 83.03.
constexpr double kRounding = 0.005 + 1e-9;

TEST(SheetDesign, EveryCornerLiesWhereTheSheetsDrawingPutsIt) {
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    EXPECT_NEAR(paperMm(kLabelCells[k].element.x), kDrawing[k].elementX, kRounding);
    EXPECT_NEAR(paperMm(kLabelCells[k].element.y), kDrawing[k].elementY, kRounding);
    EXPECT_NEAR(paperMm(kLabelCells[k].caption.x), kDrawing[k].captionX, kRounding);
    EXPECT_NEAR(paperMm(kLabelCells[k].caption.y), kDrawing[k].captionY, kRounding);
  }
}

TEST(SheetDesign, CellsAreNumberedRowByRowLeftToRight) {
  struct Case {
    int cell;
    int row;
    int column;
    const char* note;
  };
  const std::vector<Case> cases = {
      {0, 1, 1, "the first cell, top left"},
      {2, 1, 3, "end of the first row"},
      {3, 2, 1, "the next row starts at the left"},
      {24, 9, 1, "the first cell of the last row, where start row 9 begins"},
      {26, 9, 3, "the last cell, bottom right"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(cellRow(row.cell), row.row);
    EXPECT_EQ(cellColumn(row.cell), row.column);
  }
}

TEST(SheetDesign, PitchesAreUnevenAsDrawn) {
  const std::vector<int> columnLefts = {22, 256, 495};
  const std::vector<int> rowTops = {8, 124, 240, 356, 472, 588, 706, 820, 932};
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    EXPECT_EQ(kLabelCells[k].element.x, columnLefts[cellColumn(k) - 1]);
    EXPECT_EQ(kLabelCells[k].element.y, rowTops[cellRow(k) - 1]);
  }
  // 234 px from column 1 to 2, 239 px (not 234) from 2 to 3.
  EXPECT_EQ(kLabelCells[1].element.x - kLabelCells[0].element.x, 234);
  EXPECT_EQ(kLabelCells[2].element.x - kLabelCells[1].element.x, 239);
  EXPECT_NEAR(239 * 25.4 / 96, 63.24, 0.005);
}

TEST(SheetDesign, CaptionOffsetsFromTheirElementFollowTheRow) {
  struct Case {
    int row;
    int right;
    int down;
    const char* note;
  };
  const std::vector<Case> cases = {
      {1, 20, 81, "the first row's captions stand 2 px further right"},
      {2, 18, 81, "the common offset"},
      {3, 18, 81, "the common offset"},
      {4, 18, 82, "one pixel lower"},
      {5, 18, 80, "on the line where the bars end"},
      {6, 18, 79, "one row into the bars: the caption blanks their last row"},
      {7, 18, 81, "the common offset"},
      {8, 18, 81, "the common offset"},
      {9, 18, 81, "the common offset"},
  };
  for (const Case& row : cases) {
    for (int column = 0; column < kSheetColumns; ++column) {
      SCOPED_TRACE(row.note);
      const LabelCellDesign& cell = kLabelCells[(row.row - 1) * kSheetColumns + column];
      EXPECT_EQ(cell.caption.x - cell.element.x, row.right);
      EXPECT_EQ(cell.caption.y - cell.element.y, row.down);
    }
  }
  EXPECT_LT(kLabelCells[15].caption.y, kLabelCells[15].element.y + kBarcodeCell.barHeight)
      << "only row 6 reaches into the bars";
  EXPECT_GE(kLabelCells[12].caption.y, kLabelCells[12].element.y + kBarcodeCell.barHeight);
}

TEST(SheetDesign, ReferencePixelsConvertToTenthsOfAMillimetre) {
  // n px = n x 254 / 96 tenths of a millimetre.
  EXPECT_NEAR(22 * 254.0 / 96, 58.2083, 0.0001);
  EXPECT_NEAR(207 * 254.0 / 96, 547.6875, 0.0001);
  // The band's 718 x 1043 px are 189.97 x 275.96 mm, inside the 190 x 277 mm of the margins.
  EXPECT_NEAR(kSheetBand.widthPx * 25.4 / 96, 189.97, 0.005);
  EXPECT_NEAR(kSheetBand.heightPx * 25.4 / 96, 275.96, 0.005);
  // The barcode element: 207 x 97 px recorded, 54.77 x 25.66 mm.
  EXPECT_NEAR(kBarcodeCell.widthPx * 25.4 / 96, 54.77, 0.005);
  EXPECT_NEAR(kBarcodeCell.heightPx * 25.4 / 96, 25.66, 0.005);
  // The lowest caption's corner is the lowest point of the design: 278.02 mm, still on A4.
  EXPECT_NEAR(paperMm(kLabelCells[26].caption.y), 278.02, 0.005);
  EXPECT_LT(paperMm(kLabelCells[26].caption.y + kCaptionCell.heightPx), 287.0);
}

}  // namespace
