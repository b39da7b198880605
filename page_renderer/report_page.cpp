// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
    loadBundledFonts();
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    return true;
  }();
  (void)installed;
}

// Resolution of the PDF's coordinates; pictures keep their own pixels whatever it is.
constexpr int kPdfResolution = 1200;

}  // namespace

void ReportBand::print(QPainter& painter, QPointF cornerTenthsMm) {
  const DeviceScale scale(*painter.device());
  const double xScale = scale.x;
  const double yScale = scale.y;
  painter.fillRect(
      QRectF(cornerTenthsMm.x() * xScale, cornerTenthsMm.y() * yScale,
             referencePxToTenthsMm(width) * xScale, referencePxToTenthsMm(height) * yScale),
      color);
  for (ReportElement* element : elements_) {
    if (element->enabled()) element->print(painter, cornerTenthsMm);
  }
}

PageRenderer::PageRenderer() { useMetricCompatibleFonts(); }

PageRenderer::~PageRenderer() = default;

void PageRenderer::renderPage(QPainter& painter) {
  // Qt's PDF engine, which printing through CUPS uses too, would store pictures as JPEG.
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Without a data source there is nothing but the title band to print.
  if (!printIfEmpty) return;
  QPointF corner(page.leftMargin, page.topMargin);
  for (ReportBand* band : bands_) {
    if (band->bandType != BandType::Title) continue;
    band->print(painter, corner);
    corner.ry() += referencePxToTenthsMm(band->height);
  }
}

QPageLayout PageRenderer::pageLayout() const {
  const QPageSize size(QSizeF(tenthsMmToMm(page.paperWidth), tenthsMmToMm(page.paperLength)),
                       QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  QPageLayout layout(size,
                     page.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

QImage PageRenderer::renderImage(int dpi, QImage::Format format) {
  const QRect paper = pageLayout().fullRectPixels(dpi);
  QImage image(paper.size(), format);
  const int perMetre = static_cast<int>(std::lround(dotsPerMeter(dpi)));
  image.setDotsPerMeterX(perMetre);
  image.setDotsPerMeterY(perMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderPage(painter);
  return image;
}

bool PageRenderer::writePdf(QIODevice& device) {
  QPdfWriter writer(&device);
  writer.setPageLayout(pageLayout());
  writer.setResolution(kPdfResolution);
  writer.setCreator(QGuiApplication::applicationDisplayName());
  writer.setTitle(reportTitle);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  renderPage(painter);
  return painter.end();
}

Result<void> PageRenderer::savePdf(const QString& path) {
  return writeFileWhole(path, [this](QIODevice& file) -> Result<void> {
    if (!writePdf(file)) return Error("não foi possível gerar o PDF");
    return {};
  });
}
