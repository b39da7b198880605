// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of a printed alignment test page: every labelled tick and every label's corner marks
// at their distances from the paper's edges, moved by the offset it was printed with.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "label_sheet/label_stock.h"
#include "label_sheet/test_page_layout.h"
#include "tests/label_sheet/sheet_measures.h"

inline void expectMarksAtTheirDistances(const QImage& page, PrintOffset offset, int dpi) {
  const double dx = offsetXMm(offset);
  const double dy = offsetYMm(offset);
  // Each labelled tick, in a window of its own beyond the reach of the shorter ticks.
  for (const ScaleLabel& label : buildTestPageLayout().labels) {
    SCOPED_TRACE("tick " + std::to_string(label.distanceMm) + " mm");
    const double at = label.distanceMm;
    if (label.anchor == ScaleLabel::CentredAbove) {
      const QRect window =
          deviceRect(at + dx - 0.5, kHorizontalScaleYMm - kTenTickMm + dy + 0.2, at + dx + 0.5,
                     kHorizontalScaleYMm - kFiveTickMm + dy - 0.2, dpi);
      const std::optional<double> x = inkMiddleXMm(page, window, dpi);
      ASSERT_TRUE(x.has_value());
      EXPECT_NEAR(*x, at + dx, 0.1);
    } else {
      const QRect window =
          deviceRect(kVerticalScaleXMm + kFiveTickMm + dx + 0.2, at + dy - 0.5,
                     kVerticalScaleXMm + kTenTickMm + dx - 0.2, at + dy + 0.5, dpi);
      const std::optional<double> y = inkMiddleYMm(page, window, dpi);
      ASSERT_TRUE(y.has_value());
      EXPECT_NEAR(*y, at + dy, 0.1);
    }
  }
  // Each label's four corner marks: each leg's outer edge on the label's edge, its inner edge a
  // line's width inside. Rows touch, so a horizontal leg's outer edge meets the mark of the label
  // above or below, and only the sheet's first and last rows show it alone.
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("label " + std::to_string(k));
    const LabelRectMm label = stockLabel(k);
    const int row = k / kSheetColumns;
    for (const bool left : {true, false}) {
      for (const bool top : {true, false}) {
        SCOPED_TRACE(std::string(top ? "top " : "bottom ") + (left ? "left" : "right"));
        const double x = (left ? label.leftMm : label.rightMm) + dx;
        const double y = (top ? label.topMm : label.bottomMm) + dy;
        const double inward = left ? 1 : -1;
        const double downward = top ? 1 : -1;
        // The leg down (or up) the label's side, looked at away from the corner.
        const double alongY1 = y + downward * 0.5;
        const double alongY2 = y + downward * (kCornerLegMm - 0.5);
        const auto side = inkBounds(page, deviceRect(x - 1.2, std::min(alongY1, alongY2), x + 1.2,
                                                     std::max(alongY1, alongY2), dpi));
        ASSERT_TRUE(side.has_value());
        const double sideFrom = left ? x : x - kTestPageLineMm;
        EXPECT_NEAR(pxToMm(side->left(), dpi), sideFrom, 0.1);
        EXPECT_NEAR(pxToMm(side->right() + 1, dpi), sideFrom + kTestPageLineMm, 0.1);
        // The leg along the label's top (or bottom) edge.
        const double alongX1 = x + inward * 0.5;
        const double alongX2 = x + inward * (kCornerLegMm - 0.5);
        const auto edge = inkBounds(page, deviceRect(std::min(alongX1, alongX2), y - 1.2,
                                                     std::max(alongX1, alongX2), y + 1.2, dpi));
        ASSERT_TRUE(edge.has_value());
        const bool alone = top ? row == 0 : row == kSheetRows - 1;
        const double outer = alone ? y : y - downward * kTestPageLineMm;
        const double inner = y + downward * kTestPageLineMm;
        EXPECT_NEAR(pxToMm(edge->top(), dpi), std::min(outer, inner), 0.1);
        EXPECT_NEAR(pxToMm(edge->bottom() + 1, dpi), std::max(outer, inner), 0.1);
      }
    }
  }
}
