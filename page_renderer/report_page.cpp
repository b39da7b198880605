// The report's page: rendering, PDF and image output.
#include "page_renderer/report_page.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "page_renderer/bundled_fonts.h"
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

}  // namespace

void TQRBand::Print(QPainter& painter, QPointF cornerTenthsMm) {
  const DeviceScale scale(*painter.device());
  const double xScale = scale.x;
  const double yScale = scale.y;
  painter.fillRect(
      QRectF(cornerTenthsMm.x() * xScale, cornerTenthsMm.y() * yScale,
             ReferencePxToTenthsMm(Width) * xScale, ReferencePxToTenthsMm(Height) * yScale),
      Color);
  for (TQRPrintable* element : elements_) {
    if (element->Enabled()) element->Print(painter, cornerTenthsMm);
  }
}

PageRenderer::PageRenderer() { useMetricCompatibleFonts(); }

PageRenderer::~PageRenderer() = default;

void PageRenderer::RenderPage(QPainter& painter) {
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

QPageLayout PageRenderer::PageLayout() const {
  const QPageSize size(QSizeF(TenthsMmToMm(Page.PaperWidth), TenthsMmToMm(Page.PaperLength)),
                       QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  QPageLayout layout(
      size, Page.Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

QImage PageRenderer::RenderImage(int dpi, QImage::Format format) {
  const QRect paper = PageLayout().fullRectPixels(dpi);
  QImage image(paper.size(), format);
  const int perMetre = static_cast<int>(std::lround(DotsPerMeter(dpi)));
  image.setDotsPerMeterX(perMetre);
  image.setDotsPerMeterY(perMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderPage(painter);
  return image;
}

bool PageRenderer::WritePdf(QIODevice& device) {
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

Result<void> PageRenderer::SavePdf(const QString& path) {
  return writeFileWhole(path, [this](QIODevice& file) -> Result<void> {
    if (!WritePdf(file)) return Error("não foi possível gerar o PDF");
    return {};
  });
}
