// The numbers of the A4 label sheet that do not need a painter.
#pragma once

inline constexpr int kSheetColumns = 3;
inline constexpr int kSheetRows = 9;
inline constexpr int kSheetCells = kSheetColumns * kSheetRows;
