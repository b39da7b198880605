// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment test page's marks as data: the scales' ticks at the distances they are
// labelled with, every label's corners from the stock, and marks that keep clear of each other.
#include "label_sheet/test_page_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "label_sheet/label_stock.h"

namespace {

bool overlap(const InkRectMm& a, const InkRectMm& b, double clearanceMm) {
  return a.leftMm < b.leftMm + b.widthMm + clearanceMm &&
         b.leftMm < a.leftMm + a.widthMm + clearanceMm &&
         a.topMm < b.topMm + b.heightMm + clearanceMm &&
         b.topMm < a.topMm + a.heightMm + clearanceMm;
}

TEST(TestPageLayout, EveryLabelledTickStandsAtItsDistanceFromThePapersEdge) {
  const TestPageLayout layout = buildTestPageLayout();
  ASSERT_FALSE(layout.labels.empty());
  int horizontal = 0;
  int vertical = 0;
  for (const ScaleLabel& label : layout.labels) {
    SCOPED_TRACE(label.distanceMm);
    EXPECT_EQ(label.distanceMm % 10, 0) << "every tenth millimetre is labelled";
    // The tick the label names: centred on its distance, its full length.
    bool found = false;
    for (const InkRectMm& tick : layout.scaleLines) {
      if (label.anchor == ScaleLabel::CentredAbove) {
        found |= tick.leftMm + tick.widthMm / 2 == label.distanceMm &&
                 tick.widthMm == kTestPageLineMm && tick.heightMm == kTenTickMm;
      } else {
        found |= tick.topMm + tick.heightMm / 2 == label.distanceMm &&
                 tick.heightMm == kTestPageLineMm && tick.widthMm == kTenTickMm;
      }
    }
    EXPECT_TRUE(found);
    if (label.anchor == ScaleLabel::CentredAbove) {
      ++horizontal;
      EXPECT_EQ(label.xMm, label.distanceMm) << "the label stands on its tick";
    } else {
      ++vertical;
      EXPECT_EQ(label.yMm, label.distanceMm);
    }
  }
  EXPECT_EQ(horizontal, 20) << "10 to 200 mm from the left edge";
  EXPECT_EQ(vertical, 25) << "50 to 290 mm from the top edge";
  // The distance the instruction names is on both scales.
  int measured = 0;
  for (const ScaleLabel& label : layout.labels) measured += label.distanceMm == kMeasuredDistanceMm;
  EXPECT_EQ(measured, 2);
}

struct LabelCase {
  int cell;
  double leftMm, topMm, rightMm, bottomMm;
  const char* note;
};

TEST(TestPageLayout, EveryLabelsFourCornersAreMarkedOnTheStocksLabel) {
  const TestPageLayout layout = buildTestPageLayout();
  ASSERT_EQ(layout.cornerMarks.size(), std::size_t{kSheetCells} * 8) << "two legs per corner";
  // The stock's labels as its maker gives them: 63.5 x 31.0 mm, 7.2 mm from the left edge and
  // 9.0 mm from the top, 66.0 mm apart across and 31.0 mm down.
  const std::vector<LabelCase> cases = {
      {0, 7.2, 9.0, 70.7, 40.0, "the first label, at the stock's margins"},
      {4, 73.2, 40.0, 136.7, 71.0, "the second row's middle label, touching the first row's"},
      {14, 139.2, 133.0, 202.7, 164.0, "the fifth row, which the scale across runs through"},
      {26, 139.2, 257.0, 202.7, 288.0, "the last label, 9.0 mm above the paper's bottom edge"},
  };
  for (const LabelCase& row : cases) {
    SCOPED_TRACE(row.note);
    double inkLeft = 1e9, inkTop = 1e9, inkRight = -1e9, inkBottom = -1e9;
    for (int leg = 0; leg < 8; ++leg) {
      const InkRectMm& r = layout.cornerMarks[row.cell * 8 + leg];
      inkLeft = std::min(inkLeft, r.leftMm);
      inkTop = std::min(inkTop, r.topMm);
      inkRight = std::max(inkRight, r.leftMm + r.widthMm);
      inkBottom = std::max(inkBottom, r.topMm + r.heightMm);
    }
    EXPECT_NEAR(inkLeft, row.leftMm, 1e-9);
    EXPECT_NEAR(inkTop, row.topMm, 1e-9);
    EXPECT_NEAR(inkRight, row.rightMm, 1e-9);
    EXPECT_NEAR(inkBottom, row.bottomMm, 1e-9);
  }
  // Every label's eight legs lie inside it, one on each of its four corners' two edges.
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("label " + std::to_string(k));
    const LabelRectMm label = stockLabel(k);
    int onCorners = 0;
    for (int leg = 0; leg < 8; ++leg) {
      const InkRectMm& r = layout.cornerMarks[k * 8 + leg];
      EXPECT_TRUE((r.widthMm == kCornerLegMm && r.heightMm == kTestPageLineMm) ||
                  (r.heightMm == kCornerLegMm && r.widthMm == kTestPageLineMm));
      EXPECT_GE(r.leftMm, label.leftMm - 1e-9);
      EXPECT_GE(r.topMm, label.topMm - 1e-9);
      EXPECT_LE(r.leftMm + r.widthMm, label.rightMm + 1e-9);
      EXPECT_LE(r.topMm + r.heightMm, label.bottomMm + 1e-9);
      const bool atLeftOrRight = std::abs(r.leftMm - label.leftMm) < 1e-9 ||
                                 std::abs(r.leftMm + r.widthMm - label.rightMm) < 1e-9;
      const bool atTopOrBottom = std::abs(r.topMm - label.topMm) < 1e-9 ||
                                 std::abs(r.topMm + r.heightMm - label.bottomMm) < 1e-9;
      onCorners += atLeftOrRight && atTopOrBottom;
    }
    EXPECT_EQ(onCorners, 8);
  }
}

TEST(TestPageLayout, ScalesKeepClearOfTheCornerMarksAndOfEachOthersTicks) {
  const TestPageLayout layout = buildTestPageLayout();
  for (const InkRectMm& line : layout.scaleLines) {
    for (const InkRectMm& mark : layout.cornerMarks) {
      ASSERT_FALSE(overlap(line, mark, 1.0))
          << "a scale line at " << line.leftMm << ", " << line.topMm << " touches a corner mark";
    }
  }
  // Only the two scales' own lines cross; no tick of one meets a tick of the other.
  std::vector<InkRectMm> horizontalTicks;
  std::vector<InkRectMm> verticalTicks;
  for (std::size_t k = 0; k < layout.scaleLines.size(); ++k) {
    const InkRectMm& r = layout.scaleLines[k];
    const bool isTick = std::min(r.widthMm, r.heightMm) == kTestPageLineMm &&
                        std::max(r.widthMm, r.heightMm) <= kTenTickMm;
    if (!isTick) continue;
    (r.widthMm == kTestPageLineMm ? horizontalTicks : verticalTicks).push_back(r);
  }
  for (const InkRectMm& h : horizontalTicks) {
    for (const InkRectMm& v : verticalTicks) {
      EXPECT_FALSE(overlap(h, v, 0.2)) << "ticks at x " << h.leftMm << " and y " << v.topMm;
    }
  }
  // Everything on the paper, with room for the largest offset at the scales' far ends only.
  for (const InkRectMm& r : layout.scaleLines) {
    EXPECT_GE(r.leftMm, 4.0);
    EXPECT_LE(r.leftMm + r.widthMm, 206.0);
    EXPECT_GE(r.topMm, 4.0);
    EXPECT_LE(r.topMm + r.heightMm, 293.0);
  }
}

}  // namespace
