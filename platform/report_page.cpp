// The report: page rendering, PDF and image output, the shared printer and the preview.
#include "platform/report_page.h"

#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/bundled_fonts.h"
#include "platform/preview_window.h"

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
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (!WritePdf(file)) {
    file.cancelWriting();
    return file.errorString();
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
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

bool TQuickRep::Print() {
  QPrinter& printer = Printer();
  ApplyPageLayout(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Printers make the copies themselves; a PDF file gets one page per copy, or the copies
  // chosen in the print dialog would silently be lost.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0 && !printer.newPage()) return false;
    RenderPage(painter);
  }
  return painter.end();
}

bool TQuickRep::Preview() {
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
  preview_->showMaximized();
  // A plain event loop, not a modal dialog's: the program's other windows keep their input.
  loop.exec();
  // The window goes once the handler has run; meanwhile no preview counts as open.
  const std::unique_ptr<TQRPreview> closing = std::move(preview_);
  closing->hide();
  if (AfterPreview) AfterPreview();
  return true;
}
