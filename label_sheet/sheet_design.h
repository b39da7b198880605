// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The A4 label sheet's fixed design as pure data: page, band, the cell table and the values
// every cell shares. Lengths are reference pixels (1/96 inch) unless named otherwise.
#pragma once

#include <array>
#include <string_view>

#include "declaration_list/sheet_grid.h"
#include "page_renderer/units.h"
#include "variants/sheet_barcode.h"

// The report's page, in tenths of a millimetre: A4 portrait with 10 mm margins all round.
struct SheetPageDesign {
  int paperWidthTenthsMm;
  int paperLengthTenthsMm;
  int marginTenthsMm;  // top, bottom, left and right alike
};
inline constexpr SheetPageDesign kSheetPage = {2100, 2970, 100};

// The one title band, at the margins' corner; parent of every cell's two elements.
struct SheetBandDesign {
  int widthPx;
  int heightPx;
};
inline constexpr SheetBandDesign kSheetBand = {718, 1043};

// What all 27 barcode elements share. The design records no symbology, so the element's own
// default (Code 128 set A) holds and is never assigned.
struct BarcodeCellDesign {
  std::string_view text;  // until the first generation writes the cell
  int barLeft;
  int barTop;
  int barHeight;
  bool showsLegend;
  std::string_view legendaFontFamily;
  int legendaFontHeightPx;  // character height in picture pixels
  int legendLeft;
  int penWidth;  // one picture pixel per module
  int widthPx;   // as recorded; every repaint sets it anew
  int heightPx;
};
inline constexpr BarcodeCellDesign kBarcodeCell = {
    "789786260021", 20, 10, 80, true, "Arial", 16, 78, 1, 207, 97};

// What all 27 caption labels share: white, opaque, autosized to their text.
struct CaptionDesign {
  std::string_view caption;  // one blank, not an empty text
  std::string_view fontFamily;
  int fontHeightPx;  // Arial 11 pt at 96 pixels per inch
  int heightPx;
};
inline constexpr CaptionDesign kCaptionCell = {" ", "Arial", 15, 18};

// The character heights of a label's legend and caption, in picture pixels.
struct LabelTextHeights {
  int legendPx;
  int captionPx;
};

// On a sheet drawn in each barcode. Set A (DE/DSE, DI/DSI) keeps the design's. The numbers with
// letters (DU-E, DUIMP) are drawn in the shortest Code 128: their bars are as wide as the
// design's, but their legends of 14 and 15 characters are not, and at the design's 16 px DUIMP's
// runs past column 1's label. At 14 px (10.5 pt) the widest DUIMP legend keeps its ink 1.5 mm
// inside every label; DU-E takes the same, so that the two programs' labels read alike, and so
// does the kind, which then stands on the legend's line as in the design.
constexpr LabelTextHeights labelTextHeightsFor(SheetBarcode barcode) {
  if (barcode == SheetBarcode::Code128Shortest) return {14, 14};
  return {kBarcodeCell.legendaFontHeightPx, kCaptionCell.fontHeightPx};
}

// Corners from the band's top-left corner.
struct DesignPoint {
  int x;
  int y;
};

struct LabelCellDesign {
  DesignPoint element;  // the barcode element barcodeElement(k + 1)
  DesignPoint caption;  // the caption label captionElement(k + 1)
};

// Cell k lies in row k / 3 + 1, column k % 3 + 1. The pitches are uneven (columns 234 then
// 239 px, rows 116 px but 118, 114 and 112 px from row 6 on) and so are the captions' offsets
// (20 px right in row 1, 18 px below it; 81 px down, but 82, 80 and 79 px in rows 4 to 6):
// the values are the design's, not a formula.
inline constexpr std::array<LabelCellDesign, kSheetCells> kLabelCells = {{
    // row 1
    {{22, 8}, {42, 89}},
    {{256, 8}, {276, 89}},
    {{495, 8}, {515, 89}},
    // row 2
    {{22, 124}, {40, 205}},
    {{256, 124}, {274, 205}},
    {{495, 124}, {513, 205}},
    // row 3
    {{22, 240}, {40, 321}},
    {{256, 240}, {274, 321}},
    {{495, 240}, {513, 321}},
    // row 4
    {{22, 356}, {40, 438}},
    {{256, 356}, {274, 438}},
    {{495, 356}, {513, 438}},
    // row 5
    {{22, 472}, {40, 552}},
    {{256, 472}, {274, 552}},
    {{495, 472}, {513, 552}},
    // row 6: the caption stands at 79 px and blanks the bars' last row under it
    {{22, 588}, {40, 667}},
    {{256, 588}, {274, 667}},
    {{495, 588}, {513, 667}},
    // row 7
    {{22, 706}, {40, 787}},
    {{256, 706}, {274, 787}},
    {{495, 706}, {513, 787}},
    // row 8
    {{22, 820}, {40, 901}},
    {{256, 820}, {274, 901}},
    {{495, 820}, {513, 901}},
    // row 9
    {{22, 932}, {40, 1013}},
    {{256, 932}, {274, 1013}},
    {{495, 932}, {513, 1013}},
}};

