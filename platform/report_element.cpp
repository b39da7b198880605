// Elements of a report page.
#include "platform/report_element.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

// Places report elements on whatever device the painter draws to, be it screen, printer, PDF or
// image. Positions and sizes are kept in reference pixels; printing adds the band's corner in
// tenths of a millimetre and converts the sum to device dots through DeviceRect. Images and labels
// both draw from that rectangle and restore the painter afterwards, so one element's clip, font or
// pen does not reach the next.
void TQRPrintable::Click() {
  if (OnClick) OnClick(this);
}

void TQRPrintable::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

QRectF TQRPrintable::DeviceRect(const QPainter& painter, QPointF bandCornerTenthsMm) const {
  const QPaintDevice* device = painter.device();
  const double xScale = device->logicalDpiX() / kTenthsMmPerInch;
  const double yScale = device->logicalDpiY() / kTenthsMmPerInch;
  // Nothing is rounded here: a left edge at 100 tenths lands at about 472.4 dots on a 1200 dpi
  // device.
  const double left = bandCornerTenthsMm.x() + ReferencePxToTenthsMm(left_);
  const double top = bandCornerTenthsMm.y() + ReferencePxToTenthsMm(top_);
  return QRectF(left * xScale, top * yScale, ReferencePxToTenthsMm(width_) * xScale,
                ReferencePxToTenthsMm(height_) * yScale);
}

QImage& TQRImage::PictureBitmap() {
  // The element's size is read only while the picture is null, so set it before the first call.
  if (picture_.isNull()) {
    picture_ = QImage(Width(), Height(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }
  return picture_;
}

void TQRImage::Print(QPainter& painter, QPointF bandCornerTenthsMm) {
  if (picture_.isNull()) return;
  const QRectF rect = DeviceRect(painter, bandCornerTenthsMm);
  // Scale comes from the element, not the picture: a picture twice as wide as its element is not
  // shrunk, and the clip cuts off its right half.
  const double xScale = rect.width() / Width();
  const double yScale = rect.height() / Height();
  painter.save();
  painter.setClipRect(rect);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(rect.topLeft(),
                           QSizeF(picture_.width() * xScale, picture_.height() * yScale)),
                    picture_);
  painter.restore();
}

TQRLabel::TQRLabel() { adjustSize(); }

void TQRLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  adjustSize();
}

void TQRLabel::SetFont(const QFont& font) {
  font_ = font;
  adjustSize();
}

void TQRLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  adjustSize();
}

void TQRLabel::adjustSize() {
  if (!autoSize_) return;
  // Rounded up so the last glyph fits: 40.2 becomes 41. The height is left alone.
  SetWidth(static_cast<int>(std::ceil(QFontMetricsF(font_).horizontalAdvance(caption_))));
}

void TQRLabel::Print(QPainter& painter, QPointF bandCornerTenthsMm) {
  const QRectF rect = DeviceRect(painter, bandCornerTenthsMm);
  painter.save();
  if (!transparent_) painter.fillRect(rect, color_);
  QFont font = font_;
  // Pixel-sized fonts do not follow the device's resolution, so they are scaled here: 13 becomes
  // 26 at twice the reference resolution. Point-sized fonts report -1 and are left to Qt.
  if (font.pixelSize() > 0) {
    font.setPixelSize(static_cast<int>(
        std::lround(font.pixelSize() * painter.device()->logicalDpiY() / kReferencePixelsPerInch)));
  }
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText takes the baseline, hence the ascent added to the top edge. Text wider than the
  // element is not clipped.
  painter.drawText(rect.topLeft() + QPointF(0, QFontMetricsF(font).ascent()), caption_);
  painter.restore();
}
