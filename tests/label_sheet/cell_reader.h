// Reading a rendered page back cell by cell: which number each label cell scans as.
#pragma once

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "label_sheet/sheet_design.h"
#include "tests/platform/page_probe.h"
#include "tests/support/zbar_qimage.h"

// A cell's element and caption on a page at `dpi`, with 2 mm round it for the quiet zone.
inline QRect CellArea(int cell, int dpi) {
  const LabelCellDesign& design = kLabelCells[cell];
  return QRect(
      QPoint(static_cast<int>(MmToPx(PaperMm(design.element.x) - 2, dpi)),
             static_cast<int>(MmToPx(PaperMm(design.element.y) - 2, dpi))),
      QPoint(static_cast<int>(MmToPx(PaperMm(design.element.x + kBarcodeCell.widthPx) + 2, dpi)),
             static_cast<int>(MmToPx(PaperMm(design.caption.y + kCaptionCell.heightPx) + 2, dpi))));
}

// Which cells scan as which numbers; empty for a cell that shows no ink at all.
inline std::vector<std::string> ReadCells(const QImage& page, int dpi) {
  std::vector<std::string> cells;
  for (int k = 0; k < kSheetCells; ++k) {
    const QImage area = page.copy(CellArea(k, dpi));
    const std::vector<DecodedSymbol> symbols = DecodeQImage(area);
    if (symbols.size() == 1 && symbols[0].symbology == "CODE-128") {
      cells.push_back(symbols[0].data);
    } else if (!InkBounds(area, area.rect()).has_value()) {
      cells.emplace_back();
    } else {
      cells.emplace_back("unreadable");
    }
  }
  return cells;
}
