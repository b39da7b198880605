// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas of a bitmap: rectangles written pixel by pixel, text through QPainter.
#include "page_renderer/bitmap_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// The platform's default font: 11-pixel characters in black.
constexpr int kDefaultFontPixelSize = 11;

bool isThirtyTwoBit(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

QRgb pixelOf(QColor color, QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32:
      return color.rgb();
    case QImage::Format_ARGB32_Premultiplied:
      return qPremultiply(color.rgba());
    default:
      return color.rgba();
  }
}

// Fills left <= x < right, top <= y < bottom, cut to the bitmap. 64-bit bounds, so that
// rectangles far outside the bitmap cannot overflow on the way.
void fillBox(QImage& bitmap, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom, QColor color) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, bitmap.width());
  bottom = std::min<std::int64_t>(bottom, bitmap.height());
  if (left >= right || top >= bottom) return;
  const QRgb pixel = pixelOf(color, bitmap.format());
  if (left == 0 && top == 0 && right == bitmap.width() && bottom == bitmap.height()) {
    bitmap.fill(pixel);  // the library's fill of a whole bitmap is the fastest there is
    return;
  }
  // One detach check for the whole box, not one per scan line.
  uchar* const bits = bitmap.bits();
  const qsizetype stride = bitmap.bytesPerLine();
  auto lineAt = [&](std::int64_t y) { return reinterpret_cast<QRgb*>(bits + y * stride) + left; };
  if (right - left == 1) {
    // A module: one pixel per row.
    for (std::int64_t y = top; y < bottom; ++y) *lineAt(y) = pixel;
    return;
  }
  // Wide boxes: fill one row, copy it to the others; the library's block copy is several
  // times faster than storing pixel by pixel.
  QRgb* const first = lineAt(top);
  const auto count = static_cast<std::size_t>(right - left);
  std::fill_n(first, count, pixel);
  for (std::int64_t y = top + 1; y < bottom; ++y) {
    std::memcpy(lineAt(y), first, count * sizeof(QRgb));
  }
}

// A text as the font engine draws it in one colour, unsmoothed: its cell and the runs of
// pixels its glyphs cover, from the cell's corner. Written once per font and text, then
// copied: the legend of a repainted barcode costs no layout and no painter.
struct WrittenText {
  int advance = 0;
  int ascent = 0;
  int descent = 0;
  struct Run {
    int y;
    int x;
    int length;
  };
  std::vector<Run> ink;
};

// Draws the text once on a white scratch bitmap with room around its cell; false when a glyph
// reaches the scratch's edge, where the direct drawing would have to be used.
bool writeOnce(const QFont& face, const QString& text, const QImage& like, WrittenText& written) {
  const QFontMetrics metrics(face, &like);
  written.advance = metrics.horizontalAdvance(text);
  written.ascent = metrics.ascent();
  written.descent = metrics.descent();
  const int pad = written.ascent + written.descent + 2;
  QImage scratch(written.advance + 2 * pad, written.ascent + written.descent + 2 * pad,
                 QImage::Format_RGB32);
  scratch.setDotsPerMeterX(like.dotsPerMeterX());
  scratch.setDotsPerMeterY(like.dotsPerMeterY());
  scratch.fill(Qt::white);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(face);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(pad, pad + written.ascent), text);
  }
  const QRgb white = QColor(Qt::white).rgb();
  const QRgb black = QColor(Qt::black).rgb();
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width();) {
      if (row[x] == white) {
        ++x;
        continue;
      }
      if (x == 0 || y == 0 || y == scratch.height() - 1) return false;
      const int start = x;
      while (x < scratch.width() && row[x] != white) {
        // Glyphs drawn other than solid would blend with the bitmap: drawn directly.
        if (row[x] != black) return false;
        ++x;
      }
      if (x == scratch.width()) return false;
      written.ink.push_back({y - pad, start - pad, x - start});
    }
  }
  return true;
}

// The texts written so far, by font and text (fonts are GUI-thread objects, so one cache
// serves); emptied when it grows past a few sheets' worth.
const WrittenText* writtenText(const QFont& face, const QString& text, const QImage& like) {
  static std::unordered_map<QString, WrittenText> cache;
  static QFont lastFace;
  static QString lastKey;
  if (lastKey.isEmpty() || !(face == lastFace) ||
      face.styleStrategy() != lastFace.styleStrategy() ||
      face.hintingPreference() != lastFace.hintingPreference()) {
    lastFace = face;
    lastKey = face.toString() + QLatin1Char('/') + QString::number(face.styleStrategy()) +
              QLatin1Char('/') + QString::number(face.hintingPreference());
  }
  const QString key = lastKey + QLatin1Char('/') + QString::number(like.dotsPerMeterX()) +
                      QLatin1Char('/') + QString::number(like.dotsPerMeterY()) + QLatin1Char('\n') +
                      text;
  if (const auto found = cache.find(key); found != cache.end()) return &found->second;
  WrittenText written;
  if (!writeOnce(face, text, like, written)) return nullptr;
  if (cache.size() >= 256) cache.clear();
  return &cache.emplace(key, std::move(written)).first->second;
}

}  // namespace

LegendFont::LegendFont() { face.setPixelSize(kDefaultFontPixelSize); }

Error<> nilAssignError(std::string_view className) {
  return Error("Cannot assign a nil to a " + std::string(className));
}

BitmapCanvas::BitmapCanvas(QImage& bitmap, PictureDrawing* drawing)
    : bitmap_(bitmap), drawing_(drawing) {
  if (!bitmap_.isNull() && !isThirtyTwoBit(bitmap_.format())) {
    bitmap_ = bitmap_.convertToFormat(QImage::Format_RGB32);
  }
  setFont(font_);
}

