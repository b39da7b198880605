// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page on the screen: one sheet of paper on a grey desk in a scrolling view, zoomed to the
// window's width, to the whole page or by steps, painted by the function it is given.
#pragma once

#include <QPrintPreviewWidget>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>

class QGraphicsScene;
class QGraphicsView;
class QPainter;

class PageView : public QWidget {
  Q_OBJECT

 public:
  // Paints the page onto a painter whose device has the screen's logical resolution, from the
  // paper's top-left corner, as if the device were the paper at zoom 1; once, until
  // updatePreview asks for it again.
  using PaintPage = std::function<void(QPainter& painter)>;

  PageView(QSizeF paperMm, PaintPage paint, QWidget* parent = nullptr);

  // The paper's size; the page is painted afresh.
  void setPaperSize(QSizeF paperMm);

  // Zoom 1 shows the paper at the screen's logical resolution. The zoom modes are those of
  // Qt's print preview (its public enum only), so that fits read as they always did.
  qreal zoomFactor() const { return zoom_; }
  QPrintPreviewWidget::ZoomMode zoomMode() const { return mode_; }
  void setZoomMode(QPrintPreviewWidget::ZoomMode mode);
  void setZoomFactor(qreal zoom);
  void zoomIn(qreal factor = 1.1);
  void zoomOut(qreal factor = 1.1);
  void fitToWidth() { setZoomMode(QPrintPreviewWidget::FitToWidth); }
  void fitInView() { setZoomMode(QPrintPreviewWidget::FitInView); }

  // The sheet is one page.
  int pageCount() const { return 1; }
  int currentPage() const { return 1; }
  void setCurrentPage(int) {}

  // Paints the page again.
  void updatePreview();

  // The paper's rectangle in the view's scene.
  QRectF paperOnScene() const;
  QGraphicsView& view() { return *view_; }

 signals:
  // The zoom changed.
  void previewChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class PaperItem;
  void fit();
  void applyZoom(qreal zoom);

  QSizeF paperMm_;
  PaintPage paint_;
  QGraphicsScene* scene_ = nullptr;
  QGraphicsView* view_ = nullptr;
  PaperItem* paper_ = nullptr;
  QPrintPreviewWidget::ZoomMode mode_ = QPrintPreviewWidget::FitToWidth;
  qreal zoom_ = 1;
};
