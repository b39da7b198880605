// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Elements of a report page: placement in device pixels, the picture and the caption.
#include "page_renderer/report_element.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "page_renderer/picture_drawing.h"

namespace {

// Device pixels per reference pixel, from the device's resolution (not the screen's).
QPointF deviceScale(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return {device->logicalDpiX() / kReferencePixelsPerInch,
          device->logicalDpiY() / kReferencePixelsPerInch};
}

// Left to itself, the font engine picks its hinting from the desktop and switches it off on a
// scaled screen: the page's text is hinted alike whatever screen the program runs on.
QFont withPageHinting(QFont font) {
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

// The same face with its size in reference pixels, for metrics that do not depend on a device.
QFont referenceFont(const QFont& font) {
  QFont reference = withPageHinting(font);
  reference.setPixelSize(std::max(1, static_cast<int>(std::lround(characterHeightPx(font)))));
  return reference;
}

// Black and white as Qt's PDF writer wants a 1-bit picture's colour table, in this order.
constexpr QRgb kOneBitBlack = 0xff000000;
constexpr QRgb kOneBitWhite = 0xffffffff;

bool isThirtyTwoBit(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// The top-left width x height pixels of a 32-bit picture as 1-bit pixels (1 white, 0 black;
// the bits past the width 0, so that equal pictures compare equal byte for byte); false as
// soon as a pixel is neither opaque black nor opaque white.
bool packOneBit(const QImage& picture, int width, int height, QImage& oneBit) {
  if (!isThirtyTwoBit(picture.format())) return false;
  if (oneBit.size() != QSize(width, height) || oneBit.format() != QImage::Format_Mono) {
    oneBit = QImage(width, height, QImage::Format_Mono);
    oneBit.setColorTable({kOneBitBlack, kOneBitWhite});
  }
  uchar* const bits = oneBit.bits();
  const qsizetype stride = oneBit.bytesPerLine();
  const auto rowBytes = static_cast<std::size_t>((width + 7) / 8);
  for (int y = 0; y < height; ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    uchar* const row = bits + y * stride;
    std::memset(row, 0, rowBytes);
    for (int x = 0; x < width; ++x) {
      if (source[x] == kOneBitWhite) {
        row[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
      } else if (source[x] != kOneBitBlack) {
        return false;
      }
    }
  }
  return true;
}

bool sameOneBitPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  const auto rowBytes = static_cast<std::size_t>((a.width() + 7) / 8);
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0) return false;
  }
  return true;
}

}  // namespace

void ReportElement::click() {
  if (onClick) onClick(this);
}

void ReportElement::dblClick() {
  if (onDblClick) onDblClick(this);
}

QRectF ReportElement::deviceRect(const QPainter& painter, QPointF bandCornerTenthsMm) const {
  const DeviceScale scale(*painter.device());
  const double xScale = scale.x;
  const double yScale = scale.y;
  const double left = bandCornerTenthsMm.x() + referencePxToTenthsMm(left_);
  const double top = bandCornerTenthsMm.y() + referencePxToTenthsMm(top_);
  return QRectF(left * xScale, top * yScale, referencePxToTenthsMm(width_) * xScale,
                referencePxToTenthsMm(height_) * yScale);
}

QImage& ImageElement::pictureBitmap() {
  if (picture_.isNull()) {
    picture_ = QImage(width(), height(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }
  return picture_;
}

std::optional<ImageElement::Placement> ImageElement::picturePlacement(
    const QPainter& painter, QPointF bandCornerTenthsMm) const {
  if (picture_.isNull()) return std::nullopt;
  // Clipping to the element's rectangle is cutting the picture at Width x Height picture
  // pixels, since both are measured in the same reference pixels.
  const QSize shown(std::min(width(), picture_.width()), std::min(height(), picture_.height()));
  if (shown.width() <= 0 || shown.height() <= 0) return std::nullopt;
  return Placement{deviceRect(painter, bandCornerTenthsMm).topLeft(), deviceScale(painter), shown};
}

void ImageElement::print(QPainter& painter, QPointF bandCornerTenthsMm) {
  const std::optional<Placement> placement = picturePlacement(painter, bandCornerTenthsMm);
  if (!placement.has_value()) return;
  const int shownWidth = placement->shown.width();
  const int shownHeight = placement->shown.height();
  const QPointF scale = placement->scale;
  painter.save();
  // Whole picture pixels are repeated or dropped, never blended.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRectF target(placement->corner, QSizeF(shownWidth * scale.x(), shownHeight * scale.y()));
  if (painter.paintEngine()->type() == QPaintEngine::Pdf && packPrinted(shownWidth, shownHeight)) {
    painter.drawImage(target, printed_, QRectF(printed_.rect()));
  } else {
    painter.drawImage(target, picture_, QRectF(0, 0, shownWidth, shownHeight));
  }
  painter.restore();
}

bool ImageElement::packPrinted(int shownWidth, int shownHeight) {
  if (!packOneBit(picture_, shownWidth, shownHeight, printScratch_)) {
    printed_ = QImage();
    return false;
  }
  // A new image only when the pixels changed: the one kept keeps its cache key.
  if (!sameOneBitPixels(printed_, printScratch_)) std::swap(printed_, printScratch_);
  return true;
}

TextElement::TextElement() { adjustSize(); }

void TextElement::setCaption(const QString& caption) {
  caption_ = caption;
  adjustSize();
}

void TextElement::setFont(const QFont& font) {
  font_ = font;
  adjustSize();
}

void TextElement::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  adjustSize();
}

void TextElement::adjustSize() {
  if (!autoSize_) return;
  setWidth(
      static_cast<int>(std::ceil(QFontMetricsF(referenceFont(font_)).horizontalAdvance(caption_))));
}

void TextElement::print(QPainter& painter, QPointF bandCornerTenthsMm) {
  const QRectF rect = deviceRect(painter, bandCornerTenthsMm);
  painter.save();
  if (!transparent_) painter.fillRect(rect, color_);
  const QFont font = fontOnDevice(font_);
  painter.setFont(font);
  painter.setPen(fontColor_);
  const QFontMetricsF metrics(font, painter.device());
  painter.drawText(QPointF(rect.left(), rect.top() + metrics.ascent()), caption_);
  painter.restore();
}
