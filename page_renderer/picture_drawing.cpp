// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture's drawing replayed as vectors: boxes as filled rectangles, texts as text.
#include "page_renderer/picture_drawing.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <utility>

#include "page_renderer/units.h"

namespace {

// A step's pixels cut to the shown part of the picture; empty when nothing of it shows.
struct Cut {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
  bool empty() const { return left >= right || top >= bottom; }
};

Cut cutTo(QSize shown, std::int64_t left, std::int64_t top, std::int64_t right,
          std::int64_t bottom) {
  return {std::max<std::int64_t>(left, 0), std::max<std::int64_t>(top, 0),
          std::min<std::int64_t>(right, shown.width()),
          std::min<std::int64_t>(bottom, shown.height())};
}

}  // namespace

double characterHeightPx(const QFont& face) {
  if (face.pixelSize() > 0) return face.pixelSize();
  return pointsToReferencePx(face.pointSizeF());
}

QFont fontOnDevice(const QFont& face) {
  QFont font = face;
  font.setHintingPreference(QFont::PreferVerticalHinting);
  // A picture's text is written unsmoothed; on paper it is smoothed as the device smooths.
  font.setStyleStrategy(QFont::StyleStrategy(face.styleStrategy() & ~QFont::NoAntialias));
  // Points follow the device's resolution exactly, where a whole pixel size would round.
  font.setPointSizeF(referencePxToPoints(characterHeightPx(face)));
  return font;
}

void PictureDrawing::clear() {
  steps_.clear();
  boxes_.clear();
  texts_.clear();
}

void PictureDrawing::addBox(const DrawnBox& box) {
  steps_.push_back({false, boxes_.size()});
  boxes_.push_back(box);
}

void PictureDrawing::addText(DrawnText text) {
  steps_.push_back({true, texts_.size()});
  texts_.push_back(std::move(text));
}

void PictureDrawing::paint(QPainter& painter, QPointF corner, QPointF scale, QSize shown) const {
  if (shown.isEmpty() || steps_.empty()) return;
  const auto onDevice = [&](std::int64_t x, std::int64_t y) {
    return QPointF(corner.x() + static_cast<double>(x) * scale.x(),
                   corner.y() + static_cast<double>(y) * scale.y());
  };
  const QRectF shownOnDevice(corner, QSizeF(shown.width() * scale.x(), shown.height() * scale.y()));

  painter.save();
  painter.setPen(Qt::NoPen);
  // Neighbouring boxes of one colour go to the device in one call, in picture pixels through
  // the painter's scale: in a PDF one fill of whole numbers.
  QList<QRectF> run;
  QColor runColor;
  const auto flush = [&] {
    if (run.isEmpty()) return;
    painter.save();
    painter.translate(corner);
    painter.scale(scale.x(), scale.y());
    painter.setBrush(runColor);
    painter.drawRects(run.constData(), static_cast<int>(run.size()));
    painter.restore();
    run.clear();
  };
  const auto pictureRect = [](const Cut& cut) {
    return QRectF(QPointF(static_cast<double>(cut.left), static_cast<double>(cut.top)),
                  QPointF(static_cast<double>(cut.right), static_cast<double>(cut.bottom)));
  };
  for (const Step& step : steps_) {
    if (!step.text) {
      const DrawnBox& box = boxes_[step.index];
      const Cut cut = cutTo(shown, box.left, box.top, box.right, box.bottom);
      if (cut.empty()) continue;
      if (box.color != runColor) flush();
      runColor = box.color;
      run.append(pictureRect(cut));
      continue;
    }
    flush();
    const DrawnText& text = texts_[step.index];
    const Cut cell = cutTo(shown, text.x, text.y, text.x + text.advance, text.y + text.height);
    if (cell.empty()) continue;
    runColor = text.cellColor;
    run.append(pictureRect(cell));
    flush();
    painter.save();
    // Cut as the picture cuts it, unless the glyphs' ink lies inside the picture (a PDF then
    // carries no clipping path for it).
    const QRect ink = QFontMetrics(text.face).tightBoundingRect(text.text).translated(
        static_cast<int>(text.x), static_cast<int>(text.y) + text.baseline);
    if (!QRect(QPoint(0, 0), shown).contains(ink)) {
      painter.setClipRect(shownOnDevice, Qt::IntersectClip);
    }
    painter.setFont(fontOnDevice(text.face));
    painter.setPen(text.color);
    painter.drawText(onDevice(text.x, text.y + text.baseline), text.text);
    painter.restore();
  }
  flush();
  painter.restore();
}
