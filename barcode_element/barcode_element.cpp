// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The barcode report element: property rules, the repaint dispatch, printing and clicks.
#include "barcode_element/barcode_element.h"

#include <algorithm>

#include "barcode_element/bar_rendering.h"
#include "platform/text.h"

namespace {

// A text of nothing but blanks and control characters has nothing to encode.
bool isBlank(std::string_view text) {
  // The cast keeps Latin-1 letters from counting as blank where char is signed: 0xE9 would be -23
  // there, below 32. An empty text counts as blank too.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The renderer's operation for a known symbology; returns the element's new width.
int drawBars(Symbology symbology, const BarSettings& settings, BitmapCanvas& canvas) {
  switch (symbology) {
    case Symbology::Code128A:
      return drawCode128(settings, 'A', canvas);
    case Symbology::Code128B:
      return drawCode128(settings, 'B', canvas);
    case Symbology::Code128C:
      return drawCode128(settings, 'C', canvas);
    case Symbology::Code39:
      return drawCode39(settings, canvas);
    case Symbology::Ean13:
      return drawEAN13(settings, canvas);
    case Symbology::Interleaved2of5:
      return drawInterleaved2of5(settings, canvas);
    case Symbology::Ean8:
      return drawEAN8(settings, canvas);
    case Symbology::UpcA:
      return drawUPCA(settings, canvas);
    case Symbology::Code128Shortest:
      return drawCode128Shortest(settings, canvas);
  }
  return kBarcodePictureWidth;  // not reached: Redraw paints known symbologies only
}

}  // namespace

BarcodeElement::BarcodeElement() {
  // The height has to stand before redraw(), which draws a picture of that many rows; the width of
  // 260 is replaced there by the one the drawing gives.
  setHeight(75);
  setWidth(260);
  redraw();
}

void BarcodeElement::setText(std::string_view text) {
  text_ = text;
  redraw();
}

void BarcodeElement::setText(const char* text) {
  // A string_view may not be built from a null pointer, so null becomes the empty text, which
  // leaves the picture empty.
  setText(text == nullptr ? std::string_view() : std::string_view(text));
}

void BarcodeElement::setText(const QString& text) {
  setText(Latin1Text::fromQString(text).bytes());
}

void BarcodeElement::setSymbology(Symbology symbology) {
  symbology_ = symbology;
  // This overwrites any earlier setLegendLeft(), even when the symbology stays the same, so a
  // legend position of one's own is set after the symbology. A later setBarLeft() does not move
  // the legend along.
  legendLeft_ = (symbology == Symbology::Ean13 || symbology == Symbology::UpcA) ? 2 : barLeft_;
  redraw();
}

void BarcodeElement::setBarLeft(int barLeft) {
  barLeft_ = barLeft;
  redraw();
}

void BarcodeElement::setBarTop(int barTop) {
  barTop_ = barTop;
  redraw();
}

void BarcodeElement::setBarHeight(int barHeight) {
  // Used as the row where the data bars end, not as their length: with barTop 10 and 60 here the
  // bars are some 50 rows tall.
  barHeight_ = barHeight;
  redraw();
}

void BarcodeElement::setShowsLegend(bool showsLegend) {
  showsLegend_ = showsLegend;
  redraw();
}

void BarcodeElement::setLegendLeft(int legendLeft) {
  legendLeft_ = legendLeft;
  redraw();
}

void BarcodeElement::setLegendFont(const LegendFont& font) {
  legendFont_.face = font.face;
  legendFont_.color = font.color;
  redraw();
}

Result<void> BarcodeElement::setLegendFont(const LegendFont* font) {
  if (font == nullptr) return nilAssignError("TFont");
  setLegendFont(*font);
  return {};
}

void BarcodeElement::setPen(const QPen& pen) {
  pen_.setColor(pen.color());
  pen_.setStyle(pen.style());
  // Of the three attributes only the width reaches the drawing, as the module width; the renderer
  // picks its own black and white.
  pen_.setWidth(pen.width());
  redraw();
}

Result<void> BarcodeElement::setPen(const QPen* pen) {
  if (pen == nullptr) return nilAssignError("TPen");
  setPen(*pen);
  return {};
}

int BarcodeElement::drawInto(PictureDrawing& drawing) const {
  // The settings refer to text_ and legendFont_ without copying them, so they serve for this one
  // call only.
  BarSettings settings{
      .text = text_,
      .left = barLeft_,
      .top = barTop_,
      .moduleWidth = pen_.width(),
      .bottom = barHeight_,
      .legend = showsLegend_,
      .legendLeft = legendLeft_,
      .legendFont = legendFont_,
      .pictureHeight = height(),
  };
  BitmapCanvas canvas(QSize(kBarcodePictureWidth, height()), drawing);
  return drawBars(symbology_, settings, canvas);
}

BarcodeElement::HeldRepaint::~HeldRepaint() {
  // Cleared first, since redraw() would otherwise only note the repaint as owed again.
  element_.repaintsHeld_ = false;
  if (element_.repaintOwed_) element_.redraw();
}

void BarcodeElement::redraw() {
  // Until the hold ends, the drawing and Width stay those of the last repaint.
  if (repaintsHeld_) {
    repaintOwed_ = true;
    return;
  }
  repaintOwed_ = false;
  setWidth(kBarcodePictureWidth);
  drawing_.clear();
  // Noted before the early return as well, so that print() finds a blank element unchanged.
  drawnHeight_ = height();
  if (isBlank(text_) || symbology_ > kLastSymbology) {
    clearPicture();
    return;
  }
  // For example, 95 EAN-13 modules with barLeft 10 and a pen width of 2 give 10 + 190 + 10 = 210.
  setWidth(drawInto(drawing_));
  owePicture(QSize(kBarcodePictureWidth, height()));
}

QImage BarcodeElement::makePicture(QSize size) const {
  return BitmapCanvas::rasterise(drawing_, size);
}

void BarcodeElement::print(QPainter& painter, QPointF bandCornerTenthsMm) {
  // The font and pen may have been changed in place, the size set, since the last repaint.
  PictureDrawing now;
  const bool drawable = !isBlank(text_) && symbology_ <= kLastSymbology;
  // A blank text gives an empty drawing and the full picture width, just what redraw() leaves, so
  // it causes no repaint below.
  const int widthNow = drawable ? drawInto(now) : kBarcodePictureWidth;
  if (!(now == drawing_) || widthNow != width() || height() != drawnHeight_) redraw();
  // Asked for after the possible redraw(), which may change Width.
  const std::optional<Placement> placement = picturePlacement(painter, bandCornerTenthsMm);
  if (!placement.has_value()) return;
  drawing_.paint(painter, placement->corner, placement->scale, placement->shown);
}

void BarcodeElement::click() {
  ImageElement::click();
  // Coming last, the repaint takes in a font or pen changed in place during the base class's
  // click.
  redraw();
}

void BarcodeElement::dblClick() {
  ImageElement::dblClick();
  redraw();
}
