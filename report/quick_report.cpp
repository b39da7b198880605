// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report: the preview's nested loop and the alignment dialog with the report's test page.
#include "report/quick_report.h"

#include <QEventLoop>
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

bool SheetReport::preview(std::optional<QPointF> startAtTenthsMm) {
  if (preview_ != nullptr) {
    preview_->setWindowState((preview_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    preview_->raise();
    preview_->activateWindow();
    return false;
  }
  preview_ = std::make_unique<PreviewWindow>(*this, *this, alignment, saveDialog_);
  if (!previewObjectName.isEmpty()) preview_->setObjectName(previewObjectName);
  preview_->setMessageBoxes(*messageBoxes_);
  QObject::connect(
      preview_.get(), &PreviewWindow::alignmentRequested, preview_.get(),
      [this](const QString& queue) { adjustPrinterAlignment(*this, queue, preview_.get()); });
  QEventLoop loop;
  QObject::connect(preview_.get(), &PreviewWindow::closed, &loop, &QEventLoop::quit);
  // Without a window manager to maximize it, the window would open at its minimum size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    preview_->resize(screen->availableGeometry().size());
  }
  // Also at the page's top: the window manager's maximizing would otherwise leave the view
  // wherever fitting the width put it.
  preview_->scrollToPagePosition(startAtTenthsMm.value_or(QPointF(0, 0)));
  preview_->showMaximized();
  // A plain event loop, not a modal dialog's: the program's other windows keep their input.
  loop.exec();
  // The window goes once the handler has run; meanwhile no preview counts as open.
  const std::unique_ptr<PreviewWindow> closing = std::move(preview_);
  closing->hide();
  emit afterPreview();
  return true;
}

void adjustPrinterAlignment(SheetReport& report, const QString& queue, QWidget* parent) {
  std::function<bool(PrintOffset)> printTestPage;
  if (const PrintedSheet* sheet = report.sheet()) {
    printTestPage = [&report, sheet, queue](PrintOffset offset) {
      return report.printOnePage(
          [&](QPainter& painter) { sheet->paintAlignmentTestPage(painter, queue, offset); },
          offset);
    };
  }
  adjustPrinterAlignment(report.alignment, queue, std::move(printTestPage), report.messageBoxes(),
                         parent);
}
