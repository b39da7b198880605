// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "report/sheet_report.h"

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

struct LabelSheet::Components {
  SheetReport sheetReport;
  ReportBand band;
  std::array<BarcodeElement, kSheetCells> barcodeElement;
  std::array<TextElement, kSheetCells> captionElement;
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
  {
    // Nothing reads the cell between these assignments: it is painted once, after the last.
    const BarcodeElement::HeldRepaint once(element);
    element.setText(kBarcodeCell.text);
    element.setBarLeft(kBarcodeCell.barLeft);
    element.setBarTop(kBarcodeCell.barTop);
    element.setBarHeight(kBarcodeCell.barHeight);
    // The font is changed in place, which repaints nothing: before the legend is switched on, so
    // that no repaint measures a legend in the default font, which would be loaded for nothing.
    LegendFont& font = element.legendFont();
    font.face = designFont(kBarcodeCell.legendaFontFamily, labelTextHeightsFor(barcode).legendPx);
    font.color = QColor(kWindowText);
    element.setShowsLegend(kBarcodeCell.showsLegend);
    if (barcode == SheetBarcode::Code128Shortest) {
      element.setSymbology(Symbology::Code128Shortest);
    }
    element.setLegendLeft(kBarcodeCell.legendLeft);
  }
  element.pen().setWidth(kBarcodeCell.penWidth);
  element.setWidth(kBarcodeCell.widthPx);
}

void buildCaption(TextElement& label, DesignPoint corner, SheetBarcode barcode) {
  label.setLeft(corner.x);
  label.setTop(corner.y);
  label.setHeight(kCaptionCell.heightPx);
  label.setFont(designFont(kCaptionCell.fontFamily, labelTextHeightsFor(barcode).captionPx));
  label.setFontColor(QColor(kWindowText));
  label.setColor(Qt::white);
  label.setTransparent(false);
  label.setAutoSize(true);
  label.setCaption(designText(kCaptionCell.caption));
}

}  // namespace

LabelSheet::LabelSheet(SheetBarcode barcode, QObject* parent)
    : QObject(parent), components_(std::make_unique<Components>()) {
  SheetReport& report = components_->sheetReport;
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
  connect(&report, &SheetReport::previewClosed, this, &LabelSheet::previewClosed);

  ReportBand& band = components_->band;
  band.bandType = BandType::Title;
  band.width = kSheetBand.widthPx;
  band.height = kSheetBand.heightPx;
  band.color = Qt::white;
  report.addBand(band);

  // Each caption prints after its own barcode element, which it overlaps.
  for (int k = 0; k < kSheetCells; ++k) {
    buildBarcodeCell(components_->barcodeElement[k], kLabelCells[k].element, barcode);
    buildCaption(components_->captionElement[k], kLabelCells[k].caption, barcode);
    band.add(components_->barcodeElement[k]);
    band.add(components_->captionElement[k]);
  }
}

LabelSheet::~LabelSheet() = default;

// The generate command checks every index before it calls these; an index outside the sheet
// changes nothing.
void LabelSheet::setCellText(int cell, std::string_view text) {
  if (isCell(cell)) components_->barcodeElement[cell].setText(text);
}

void LabelSheet::setCellEnabled(int cell, bool enabled) {
  if (isCell(cell)) components_->barcodeElement[cell].setEnabled(enabled);
}

void LabelSheet::setCellCaption(int cell, const QString& text) {
  if (isCell(cell)) components_->captionElement[cell].setCaption(text);
}

QString LabelSheet::pageDescription() const {
  // A print that ends badly after the preview has closed names the sheet by its first label.
  for (const BarcodeElement& element : components_->barcodeElement) {
    if (!element.enabled()) continue;
    return QStringLiteral("a folha que começa em %1").arg(fromLatin1(element.text()));
  }
  return QStringLiteral("a folha de etiquetas");
}

void LabelSheet::paintAlignmentTestPage(QPainter& painter, const QString& queueName,
                                        PrintOffset offset) const {
  drawAlignmentTestPage(painter, queueName, offset);
}

void LabelSheet::setMessageBoxes(MessageBoxes& boxes) { sheetReport().setMessageBoxes(boxes); }

void LabelSheet::openSheetPreview() {
  // The clerk sees the first filled row, not the empty paper of the rows skipped before it.
  std::optional<QPointF> firstFilled;
  for (const BarcodeElement& element : components_->barcodeElement) {
    if (!element.enabled()) continue;
    const SheetReport& report = components_->sheetReport;
    firstFilled = QPointF(report.page.leftMargin + referencePxToTenthsMm(element.left()),
                          report.page.topMargin + referencePxToTenthsMm(element.top()));
    break;
  }
  // A preview already open is brought to the front instead.
  components_->sheetReport.preview(firstFilled);
}

bool LabelSheet::previewOpen() const { return components_->sheetReport.previewOpen(); }

QWidget* LabelSheet::previewWindow() const { return components_->sheetReport.previewWindow(); }

void LabelSheet::onAfterPreview() {
  const QString blank = designText(kCaptionCell.caption);
  for (int k = 0; k < kSheetCells; ++k) {
    setCellEnabled(k, true);
    setCellCaption(k, blank);
  }
  emit sheetReset();
}

SheetReport& LabelSheet::sheetReport() { return components_->sheetReport; }

BarcodeElement& LabelSheet::barcodeElement(int number) {
  return components_->barcodeElement.at(number - 1);
}

TextElement& LabelSheet::captionElement(int number) {
  return components_->captionElement.at(number - 1);
}
