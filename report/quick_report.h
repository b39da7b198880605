// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report as the design names it: the page renderer, its printer, the printers' alignment
// and the preview window put together.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "alignment/alignment_store.h"
#include "alignment/print_offset.h"
#include "page_renderer/report_page.h"
#include "platform/message_box.h"
#include "preview/save_dialog.h"
#include "printer/report_printer.h"

class QPainter;
class QWidget;
class PreviewWindow;

class SheetReport : public QObject, public PageRenderer, public ReportPrinter {
  Q_OBJECT

 public:
  SheetReport();
  ~SheetReport() override;

  // The preview window's object name, so that other windows' code can find it.
  QString previewObjectName;
  // The printers' alignment offsets, shared with the other program through the user's file.
  PrinterAlignmentStore alignment;

  // Shows the preview and runs a nested event loop until its window closes (other windows
  // stay usable), fires afterPreview, and returns true. While a preview is open, brings it to
  // the front and returns false at once. The preview opens scrolled to the given place on the
  // paper (tenths of a millimetre from its top-left corner), or at the page's top.
  bool preview(std::optional<QPointF> startAtTenthsMm = std::nullopt);
  bool previewOpen() const { return preview_ != nullptr; }
  // The message boxes of the preview and the alignment dialog: the real ones until the sheet
  // hands others.
  void setMessageBoxes(MessageBoxes& boxes) { messageBoxes_ = &boxes; }
  MessageBoxes& messageBoxes() const { return *messageBoxes_; }
  // The open preview window, or nullptr.
  PreviewWindow* previewWindow() const { return preview_.get(); }

 signals:
  // Once per preview as its window closes, before Preview returns.
  void afterPreview();

 private:
  // Kept for the whole run, past every preview that asks with it.
  PdfSaveDialog saveDialog_;
  std::unique_ptr<PreviewWindow> preview_;
  MessageBoxes* messageBoxes_ = &realMessageBoxes();
};

// Opens the alignment dialog for the queue the report prints to, with the report's test page,
// and keeps what the clerk accepts in the report's store.
void adjustPrinterAlignment(SheetReport& report, const QString& queueName, QWidget* parent);
