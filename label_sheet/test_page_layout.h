// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment test page as pure data: millimetre scales from the paper's left and top edges
// and the corner marks of every label of the stock, in millimetres from the paper's top-left
// corner.
#pragma once

#include <vector>

// A filled rectangle of ink.
struct InkRectMm {
  double leftMm;
  double topMm;
  double widthMm;
  double heightMm;
};

// A scale's distance written beside its tick.
struct ScaleLabel {
  enum Anchor {
    CentredAbove,   // centred on xMm, the text's bottom at yMm
    RightOfMiddle,  // the text's left at xMm, its middle at yMm
  };
  int distanceMm;
  double xMm;
  double yMm;
  Anchor anchor;
};

// Lines are this wide, centred on their distance; a corner mark's outer edges lie on the
// label's corner.
inline constexpr double kTestPageLineMm = 0.25;

// The horizontal scale: distances from the left edge, ticks up from a line across the page
// through the middle of the fifth row of labels, where no corner mark is.
inline constexpr double kHorizontalScaleYMm = 148.5;
inline constexpr int kHorizontalScaleFromMm = 5;
inline constexpr int kHorizontalScaleToMm = 205;
// The vertical scale: distances from the top edge, ticks to the right of a line down the
// middle of the second column of labels, below the page's texts.
inline constexpr double kVerticalScaleXMm = 105.0;
inline constexpr int kVerticalScaleFromMm = 45;
inline constexpr int kVerticalScaleToMm = 292;
// Tick lengths: every millimetre, every fifth and every tenth, which is labelled.
inline constexpr double kTickMm = 1.5;
inline constexpr double kFiveTickMm = 2.5;
inline constexpr double kTenTickMm = 4.0;
// A corner mark's two legs run this far along the label's edges.
inline constexpr double kCornerLegMm = 3.0;
// The texts' lines: their tops, and the room they have across the page.
inline constexpr double kTitleTopMm = 18.0;
inline constexpr double kPrinterLineTopMm = 24.0;
inline constexpr double kInstructionTopMm = 29.0;
inline constexpr double kTextLeftMm = 16.0;
inline constexpr double kTextWidthMm = 178.0;
// The distance the instruction asks the clerk to measure on both scales.
inline constexpr int kMeasuredDistanceMm = 100;

struct TestPageLayout {
  std::vector<InkRectMm> scaleLines;  // both scales' lines and ticks
  std::vector<ScaleLabel> labels;
  std::vector<InkRectMm> cornerMarks;  // two legs per corner, four corners per label
};

TestPageLayout buildTestPageLayout();

// Tick length for a distance in millimetres.
double tickLengthMm(int distanceMm);
