// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a printed sheet's labels and marks lie on a page image: a cell's first bar, the area
// to scan a cell in, and thin lines; each with the page moved by a printer's offset or not.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <optional>

#include "alignment/print_offset.h"
#include "label_sheet/sheet_design.h"
#include "tests/platform/page_probe.h"

inline double offsetXMm(PrintOffset offset) { return offset.xTenthsMm / 10.0; }
inline double offsetYMm(PrintOffset offset) { return offset.yTenthsMm / 10.0; }

// A rectangle in millimetres from the paper's corner as device pixels.
inline QRect deviceRect(double leftMm, double topMm, double rightMm, double bottomMm, int dpi) {
  return QRectF(QPointF(mmToPx(leftMm, dpi), mmToPx(topMm, dpi)),
                QPointF(mmToPx(rightMm, dpi), mmToPx(bottomMm, dpi)))
      .toRect();
}

// The top-left corner of a cell's first bar, in millimetres from the paper's corner.
struct FirstBar {
  double leftMm = -1;
  double topMm = -1;
};

inline FirstBar measureFirstBar(const QImage& page, int cell, int dpi, PrintOffset offset = {}) {
  const LabelCellDesign& design = kLabelCells[cell];
  const double dx = offsetXMm(offset);
  const double dy = offsetYMm(offset);
  // A row through the middle of the bars, across the whole element.
  const double rowMm =
      paperMm(design.element.y + kBarcodeCell.barTop) + kBarcodeCell.barHeight * 25.4 / 96 / 2 + dy;
  const int row = static_cast<int>(mmToPx(rowMm, dpi));
  const QRect across(
      QPoint(static_cast<int>(mmToPx(paperMm(design.element.x) + dx, dpi)), row),
      QPoint(static_cast<int>(mmToPx(paperMm(design.element.x + kBarcodeCell.widthPx) + dx, dpi)),
             row));
  FirstBar bar;
  const std::optional<QRect> bars = inkBounds(page, across);
  if (!bars.has_value()) return bar;
  bar.leftMm = pxToMm(bars->left(), dpi);
  // Up the inside of the start symbol's first bar (two modules wide) to its top edge.
  const int x = bars->left() + static_cast<int>(mmToPx(0.2, dpi));
  int y = bars->top();
  while (y > 0 && isInk(page, x, y - 1)) --y;
  bar.topMm = pxToMm(y, dpi);
  return bar;
}

// A cell's element and caption with room round them for the scanner's quiet zone.
inline QRect scanArea(int cell, int dpi, PrintOffset offset = {}) {
  const LabelCellDesign& design = kLabelCells[cell];
  const double dx = offsetXMm(offset);
  const double dy = offsetYMm(offset);
  const double bottom = std::max(paperMm(design.element.y + kBarcodeCell.heightPx),
                                 paperMm(design.caption.y + kCaptionCell.heightPx));
  return deviceRect(paperMm(design.element.x) + dx - 2, paperMm(design.element.y) + dy - 2,
                    paperMm(design.element.x + kBarcodeCell.widthPx) + dx + 2, bottom + dy + 2,
                    dpi);
}

// The middle of the ink in a region, across (x) or down (y), in millimetres.
inline std::optional<double> inkMiddleXMm(const QImage& page, QRect region, int dpi) {
  const std::optional<QRect> ink = inkBounds(page, region);
  if (!ink.has_value()) return std::nullopt;
  return pxToMm((ink->left() + ink->right() + 1) / 2.0, dpi);
}
inline std::optional<double> inkMiddleYMm(const QImage& page, QRect region, int dpi) {
  const std::optional<QRect> ink = inkBounds(page, region);
  if (!ink.has_value()) return std::nullopt;
  return pxToMm((ink->top() + ink->bottom() + 1) / 2.0, dpi);
}
