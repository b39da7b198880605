// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The barcode report element: a barcode's settings and the picture painted from them.
#pragma once

#include <QPen>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "barcode_element/bar_rendering.h"
#include "page_renderer/bitmap_canvas.h"
#include "page_renderer/picture_drawing.h"
#include "page_renderer/report_element.h"
#include "platform/result.h"

// The element's symbology; one byte, so a stored value may lie outside the enumerators.
enum class Symbology : std::uint8_t {
  Code128A,
  Code128B,
  Code128C,
  Code39,
  Ean13,
  Interleaved2of5,
  Ean8,
  UpcA,
  Code128Shortest,  // Code 128 with its sets mixed, the fewest symbols (set C for digit pairs)
};
// The last symbology; every value after it is none.
inline constexpr Symbology kLastSymbology = Symbology::Code128Shortest;
static_assert(sizeof(Symbology) == 1);

// An image element whose picture is its barcode. Every assignment of one of its properties
// stores the value and repaints the barcode at once, also when the value is unchanged: its
// drawing (the boxes and texts of the picture) is made anew, the element's Width follows from
// it, and the picture's pixels are dropped, to be made from the drawing the first time the
// picture is asked for. Printing draws the drawing and makes no pixels. Coordinates are picture
// pixels; the pen's width is the module width.
class BarcodeElement : public ImageElement {
 public:
  // The defaults: Code 128 set A of "789786260021", no legend, painted at once.
  BarcodeElement();

  // 8-bit text, kept exactly as assigned.
  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  void setText(const char* text);
  // From the windows' text: characters outside Latin-1 become '?'.
  void setText(const QString& text);

  Symbology symbology() const { return symbology_; }
  // Also moves legendLeft: to 2 for EAN-13 and UPC-A, whose first digit stands left of the
  // bars, otherwise to barLeft.
  void setSymbology(Symbology symbology);

  int barLeft() const { return barLeft_; }
  void setBarLeft(int barLeft);
  int barTop() const { return barTop_; }
  void setBarTop(int barTop);
  int barHeight() const { return barHeight_; }
  void setBarHeight(int barHeight);
  bool showsLegend() const { return showsLegend_; }
  void setShowsLegend(bool showsLegend);
  int legendLeft() const { return legendLeft_; }
  void setLegendLeft(int legendLeft);

  // The element's own font and pen. Changing them in place takes effect at the next repaint.
  const LegendFont& legendFont() const { return legendFont_; }
  LegendFont& legendFont() { return legendFont_; }
  const QPen& pen() const { return pen_; }
  QPen& pen() { return pen_; }
  // Copy the given object's attributes into the element's own, then repaint.
  void setLegendFont(const LegendFont& font);
  void setPen(const QPen& pen);
  // Given nothing, these fail with the platform's assignment error and change nothing.
  [[nodiscard]] Result<void> setLegendFont(const LegendFont* font);
  [[nodiscard]] Result<void> setPen(const QPen* pen);

  // While one of these lives, the element's assignments store their values and repaint once,
  // when it ends, as the last of them would have: the same drawing, Width and picture. For a
  // series of assignments that nothing reads in between (a label sheet set up cell by cell).
  class HeldRepaint {
   public:
    explicit HeldRepaint(BarcodeElement& element) : element_(element) {
      element_.repaintsHeld_ = true;
    }
    ~HeldRepaint();
    HeldRepaint(const HeldRepaint&) = delete;
    HeldRepaint& operator=(const HeldRepaint&) = delete;

   private:
    BarcodeElement& element_;
  };

  // Empties the picture and, for a text that is not blank and a known symbology, draws it anew
  // as a 2000-pixel-wide bitmap (made when it is asked for); a blank text or an unknown
  // symbology leaves the picture empty and Width at 2000.
  void redraw();

  // Prints what the picture is painted with, as it is painted from the properties at this
  // moment (a picture already made is kept when they draw the same barcode): its bars as filled
  // rectangles and its legend as text, at the device's resolution, where the picture's pixels would
  // print (one picture pixel per reference pixel), cut to the element's rectangle as the picture
  // is.
  void print(QPainter& painter, QPointF bandCornerTenthsMm) override;
  void click() override;
  void dblClick() override;

 protected:
  QImage makePicture(QSize size) const override;

 private:
  // The drawing the properties give now, and the element's width it gives.
  int drawInto(PictureDrawing& drawing) const;

  bool showsLegend_ = false;
  int barLeft_ = 10;
  int barHeight_ = 60;
  int barTop_ = 10;
  std::string text_ = "789786260021";
  Symbology symbology_ = Symbology::Code128A;
  QPen pen_;
  LegendFont legendFont_;
  int legendLeft_ = 11;
  // The last repaint's boxes and texts, from which its picture's pixels are written, and the
  // picture's height then.
  PictureDrawing drawing_;
  int drawnHeight_ = 0;
  // Within a HeldRepaint: repaints wait for its end; whether one was asked for.
  bool repaintsHeld_ = false;
  bool repaintOwed_ = false;
};
