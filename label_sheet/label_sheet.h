// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The A4 label sheet: 27 barcode cells with their captions, the preview and the reset after it.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string_view>

#include "platform/message_box.h"
#include "printer/printed_sheet.h"
#include "variants/sheet_barcode.h"

class QWidget;
class SheetReport;
class TextElement;
class BarcodeElement;

// Answers its report's questions about the page (PrintedSheet).
class LabelSheet : public QObject, public PrintedSheet {
  Q_OBJECT

 public:
  explicit LabelSheet(SheetBarcode barcode = SheetBarcode::Code128SetA, QObject* parent = nullptr);
  ~LabelSheet() override;

  // The sheet by its first filled label, "a folha que começa em 12345678901", or "a folha de
  // etiquetas" when none is filled.
  QString pageDescription() const override;
  // The alignment test page (drawAlignmentTestPage).
  void paintAlignmentTestPage(QPainter& painter, const QString& queueName,
                              PrintOffset offset) const override;

  // Cell operations; cell indices run from 0 to 26. A cell's text is its barcode element's
  // 8-bit text (see Latin1Text).
  void setCellText(int cell, std::string_view text);
  void setCellEnabled(int cell, bool enabled);
  void setCellCaption(int cell, const QString& text);

  // Shows the sheet's preview, scrolled to the first filled cell, and returns once the operator
  // has closed it, after the reset. While a preview is open, a second call brings it to the
  // front and returns at once.
  void openSheetPreview();
  bool previewOpen() const;
  // The open preview window, or nullptr.
  QWidget* previewWindow() const;

  // The message boxes of the sheet's preview and its alignment dialog.
  void setMessageBoxes(MessageBoxes& boxes);

  // The design's components, numbered from 1 as the design names them.
  SheetReport& sheetReport();
  BarcodeElement& barcodeElement(int number);
  TextElement& captionElement(int number);

 public slots:
  // The reset after the preview (start-up connects the report's afterPreview to it): every cell
  // enabled, every caption " ", then sheetReset.
  void onAfterPreview();

 signals:
  // The sheet is blank again: the list of the numbers it showed is to be emptied.
  void sheetReset();

 private:
  // The report, its band and the 54 elements, built from the design once and kept for the
  // whole run.
  struct Components;
  std::unique_ptr<Components> components_;
};
