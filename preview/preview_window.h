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
#include <memory>
#include <optional>

#include "alignment/alignment_store.h"
#include "alignment/print_offset.h"
#include "platform/message_box.h"
#include "platform/result.h"
#include "preview/page_view.h"

class QAction;
class QCloseEvent;
class QLabel;
class QProgressBar;
class QProgressDialog;
class QTimer;

class PagePrint;
class PageRenderer;
class PdfSaveDialog;
class QPrinter;
class PrintJobFollower;
class ReportPrinter;
struct PrintedPage;

// Why "Imprimir" printed no page.
enum class PagePrintProblem {
  NotPrinted,  // the printer or the print system could not print it (a message says why)
  Cancelled,   // the clerk stopped a print of many copies to a file
};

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

  // Starts printing the page on the shared printer as it is set now, without a dialog, moved by
  // that printer's alignment offset, in a progress window modal to the whole program (a print
  // of many copies to a file can be cancelled there), and returns: the window's own event loop
  // prints a page per turn, repainting and seeing Esc or "Cancelar" between them. At the end the
  // status line says where the page went and, for a print queue, follows the job until the
  // print system says it is printed; printFinished tells the outcome. A print the printer or
  // the print system refuses or loses gets a message naming the printer and the reason, and is
  // never reported as printed; one that ends badly after the window has closed gets a message
  // naming the sheet. The window stays open. Asked again while a print is in hand, nothing more
  // is started. Closing the window meanwhile ends the print after the page in hand (a print
  // queue's one page is still handed over whole), and its outcome is told before closed.
  void printPage();
  // Whether a print started by printPage has not yet told its outcome.
  bool isPrinting() const { return printing_ != nullptr; }
  // Writes exactly the page that would print to a PDF file (".pdf" added when the name has
  // no such ending), whole or not at all. When it cannot be written, a message names the file
  // and the reason, which is also the error's; the file stays as it was and the window stays
  // open to save elsewhere.
  Result<void> savePdf(const QString& path);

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
  // "closeAction". The status line is the label "statusLine". Its dialogs open modal to it and
  // answer by their signals: the print setup "PrinterSetupDialog", the alignment
  // "AlignmentDialog", "Salvar PDF…" the save dialog's.

 signals:
  // The window has been closed.
  void closed();
  // The print printPage started is over: done once the page is printed or its job handed over
  // and followed; an error when it was not printed or the clerk cancelled it (its text what the
  // status line says).
  void printFinished(const Result<void, PagePrintProblem>& outcome);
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
  // One step of the print in hand, as the print timer takes it; the outcome after the last.
  void printStep();
  // The print in hand is over: the progress window goes, and the outcome is said and told.
  void endPrint();
  // Follows the job of a print the queue has taken; its status goes to the status line, with
  // `aligned` ("Impressa com alinhamento de …") once the page is printed or the queue holds it,
  // and `alignedSent` ("com alinhamento de …") while the page is only sent.
  void followJob(const PrintedPage& page, const QString& aligned, const QString& alignedSent);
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
  // The print in hand, its progress window, the timer that takes its steps, and the offset it
  // prints with (none: the alignment file could not be read, for this reason).
  std::unique_ptr<PagePrint> printing_;
  QPointer<QProgressDialog> progress_;
  QProgressBar* progressBar_ = nullptr;
  QTimer* printTimer_ = nullptr;
  PrintOffset printOffset_;
  std::optional<PrinterAlignmentStore::ReadProblem> offsetProblem_;
  // The latest print's job while it is followed.
  QPointer<PrintJobFollower> following_;
  std::optional<QPointF> scrollTarget_;
  QAction* firstPage_ = nullptr;
  QAction* previousPage_ = nullptr;
  QAction* nextPage_ = nullptr;
  QAction* lastPage_ = nullptr;
};
