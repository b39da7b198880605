// The alignment test page's marks as data: the scales' ticks at the distances they are
// labelled with, every cell's corners from the design, and marks that keep clear of each other.
#include "label_sheet/test_page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "label_sheet/sheet_design.h"

namespace {

bool Overlap(const InkRectMm& a, const InkRectMm& b, double clearanceMm) {
  return a.leftMm < b.leftMm + b.widthMm + clearanceMm &&
         b.leftMm < a.leftMm + a.widthMm + clearanceMm &&
         a.topMm < b.topMm + b.heightMm + clearanceMm &&
         b.topMm < a.topMm + a.heightMm + clearanceMm;
}

TEST(TestPageLayout, EveryLabelledTickStandsAtItsDistanceFromThePapersEdge) {
  const TestPageLayout layout = BuildTestPageLayout();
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

TEST(TestPageLayout, EveryCellsFourCornersAreMarkedWhereTheDesignPutsItsElement) {
  const TestPageLayout layout = BuildTestPageLayout();
  ASSERT_EQ(layout.cornerMarks.size(), std::size_t{kSheetCells} * 8) << "two legs per corner";
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const LabelCellDesign& cell = kLabelCells[k];
    const double left = PaperMm(cell.element.x);
    const double top = PaperMm(cell.element.y);
    const double right = PaperMm(cell.element.x + kBarcodeCell.widthPx);
    const double bottom = PaperMm(cell.element.y + kBarcodeCell.heightPx);
    double inkLeft = 1e9, inkTop = 1e9, inkRight = -1e9, inkBottom = -1e9;
    for (int leg = 0; leg < 8; ++leg) {
      const InkRectMm& r = layout.cornerMarks[k * 8 + leg];
      inkLeft = std::min(inkLeft, r.leftMm);
      inkTop = std::min(inkTop, r.topMm);
      inkRight = std::max(inkRight, r.leftMm + r.widthMm);
      inkBottom = std::max(inkBottom, r.topMm + r.heightMm);
      EXPECT_TRUE((r.widthMm == kCornerLegMm && r.heightMm == kTestPageLineMm) ||
                  (r.heightMm == kCornerLegMm && r.widthMm == kTestPageLineMm));
    }
    // The marks' outer edges are the element's rectangle: nothing outside it.
    EXPECT_DOUBLE_EQ(inkLeft, left);
    EXPECT_DOUBLE_EQ(inkTop, top);
    EXPECT_DOUBLE_EQ(inkRight, right);
    EXPECT_DOUBLE_EQ(inkBottom, bottom);
  }
}

TEST(TestPageLayout, ScalesKeepClearOfTheCornerMarksAndOfEachOthersTicks) {
  const TestPageLayout layout = BuildTestPageLayout();
  for (const InkRectMm& line : layout.scaleLines) {
    for (const InkRectMm& mark : layout.cornerMarks) {
      ASSERT_FALSE(Overlap(line, mark, 1.0))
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
      EXPECT_FALSE(Overlap(h, v, 0.2)) << "ticks at x " << h.leftMm << " and y " << v.topMm;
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
