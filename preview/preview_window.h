// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's preview window: the page as it will print, with print, printer setup, zoom,
// paging, "Salvar PDF…" and a status line saying where the page went; it stays open after
// printing.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/message_box.h"
#include "preview/page_view.h"

class QAction;
class QCloseEvent;
class QLabel;

class PageRenderer;
class PdfSaveDialog;
class PrinterAlignmentStore;
class QPrinter;
class PrintJobFollower;
class ReportPrinter;
struct PrintResult;

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  // A top-level window showing the renderer's page, printing on the printer's shared printer
  // moved by that printer's offset in the store, asking with the save dialog where a PDF goes;
  // all four must outlive it.
  PreviewWindow(PageRenderer& page, ReportPrinter& printer, PrinterAlignmentStore& alignment,
                PdfSaveDialog& saveDialog, QWidget* parent = nullptr);
  ~PreviewWindow() override;

  // Looks up the toolbar's theme icons ahead of the first preview, which then shows without
  // walking the icon theme's folders.
  static void loadToolIcons();

  // The message boxes the window shows, also for a print that ends after it has closed: the
  // real ones until its report hands others, which must outlive every print it follows.
  void setMessageBoxes(MessageBoxes& boxes) { messageBoxes_ = &boxes; }

  // Prints the page on the shared printer as it is set now, without a dialog, moved by that
  // printer's alignment offset, in a progress window (a print of many copies to a file can be
  // cancelled there); then the status line says where the page went and, for a print queue,
  // follows the job until the print system says it is printed. A print the printer or the print
  // system refuses or loses gets a message naming the printer and the reason, and is never
  // reported as printed; one that ends badly after the window has closed gets a message naming
  // the sheet. The window stays open.
  bool printPage();
  // Writes exactly the page that would print to a PDF file (".pdf" added when the name has
  // no such ending), whole or not at all. When it cannot be written, a message names the file
  // and the reason; the file stays as it was and the window stays open to save elsewhere.
  bool savePdf(const QString& path);

  // The line below the page that says what became of the latest print or save.
  void showStatus(const QString& text);
  QString statusText() const;

  // Scrolls the page so that this place on the paper (tenths of a millimetre from its top-left
  // corner) is near the top of the view; kept through the window's first layouts, until the
  // operator scrolls, zooms or pages.
  void scrollToPagePosition(QPointF tenthsMm);

  // The page's view: its zoom, its fits and its scroll bars.
  PageView& previewWidget() { return *preview_; }

  // The toolbar's actions, by object name: "printAction", "printerSetupAction",
  // "alignmentAction", "savePdfAction", "zoomInAction", "zoomOutAction", "fitWidthAction",
  // "fitPageAction", "firstPageAction", "previousPageAction", "nextPageAction", "lastPageAction",
  // "closeAction". The status line is the label "statusLine".

 signals:
  // The window has been closed.
  void closed();
  // "Ajustar alinhamento…" was pressed for the printer the preview prints to (empty when it
  // writes a file).
  void alignmentRequested(const QString& queueName);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Asks where to write the PDF and writes it; the dialog's title says why it is asked.
  void askAndSavePdf(const QString& dialogTitle);
  // The page at once on the sheet's printer; with no printer installed, writing a PDF instead.
  void printNow();
  // Follows the job of a print the queue has taken; its status goes to the status line.
  void followJob(const PrintResult& result, const QString& aligned);
  void setUpPrinter();
  void updatePaging();
  // Paints the page for the screen as it prints; the page view smooths it where it shrinks it.
  void paintForScreen(QPainter& painter);
  void applyScroll();
  // The operator takes over the view: no more scrolling to the start position.
  void forgetScroll() { scrollTarget_.reset(); }

  PageRenderer& page_;
  ReportPrinter& printer_;
  MessageBoxes* messageBoxes_ = &realMessageBoxes();
  PrinterAlignmentStore& alignment_;
  PdfSaveDialog& saveDialog_;
  bool alignmentFileReported_ = false;  // the alignment file's problem shown to the clerk
  PageView* preview_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QLabel* statusLine_ = nullptr;
  // The latest print's job while it is followed.
  QPointer<PrintJobFollower> following_;
  std::optional<QPointF> scrollTarget_;
  QAction* firstPage_ = nullptr;
  QAction* previousPage_ = nullptr;
  QAction* nextPage_ = nullptr;
  QAction* lastPage_ = nullptr;
};
