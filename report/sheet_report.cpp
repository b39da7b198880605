// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report: the preview shown and its closing told, and the alignment dialog with the
// report's test page.
#include "report/sheet_report.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "alignment/alignment_dialog.h"
#include "preview/preview_window.h"

namespace {

// After start-up has shown its windows, and long before a clerk has typed a number.
constexpr int kToolIconsAfterMs = 250;

}  // namespace

SheetReport::SheetReport() : ReportPrinter(static_cast<PageRenderer&>(*this)) {
  // The first preview would otherwise look them up while the clerk waits for it.
  QTimer::singleShot(kToolIconsAfterMs, this, &PreviewWindow::loadToolIcons);
}

SheetReport::~SheetReport() = default;

Result<void, SheetReport::PreviewRefusal> SheetReport::preview(
    std::optional<QPointF> startAtTenthsMm) {
  if (preview_ != nullptr) {
    preview_->setWindowState((preview_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    preview_->raise();
    preview_->activateWindow();
    return Error(PreviewRefusal::AlreadyOpen);
  }
  preview_ = std::make_unique<PreviewWindow>(*this, *this, alignment, saveDialog_);
  PreviewWindow* window = preview_.get();
  if (!previewObjectName.isEmpty()) window->setObjectName(previewObjectName);
  window->setMessageBoxes(*messageBoxes_);
  QObject::connect(
      window, &PreviewWindow::alignmentRequested, window,
      [this, window](const QString& queue) { adjustPrinterAlignment(*this, queue, window); });
  QObject::connect(window, &PreviewWindow::closed, this,
                   [this, window] { onPreviewClosed(window); });
  // Without a window manager to maximize it, the window would open at its minimum size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window->resize(screen->availableGeometry().size());
  }
  // Also at the page's top: the window manager's maximizing would otherwise leave the view
  // wherever fitting the width put it.
  window->scrollToPagePosition(startAtTenthsMm.value_or(QPointF(0, 0)));
  // A window of its own, not a modal dialog: the program's other windows keep their input, and
  // the main window turns its own commands off while the preview is open.
  window->showMaximized();
  return {};
}

void SheetReport::onPreviewClosed(PreviewWindow* window) {
  // A window closed again after its preview has ended is none of this report's business.
  if (window != preview_.get()) return;
  // Inside the window's own close: no preview counts as open from here on, the reset after it
  // runs exactly once, and the other windows take over, also when the program ends next.
  closing_ = std::move(preview_);
  closing_->hide();
  // The window itself goes once its close has returned, before anything the handlers below
  // leave for later.
  QMetaObject::invokeMethod(
      this,
      [this, window] {
        if (closing_.get() == window) closing_.reset();
      },
      Qt::QueuedConnection);
  emit afterPreview();
  emit previewClosed();
}

void adjustPrinterAlignment(SheetReport& report, const QString& queue, QWidget* parent) {
  TestPagePrint printTestPage;
  if (const PrintedSheet* sheet = report.sheet()) {
    printTestPage = [&report, sheet, queue](PrintOffset offset) -> Result<void> {
      const Result<void, PrintFailure> printed = report.printOnePage(
          [&](QPainter& painter) { sheet->paintAlignmentTestPage(painter, queue, offset); },
          offset);
      if (!printed) return Error(printed.error().message());
      return {};
    };
  }
  adjustPrinterAlignment(report.alignment, queue, std::move(printTestPage), report.messageBoxes(),
                         parent);
}
