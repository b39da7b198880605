// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Button pictures: the style's message icons, a drawn magnifying glass and an encoded barcode,
// each painted at the pixel size the screen asks for.
#include "mainwindow/button_pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "symbologies/interleaved2of5.h"
#include "symbologies/symbol.h"

namespace {

// Paints a picture into a transparent area of `pixels` device pixels at the origin.
using PaintPicture = std::function<void(QPainter&, QSize pixels)>;

// An icon of one design size in logical pixels that paints itself for every pixel size asked.
class PaintedPicture final : public QIconEngine {
 public:
  PaintedPicture(QSize designSize, PaintPicture paint)
      : designSize_(designSize), paint_(std::move(paint)) {}

  QIconEngine* clone() const override { return new PaintedPicture(designSize_, paint_); }
  bool isNull() override { return false; }
  // The design size, as a picture of that size would say: a window manager asks for it.
  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    return {designSize_};
  }

  // `size` is in device pixels: Qt asks for the logical size times the screen's ratio.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
    const auto key = std::pair(std::pair(size.width(), size.height()), static_cast<int>(mode));
    if (const auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    if (!size.isEmpty()) {
      // Another shape (a window icon's square) gets the design's proportions, centred; a size
      // that differs only by rounding the ratio gets painted in full.
      QSize fitted = designSize_.scaled(size, Qt::KeepAspectRatio);
      if (std::abs(fitted.width() - size.width()) <= 1 &&
          std::abs(fitted.height() - size.height()) <= 1) {
        fitted = size;
      }
      QPainter painter(&picture);
      painter.translate((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2);
      paint_(painter, fitted);
    }
    if (mode != QIcon::Normal) {
      // Greyed for a disabled button, as the style does with any picture.
      QStyleOption option;
      option.palette = QApplication::palette();
      picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    cache_.emplace(key, picture);
    return picture;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
  }

 private:
  QSize designSize_;
  PaintPicture paint_;
  std::map<std::pair<std::pair<int, int>, int>, QPixmap> cache_;
};

QIcon paintedIcon(QSize designSize, PaintPicture paint) {
  // The icon owns its engine.
  return QIcon(new PaintedPicture(designSize, std::move(paint)));
}

// The style's icon centred in `area`, the device pixels of a picture whose design size is
// `designSize`: as large as it is at scale 1 in that size, times the screen's ratio. The style
// has these icons at 32 pixels only: a denser screen gets them enlarged smoothly from there.
// (The icon's own pixmap call would pick the application's largest screen ratio and hand back
// a picture of other pixels than asked; centring by that size pushed it out of the button.)
void paintStandard(QPainter& painter, QStyle::StandardPixmap which, QRect area, QSize designSize) {
  const QIcon icon = QApplication::style()->standardIcon(which);
  const QSize atScaleOne = icon.pixmap(designSize, 1.0).size();
  const qreal ratio = std::min(area.width() / qreal(designSize.width()),
                               area.height() / qreal(designSize.height()));
  const QSize wanted = (QSizeF(atScaleOne) * ratio).toSize().boundedTo(area.size());
  QPixmap picture = icon.pixmap(wanted, 1.0);
  if (picture.size() != wanted) {
    picture = picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  painter.drawPixmap(area.left() + (area.width() - picture.width()) / 2,
                     area.top() + (area.height() - picture.height()) / 2, picture);
}

QIcon standardPicture(QStyle::StandardPixmap which, QSize size) {
  return paintedIcon(size, [which, size](QPainter& painter, QSize pixels) {
    paintStandard(painter, which, QRect(QPoint(0, 0), pixels), size);
  });
}

}  // namespace

QIcon warningPicture() {
  return standardPicture(QStyle::SP_MessageBoxWarning, kWarningPictureSize);
}

QIcon errorPicture() { return standardPicture(QStyle::SP_MessageBoxCritical, kErrorPictureSize); }

QIcon questionPicture(int spare) {
  const QSize size(kQuestionPictureSize.width(), kQuestionPictureSize.height() + spare);
  return paintedIcon(size, [size, spare](QPainter& painter, QSize pixels) {
    const int top = spare * pixels.height() / size.height();
    paintStandard(painter, QStyle::SP_MessageBoxQuestion,
                  QRect(0, top, pixels.width(), pixels.height() - top), kQuestionPictureSize);
  });
}

QIcon magnifierPicture() {
  return paintedIcon(kMagnifierPictureSize, [](QPainter& painter, QSize pixels) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels.width() / qreal(kMagnifierPictureSize.width()),
                  pixels.height() / qreal(kMagnifierPictureSize.height()));
    painter.setPen(QPen(QColor(90, 60, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(13.5, 13.0), QPointF(19.0, 18.5));  // handle
    painter.setPen(QPen(QColor(40, 40, 40), 1.6));
    painter.setBrush(QColor(200, 230, 255));
    painter.drawEllipse(QPointF(8.5, 8.0), 6.2, 6.2);  // lens
    painter.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(4.5, 4.0, 8.0, 8.0), 100 * 16, 70 * 16);  // glint
  });
}

QIcon barcodePicture() {
  return paintedIcon(kBarcodePictureSize, [](QPainter& painter, QSize pixels) {
    // An Interleaved 2 of 5 pair is 27 modules: one pixel each in the 29-pixel picture, and as
    // many whole device pixels each as fit on a denser screen, so that the bars stay sharp.
    const std::string modules = encodeInterleaved2of5("42");
    const int count = static_cast<int>(modules.size());
    const int module = std::max(1, pixels.width() / count);
    painter.fillRect(QRect(QPoint(0, 0), pixels), Qt::white);
    const int left = (pixels.width() - module * count) / 2;
    for (int i = 0; i < count; ++i) {
      if (modules[static_cast<std::size_t>(i)] == kBarModule) {
        painter.fillRect(left + i * module, 0, module, pixels.height(), Qt::black);
      }
    }
  });
}
