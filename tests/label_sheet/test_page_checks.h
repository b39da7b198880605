// Checks of a printed alignment test page: every labelled tick and every cell's corner marks
// at their distances from the paper's edges, moved by the offset it was printed with.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "label_sheet/sheet_design.h"
#include "label_sheet/test_page_layout.h"
#include "tests/label_sheet/sheet_measures.h"

inline void ExpectMarksAtTheirDistances(const QImage& page, PrintOffset offset, int dpi) {
  const double dx = OffsetXMm(offset);
  const double dy = OffsetYMm(offset);
  // Each labelled tick, in a window of its own beyond the reach of the shorter ticks.
  for (const ScaleLabel& label : BuildTestPageLayout().labels) {
    SCOPED_TRACE("tick " + std::to_string(label.distanceMm) + " mm");
    const double at = label.distanceMm;
    if (label.anchor == ScaleLabel::CentredAbove) {
      const QRect window =
          DeviceRect(at + dx - 0.5, kHorizontalScaleYMm - kTenTickMm + dy + 0.2, at + dx + 0.5,
                     kHorizontalScaleYMm - kFiveTickMm + dy - 0.2, dpi);
      const std::optional<double> x = InkMiddleXMm(page, window, dpi);
      ASSERT_TRUE(x.has_value());
      EXPECT_NEAR(*x, at + dx, 0.1);
    } else {
      const QRect window =
          DeviceRect(kVerticalScaleXMm + kFiveTickMm + dx + 0.2, at + dy - 0.5,
                     kVerticalScaleXMm + kTenTickMm + dx - 0.2, at + dy + 0.5, dpi);
      const std::optional<double> y = InkMiddleYMm(page, window, dpi);
      ASSERT_TRUE(y.has_value());
      EXPECT_NEAR(*y, at + dy, 0.1);
    }
  }
  // Each cell's top-left and bottom-right corner marks: their outer edges on the corners.
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const LabelCellDesign& cell = kLabelCells[k];
    const double left = PaperMm(cell.element.x) + dx;
    const double top = PaperMm(cell.element.y) + dy;
    const double right = PaperMm(cell.element.x + kBarcodeCell.widthPx) + dx;
    const double bottom = PaperMm(cell.element.y + kBarcodeCell.heightPx) + dy;
    const auto topLeft = InkBounds(
        page, DeviceRect(left - 1, top - 1, left + kCornerLegMm, top + kCornerLegMm, dpi));
    ASSERT_TRUE(topLeft.has_value());
    EXPECT_NEAR(PxToMm(topLeft->left(), dpi), left, 0.1);
    EXPECT_NEAR(PxToMm(topLeft->top(), dpi), top, 0.1);
    EXPECT_NEAR(PxToMm(topLeft->right() + 1, dpi), left + kCornerLegMm, 0.1);
    const auto bottomRight = InkBounds(
        page, DeviceRect(right - kCornerLegMm, bottom - kCornerLegMm, right + 1, bottom + 1, dpi));
    ASSERT_TRUE(bottomRight.has_value());
    EXPECT_NEAR(PxToMm(bottomRight->right() + 1, dpi), right, 0.1);
    EXPECT_NEAR(PxToMm(bottomRight->bottom() + 1, dpi), bottom, 0.1);
  }
}
