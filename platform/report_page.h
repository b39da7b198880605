// The report: its page in tenths of a millimetre, its band, printer settings, the one
// page-rendering routine and the modal preview.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/alignment_store.h"
#include "platform/print_offset.h"
#include "platform/report_element.h"

class QIODevice;
class QPainter;
class QPrinter;
class QWidget;
class TQRPreview;

enum TQRBandType { rbTitle };

// A band: a white rectangle whose elements print in the order they were added, the disabled
// ones left out. Its size is in reference pixels; it does not own its elements.
class TQRBand {
 public:
  TQRBandType BandType = rbTitle;
  int Width = 0;   // reference pixels
  int Height = 0;  // reference pixels
  QColor Color = Qt::white;

  void Add(TQRPrintable& element) { elements_.push_back(&element); }
  const std::vector<TQRPrintable*>& Elements() const { return elements_; }

  // Fills the band's rectangle, then prints its enabled elements, with the band's corner at
  // the given place on the paper.
  void Print(QPainter& painter, QPointF cornerTenthsMm);

 private:
  std::vector<TQRPrintable*> elements_;
};

enum TQROrientation { poPortrait, poLandscape };

// The paper and its margins, in tenths of a millimetre.
struct TQRPage {
  int PaperWidth = 2100;
  int PaperLength = 2970;
  TQROrientation Orientation = poPortrait;
  int TopMargin = 100;
  int BottomMargin = 100;
  int LeftMargin = 100;
  int RightMargin = 100;
  int Columns = 1;
  int ColumnSpace = 0;
};

enum TQRBin { bnAuto };

// What one print asks beyond the shared printer's own settings.
struct TQRPrintJob {
  // The printer's alignment: every element of the page moves by it.
  PrintOffset Offset;
  // Told the pages done and the pages to print, before the first page and after each one;
  // false stops the print after the page in hand.
  std::function<bool(int done, int total)> Progress;
  // Runs now and then while the print waits for the print system's answer.
  std::function<void()> WhileWaiting;
};

// What became of one print.
struct TQRPrintResult {
  enum Outcome { Printed, Cancelled, Failed };
  Outcome outcome = Failed;
  bool ToFile = false;  // written to a PDF file rather than sent to a print queue
  QString Destination;  // the queue's name or the file's path
  int Copies = 1;       // as the printer settings ask
  int PagesAsked = 0;   // pages to render: one, or one per copy on a file
  int PagesDone = 0;    // pages rendered and ended properly
  int Job = 0;          // the print system's job number, 0 when not known
  QString Reason;       // why it failed, for the operator; empty when it could not start
  explicit operator bool() const { return outcome == Printed; }
};

// The settings the shared printer starts with. First and last page 0 mean no page range.
struct TQRPrinterSettings {
  int Copies = 1;
  bool Duplex = false;
  int FirstPage = 0;
  int LastPage = 0;
  TQRBin OutputBin = bnAuto;
};

class TQuickRep {
 public:
  TQuickRep();
  ~TQuickRep();
  TQuickRep(const TQuickRep&) = delete;
  TQuickRep& operator=(const TQuickRep&) = delete;

  TQRPage Page;
  TQRPrinterSettings PrinterSettings;
  // With no data source the title band prints once only when this is on.
  bool PrintIfEmpty = true;
  QString ReportTitle;
  // Fires once per preview as its window closes, before Preview returns.
  std::function<void()> AfterPreview;
  // The preview window's object name, so that other windows' code can find it.
  QString PreviewObjectName;
  // Paints the page that shows a printer's alignment (for the named queue, printed with the
  // given offset), from the paper's corner at the device's resolution; none when unset.
  std::function<void(QPainter&, const QString& queueName, PrintOffset offset)> AlignmentTestPage;
  // The printers' alignment offsets, shared with the other program through the user's file.
  PrinterAlignmentStore Alignment;

  // Title bands print once, their corner at the margins' corner.
  void AddBand(TQRBand& band) { bands_.push_back(&band); }

  // The one routine that paints the page, for the preview, the printer, PDF files and
  // images alike: onto the painter's device at its resolution, from the paper's top-left
  // corner. The painter must be active on a device of the page's size.
  void RenderPage(QPainter& painter);

  // The paper at exact size: portrait or landscape as the page says, full page, no margins,
  // so that nothing is ever scaled to a printable area.
  QPageLayout PageLayout() const;
  // Puts that layout on a printer, full page; done again before every print and preview, since
  // a print dialog may switch the paper or the orientation.
  void ApplyPageLayout(QPrinter& printer) const;
  // The page as an image of the paper's size at the given resolution (white paper).
  QImage RenderImage(int dpi, QImage::Format format = QImage::Format_Grayscale8);
  // The page as a one-page PDF, written by a writer of its own (the shared printer's settings
  // stay as they are). False when the painter cannot start on the device; Qt's PDF writer does
  // not notice failed writes, so the device must keep those itself.
  bool WritePdf(QIODevice& device);
  // Writes the PDF to a file whole or not at all (WriteFileWhole): the file is replaced only
  // once every byte is on the disk, and otherwise stays as it was. The reason in Portuguese
  // ("sem espaço no disco", …) when the file cannot be written.
  std::optional<QString> SavePdf(const QString& path);

  // The printer shared by every preview and print of this report for the whole run; made on
  // first use with PrinterSettings. Choices made in a print dialog stay in it.
  QPrinter& Printer();
  // Prints the page on the shared printer as it is set now, the page layout set again first
  // (a print dialog may have switched the paper); on an output that cannot make copies
  // itself (a PDF file), once per copy, moved by the job's offset (whole device pixels, nothing
  // scaled). On a print queue the print system is asked whether it took the job: a refused or
  // lost job is a failure, never a print.
  TQRPrintResult Print(const TQRPrintJob& job = {});
  // One copy of another page, painted by `paint` as RenderPage paints, through the same
  // printer, layout and offset. False when the printer cannot start or end it.
  bool PrintOnePage(const std::function<void(QPainter&)>& paint, PrintOffset offset);

  // Shows the preview and runs a nested event loop until its window closes (other windows
  // stay usable), fires AfterPreview, and returns true. While a preview is open, brings it to
  // the front and returns false at once. The preview opens scrolled to the given place on the
  // paper (tenths of a millimetre from its top-left corner), or at the page's top.
  bool Preview(std::optional<QPointF> startAtTenthsMm = std::nullopt);
  bool PreviewOpen() const { return preview_ != nullptr; }
  // The open preview window, or nullptr.
  TQRPreview* PreviewWindow() const { return preview_.get(); }

 private:
  // A print job's name as the print system lists it: the report's title, the time and a count
  // of this run's prints, so that each print's job is found by its name alone.
  QString UniqueJobName();

  std::vector<TQRBand*> bands_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<TQRPreview> preview_;
};
