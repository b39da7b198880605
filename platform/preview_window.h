// The report's preview window: the page as it will print, with print, printer setup, zoom,
// paging and "Salvar PDF…"; it stays open after printing.
#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QCloseEvent;
class QLabel;
class QPrintPreviewWidget;
class TQuickRep;

class TQRPreview : public QWidget {
  Q_OBJECT

 public:
  // A top-level window over the report's shared printer; the report must outlive it.
  explicit TQRPreview(TQuickRep& report, QWidget* parent = nullptr);
  ~TQRPreview() override;

  // Prints the page on the shared printer as it is set now, without a dialog, moved by that
  // printer's alignment offset; a message when the printer cannot start. The window stays open.
  bool PrintPage();
  // Writes exactly the page that would print to a PDF file (".pdf" added when the name has
  // no such ending), whole or not at all. When it cannot be written, a message names the file
  // and the reason; the file stays as it was and the window stays open to save elsewhere.
  bool SavePdf(const QString& path);

  QPrintPreviewWidget& PreviewWidget() { return *preview_; }
  // The line under the page that says what the last command did.
  void ShowStatus(const QString& text);

  // The toolbar's actions, by object name: "printAction", "printerSetupAction",
  // "alignmentAction", "savePdfAction", "zoomInAction", "zoomOutAction", "fitWidthAction",
  // "fitPageAction", "firstPageAction", "previousPageAction", "nextPageAction", "lastPageAction",
  // "closeAction".

 signals:
  // The window has been closed.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Asks where to write the PDF and writes it; the dialog's title says why it is asked.
  void askAndSavePdf(const QString& dialogTitle);
  // The print dialog, then the page; with no printer installed, writing a PDF instead.
  void printWithDialog();
  void setUpPrinter();
  void updatePaging();

  TQuickRep& report_;
  QPrintPreviewWidget* preview_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QLabel* statusLine_ = nullptr;
  QAction* firstPage_ = nullptr;
  QAction* previousPage_ = nullptr;
  QAction* nextPage_ = nullptr;
  QAction* lastPage_ = nullptr;
};