constexpr int cellRow(int cell) { return cell / kSheetColumns + 1; }
constexpr int cellColumn(int cell) { return cell % kSheetColumns + 1; }

// A band coordinate as a distance from the paper's top-left corner, in millimetres.
constexpr double paperMm(int bandPx) {
  return tenthsMmToMm(kSheetPage.marginTenthsMm) + referencePxToMm(bandPx);
}

namespace sheet_design_checks {

// Every row's cells share their top, every column's their left edge.
constexpr bool cellsFormAGrid() {
  for (int k = 0; k < kSheetCells; ++k) {
    const LabelCellDesign& first = kLabelCells[(cellRow(k) - 1) * kSheetColumns];
    const LabelCellDesign& top = kLabelCells[cellColumn(k) - 1];
    if (kLabelCells[k].element.y != first.element.y || kLabelCells[k].caption.y != first.caption.y)
      return false;
    if (kLabelCells[k].element.x != top.element.x) return false;
  }
  return true;
}

// Each element (at its recorded size) and caption lies inside the band, and a cell's caption
// starts inside its own element.
constexpr bool cellsLieInTheBand() {
  for (const LabelCellDesign& cell : kLabelCells) {
    if (cell.element.x < 0 || cell.element.y < 0) return false;
    if (cell.element.x + kBarcodeCell.widthPx > kSheetBand.widthPx) return false;
    if (cell.caption.y + kCaptionCell.heightPx > kSheetBand.heightPx) return false;
    if (cell.caption.x <= cell.element.x || cell.caption.y <= cell.element.y) return false;
    if (cell.caption.y >= cell.element.y + kBarcodeCell.heightPx) return false;
  }
  return true;
}

// Neighbouring cells keep apart: a column's pitch exceeds an element's width, a row's pitch
// an element's height and its caption's overhang below it.
constexpr bool cellsDoNotOverlap() {
  for (int k = 0; k + 1 < kSheetCells; ++k) {
    if (cellColumn(k) < kSheetColumns &&
        kLabelCells[k + 1].element.x - kLabelCells[k].element.x < kBarcodeCell.widthPx)
      return false;
  }
  for (int k = 0; k + kSheetColumns < kSheetCells; ++k) {
    const int below = kLabelCells[k + kSheetColumns].element.y;
    if (below < kLabelCells[k].element.y + kBarcodeCell.heightPx) return false;
    if (below < kLabelCells[k].caption.y + kCaptionCell.heightPx) return false;
  }
  return true;
}

}  // namespace sheet_design_checks

static_assert(sheet_design_checks::cellsFormAGrid());
static_assert(sheet_design_checks::cellsLieInTheBand());
static_assert(sheet_design_checks::cellsDoNotOverlap());
// The band fits inside the margins, so the sheet is always exactly one page.
static_assert(kSheetBand.widthPx * 254 <=
              (kSheetPage.paperWidthTenthsMm - 2 * kSheetPage.marginTenthsMm) * 96);
static_assert(kSheetBand.heightPx * 254 <=
              (kSheetPage.paperLengthTenthsMm - 2 * kSheetPage.marginTenthsMm) * 96);
// The recorded width is the repainted width of the initial text: 2 x 20 + 167 modules.
static_assert(kBarcodeCell.widthPx == 2 * kBarcodeCell.barLeft + 167);
