// The label sheet: its components built from the design, the cell operations, the preview
// and the reset after it.
#include "label_sheet/label_sheet.h"

#include <QFont>
#include <array>
#include <optional>

#include "barcode_element/barcode_element.h"
#include "label_sheet/alignment_test_page.h"
#include "label_sheet/sheet_design.h"
#include "platform/text.h"
#include "preview/preview_window.h"
#include "report/quick_report.h"

namespace {

QFont designFont(std::string_view family, int heightPx) {
  QFont font(fromLatin1(family));
  font.setPixelSize(heightPx);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// The design's texts are ASCII.
QString designText(std::string_view text) { return fromLatin1(text); }

bool isCell(int cell) { return cell >= 0 && cell < kSheetCells; }

// The window-text colour of the standard scheme. The desktop's own scheme is not asked: a dark
// one would print white text on white paper.
constexpr QRgb kWindowText = qRgb(0, 0, 0);

}  // namespace

struct Treport::Components {
  SheetReport QuickRep1;
  ReportBand QRBand1;
  std::array<BarcodeElement, kSheetCells> ZelQRBarCode;
  std::array<TextElement, kSheetCells> QRLabel;
};

namespace {

// As the design loads: position and height, then the properties in their published order
// (each setter repaints; the font and the pen are read into the element's own objects), the
// recorded width last. No symbology in the design: assigning it would move legendLeft, so a sheet
// of the shortest Code 128 assigns it before legendLeft.
void buildBarcodeCell(BarcodeElement& element, DesignPoint corner, SheetBarcode barcode) {
  element.setLeft(corner.x);
  element.setTop(corner.y);
  element.setHeight(kBarcodeCell.heightPx);
  element.setText(kBarcodeCell.texto);
  element.setBarLeft(kBarcodeCell.esquerda);
  element.setBarTop(kBarcodeCell.superior);
  element.setBarHeight(kBarcodeCell.altura);
  element.setShowsLegend(kBarcodeCell.legenda);
  LegendFont& font = element.legendFont();
  font.face = designFont(kBarcodeCell.legendaFontFamily, LabelTextHeightsFor(barcode).legendPx);
  font.color = QColor(kWindowText);
  if (barcode == SheetBarcode::kCode128Shortest) element.setSymbology(Symbology::Code128Shortest);
  element.setLegendLeft(kBarcodeCell.legendaPos);
  element.pen().setWidth(kBarcodeCell.penWidth);
  element.setWidth(kBarcodeCell.widthPx);
}

void buildCaption(TextElement& label, DesignPoint corner, SheetBarcode barcode) {
  label.setLeft(corner.x);
  label.setTop(corner.y);
  label.setHeight(kCaptionCell.heightPx);
  label.setFont(designFont(kCaptionCell.fontFamily, LabelTextHeightsFor(barcode).captionPx));
  label.setFontColor(QColor(kWindowText));
  label.setColor(Qt::white);
  label.setTransparent(false);
  label.setAutoSize(true);
  label.setCaption(designText(kCaptionCell.caption));
}

}  // namespace

Treport::Treport(SheetBarcode barcode, QObject* parent)
    : QObject(parent), components_(std::make_unique<Components>()) {
  SheetReport& report = components_->QuickRep1;
  report.page.paperWidth = kSheetPage.paperWidthTenthsMm;
  report.page.paperLength = kSheetPage.paperLengthTenthsMm;
  report.page.orientation = PageOrientation::Portrait;
  report.page.topMargin = kSheetPage.marginTenthsMm;
  report.page.bottomMargin = kSheetPage.marginTenthsMm;
  report.page.leftMargin = kSheetPage.marginTenthsMm;
  report.page.rightMargin = kSheetPage.marginTenthsMm;
  report.page.columns = 1;
  report.page.columnSpace = 0;
  report.printerSettings = PrinterSettings{};
  report.printIfEmpty = true;
  report.reportTitle.clear();
  report.previewObjectName = QStringLiteral("SheetPreview");
  // The report asks the sheet what its page is and for the alignment test page.
  report.setSheet(this);

  ReportBand& band = components_->QRBand1;
  band.bandType = BandType::Title;
  band.width = kSheetBand.widthPx;
  band.height = kSheetBand.heightPx;
  band.color = Qt::white;
  report.addBand(band);

  // Each caption prints after its own barcode element, which it overlaps.
  for (int k = 0; k < kSheetCells; ++k) {
    buildBarcodeCell(components_->ZelQRBarCode[k], kLabelCells[k].element, barcode);
    buildCaption(components_->QRLabel[k], kLabelCells[k].caption, barcode);
    band.add(components_->ZelQRBarCode[k]);
    band.add(components_->QRLabel[k]);
  }
}

Treport::~Treport() = default;

// The generate command checks every index before it calls these; an index outside the sheet
// changes nothing.
void Treport::SetCellText(int cell, std::string_view text) {
  if (isCell(cell)) components_->ZelQRBarCode[cell].setText(text);
}

void Treport::SetCellEnabled(int cell, bool enabled) {
  if (isCell(cell)) components_->ZelQRBarCode[cell].setEnabled(enabled);
}

void Treport::SetCellCaption(int cell, const QString& text) {
  if (isCell(cell)) components_->QRLabel[cell].setCaption(text);
}

QString Treport::pageDescription() const {
  // A print that ends badly after the preview has closed names the sheet by its first label.
  for (const BarcodeElement& element : components_->ZelQRBarCode) {
    if (!element.enabled()) continue;
    return QStringLiteral("a folha que começa em %1").arg(fromLatin1(element.text()));
  }
  return QStringLiteral("a folha de etiquetas");
}

void Treport::paintAlignmentTestPage(QPainter& painter, const QString& queueName,
                                     PrintOffset offset) const {
  PaintAlignmentTestPage(painter, queueName, offset);
}

void Treport::setMessageBoxes(MessageBoxes& boxes) { QuickRep1().setMessageBoxes(boxes); }

void Treport::OpenSheetPreview() {
  // The clerk sees the first filled row, not the empty paper of the rows skipped before it.
  std::optional<QPointF> firstFilled;
  for (const BarcodeElement& element : components_->ZelQRBarCode) {
    if (!element.enabled()) continue;
    const SheetReport& report = components_->QuickRep1;
    firstFilled = QPointF(report.page.leftMargin + referencePxToTenthsMm(element.left()),
                          report.page.topMargin + referencePxToTenthsMm(element.top()));
    break;
  }
  components_->QuickRep1.preview(firstFilled);
}

bool Treport::previewOpen() const { return components_->QuickRep1.previewOpen(); }

QWidget* Treport::previewWindow() const { return components_->QuickRep1.previewWindow(); }

void Treport::QuickRep1AfterPreview() {
  const QString blank = designText(kCaptionCell.caption);
  for (int k = 0; k < kSheetCells; ++k) {
    SetCellEnabled(k, true);
    SetCellCaption(k, blank);
  }
  emit SheetReset();
}

SheetReport& Treport::QuickRep1() { return components_->QuickRep1; }

BarcodeElement& Treport::ZelQRBarCode(int number) {
  return components_->ZelQRBarCode.at(number - 1);
}

TextElement& Treport::QRLabel(int number) { return components_->QRLabel.at(number - 1); }
