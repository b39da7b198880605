// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a test's steps inside the sheet's preview, opened as the generate command opens it.
#pragma once

#include <functional>

#include "label_sheet/label_sheet.h"
#include "preview/preview_window.h"
#include "report/quick_report.h"
#include "tests/support/preview_run.h"

// Opens the sheet's preview and runs `whileOpen` in it, then closes it; a preview (or a message
// box over it) still open after two minutes is closed and fails the test. True when the preview
// showed.
inline bool withSheetPreview(LabelSheet& report,
                             const std::function<void(PreviewWindow&)>& whileOpen) {
  return runInPreview(
      report.sheetReport(), [&report] { report.openSheetPreview(); }, whileOpen);
}
