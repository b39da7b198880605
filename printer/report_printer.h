// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's printer: the shared QPrinter over the page renderer, and one print of the page
// with what the print system says became of it.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "alignment/print_offset.h"
#include "platform/result.h"
#include "printer/print_job_follower.h"
#include "printer/print_system.h"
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

// What became of one print.
struct PrintResult {
  enum Outcome { Printed, Cancelled, Failed };
  Outcome outcome = Failed;
  bool toFile = false;     // written to a PDF file rather than sent to a print queue
  QString destination;     // the queue's name or the file's path
  int copies = 1;          // as the printer settings ask
  int pagesAsked = 0;      // pages to render: one, or one per copy on a file
  int pagesDone = 0;       // pages rendered and ended properly
  std::optional<int> job;  // the print system's job number, once it has listed the job
  QString jobName;         // the name the job was sent under, unique to this print; empty on a file
  // Why it failed, when it failed.
  Error<PrintFailure> failure{PrintFailure::NotDone};
  explicit operator bool() const { return outcome == Printed; }
};

// The settings the shared printer starts with. First and last page 0 mean no page range.
struct PrinterSettings {
  int copies = 1;
  bool duplex = false;
  int firstPage = 0;
  int lastPage = 0;
  PaperBin outputBin = PaperBin::Auto;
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
  PrintSystem& printSystem() const { return printSystem_; }

  // The printer shared by every preview and print of this report for the whole run; made on
  // first use with printerSettings. Choices made in a print dialog stay in it.
  QPrinter& printer();
  // Puts the page's layout on a printer, full page; done again before every print and
  // preview, since a print dialog may switch the paper or the orientation.
  void applyPageLayout(QPrinter& printer) const;
  // Prints the page on the shared printer as it is set now, the page layout set again first
  // (a print dialog may have switched the paper); on an output that cannot make copies
  // itself (a PDF file), once per copy, moved by the job's offset (whole device pixels, nothing
  // scaled). On a print queue the print system is asked whether it took the job: a refused
  // job is a failure, never a print; a taken one is sent under a name of its own (jobName), by
  // which its job is followed afterwards (PrintJobFollower). Returns once the job is handed
  // over, without waiting for the page.
  PrintResult print(const PrintJob& job = {});
  // One copy of another page, painted by `paint` as renderPage paints, through the same
  // printer, layout and offset. False when the printer cannot start or end it.
  bool printOnePage(const std::function<void(QPainter&)>& paint, PrintOffset offset);

 private:
  PageRenderer& page_;
  PrintSystem& printSystem_;
  const PrintedSheet* sheet_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
};

// The queue a printer prints to: the name it was given, the system's default printer when it
// names none, and nothing when it writes a file instead.
QString printQueueName(const QPrinter& printer);
