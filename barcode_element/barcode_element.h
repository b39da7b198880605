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
enum TBarCodeTipo : std::uint8_t {
  btCode128A,
  btCode128B,
  btCode128C,
  btCode39,
  btCodeEAN13,
  btCode2e5I,
  btCodeEAN8,
  btCodeUPCA,
  btCode128Shortest,  // Code 128 with its sets mixed, the fewest symbols (set C for digit pairs)
};
// The last symbology; every value after it is none.
inline constexpr TBarCodeTipo kLastBarCodeTipo = btCode128Shortest;
static_assert(sizeof(TBarCodeTipo) == 1);

// An image element whose picture is its barcode. Every assignment of one of its properties
// stores the value and repaints the picture at once, also when the value is unchanged; the
// element's Width follows from the repaint. Coordinates are picture pixels; the pen's width
// is the module width.
class TZelQRBarCode : public ImageElement {
 public:
  // The defaults: Code 128 set A of "789786260021", no legend, painted at once.
  TZelQRBarCode();

  // 8-bit text, kept exactly as assigned.
  const std::string& Texto() const { return texto_; }
  void SetTexto(std::string_view texto);
  void SetTexto(const char* texto);
  // From the windows' text: characters outside Latin-1 become '?'.
  void SetTexto(const QString& texto);

  TBarCodeTipo Tipo() const { return tipo_; }
  // Also moves LegendaPos: to 2 for EAN-13 and UPC-A, whose first digit stands left of the
  // bars, otherwise to Esquerda.
  void SetTipo(TBarCodeTipo tipo);

  int Esquerda() const { return esquerda_; }
  void SetEsquerda(int esquerda);
  int Superior() const { return superior_; }
  void SetSuperior(int superior);
  int Altura() const { return altura_; }
  void SetAltura(int altura);
  bool Legenda() const { return legenda_; }
  void SetLegenda(bool legenda);
  int LegendaPos() const { return legendaPos_; }
  void SetLegendaPos(int legendaPos);

  // The element's own font and pen. Changing them in place takes effect at the next repaint.
  const LegendFont& LegendaFont() const { return legendaFont_; }
  LegendFont& LegendaFont() { return legendaFont_; }
  const QPen& Pen() const { return pen_; }
  QPen& Pen() { return pen_; }
  // Copy the given object's attributes into the element's own, then repaint.
  void SetLegendaFont(const LegendFont& font);
  void SetPen(const QPen& pen);
  // Given nothing, these fail with the platform's assignment error and change nothing.
  [[nodiscard]] Result<void> SetLegendaFont(const LegendFont* font);
  [[nodiscard]] Result<void> SetPen(const QPen* pen);

  // Empties the picture and, for a text that is not blank and a known symbology, paints it
  // anew on a 2000-pixel-wide bitmap; a blank text or an unknown symbology leaves the
  // picture empty and Width at 2000.
  void Redraw();

  // Prints what the picture is painted with, as it is painted from the properties at this
  // moment: its bars as filled rectangles and its legend as text, at the device's resolution,
  // where the picture's pixels would print (one picture pixel per reference pixel), cut to the
  // element's rectangle as the picture is.
  void print(QPainter& painter, QPointF bandCornerTenthsMm) override;
  void click() override;
  void dblClick() override;

 private:
  bool legenda_ = false;
  int esquerda_ = 10;
  int altura_ = 60;
  int superior_ = 10;
  std::string texto_ = "789786260021";
  TBarCodeTipo tipo_ = btCode128A;
  QPen pen_;
  LegendFont legendaFont_;
  int legendaPos_ = 11;
  // The last repaint's boxes and texts, from which its picture's pixels were written.
  PictureDrawing drawing_;
  // What the last repaint painted, and the picture's cache key right after it.
  PaintedArea painted_;
  qint64 paintedKey_ = 0;
};
