// The report: page rendering, PDF and image output, the shared printer and the preview.
#include "platform/report_page.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/bundled_fonts.h"
#include "platform/preview_window.h"
#include "platform/print_system.h"
#include "platform/safe_file.h"

namespace {

// The design names Arial; where it is missing, the metric-compatible Liberation Sans keeps
// every text the width the design expects.
void useMetricCompatibleFonts() {
  static const bool installed = [] {
    LoadBundledFonts();
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    return true;
  }();
  (void)installed;
}

// Resolution of the PDF's coordinates; pictures keep their own pixels whatever it is.
constexpr int kPdfResolution = 1200;

// How long a print waits for the print system to start or finish its job: a job that fails at
// once fails within it; one still printing then has been taken.
constexpr std::chrono::milliseconds kJobPatience{3000};

}  // namespace

void TQRBand::Print(QPainter& painter, QPointF cornerTenthsMm) {
  const QPaintDevice* device = painter.device();
  const double xScale = device->logicalDpiX() / kTenthsMmPerInch;
  const double yScale = device->logicalDpiY() / kTenthsMmPerInch;
  painter.fillRect(
      QRectF(cornerTenthsMm.x() * xScale, cornerTenthsMm.y() * yScale,
             ReferencePxToTenthsMm(Width) * xScale, ReferencePxToTenthsMm(Height) * yScale),
      Color);
  for (TQRPrintable* element : elements_) {
    if (element->Enabled()) element->Print(painter, cornerTenthsMm);
  }
}

TQuickRep::TQuickRep() { useMetricCompatibleFonts(); }

TQuickRep::~TQuickRep() = default;

void TQuickRep::RenderPage(QPainter& painter) {
  // Qt's PDF engine, which printing through CUPS uses too, would store pictures as JPEG.
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Without a data source there is nothing but the title band to print.
  if (!PrintIfEmpty) return;
  QPointF corner(Page.LeftMargin, Page.TopMargin);
  for (TQRBand* band : bands_) {
    if (band->BandType != rbTitle) continue;
    band->Print(painter, corner);
    corner.ry() += ReferencePxToTenthsMm(band->Height);
  }
}

