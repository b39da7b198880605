// The barcode report element: property rules, the repaint dispatch, printing and clicks.
#include "barcode_element/barcode_element.h"

#include <algorithm>

#include "barcode_element/bar_rendering.h"
#include "platform/text.h"

namespace {

// A text of nothing but blanks and control characters has nothing to encode.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The renderer's operation for a known symbology; returns the element's new width.
int drawBars(TBarCodeTipo tipo, const BarSettings& settings, BitmapCanvas& canvas) {
  switch (tipo) {
    case btCode128A:
      return DrawCode128(settings, 'A', canvas);
    case btCode128B:
      return DrawCode128(settings, 'B', canvas);
    case btCode128C:
      return DrawCode128(settings, 'C', canvas);
    case btCode39:
      return DrawCode39(settings, canvas);
    case btCodeEAN13:
      return DrawEAN13(settings, canvas);
    case btCode2e5I:
      return DrawInterleaved2of5(settings, canvas);
    case btCodeEAN8:
      return DrawEAN8(settings, canvas);
    case btCodeUPCA:
      return DrawUPCA(settings, canvas);
    case btCode128Shortest:
      return DrawCode128Shortest(settings, canvas);
  }
  return kBarcodePictureWidth;  // not reached: Redraw paints known symbologies only
}

}  // namespace

TZelQRBarCode::TZelQRBarCode() {
  setHeight(75);
  setWidth(260);
  Redraw();
}

void TZelQRBarCode::SetTexto(std::string_view texto) {
  texto_ = texto;
  Redraw();
}

void TZelQRBarCode::SetTexto(const char* texto) {
  SetTexto(texto == nullptr ? std::string_view() : std::string_view(texto));
}

void TZelQRBarCode::SetTexto(const QString& texto) {
  SetTexto(Latin1Text::fromQString(texto).bytes());
}

void TZelQRBarCode::SetTipo(TBarCodeTipo tipo) {
  tipo_ = tipo;
  legendaPos_ = (tipo == btCodeEAN13 || tipo == btCodeUPCA) ? 2 : esquerda_;
  Redraw();
}

void TZelQRBarCode::SetEsquerda(int esquerda) {
  esquerda_ = esquerda;
  Redraw();
}

void TZelQRBarCode::SetSuperior(int superior) {
  superior_ = superior;
  Redraw();
}

void TZelQRBarCode::SetAltura(int altura) {
  altura_ = altura;
  Redraw();
}

void TZelQRBarCode::SetLegenda(bool legenda) {
  legenda_ = legenda;
  Redraw();
}

void TZelQRBarCode::SetLegendaPos(int legendaPos) {
  legendaPos_ = legendaPos;
  Redraw();
}

void TZelQRBarCode::SetLegendaFont(const LegendFont& font) {
  legendaFont_.face = font.face;
  legendaFont_.color = font.color;
  Redraw();
}

Result<void> TZelQRBarCode::SetLegendaFont(const LegendFont* font) {
  if (font == nullptr) return nilAssignError("TFont");
  SetLegendaFont(*font);
  return {};
}

void TZelQRBarCode::SetPen(const QPen& pen) {
  pen_.setColor(pen.color());
  pen_.setStyle(pen.style());
  pen_.setWidth(pen.width());
  Redraw();
}

Result<void> TZelQRBarCode::SetPen(const QPen* pen) {
  if (pen == nullptr) return nilAssignError("TPen");
  SetPen(*pen);
  return {};
}

void TZelQRBarCode::Redraw() {
  setWidth(kBarcodePictureWidth);
  drawing_.clear();
  if (isBlank(texto_) || tipo_ > kLastBarCodeTipo) {
    clearPicture();
    return;
  }
  // The painting covers every pixel, so a picture of the new one's size is painted over
  // rather than allocated again.
  const QImage& current = picture();
  if (current.size() != QSize(kBarcodePictureWidth, height()) ||
      current.format() != QImage::Format_RGB32) {
    clearPicture();
  }

  BarSettings settings{
      .text = texto_,
      .left = esquerda_,
      .top = superior_,
      .moduleWidth = pen_.width(),
      .bottom = altura_,
      .legend = legenda_,
      .legendLeft = legendaPos_,
      .legendFont = legendaFont_,
      .pictureHeight = height(),
  };
  // Every drawing operation starts by painting the whole picture white; on the picture of the
  // previous repaint, untouched since (its cache key unchanged), only what that one painted.
  const bool untouched = !current.isNull() && current.cacheKey() == paintedKey_;
  BitmapCanvas canvas(pictureBitmapToPaintWhole(), &drawing_);
  PaintedArea painted;
  settings.stale = untouched ? &painted_ : nullptr;
  settings.painted = &painted;
  setWidth(drawBars(tipo_, settings, canvas));
  painted_ = painted;
  paintedKey_ = picture().cacheKey();
}

void TZelQRBarCode::print(QPainter& painter, QPointF bandCornerTenthsMm) {
  Redraw();
  const std::optional<Placement> placement = picturePlacement(painter, bandCornerTenthsMm);
  if (!placement.has_value()) return;
  drawing_.paint(painter, placement->corner, placement->scale, placement->shown);
}

void TZelQRBarCode::click() {
  ImageElement::click();
  Redraw();
}

void TZelQRBarCode::dblClick() {
  ImageElement::dblClick();
  Redraw();
}
