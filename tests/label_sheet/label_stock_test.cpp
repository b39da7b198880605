// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet on the label stock it is laid out for, measured on the rendered page: in all four
// programs and every kind, each label's ink (bars, legend, caption) at least 1.5 mm inside its
// label and the bars' quiet zones inside it, in every column and row, for the widest numbers.
#include "label_sheet/label_stock.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "declaration_list/entry_rule.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "report/quick_report.h"
#include "tests/label_sheet/sheet_measures.h"
#include "variants/variant.h"

namespace {

constexpr int kDpi = 600;

struct StockCase {
  const Variant& variant;
  const char* kind;
  const char* number;
  const char* note;
};

// Of the digits, 4 reaches furthest out of its advance on both sides, and 0 and 8 reach below
// the line; the check digits of the DU-E and DUIMP numbers are 4.
std::vector<StockCase> allCases() {
  return {
      {exportVariant(), "DE", "40808080804", "the export program's widest number"},
      {exportVariant(), "DSE", "40808080804", "its wider kind"},
      {importVariant(), "DI", "4080808084", "the import program's widest number"},
      {importVariant(), "DSI", "4080808084", "its wider kind"},
      {dueVariant(), "DU-E", "44BR0808080004",
       "a DU-E legend of 14 characters, letters among them"},
      {duimpVariant(), "DUIMP", "44BR08080808014", "the longest legend and the widest kind"},
  };
}

// Millimetres the ink keeps inside the label on each side; the quiet zones' room to spare.
struct Margins {
  double left = 1e9;
  double top = 1e9;
  double right = 1e9;
  double bottom = 1e9;
  double quietLeft = 1e9;
  double quietRight = 1e9;

  void keepLeast(const Margins& m) {
    left = std::min(left, m.left);
    top = std::min(top, m.top);
    right = std::min(right, m.right);
    bottom = std::min(bottom, m.bottom);
    quietLeft = std::min(quietLeft, m.quietLeft);
    quietRight = std::min(quietRight, m.quietRight);
  }
};

// The ink of cell k, whose neighbours all round are left empty, against its stock label.
Margins measureLabel(const QImage& page, int k) {
  const LabelRectMm label = stockLabel(k);
  const double reachMm = 20;  // short of the next filled label, beyond any spill out of this one
  const QRect around = deviceRect(label.leftMm - reachMm, label.topMm - reachMm,
                                  label.rightMm + reachMm, label.bottomMm + reachMm, kDpi);
  Margins m;
  const std::optional<QRect> ink = inkBounds(page, around);
  EXPECT_TRUE(ink.has_value());
  if (!ink) return m;
  m.left = pxToMm(ink->left(), kDpi) - label.leftMm;
  m.top = pxToMm(ink->top(), kDpi) - label.topMm;
  m.right = label.rightMm - pxToMm(ink->right() + 1, kDpi);
  m.bottom = label.bottomMm - pxToMm(ink->bottom() + 1, kDpi);
  // The rows of the bars, a little inside their ends: whatever ink they hold beside the bars
  // would stand in a quiet zone.
  const LabelCellDesign& cell = kLabelCells[k];
  const QRect bars(
      QPoint(around.left(),
             static_cast<int>(mmToPx(paperMm(cell.element.y + kBarcodeCell.barTop) + 0.3, kDpi))),
      QPoint(around.right(), static_cast<int>(mmToPx(
                                 paperMm(cell.element.y + kBarcodeCell.barHeight) - 0.3, kDpi))));
  const std::optional<QRect> barInk = inkBounds(page, bars);
  EXPECT_TRUE(barInk.has_value());
  if (!barInk) return m;
  const double quietZoneMm = kQuietZoneModules * referencePxToMm(kBarcodeCell.penWidth);
  m.quietLeft = pxToMm(barInk->left(), kDpi) - quietZoneMm - label.leftMm;
  m.quietRight = label.rightMm - (pxToMm(barInk->right() + 1, kDpi) + quietZoneMm);
  return m;
}

TEST(LabelStock, EveryLabelsInkKeepsInsideItsLabelInEveryProgramKindAndColumn) {
  for (const StockCase& row : allCases()) {
    const std::string trace = std::string(row.kind) + " " + row.number + ": " + row.note;
    SCOPED_TRACE(trace);
    ASSERT_EQ(decideEntry(row.number, 0, row.variant), EntryDecision::Append)
        << "a number the program's field takes";
    LabelSheet report(row.variant.sheetBarcode);
    std::vector<Margins> columns(kSheetColumns);
    // Four pages, each with every other row's every other label filled, so that no label's
    // neighbour across, down or aslant carries ink.
    for (int rowParity = 0; rowParity < 2; ++rowParity) {
      for (int columnParity = 0; columnParity < 2; ++columnParity) {
        std::vector<int> filled;
        for (int k = 0; k < kSheetCells; ++k) {
          const bool fill =
              (cellRow(k) - 1) % 2 == rowParity && (cellColumn(k) - 1) % 2 == columnParity;
          report.setCellEnabled(k, fill);
          report.setCellText(k, row.number);
          report.setCellCaption(k, fill ? QString::fromUtf8(row.kind) : QStringLiteral(" "));
          if (fill) filled.push_back(k);
        }
        const QImage page = report.sheetReport().renderImage(kDpi, QImage::Format_Grayscale8);
        for (const int k : filled) {
          SCOPED_TRACE("cell " + std::to_string(k));
          const Margins m = measureLabel(page, k);
          EXPECT_GE(m.left, kLabelInkInsetMm);
          EXPECT_GE(m.top, kLabelInkInsetMm);
          EXPECT_GE(m.right, kLabelInkInsetMm);
          EXPECT_GE(m.bottom, kLabelInkInsetMm);
          EXPECT_GE(m.quietLeft, 0.0) << "the left quiet zone runs off the label";
          EXPECT_GE(m.quietRight, 0.0) << "the right quiet zone runs off the label";
          columns[cellColumn(k) - 1].keepLeast(m);
        }
      }
    }
    // The least room per column, for the record.
    for (int c = 0; c < kSheetColumns; ++c) {
      const Margins& m = columns[c];
      std::printf(
          "%-6s column %d: ink inside by left %.2f top %.2f right %.2f bottom %.2f mm; quiet "
          "zones to spare left %.2f right %.2f mm\n",
          row.kind, c + 1, m.left, m.top, m.right, m.bottom, m.quietLeft, m.quietRight);
    }
  }
}

}  // namespace
