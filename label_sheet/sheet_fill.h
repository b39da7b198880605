// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the label sheet from a sheet plan: the generate command's passes over the cells.
#pragma once

#include <functional>

#include "declaration_list/sheet_plan.h"
#include "label_sheet/label_sheet.h"

// In this order: each placement's number into its cell, the cells before the first placement
// disabled, the cells after the last one disabled, each placement's kind as its caption. A
// placement outside the sheet is skipped and reported once per pass that meets it; a plan from
// buildSheetPlan has none.
void fillSheetFromPlan(LabelSheet& report, const SheetPlan& plan,
                       const std::function<void()>& reportCellOutsideSheet);
