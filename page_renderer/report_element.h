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

class TQRPrintable;
using TNotifyEvent = std::function<void(TQRPrintable* sender)>;

// An element of a band. Its position (from the band's corner) and size are in reference
// pixels, as the design records them.
class TQRPrintable {
 public:
  TQRPrintable() = default;
  virtual ~TQRPrintable() = default;
  TQRPrintable(const TQRPrintable&) = delete;
  TQRPrintable& operator=(const TQRPrintable&) = delete;

  int Left() const { return left_; }
  void SetLeft(int left) { left_ = left; }
  int Top() const { return top_; }
  void SetTop(int top) { top_ = top; }
  int Width() const { return width_; }
  void SetWidth(int width) { width_ = width; }
  int Height() const { return height_; }
  void SetHeight(int height) { height_ = height; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Prints the element with its corner at the band's corner plus its own position. The
  // painter works in the device's pixels, from the paper's top-left corner.
  virtual void Print(QPainter& painter, QPointF bandCornerTenthsMm) = 0;

  // The control's click and double-click handling: fire OnClick and OnDblClick.
  virtual void Click();
  virtual void DblClick();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

 protected:
  // The element's rectangle on the painter's device, in device pixels.
  QRectF DeviceRect(const QPainter& painter, QPointF bandCornerTenthsMm) const;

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
class TQRImage : public TQRPrintable {
 public:
  const QImage& Picture() const { return picture_; }
  // Assigning nothing to the picture: it becomes empty and prints nothing.
  void ClearPicture() { picture_ = QImage(); }
  // The picture canvas's bitmap: on an empty picture, a new Width x Height bitmap (32-bit,
  // white) is installed as the picture first.
  QImage& PictureBitmap();
  // The same for a caller that paints every pixel of the new bitmap itself: the bitmap is
  // left uncleared, which spares one pass over it.
  QImage& PictureBitmapToPaintWhole() {
    if (picture_.isNull()) picture_ = QImage(Width(), Height(), QImage::Format_RGB32);
    return picture_;
  }

  void Print(QPainter& painter, QPointF bandCornerTenthsMm) override;

 protected:
  // Where the picture prints: its corner in device pixels, device pixels per picture pixel
  // across and down, and its shown part (cut to the element's rectangle) in picture pixels;
  // nothing when no part of it shows.
  struct Placement {
    QPointF corner;
    QPointF scale;
    QSize shown;
  };
  std::optional<Placement> PicturePlacement(const QPainter& painter,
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
class TQRLabel : public TQRPrintable {
 public:
  TQRLabel();

  const QString& Caption() const { return caption_; }
  // With AutoSize on, the width follows the caption's text; the left edge stays.
  void SetCaption(const QString& caption);
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font);
  QColor FontColor() const { return fontColor_; }
  void SetFontColor(QColor color) { fontColor_ = color; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  QColor Color() const { return color_; }
  void SetColor(QColor color) { color_ = color; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

  void Print(QPainter& painter, QPointF bandCornerTenthsMm) override;

 private:
  void adjustSize();

  QString caption_;
  QFont font_;
  QColor fontColor_ = Qt::black;
  bool autoSize_ = true;
  QColor color_ = Qt::white;
  bool transparent_ = false;
};