QPageLayout TQuickRep::PageLayout() const {
  const QPageSize size(QSizeF(Page.PaperWidth / 10.0, Page.PaperLength / 10.0),
                       QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  QPageLayout layout(
      size, Page.Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

void TQuickRep::ApplyPageLayout(QPrinter& printer) const {
  printer.setFullPage(true);
  printer.setPageLayout(PageLayout());
}

QImage TQuickRep::RenderImage(int dpi, QImage::Format format) {
  const QRect paper = PageLayout().fullRectPixels(dpi);
  QImage image(paper.size(), format);
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderPage(painter);
  return image;
}

bool TQuickRep::WritePdf(QIODevice& device) {
  QPdfWriter writer(&device);
  writer.setPageLayout(PageLayout());
  writer.setResolution(kPdfResolution);
  writer.setCreator(QGuiApplication::applicationDisplayName());
  writer.setTitle(ReportTitle);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  RenderPage(painter);
  return painter.end();
}

std::optional<QString> TQuickRep::SavePdf(const QString& path) {
  return WriteFileWhole(path, [this](QIODevice& file) -> std::optional<QString> {
    if (!WritePdf(file)) return QStringLiteral("não foi possível gerar o PDF");
    return std::nullopt;
  });
}

QPrinter& TQuickRep::Printer() {
  if (printer_ != nullptr) return *printer_;
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& printer = *printer_;
  printer.setCopyCount(PrinterSettings.Copies);
  printer.setDuplex(PrinterSettings.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
  if (PrinterSettings.FirstPage == 0 && PrinterSettings.LastPage == 0) {
    printer.setPrintRange(QPrinter::AllPages);
  } else {
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(PrinterSettings.FirstPage, PrinterSettings.LastPage);
  }
  printer.setPaperSource(QPrinter::Auto);
  printer.setDocName(ReportTitle.isEmpty() ? QGuiApplication::applicationDisplayName()
                                           : ReportTitle);
  ApplyPageLayout(printer);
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

bool TQuickRep::PrintOnePage(const std::function<void(QPainter&)>& paint, PrintOffset offset) {
  QPrinter& printer = Printer();
  ApplyPageLayout(printer);
  const int copies = printer.copyCount();
  printer.setCopyCount(1);
  QPainter painter;
  bool printed = painter.begin(&printer);
  if (printed) {
    moveByOffset(painter, offset);
    paint(painter);
    printed = painter.end();
  }
  printer.setCopyCount(copies);
  return printed;
}

QString TQuickRep::UniqueJobName() {
  static int prints = 0;
  const QString title =
      ReportTitle.isEmpty() ? QGuiApplication::applicationDisplayName() : ReportTitle;
  return QStringLiteral("%1 %2-%3")
      .arg(title, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")))
      .arg(++prints);
}

TQRPrintResult TQuickRep::Print(const TQRPrintJob& job) {
  QPrinter& printer = Printer();
  ApplyPageLayout(printer);
  TQRPrintResult result;
  result.Copies = std::max(1, printer.copyCount());
  result.ToFile = printer.outputFormat() != QPrinter::NativeFormat;
  result.Destination = result.ToFile ? printer.outputFileName() : printer.printerName();
  // Qt hands the job to the print system as the painter ends and keeps the answer to itself:
  // the queue is asked for first, and afterwards the answer and the job itself are looked at.
  if (!result.ToFile) {
    if (std::optional<QString> problem = QueueProblem(result.Destination)) {
      result.Reason = *problem;
      return result;
    }
    // The job is found again by its name, which no other print of this run shares.
    printer.setDocName(UniqueJobName());
  }
  // Printers make the copies themselves; a PDF file gets one page per copy, or the copies
  // chosen in the print dialog would silently be lost.
  result.PagesAsked = printer.supportsMultipleCopies() ? 1 : result.Copies;
  QPainter painter;
  if (!painter.begin(&printer)) return result;
  if (job.Progress) job.Progress(0, result.PagesAsked);
  bool stopped = false;
  for (int page = 0; page < result.PagesAsked && !stopped; ++page) {
    if (page > 0 && !printer.newPage()) {
      painter.end();
      return result;
    }
    painter.save();
    moveByOffset(painter, job.Offset);
    RenderPage(painter);
    painter.restore();
    result.PagesDone = page + 1;
    stopped = job.Progress && !job.Progress(result.PagesDone, result.PagesAsked);
  }
  // A stopped print still ends its output properly: a file holds the pages done, whole.
  if (!painter.end()) return result;
  if (!result.ToFile) {
    if (std::optional<QString> problem = LastRequestProblem()) {
      result.Reason = *problem;
      return result;
    }
    const int found = FindOwnJob(result.Destination, printer.docName());
    if (found != 0) {
      result.Job = found;
      if (std::optional<QString> problem =
              JobProblem(result.Destination, found, kJobPatience, job.WhileWaiting)) {
        result.Reason = *problem;
        return result;
      }
    }
  }
  result.outcome = stopped && result.PagesDone < result.PagesAsked ? TQRPrintResult::Cancelled
                                                                   : TQRPrintResult::Printed;
  return result;
}

bool TQuickRep::Preview(std::optional<QPointF> startAtTenthsMm) {
  if (preview_ != nullptr) {
    preview_->setWindowState((preview_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    preview_->raise();
    preview_->activateWindow();
    return false;
  }
  preview_ = std::make_unique<TQRPreview>(*this);
  if (!PreviewObjectName.isEmpty()) preview_->setObjectName(PreviewObjectName);
  QEventLoop loop;
  QObject::connect(preview_.get(), &TQRPreview::closed, &loop, &QEventLoop::quit);
  // Without a window manager to maximize it, the window would open at its minimum size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    preview_->resize(screen->availableGeometry().size());
  }
  // Also at the page's top: the window manager's maximizing would otherwise leave the view
  // wherever fitting the width put it.
  preview_->ScrollToPagePosition(startAtTenthsMm.value_or(QPointF(0, 0)));
  preview_->showMaximized();
  // A plain event loop, not a modal dialog's: the program's other windows keep their input.
  loop.exec();
  // The window goes once the handler has run; meanwhile no preview counts as open.
  const std::unique_ptr<TQRPreview> closing = std::move(preview_);
  closing->hide();
  if (AfterPreview) AfterPreview();
  return true;
}
