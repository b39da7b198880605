// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's printer: the shared printer, one print of the page and its outcome.
#include "printer/report_printer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

#include "page_renderer/report_page.h"
#include "page_renderer/units.h"

namespace {

// A name for one print's job that no other job of this user has: the document's name, this
// program's process and the time, and a count for prints within one millisecond. The print
// system does not tell Qt's printer the job's number, so the job is found again by this name.
QString uniqueJobName(const QString& documentName) {
  static int count = 0;
  return QStringLiteral("%1 [%2.%3.%4]")
      .arg(documentName)
      .arg(QCoreApplication::applicationPid())
      .arg(QDateTime::currentMSecsSinceEpoch())
      .arg(++count);
}

}  // namespace

ReportPrinter::ReportPrinter(PageRenderer& page, PrintSystem& printSystem)
    : page_(page), printSystem_(printSystem) {}

ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::applyPageLayout(QPrinter& printer) const {
  const QPageLayout layout = page_.pageLayout();
  printer.setFullPage(true);
  if (printer.setPageLayout(layout)) return;
  // A printer with an unprintable border refuses a whole layout whose margins lie inside it,
  // and Qt's Windows print engine then keeps the border as the margins, from which it places
  // a full page's origin: the page would land moved by the border. Set one by one, in
  // full-page mode, the margins are taken as they are and the origin is the paper's corner.
  printer.setPageSize(layout.pageSize());
  printer.setPageOrientation(layout.orientation());
  printer.setPageMargins(layout.margins(), layout.units());
}

QPrinter& ReportPrinter::printer() {
  if (printer_ != nullptr) return *printer_;
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& printer = *printer_;
  printer.setCopyCount(printerSettings.copies);
  printer.setDuplex(printerSettings.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
  if (printerSettings.firstPage == 0 && printerSettings.lastPage == 0) {
    printer.setPrintRange(QPrinter::AllPages);
  } else {
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(printerSettings.firstPage, printerSettings.lastPage);
  }
  printer.setPaperSource(QPrinter::Auto);
  printer.setDocName(page_.reportTitle.isEmpty() ? QGuiApplication::applicationDisplayName()
                                                 : page_.reportTitle);
  applyPageLayout(printer);
  return printer;
}

namespace {

// The offset as a move of whole device pixels, so that pictures stay on the device's grid.
void moveByOffset(QPainter& painter, PrintOffset offset) {
  const QPaintDevice* device = painter.device();
  painter.translate(std::round(offset.xTenthsMm * device->logicalDpiX() / kTenthsMmPerInch),
                    std::round(offset.yTenthsMm * device->logicalDpiY() / kTenthsMmPerInch));
}

}  // namespace

bool ReportPrinter::printOnePage(const std::function<void(QPainter&)>& paint, PrintOffset offset) {
  QPrinter& shared = printer();
  applyPageLayout(shared);
  const int copies = shared.copyCount();
  shared.setCopyCount(1);
  QPainter painter;
  bool printed = painter.begin(&shared);
  if (printed) {
    moveByOffset(painter, offset);
    paint(painter);
    printed = painter.end();
  }
  shared.setCopyCount(copies);
  return printed;
}

PrintResult ReportPrinter::print(const PrintJob& job) {
  QPrinter& shared = printer();
  applyPageLayout(shared);
  PrintResult result;
  result.copies = std::max(1, shared.copyCount());
  result.toFile = shared.outputFormat() != QPrinter::NativeFormat;
  result.destination = result.toFile ? shared.outputFileName() : shared.printerName();
  // Qt hands the job to the print system as the painter ends and keeps the answer to itself:
  // the queue is asked for first, and afterwards the answer is looked at and the job found by
  // its name; nothing here waits for the page.
  const QString documentName = shared.docName();
  if (!result.toFile) {
    if (const Result<void> queue = printSystem_.checkQueue(result.destination); !queue) {
      result.failure = Error(PrintFailure::Refused, queue.error().message());
      return result;
    }
    result.jobName = uniqueJobName(documentName);
    shared.setDocName(result.jobName);
  }
  struct KeepName {
    QPrinter& shared;
    QString name;
    ~KeepName() { shared.setDocName(name); }
  } keepName{shared, documentName};
  // Printers make the copies themselves; a PDF file gets one page per copy, or the copies
  // chosen in the print dialog would silently be lost.
  result.pagesAsked = shared.supportsMultipleCopies() ? 1 : result.copies;
  QPainter painter;
  if (!painter.begin(&shared)) return result;
  if (job.progress) job.progress(0, result.pagesAsked);
  bool stopped = false;
  for (int page = 0; page < result.pagesAsked && !stopped; ++page) {
    if (page > 0 && !shared.newPage()) {
      painter.end();
      return result;
    }
    painter.save();
    moveByOffset(painter, job.offset);
    page_.renderPage(painter);
    painter.restore();
    result.pagesDone = page + 1;
    stopped = job.progress && !job.progress(result.pagesDone, result.pagesAsked);
  }
  // A stopped print still ends its output properly: a file holds the pages done, whole.
  if (!painter.end()) return result;
  if (!result.toFile) {
    if (const Result<void> request = printSystem_.checkLastRequest(); !request) {
      result.failure = Error(PrintFailure::Refused, request.error().message());
      return result;
    }
    // The job is followed from here on (PrintJobFollower); only its number is asked now.
    result.job = printSystem_.findOwnJob(result.destination, result.jobName);
  }
  result.outcome = stopped && result.pagesDone < result.pagesAsked ? PrintResult::Cancelled
                                                                   : PrintResult::Printed;
  return result;
}

QString printQueueName(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat) return {};
  const QString name = printer.printerName();
  return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
}
