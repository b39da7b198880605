// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Elements of a report page: the printable base, the image element and the text element.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "page_renderer/units.h"

class QPainter;

class ReportElement;
using ClickHandler = std::function<void(ReportElement* sender)>;

// An element of a band. Its position (from the band's corner) and size are in reference
// pixels, as the design records them.
class ReportElement {
 public:
  ReportElement() = default;
  virtual ~ReportElement() = default;
  ReportElement(const ReportElement&) = delete;
  ReportElement& operator=(const ReportElement&) = delete;

  int left() const { return left_; }
  void setLeft(int left) { left_ = left; }
  int top() const { return top_; }
  void setTop(int top) { top_ = top; }
  int width() const { return width_; }
  void setWidth(int width) { width_ = width; }
  int height() const { return height_; }
  void setHeight(int height) { height_ = height; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // Prints the element with its corner at the band's corner plus its own position. The
  // painter works in the device's pixels, from the paper's top-left corner.
  virtual void print(QPainter& painter, QPointF bandCornerTenthsMm) = 0;

  // The control's click and double-click handling: fire onClick and onDblClick.
  virtual void click();
  virtual void dblClick();

  ClickHandler onClick;
  ClickHandler onDblClick;

 protected:
  // The element's rectangle on the painter's device, in device pixels.
  QRectF deviceRect(const QPainter& painter, QPointF bandCornerTenthsMm) const;

 private:
  int left_ = 0;
  int top_ = 0;
  int width_ = 105;
  int height_ = 105;
  bool enabled_ = true;
};

// An element that prints its picture unscaled at its corner: one picture pixel per reference
// pixel (1/96 inch on every device, whatever the screen's resolution, since the design's
// paper positions assume 96), resampled by whole pixels without smoothing, clipped to the
// element's rectangle.
class ImageElement : public ReportElement {
 public:
  const QImage& picture() const { return picture_; }
  // Assigning nothing to the picture: it becomes empty and prints nothing.
  void clearPicture() { picture_ = QImage(); }
  // The picture canvas's bitmap: on an empty picture, a new Width x Height bitmap (32-bit,
  // white) is installed as the picture first.
  QImage& pictureBitmap();
  // The same for a caller that paints every pixel of the new bitmap itself: the bitmap is
  // left uncleared, which spares one pass over it.
  QImage& pictureBitmapToPaintWhole() {
    if (picture_.isNull()) picture_ = QImage(width(), height(), QImage::Format_RGB32);
    return picture_;
  }

  void print(QPainter& painter, QPointF bandCornerTenthsMm) override;

 protected:
  // Where the picture prints: its corner in device pixels, device pixels per picture pixel
  // across and down, and its shown part (cut to the element's rectangle) in picture pixels;
  // nothing when no part of it shows.
  struct Placement {
    QPointF corner;
    QPointF scale;
    QSize shown;
  };
  std::optional<Placement> picturePlacement(const QPainter& painter,
                                            QPointF bandCornerTenthsMm) const;

 private:
  // Packs the shown part of a black-and-white picture into printed_; false for any other.
  bool packPrinted(int shownWidth, int shownHeight);

  QImage picture_;
  // What a PDF page gets of a picture of black and white only: its shown part in 1 bit, the
  // colour table exactly black, white, which Qt's PDF writer stores as a 1-bit grey picture
  // (any other picture it stores as 24-bit colour). Kept as long as a repaint leaves its pixels
  // as they were, so that the writer, which knows a picture by its cache key, stores it once
  // for every copy of a print.
  QImage printed_;
  QImage printScratch_;
};

// A caption: a rectangle filled with its colour, the caption in its own font and font colour
// with its text cell's top-left corner at the element's corner. Font pixel sizes are
// character heights in reference pixels.
class TextElement : public ReportElement {
 public:
  TextElement();

  const QString& caption() const { return caption_; }
  // With autoSize on, the width follows the caption's text; the left edge stays.
  void setCaption(const QString& caption);
  const QFont& font() const { return font_; }
  void setFont(const QFont& font);
  QColor fontColor() const { return fontColor_; }
  void setFontColor(QColor color) { fontColor_ = color; }
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  QColor color() const { return color_; }
  void setColor(QColor color) { color_ = color; }
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent) { transparent_ = transparent; }

  void print(QPainter& painter, QPointF bandCornerTenthsMm) override;

 private:
  void adjustSize();

  QString caption_;
  QFont font_;
  QColor fontColor_ = Qt::black;
  bool autoSize_ = true;
  QColor color_ = Qt::white;
  bool transparent_ = false;
};
