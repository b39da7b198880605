// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's printer: the shared QPrinter over the page renderer, and one print of the page
// with what the print system says became of it.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "alignment/print_offset.h"
#include "platform/result.h"
#include "printer/print_job_follower.h"
#include "printer/print_system.h"
#include "printer/print_system_worker.h"
#include "printer/printed_sheet.h"

class PageRenderer;
class QPainter;
class QPrinter;

enum class PaperBin { Auto };

// What one print asks beyond the shared printer's own settings.
struct PrintJob {
  // The printer's alignment: every element of the page moves by it.
  PrintOffset offset;
  // Told the pages done and the pages to print, before the first page and after each one;
  // false stops the print after the page in hand.
  std::function<bool(int done, int total)> progress;
};

// Why a print failed.
enum class PrintFailure {
  NotDone,  // the printer could not start or end the page; no reason is known
  Refused,  // the print system refused the job; the error's text says why, for the operator
};

// What one print handed over to its queue or wrote to its file.
struct PrintedPage {
  bool toFile = false;  // written to a PDF file rather than sent to a print queue
  QString destination;  // the queue's name or the file's path
  int copies = 1;       // as the printer settings ask
  int pagesAsked = 0;   // pages to render: one, or one per copy on a file
  int pagesDone = 0;    // pages rendered and ended properly
  QString jobName;      // the name the job was sent under, unique to this print; empty on a file
  // Stopped by the clerk before every copy was written to the file; the pages done are whole.
  bool stopped() const { return pagesDone < pagesAsked; }
};
using PrintResult = Result<PrintedPage, PrintFailure>;

// The settings the shared printer starts with. First and last page 0 mean no page range.
struct PrinterSettings {
  int copies = 1;
  bool duplex = false;
  int firstPage = 0;
  int lastPage = 0;
  PaperBin outputBin = PaperBin::Auto;
};

class ReportPrinter;

// One print of the page on the report's shared printer, a step at a time: the first step
// begins it (the page layout set again, a print queue asked whether it knows the queue), each
// next one prints one page, and the last ends the output and says the outcome. Whoever drives
// the steps (a window's timer, a loop) is free between them: the window repaints and sees a
// "Cancelar". A print dropped before its last step still ends its output properly, and leaves
// the shared printer's settings as they were.
class PagePrint {
 public:
  // The print, moved by `offset`, on `printer`, which must outlive it; nothing is done yet.
  PagePrint(ReportPrinter& printer, PrintOffset offset);
  ~PagePrint();
  PagePrint(const PagePrint&) = delete;
  PagePrint& operator=(const PagePrint&) = delete;

  // Takes the next step; false once the print is over (outcome() then says how).
  bool step();
  // The next step ends the output, after the pages done; at least one page is always done.
  void stop() { stopAsked_ = true; }
  bool isOver() const { return outcome_.has_value(); }
  // Known once the print has begun: to a PDF file rather than a print queue.
  bool toFile() const { return page_.toFile; }
  // Known once the print has begun: one, or one per copy on a file.
  int pagesAsked() const { return page_.pagesAsked; }
  int pagesDone() const { return page_.pagesDone; }
  // Only once the print is over.
  const PrintResult& outcome() const { return *outcome_; }

 private:
  void begin();
  void printNextPage();
  void end();
  void fail(PrintFailure failure, std::string reason = {});
  // Ends an output still open, and gives the shared printer its document name back.
  void close();

  ReportPrinter& printer_;
  PrintOffset offset_;
  PrintedPage page_;
  bool begun_ = false;
  bool stopAsked_ = false;
  std::unique_ptr<QPainter> painter_;
  QString documentName_;
  std::optional<PrintResult> outcome_;
};

class ReportPrinter {
 public:
  // Prints the renderer's page, asking `printSystem` what became of each print; both must
  // outlive the printer.
  explicit ReportPrinter(PageRenderer& page, PrintSystem& printSystem = machinePrintSystem());
  ~ReportPrinter();
  ReportPrinter(const ReportPrinter&) = delete;
  ReportPrinter& operator=(const ReportPrinter&) = delete;

  PrinterSettings printerSettings;
  // How a print's job is followed once the print system has it.
  PrintJobFollower::Pace followPace;
  // The sheet this printer prints, asked what its page is; none until the sheet sets itself.
  void setSheet(const PrintedSheet* sheet) { sheet_ = sheet; }
  const PrintedSheet* sheet() const { return sheet_; }

  // The print system the printer asks, and a print's job is followed on.
  PrintSystem& printSystem() const { return *printSystem_; }
  // Asks `printSystem` from the next print on; it must outlive the printer and the followers of
  // its prints.
  void setPrintSystem(PrintSystem& printSystem) {
    printSystem_ = &printSystem;
    worker_.reset();
  }
  // The thread the print system is asked on; made on first use, and kept by every follower of
  // a job printed here for as long as it follows it.
  std::shared_ptr<PrintSystemWorker> printSystemWorker();

  // The printer shared by every preview and print of this report for the whole run; made on
  // first use with printerSettings. Choices made in a print dialog stay in it.
  QPrinter& printer();
  // Puts the page's layout on a printer, full page; done again before every print and
  // preview, since a print dialog may switch the paper or the orientation.
  void applyPageLayout(QPrinter& printer) const;
  // Prints the page on the shared printer as it is set now, the page layout set again first
  // (a print dialog may have switched the paper); on an output that cannot make copies
  // itself (a PDF file), once per copy, moved by the job's offset (whole device pixels, nothing
  // scaled). On a print queue the print system is asked first whether it knows the queue (on
  // its own thread, waited for at most kQueueCheckLimit: a print system that has not answered
  // by then refuses nothing, and Qt's printer hands the page over), and afterwards whether it
  // took the job: a refused job is a failure, never a print; a taken one is sent under a name of
  // its own (jobName), by which its job is followed afterwards (PrintJobFollower). Returns once
  // the job is handed over, without waiting for the page; a print the clerk stopped is no
  // failure (PrintedPage::stopped). All its steps at once (PagePrint), the job's progress told
  // between them.
  PrintResult print(const PrintJob& job = {});
  // One copy of another page, painted by `paint` as renderPage paints, through the same
  // printer, layout and offset. An error when the printer cannot start or end it, or the print
  // system refused it.
  Result<void, PrintFailure> printOnePage(const std::function<void(QPainter&)>& paint,
                                          PrintOffset offset);

  // The queue the shared printer prints to: the name it was given, the system's default printer
  // when it names none (asked of the print system, waited for at most kQueueCheckLimit: none
  // when it has not answered by then), and nothing when it writes a file instead.
  QString queueName();

  // How long a print waits for the print system to say whether it knows the queue, and the
  // queue's name waits for the default printer.
  static constexpr std::chrono::milliseconds kQueueCheckLimit{40};

 private:
  friend class PagePrint;

  PageRenderer& page_;
  PrintSystem* printSystem_;
  std::shared_ptr<PrintSystemWorker> worker_;
  const PrintedSheet* sheet_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
};