void BitmapCanvas::rectangle(int x1, int y1, int x2, int y2) {
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t bottom = std::max(y1, y2);
  if (left == right || top == bottom || bitmap_.isNull()) return;

  const std::int64_t width = std::max(penWidth_, 1);
  const std::int64_t before = width / 2;
  const std::int64_t after = (width - 1) / 2;
  // The outline runs along the rectangle's edge pixels: columns left and right - 1, rows top
  // and bottom - 1, each line `width` pixels thick and centred on them.
  const std::int64_t outerLeft = left - before;
  const std::int64_t outerTop = top - before;
  const std::int64_t outerRight = right + after;
  const std::int64_t outerBottom = bottom + after;
  const std::int64_t innerLeft = left + after + 1;
  const std::int64_t innerTop = top + after + 1;
  const std::int64_t innerRight = right - 1 - before;
  const std::int64_t innerBottom = bottom - 1 - before;

  if (penColor_ == brushColor_ || innerLeft >= innerRight || innerTop >= innerBottom) {
    const bool anyInside = innerLeft < innerRight && innerTop < innerBottom;
    paintBox(outerLeft, outerTop, outerRight, outerBottom, anyInside ? brushColor_ : penColor_);
    return;
  }
  paintBox(outerLeft, outerTop, outerRight, innerTop, penColor_);
  paintBox(outerLeft, innerBottom, outerRight, outerBottom, penColor_);
  paintBox(outerLeft, innerTop, innerLeft, innerBottom, penColor_);
  paintBox(innerRight, innerTop, outerRight, innerBottom, penColor_);
  paintBox(innerLeft, innerTop, innerRight, innerBottom, brushColor_);
}

void BitmapCanvas::fill(QRect area, QColor color, std::optional<QRect> onlyWithin) {
  if (area.isEmpty() || bitmap_.isNull()) return;
  const auto boxOf = [](QRect r) {
    return DrawnBox{r.left(),
                    r.top(),
                    std::int64_t{r.left()} + r.width(),
                    std::int64_t{r.top()} + r.height(),
                    {}};
  };
  const DrawnBox box = boxOf(area);
  if (drawing_ != nullptr)
    drawing_->addBox(DrawnBox{box.left, box.top, box.right, box.bottom, color});
  const DrawnBox written = boxOf(onlyWithin.value_or(area) & area);
  fillBox(bitmap_, written.left, written.top, written.right, written.bottom, color);
}

void BitmapCanvas::paintBox(std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom, QColor color) {
  if (drawing_ != nullptr) drawing_->addBox(DrawnBox{left, top, right, bottom, color});
  fillBox(bitmap_, left, top, right, bottom, color);
}

void BitmapCanvas::setFont(const LegendFont& font) {
  font_ = font;
  font_.face.setStyleStrategy(
      QFont::StyleStrategy(font_.face.styleStrategy() | QFont::NoAntialias));
  // Left to itself, the font engine picks its hinting from the desktop and switches it off on a
  // scaled screen; a picture's glyphs must not depend on the screen it is made on.
  font_.face.setHintingPreference(QFont::PreferVerticalHinting);
}

void BitmapCanvas::keepText(int x, int y, const QString& text, int advance, int ascent,
                            int descent) {
  if (drawing_ == nullptr) return;
  drawing_->addText(DrawnText{x, y, advance, ascent + descent, ascent, text, font_.face,
                              font_.color, brushColor_});
}

void BitmapCanvas::textOut(int x, int y, const QString& text) {
  // Text starting past the bitmap's right or bottom edge cannot show.
  if (bitmap_.isNull() || text.isEmpty() || x >= bitmap_.width() || y >= bitmap_.height()) {
    return;
  }
  // A font colour that is not opaque blends with what is beneath: drawn directly.
  const WrittenText* written =
      font_.color.alpha() == 255 ? writtenText(font_.face, text, bitmap_) : nullptr;
  if (written != nullptr) {
    const std::int64_t right = std::int64_t{x} + written->advance;
    const std::int64_t bottom = std::int64_t{y} + written->ascent + written->descent;
    if (right <= 0 || bottom <= 0) return;
    keepText(x, y, text, written->advance, written->ascent, written->descent);
    fillBox(bitmap_, x, y, right, bottom, brushColor_);
    const QRgb ink = pixelOf(font_.color, bitmap_.format());
    uchar* const bits = bitmap_.bits();
    const qsizetype stride = bitmap_.bytesPerLine();
    for (const WrittenText::Run& run : written->ink) {
      const std::int64_t row = std::int64_t{y} + run.y;
      const std::int64_t from = std::max<std::int64_t>(std::int64_t{x} + run.x, 0);
      const std::int64_t to =
          std::min<std::int64_t>(std::int64_t{x} + run.x + run.length, bitmap_.width());
      if (row < 0 || row >= bitmap_.height() || from >= to) continue;
      std::fill_n(reinterpret_cast<QRgb*>(bits + row * stride) + from, to - from, ink);
    }
    return;
  }
  const QFontMetrics metrics(font_.face, &bitmap_);
  const std::int64_t right = std::int64_t{x} + metrics.horizontalAdvance(text);
  const std::int64_t bottom = std::int64_t{y} + metrics.ascent() + metrics.descent();
  if (right <= 0 || bottom <= 0) return;
  keepText(x, y, text, metrics.horizontalAdvance(text), metrics.ascent(), metrics.descent());
  fillBox(bitmap_, x, y, right, bottom, brushColor_);
  QPainter painter(&bitmap_);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font_.face);
  painter.setPen(font_.color);
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
}
