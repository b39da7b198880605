// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report as the design names it: the page renderer, its printer, the printers' alignment
// and the preview window put together; the preview's closing as its after-preview signal.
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
#include "platform/result.h"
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

  // Why no preview was opened.
  enum class PreviewRefusal {
    AlreadyOpen,  // one preview at a time: the open one was brought to the front instead
  };
  // Shows the preview and returns at once; as its window closes, afterPreview and then
  // previewClosed fire. While a preview is open, brings it to the front instead. The preview
  // opens scrolled to the given place on the paper (tenths of a millimetre from its top-left
  // corner), or at the page's top.
  Result<void, PreviewRefusal> preview(std::optional<QPointF> startAtTenthsMm = std::nullopt);
  bool previewOpen() const { return preview_ != nullptr; }
  // The message boxes of the preview and the alignment dialog: the real ones until the sheet
  // hands others.
  void setMessageBoxes(MessageBoxes& boxes) { messageBoxes_ = &boxes; }
  MessageBoxes& messageBoxes() const { return *messageBoxes_; }
  // The open preview window, or nullptr.
  PreviewWindow* previewWindow() const { return preview_.get(); }

 signals:
  // Once per preview as its window closes; no preview counts as open any more.
  void afterPreview();
  // Once per preview, right after afterPreview's handlers have run; the window itself goes once
  // its close has returned, before what the handlers leave for later (a queued call) runs.
  void previewClosed();

 private:
  void onPreviewClosed(PreviewWindow* window);

  // Kept for the whole run, past every preview that asks with it.
  PdfSaveDialog saveDialog_;
  std::unique_ptr<PreviewWindow> preview_;
  // The window of the preview just closed, which goes once its close has returned (or with the
  // report, when the program ends first).
  std::unique_ptr<PreviewWindow> closing_;
  MessageBoxes* messageBoxes_ = &realMessageBoxes();
};

// Opens the alignment dialog for the queue the report prints to, with the report's test page,
// and keeps what the clerk accepts in the report's store.
void adjustPrinterAlignment(SheetReport& report, const QString& queueName, QWidget* parent);
