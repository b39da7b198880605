// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

enum class BandType { Title };

// A band: a white rectangle whose elements print in the order they were added, the disabled
// ones left out. Its size is in reference pixels; it does not own its elements.
class ReportBand {
 public:
  BandType bandType = BandType::Title;
  int width = 0;   // reference pixels
  int height = 0;  // reference pixels
  QColor color = Qt::white;

  void add(ReportElement& element) { elements_.push_back(&element); }
  const std::vector<ReportElement*>& elements() const { return elements_; }

  // Fills the band's rectangle, then prints its enabled elements, with the band's corner at
  // the given place on the paper.
  void print(QPainter& painter, QPointF cornerTenthsMm);

 private:
  std::vector<ReportElement*> elements_;
};

enum class PageOrientation { Portrait, Landscape };

// The paper and its margins, in tenths of a millimetre.
struct PageSetup {
  int paperWidth = 2100;
  int paperLength = 2970;
  PageOrientation orientation = PageOrientation::Portrait;
  int topMargin = 100;
  int bottomMargin = 100;
  int leftMargin = 100;
  int rightMargin = 100;
  int columns = 1;
  int columnSpace = 0;
};

class PageRenderer {
 public:
  PageRenderer();
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  PageSetup page;
  // With no data source the title band prints once only when this is on.
  bool printIfEmpty = true;
  QString reportTitle;
  // Title bands print once, their corner at the margins' corner.
  void addBand(ReportBand& band) { bands_.push_back(&band); }

  // The one routine that paints the page, for the preview, the printer, PDF files and
  // images alike: onto the painter's device at its resolution, from the paper's top-left
  // corner. The painter must be active on a device of the page's size.
  void renderPage(QPainter& painter);

  // The paper at exact size: portrait or landscape as the page says, full page, no margins,
  // so that nothing is ever scaled to a printable area.
  QPageLayout pageLayout() const;
  // The page as an image of the paper's size at the given resolution (white paper).
  QImage renderImage(int dpi, QImage::Format format = QImage::Format_Grayscale8);
  // The page as a one-page PDF, written by a writer of its own (the shared printer's settings
  // stay as they are). False when the painter cannot start on the device; Qt's PDF writer does
  // not notice failed writes, so the device must keep those itself.
  bool writePdf(QIODevice& device);
  // Writes the PDF to a file whole or not at all (writeFileWhole): the file is replaced only
  // once every byte is on the disk, and otherwise stays as it was. An error with the reason in
  // Portuguese ("sem espaço no disco", …) when the file cannot be written.
  Result<void> savePdf(const QString& path);

 private:
  std::vector<ReportBand*> bands_;
};
