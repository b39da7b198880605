// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Declaration numbers for the sheet's cells, and filling the sheet through the generate
// command's own fill.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "barcode_element/barcode_element.h"
#include "declaration_list/sheet_plan.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "label_sheet/sheet_fill.h"
#include "platform/text.h"

// An 11-digit declaration number of the export variant, different for every cell.
inline QString exportNumber(int k) { return QString::number(10000000000LL + k * 123456789LL); }
// A 10-digit declaration number of the import variant, different for every cell.
inline QString importNumber(int k) { return QString::number(1000000000LL + k * 12345679LL); }

// Numbers into the cells from `first` (the first cell of a sheet row) on, one copy each, every
// other cell disabled, the kind as caption of each filled cell: the plan and the fill of
// "Gerar códigos".
inline void fillSheet(LabelSheet& report, int first, const QStringList& numbers,
                      const QString& kind) {
  ASSERT_EQ(first % kSheetColumns, 0) << "filling starts at the first cell of a row";
  std::vector<std::string> entries;
  for (const QString& number : numbers) entries.push_back(Latin1Text::fromQString(number).bytes());
  const SheetPlanResult result =
      buildSheetPlan(entries, "1", std::to_string(first / kSheetColumns + 1), kind.toStdString(),
                     Variant{});  // its messages are not shown here
  ASSERT_TRUE(result.hasValue()) << "the numbers fit the sheet from that row";
  fillSheetFromPlan(report, *result, [] { ADD_FAILURE() << "a placement outside the sheet"; });
}
