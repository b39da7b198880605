// Runs a test's steps inside the sheet's preview, opened as the generate command opens it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "label_sheet/label_sheet.h"
#include "preview/preview_window.h"
#include "report/quick_report.h"

// Opens the sheet's preview and runs `whileOpen` in it, then closes it; a preview (or a message
// box over it) still open after two minutes is closed and fails the test.
inline void WithSheetPreview(Treport& report, const std::function<void(TQRPreview&)>& whileOpen) {
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&report] {
    ADD_FAILURE() << "the preview had to be closed by the safety timer";
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    if (QWidget* window = report.PreviewWindow()) window->close();
  });
  safety.start(120000);
  QTimer::singleShot(0, [&report, &whileOpen] {
    TQRPreview* window = report.QuickRep1().PreviewWindow();
    if (window == nullptr) return;
    whileOpen(*window);
    if (window->isVisible()) window->close();
  });
  report.OpenSheetPreview();
}
