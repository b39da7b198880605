// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A rendered page read back cell by cell: where each label cell lies on it and which number it
// scans as.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <string>
#include <vector>

#include "label_sheet/sheet_design.h"
#include "tests/platform/page_probe.h"
#include "tests/support/zbar_qimage.h"

// Device pixels of a band coordinate, from the paper's corner.
inline double Device(int bandPx, int dpi) { return mmToPx(paperMm(bandPx), dpi); }

// A cell's whole area on the page: its element at the recorded size and its caption, with a
// margin for the scanner's quiet zone.
inline QRect cellArea(int cell, int dpi, double marginMm = 2.0) {
  const LabelCellDesign& design = kLabelCells[cell];
  const double margin = mmToPx(marginMm, dpi);
  const int left = static_cast<int>(Device(design.element.x, dpi) - margin);
  const int top = static_cast<int>(Device(design.element.y, dpi) - margin);
  const int right = static_cast<int>(Device(design.element.x + kBarcodeCell.widthPx, dpi) + margin);
  const int bottom =
      static_cast<int>(std::max(Device(design.element.y + kBarcodeCell.heightPx, dpi),
                                Device(design.caption.y + kCaptionCell.heightPx, dpi)) +
                       margin);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A row through the middle of a cell's bars, across its whole element.
inline QRect barRow(int cell, int dpi) {
  const LabelCellDesign& design = kLabelCells[cell];
  const int top = static_cast<int>(Device(design.element.y + kBarcodeCell.barTop, dpi) +
                                   mmToPx(kBarcodeCell.barHeight * 25.4 / 96 / 2, dpi));
  return QRect(QPoint(static_cast<int>(Device(design.element.x, dpi)), top),
               QPoint(static_cast<int>(Device(design.element.x + kBarcodeCell.widthPx, dpi)), top));
}

// Which cells scan as which numbers; empty for a cell that shows no ink at all.
inline std::vector<std::string> readCells(const QImage& page, int dpi) {
  std::vector<std::string> cells;
  for (int k = 0; k < kSheetCells; ++k) {
    const QImage area = page.copy(cellArea(k, dpi));
    const std::vector<DecodedSymbol> symbols = decodeQImage(area);
    if (symbols.size() == 1 && symbols[0].symbology == "CODE-128") {
      cells.push_back(symbols[0].data);
    } else if (!inkBounds(area, area.rect()).has_value()) {
      cells.emplace_back();
    } else {
      cells.emplace_back("unreadable");
    }
  }
  return cells;
}
