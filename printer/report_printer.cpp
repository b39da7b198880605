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
    : page_(page), printSystem_(&printSystem) {}

ReportPrinter::~ReportPrinter() = default;

std::shared_ptr<PrintSystemWorker> ReportPrinter::printSystemWorker() {
  if (worker_ == nullptr) worker_ = std::make_shared<PrintSystemWorker>(*printSystem_);
  return worker_;
}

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

Result<void, PrintFailure> ReportPrinter::printOnePage(const std::function<void(QPainter&)>& paint,
                                                       PrintOffset offset) {
  QPrinter& shared = printer();
  applyPageLayout(shared);
  const int copies = shared.copyCount();
  shared.setCopyCount(1);
  const bool toQueue = shared.outputFormat() == QPrinter::NativeFormat;
  if (toQueue) printSystem_->expectRequest();
  QPainter painter;
  bool printed = painter.begin(&shared);
  if (printed) {
    moveByOffset(painter, offset);
    paint(painter);
    printed = painter.end();
  }
  shared.setCopyCount(copies);
  if (!printed) return Error(PrintFailure::NotDone);
  // A page the print system refused is no page printed, as for the sheet.
  if (toQueue) {
    if (const Result<void> request = printSystem_->checkLastRequest(); !request) {
      return Error(PrintFailure::Refused, request.error().message());
    }
  }
  return {};
}

PrintResult ReportPrinter::print(const PrintJob& job) {
  PagePrint print(*this, job.offset);
  while (print.step()) {
    if (job.progress && !job.progress(print.pagesDone(), print.pagesAsked())) print.stop();
  }
  return print.outcome();
}

PagePrint::PagePrint(ReportPrinter& printer, PrintOffset offset)
    : printer_(printer), offset_(offset) {}

PagePrint::~PagePrint() { close(); }

bool PagePrint::step() {
  if (isOver()) return false;
  if (!begun_) {
    begin();
  } else if (page_.pagesDone < page_.pagesAsked && (page_.pagesDone == 0 || !stopAsked_)) {
    printNextPage();
  } else {
    end();
  }
  return !isOver();
}

void PagePrint::begin() {
  begun_ = true;
  QPrinter& shared = printer_.printer();
  printer_.applyPageLayout(shared);
  page_.copies = std::max(1, shared.copyCount());
  page_.toFile = shared.outputFormat() != QPrinter::NativeFormat;
  page_.destination = page_.toFile ? shared.outputFileName() : shared.printerName();
  // Qt hands the job to the print system as the painter ends and keeps the answer to itself:
  // the queue is asked for first (briefly, on the print system's thread), and afterwards the
  // answer Qt's printer had is read; the job is found by its name and followed later. Nothing
  // here waits for the page.
  documentName_ = shared.docName();
  if (!page_.toFile) {
    const std::optional<Result<void>> queue = printer_.printSystemWorker()->askWithin<Result<void>>(
        ReportPrinter::kQueueCheckLimit,
        [queue = page_.destination](PrintSystem& system) { return system.checkQueue(queue); });
    if (queue && !*queue) return fail(PrintFailure::Refused, queue->error().message());
    page_.jobName = uniqueJobName(documentName_);
    shared.setDocName(page_.jobName);
  }
  // Printers make the copies themselves; a PDF file gets one page per copy, or the copies
  // chosen in the print dialog would silently be lost.
  page_.pagesAsked = shared.supportsMultipleCopies() ? 1 : page_.copies;
  if (!page_.toFile) printer_.printSystem_->expectRequest();
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&shared)) return fail(PrintFailure::NotDone);
}

void PagePrint::printNextPage() {
  QPrinter& shared = printer_.printer();
  if (page_.pagesDone > 0 && !shared.newPage()) return fail(PrintFailure::NotDone);
  QPainter& painter = *painter_;
  painter.save();
  moveByOffset(painter, offset_);
  printer_.page_.renderPage(painter);
  painter.restore();
  ++page_.pagesDone;
}

void PagePrint::end() {
  // A stopped print still ends its output properly: a file holds the pages done, whole.
  const bool ended = painter_->end();
  painter_.reset();
  close();
  if (!ended) return fail(PrintFailure::NotDone);
  if (!page_.toFile) {
    // Only what the print system answered Qt's printer is read here; the job is found and
    // followed from here on (PrintJobFollower), off the window's thread.
    if (const Result<void> request = printer_.printSystem_->checkLastRequest(); !request) {
      return fail(PrintFailure::Refused, request.error().message());
    }
  }
  outcome_.emplace(page_);
}

void PagePrint::fail(PrintFailure failure, std::string reason) {
  close();
  outcome_.emplace(Error(failure, std::move(reason)));
}

void PagePrint::close() {
  if (painter_ != nullptr) {
    if (painter_->isActive()) painter_->end();
    painter_.reset();
  }
  if (begun_ && !page_.toFile && !page_.jobName.isEmpty()) {
    printer_.printer().setDocName(documentName_);
  }
}

QString ReportPrinter::queueName() {
  const QPrinter& shared = printer();
  if (shared.outputFormat() != QPrinter::NativeFormat) return {};
  if (const QString name = shared.printerName(); !name.isEmpty()) return name;
  const std::optional<Result<QString>> named = printSystemWorker()->askWithin<Result<QString>>(
      kQueueCheckLimit, [](PrintSystem& printSystem) { return printSystem.defaultQueue(); });
  return named && *named ? named->value() : QString();
}
