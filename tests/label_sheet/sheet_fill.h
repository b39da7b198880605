// Declaration numbers for the sheet's cells, and filling the sheet the way the generate command
// does.
#pragma once

#include <QString>
#include <QStringList>

#include "label_sheet/report.h"
#include "label_sheet/sheet_design.h"

// An 11-digit declaration number of the export variant, different for every cell.
inline QString ExportNumber(int k) { return QString::number(10000000000LL + k * 123456789LL); }
// A 10-digit declaration number of the import variant, different for every cell.
inline QString ImportNumber(int k) { return QString::number(1000000000LL + k * 12345679LL); }

// Numbers into the cells from `first` on, every other cell disabled, the kind as caption of
// each filled cell.
inline void FillSheet(Treport& report, int first, const QStringList& numbers, const QString& kind) {
  for (int j = 0; j < numbers.size(); ++j) report.SetCellText(first + j, numbers[j]);
  for (int k = 0; k < first; ++k) report.SetCellEnabled(k, false);
  for (int k = first + static_cast<int>(numbers.size()); k < kSheetCells; ++k) {
    report.SetCellEnabled(k, false);
  }
  for (int j = 0; j < numbers.size(); ++j) report.SetCellCaption(first + j, kind);
}
