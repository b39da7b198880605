// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The label sheet's grid: how many columns, rows and cells a sheet has.
#pragma once

inline constexpr int kSheetColumns = 3;
inline constexpr int kSheetRows = 9;
inline constexpr int kSheetCells = kSheetColumns * kSheetRows;
