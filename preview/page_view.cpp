// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page view: the paper as one item of a graphics scene, its zoom and its fits.
#include "preview/page_view.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "page_renderer/units.h"

namespace {

// Grey desk left around the paper, in pixels of the scene at zoom 1.
constexpr qreal kDeskMargin = 10;

}  // namespace

class PageView::PaperItem : public QGraphicsItem {
 public:
  PaperItem(QSizeF size, const PaintPage& paint) : size_(size), paint_(paint) {}

  void setSize(QSizeF size) {
    prepareGeometryChange();
    size_ = size;
  }

  // The page is painted once into a picture of its drawing and replayed at every repaint and
  // scroll.
  void record() {
    picture_ = QPicture();
    shrunk_ = QImage();
    if (paint_) {
      QPainter recorder(&picture_);
      paint_(recorder);
    }
    painted_ = true;
    update();
  }
  void forget() {
    painted_ = false;
    shrunk_ = QImage();
  }

  QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->save();
    painter->setPen(QColor(128, 128, 128));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect().adjusted(-1, -1, 0, 0));
    painter->fillRect(boundingRect(), Qt::white);
    painter->setClipRect(boundingRect());
    if (!painted_) record();
    if (shrinks(*painter)) {
      painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
      painter->drawImage(boundingRect(), shrunkPage());
    } else {
      painter->drawPicture(0, 0, picture_);
    }
    painter->restore();
  }

 private:
  // True when the view shows the page's reference pixels (1/96 inch) smaller than the screen's
  // own pixels: drawn pixel for pixel, its bars and digits would break up.
  bool shrinks(const QPainter& painter) const {
    const double devicePixelsPerReferencePixel =
        painter.deviceTransform().m22() * picture_.logicalDpiY() / kReferencePixelsPerInch;
    return devicePixelsPerReferencePixel < 0.999;
  }

  // The page at the reference resolution, replayed from its drawing once until it is recorded
  // again, for the view to shrink smoothed.
  const QImage& shrunkPage() {
    if (!shrunk_.isNull()) return shrunk_;
    const double scale = kReferencePixelsPerInch / picture_.logicalDpiX();
    shrunk_ = QImage((size_ * scale).toSize(), QImage::Format_RGB32);
    shrunk_.fill(Qt::white);
    QPainter replay(&shrunk_);
    replay.scale(scale, scale);
    replay.drawPicture(0, 0, picture_);
    return shrunk_;
  }

  QSizeF size_;
  const PaintPage& paint_;
  QPicture picture_;
  QImage shrunk_;
  bool painted_ = false;
};

PageView::PageView(QSizeF paperMm, PaintPage paint, QWidget* parent)
    : QWidget(parent), paperMm_(paperMm), paint_(std::move(paint)) {
  scene_ = new QGraphicsScene(this);
  scene_->setBackgroundBrush(QColor(160, 160, 160));
  view_ = new QGraphicsView(scene_, this);
  view_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  view_->setDragMode(QGraphicsView::ScrollHandDrag);
  view_->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  paper_ = new PaperItem({}, paint_);
  scene_->addItem(paper_);
  view_->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setPaperSize(paperMm);
}

void PageView::setPaperSize(QSizeF paperMm) {
  paperMm_ = paperMm;
  // The scene's pixels are those of the picture the page is recorded in.
  const QPicture resolution;
  const QSizeF size(mmToLogicalPx(paperMm.width(), resolution.logicalDpiX()),
                    mmToLogicalPx(paperMm.height(), resolution.logicalDpiY()));
  paper_->setSize(size);
  scene_->setSceneRect(
      QRectF(QPointF(0, 0), size).adjusted(-kDeskMargin, -kDeskMargin, kDeskMargin, kDeskMargin));
  fit();
  updatePreview();
}

QRectF PageView::paperOnScene() const { return paper_->sceneBoundingRect(); }

void PageView::setZoomMode(QPrintPreviewWidget::ZoomMode mode) {
  mode_ = mode;
  fit();
  // Fitted to the width or to the window, the page is seen from its top.
  view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->minimum());
}

void PageView::setZoomFactor(qreal zoom) {
  mode_ = QPrintPreviewWidget::CustomZoom;
  applyZoom(zoom);
}

void PageView::zoomIn(qreal factor) { setZoomFactor(zoom_ * factor); }

void PageView::zoomOut(qreal factor) { setZoomFactor(zoom_ / factor); }

void PageView::updatePreview() {
  // Painted as soon as the view is on the screen, and not before.
  if (isVisible()) {
    paper_->record();
  } else {
    paper_->forget();
  }
}

void PageView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updatePreview();
}

void PageView::fit() {
  const QSizeF desk = scene_->sceneRect().size();
  if (desk.isEmpty()) return;
  const QSize room = view_->viewport()->size();
  if (mode_ == QPrintPreviewWidget::FitToWidth) {
    applyZoom(room.width() / desk.width());
  } else if (mode_ == QPrintPreviewWidget::FitInView) {
    applyZoom(std::min(room.width() / desk.width(), room.height() / desk.height()));
  } else {
    applyZoom(zoom_);
  }
}

void PageView::applyZoom(qreal zoom) {
  zoom_ = std::clamp(zoom, 0.05, 20.0);
  view_->setTransform(QTransform::fromScale(zoom_, zoom_));
  emit previewChanged();
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
  // Fitting to the width or the whole page follows every resize of the view.
  if (watched == view_->viewport() && event->type() == QEvent::Resize &&
      mode_ != QPrintPreviewWidget::CustomZoom) {
    fit();
  }
  return QWidget::eventFilter(watched, event);
}
