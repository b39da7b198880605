// The report's page: the paper in tenths of a millimetre, its bands, and the one routine that
// paints it, for the screen, the printer, PDF files and images alike. No printer, no window.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "page_renderer/report_element.h"
#include "platform/result.h"

class QIODevice;
class QPainter;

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

class PageRenderer {
 public:
  PageRenderer();
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  TQRPage Page;
  // With no data source the title band prints once only when this is on.
  bool PrintIfEmpty = true;
  QString ReportTitle;
  // Title bands print once, their corner at the margins' corner.
  void AddBand(TQRBand& band) { bands_.push_back(&band); }

  // The one routine that paints the page, for the preview, the printer, PDF files and
  // images alike: onto the painter's device at its resolution, from the paper's top-left
  // corner. The painter must be active on a device of the page's size.
  void RenderPage(QPainter& painter);

  // The paper at exact size: portrait or landscape as the page says, full page, no margins,
  // so that nothing is ever scaled to a printable area.
  QPageLayout PageLayout() const;
  // The page as an image of the paper's size at the given resolution (white paper).
  QImage RenderImage(int dpi, QImage::Format format = QImage::Format_Grayscale8);
  // The page as a one-page PDF, written by a writer of its own (the shared printer's settings
  // stay as they are). False when the painter cannot start on the device; Qt's PDF writer does
  // not notice failed writes, so the device must keep those itself.
  bool WritePdf(QIODevice& device);
  // Writes the PDF to a file whole or not at all (writeFileWhole): the file is replaced only
  // once every byte is on the disk, and otherwise stays as it was. An error with the reason in
  // Portuguese ("sem espaço no disco", …) when the file cannot be written.
  Result<void> SavePdf(const QString& path);

 private:
  std::vector<TQRBand*> bands_;
};
