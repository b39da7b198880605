// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-line preview: the label sheet as 27 thumbnails, the rows before the start row hidden.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "label_sheet/sheet_design.h"

class QLabel;

class StartRowPreview : public QWidget {
  Q_OBJECT

 public:
  explicit StartRowPreview(QWidget* parent = nullptr);

  // Thumbnail k + 1 stands for label cell k; numbered from 1 as the design names them.
  QLabel* thumbnail(int number) const;
  // Every thumbnail visible, then the rows before the start row hidden (at most rows 1 to 8).
  void showRowsFrom(int startRow);
  // The decoded picture every thumbnail shows.
  const QImage& picture() const { return picture_; }

 protected:
  bool event(QEvent* event) override;

 private:
  // The thumbnails' pixmap made again for the screen's pixel density, when it changed.
  void fitThumbnailsToScreen();

  QImage picture_;
  qreal thumbnailRatio_ = 0;
  std::array<QLabel*, kSheetCells> images_{};
};
