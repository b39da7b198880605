// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment test page's marks from the label stock the sheet is laid out for.
#include "label_sheet/test_page_layout.h"

#include "label_sheet/label_stock.h"

namespace {

constexpr double kHalfLine = kTestPageLineMm / 2;
// Gap between a tick's end and its label.
constexpr double kLabelGapMm = 0.8;

// The vertical scale leaves out its ticks where the horizontal scale's ticks stand, just above
// the crossing.
bool crossesHorizontalTicks(int yMm) {
  return yMm > kHorizontalScaleYMm - kTenTickMm - 1 && yMm < kHorizontalScaleYMm;
}

void addCornerMarks(std::vector<InkRectMm>& marks, double leftMm, double topMm, double rightMm,
                    double bottomMm) {
  const double leg = kCornerLegMm;
  const double line = kTestPageLineMm;
  // Each corner: a leg along the top or bottom edge and one along the left or right edge, both
  // inside the label.
  marks.push_back({leftMm, topMm, leg, line});
  marks.push_back({leftMm, topMm, line, leg});
  marks.push_back({rightMm - leg, topMm, leg, line});
  marks.push_back({rightMm - line, topMm, line, leg});
  marks.push_back({leftMm, bottomMm - line, leg, line});
  marks.push_back({leftMm, bottomMm - leg, line, leg});
  marks.push_back({rightMm - leg, bottomMm - line, leg, line});
  marks.push_back({rightMm - line, bottomMm - leg, line, leg});
}

}  // namespace

double tickLengthMm(int distanceMm) {
  if (distanceMm % 10 == 0) return kTenTickMm;
  if (distanceMm % 5 == 0) return kFiveTickMm;
  return kTickMm;
}

TestPageLayout buildTestPageLayout() {
  TestPageLayout layout;
  const double y = kHorizontalScaleYMm;
  layout.scaleLines.push_back({kHorizontalScaleFromMm - kHalfLine, y - kHalfLine,
                               kHorizontalScaleToMm - kHorizontalScaleFromMm + kTestPageLineMm,
                               kTestPageLineMm});
  for (int x = kHorizontalScaleFromMm; x <= kHorizontalScaleToMm; ++x) {
    const double length = tickLengthMm(x);
    layout.scaleLines.push_back({x - kHalfLine, y - length, kTestPageLineMm, length});
    if (x % 10 == 0) {
      layout.labels.push_back({x, double(x), y - length - kLabelGapMm, ScaleLabel::CentredAbove});
    }
  }
  const double x = kVerticalScaleXMm;
  layout.scaleLines.push_back({x - kHalfLine, kVerticalScaleFromMm - kHalfLine, kTestPageLineMm,
                               kVerticalScaleToMm - kVerticalScaleFromMm + kTestPageLineMm});
  for (int yMm = kVerticalScaleFromMm; yMm <= kVerticalScaleToMm; ++yMm) {
    if (crossesHorizontalTicks(yMm)) continue;
    const double length = tickLengthMm(yMm);
    layout.scaleLines.push_back({x, yMm - kHalfLine, length, kTestPageLineMm});
    if (yMm % 10 == 0) {
      layout.labels.push_back(
          {yMm, x + length + kLabelGapMm, double(yMm), ScaleLabel::RightOfMiddle});
    }
  }
  // The labels of the stock the sheet is laid out for: on a label sheet, with the right offset,
  // each mark stands on its label's corner.
  for (int k = 0; k < kSheetCells; ++k) {
    const LabelRectMm label = stockLabel(k);
    addCornerMarks(layout.cornerMarks, label.leftMm, label.topMm, label.rightMm, label.bottomMm);
  }
  return layout;
}
