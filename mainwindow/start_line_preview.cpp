// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-line preview window and its thumbnails.
#include "mainwindow/start_line_preview.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QShortcut>

#include "mainwindow/jpeg_picture.h"
#include "mainwindow/thumbnail_jpeg.h"

namespace {

// Builds a fixed-size window showing the label sheet as a grid of identical thumbnails, one per
// cell, numbered row by row. The constructor creates all the labels once; choosing a start row
// afterwards only switches their visibility.
constexpr int kClientWidth = 307;
constexpr int kClientHeight = 390;
constexpr int kLeft = 426;
constexpr int kTop = 217;
constexpr int kThumbnailWidth = 82;
constexpr int kThumbnailHeight = 34;
constexpr std::array<int, kSheetColumns> kColumnLefts{8, 112, 216};
constexpr std::array<int, kSheetRows> kRowTops{8, 50, 92, 133, 175, 217, 258, 300, 342};

}  // namespace

StartRowPreview::StartRowPreview(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("visua"));
  setWindowTitle(QStringLiteral("Visualização"));
  setFixedSize(kClientWidth, kClientHeight);
  move(kLeft, kTop);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  picture_ = decodeJpeg(kThumbnailJpeg);
  for (int k = 0; k < kSheetCells; ++k) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image%1").arg(k + 1));
    image->setGeometry(kColumnLefts[k % kSheetColumns], kRowTops[k / kSheetColumns],
                       kThumbnailWidth, kThumbnailHeight);
    image->setAlignment(Qt::AlignCenter);
    images_[k] = image;
  }
  // Esc closes it as it closes the sheet's preview; closing only hides it.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  fitThumbnailsToScreen();
}

void StartRowPreview::fitThumbnailsToScreen() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == thumbnailRatio_) return;
  thumbnailRatio_ = ratio;
  // Scaled from the picture straight to the screen's pixels, so that a denser screen shows
  // more of its detail instead of an enlarged small thumbnail.
  QPixmap thumbnail =
      QPixmap::fromImage(picture_).scaled(QSize(kThumbnailWidth, kThumbnailHeight) * ratio,
                                          Qt::KeepAspectRatio, Qt::SmoothTransformation);
  thumbnail.setDevicePixelRatio(ratio);
  for (QLabel* image : images_) image->setPixmap(thumbnail);
}

bool StartRowPreview::event(QEvent* event) {
  // A window moved to another screen gets this; a shown window may stand on another screen
  // than the one it was made for.
  if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
    fitThumbnailsToScreen();
  }
  return QWidget::event(event);
}

QLabel* StartRowPreview::thumbnail(int number) const { return images_.at(number - 1); }

void StartRowPreview::showRowsFrom(int startRow) {
  for (QLabel* image : images_) image->setVisible(true);
  // Row 9 always stays: a start row past the sheet still shows its last row.
  for (int row = 1; row < startRow && row < kSheetRows; ++row) {
    for (int column = 0; column < kSheetColumns; ++column) {
      images_[(row - 1) * kSheetColumns + column]->setVisible(false);
    }
  }
}
