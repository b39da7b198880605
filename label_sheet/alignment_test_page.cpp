// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment test page painted from its layout, in ink on white.
#include "label_sheet/alignment_test_page.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "label_sheet/test_page_layout.h"
#include "page_renderer/units.h"

namespace {

// Paints the test page in the device's pixels from a layout in millimetres. PaperScale holds the
// pixels in one millimetre, apart for each axis because a device's two resolutions may differ.
// drawAlignmentTestPage fills the scale lines and corner marks, writes the labels and scale
// captions in one small font, then hands the title, printer and instruction lines to drawLine,
// which sets a font of its own for each.
struct PaperScale {
  double x;
  double y;
  QRectF rect(const InkRectMm& r) const {
    return QRectF(r.leftMm * x, r.topMm * y, r.widthMm * x, r.heightMm * y);
  }
};

QFont pageFont(double points, bool bold = false) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QString clerkMm(int tenthsMm) {
  return QString::fromStdString(offsetTextForClerk(tenthsMm)) + QStringLiteral(" mm");
}

// One line of text with its top at the given place; made smaller until it fits the width.
void drawLine(QPainter& painter, const PaperScale& scale, double topMm, const QString& text,
              double points, bool bold = false) {
  QFont font = pageFont(points, bold);
  const double width = kTextWidthMm * scale.x;
  // Measured on the painter's device, since a width in the screen's metrics would not match
  // kTextWidthMm in the device's pixels. The size falls by quarter points and stops at 4, so a
  // very long queue name is still drawn there even if wider.
  while (QFontMetricsF(font, painter.device()).horizontalAdvance(text) > width &&
         font.pointSizeF() > 4) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  painter.setFont(font);
  const QFontMetricsF metrics(font, painter.device());
  // drawText takes the baseline, so the ascent of the font as finally sized brings the text's top
  // to topMm.
  painter.drawText(QPointF(kTextLeftMm * scale.x, topMm * scale.y + metrics.ascent()), text);
}

}  // namespace

QString alignmentTestPageTitle() { return QStringLiteral("Folha de teste de alinhamento"); }

QString alignmentTestPageInstruction() {
  return QStringLiteral(
      "Meça com a régua da borda esquerda e da borda de cima do papel até as marcas 100 e some "
      "ao deslocamento 100 menos cada medida (mediu 101,5 mm: -1,5).");
}

QString alignmentTestPagePrinterLine(const QString& queueName, PrintOffset applied) {
  // One arg call fills all three places at once, so a queue name that itself contains "%2" is
  // printed as it is.
  return QStringLiteral("Impressora «%1», deslocamento aplicado: horizontal %2, vertical %3.")
      .arg(queueName, clerkMm(applied.xTenthsMm), clerkMm(applied.yTenthsMm));
}

void drawAlignmentTestPage(QPainter& painter, const QString& queueName, PrintOffset applied) {
  const QPaintDevice* device = painter.device();
  const PaperScale scale{mmToLogicalPx(1, device->logicalDpiX()),
                         mmToLogicalPx(1, device->logicalDpiY())};
  painter.save();
  // Without antialiasing, edges that fall between pixels stay solid black instead of blending to
  // grey.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::black);

  const TestPageLayout layout = buildTestPageLayout();
  for (const InkRectMm& line : layout.scaleLines) painter.fillRect(scale.rect(line), Qt::black);
  for (const InkRectMm& mark : layout.cornerMarks) painter.fillRect(scale.rect(mark), Qt::black);

  const QFont labelFont = pageFont(6);
  painter.setFont(labelFont);
  const QFontMetricsF labelMetrics(labelFont, device);
  for (const ScaleLabel& label : layout.labels) {
    const QString text = QString::number(label.distanceMm);
    const double width = labelMetrics.horizontalAdvance(text);
    const QPointF at(label.xMm * scale.x, label.yMm * scale.y);
    if (label.anchor == ScaleLabel::CentredAbove) {
      painter.drawText(QPointF(at.x() - width / 2, at.y() - labelMetrics.descent()), text);
    } else {
      // Centres the text's height on the label's point: with an ascent of 10 and a descent of 2
      // the baseline goes 4 below it, and the text reaches 6 above and 6 below.
      painter.drawText(
          QPointF(at.x(), at.y() + (labelMetrics.ascent() - labelMetrics.descent()) / 2), text);
    }
  }
  // What the scales measure, clear of the ticks and of the labels' corner marks.
  painter.drawText(QPointF(kHorizontalScaleFromMm * scale.x,
                           (kHorizontalScaleYMm + 1.5) * scale.y + labelMetrics.ascent()),
                   QStringLiteral("mm da borda esquerda do papel"));
  // Centred over the scale down, between the second row's corner marks.
  const QString downText = QStringLiteral("mm da borda de cima do papel");
  painter.drawText(
      QPointF(kVerticalScaleXMm * scale.x - labelMetrics.horizontalAdvance(downText) / 2,
              (kVerticalScaleFromMm - 1.5) * scale.y - labelMetrics.descent()),
      downText);

  drawLine(painter, scale, kTitleTopMm, alignmentTestPageTitle(), 11, true);
  drawLine(painter, scale, kPrinterLineTopMm, alignmentTestPagePrinterLine(queueName, applied), 8);
  drawLine(painter, scale, kInstructionTopMm, alignmentTestPageInstruction(), 8);
  // Gives the caller back the pen, font and render hint it had before the page was painted.
  painter.restore();
}
