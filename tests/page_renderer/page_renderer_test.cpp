// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page renderer on its own, without the report, its printer's queue or a window: a page of
// a picture and a caption as an image at 96 dpi, as a PDF file and printed moved by an offset,
// each probed along the picture's and the caption's rows and counted in ink, against the page
// this program has always rendered.
#include <gtest/gtest.h>

#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "page_renderer/report_page.h"
#include "printer/report_printer.h"
#include "tests/platform/page_probe.h"

namespace {

// A band at the margins' corner with a 40 x 30 picture of 3-pixel columns whose phase flips
// every 5 rows (its last column all black), and a caption in the design's font below it.
struct OnePage {
  PageRenderer page;
  ReportPrinter printer{page};
  ReportBand band;
  ImageElement image;
  TextElement caption;

  OnePage() {
    band.width = 718;
    band.height = 1043;
    page.addBand(band);
    image.setLeft(22);
    image.setTop(8);
    image.setWidth(40);
    image.setHeight(30);
    QImage& picture = image.pictureBitmap();
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        if ((x / 3 + y / 5) % 2 == 0 || x == 39) picture.setPixel(x, y, qRgb(0, 0, 0));
      }
    }
    band.add(image);
    caption.setLeft(30);
    caption.setTop(60);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    caption.setFont(font);
    caption.setCaption(QStringLiteral("DE 24100000001"));
    band.add(caption);
  }
};

// What a page shows near its top-left corner: the ink in the 30 x 25 mm from the margins'
// corner, and where ink starts and stops along six rows across it.
struct Probe {
  long ink = 0;
  std::vector<std::vector<int>> edges;
  friend bool operator==(const Probe&, const Probe&) = default;
};

Probe probeOf(const QImage& page, int dpi) {
  const QRect region(static_cast<int>(mmToPx(10, dpi)), static_cast<int>(mmToPx(10, dpi)),
                     static_cast<int>(mmToPx(30, dpi)), static_cast<int>(mmToPx(25, dpi)));
  Probe probe;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) probe.ink += isInk(page, x, y) ? 1 : 0;
  }
  for (int k = 0; k < 6; ++k) {
    const int y = region.top() + region.height() * (2 * k + 1) / 12;
    std::vector<int> edges;
    bool inked = false;
    for (int x = region.left(); x <= region.right(); ++x) {
      if (isInk(page, x, y) != inked) edges.push_back(x);
      inked = isInk(page, x, y);
    }
    probe.edges.push_back(edges);
  }
  return probe;
}

std::string describe(const Probe& probe) {
  std::string text = "ink " + std::to_string(probe.ink) + ", edges";
  for (const std::vector<int>& row : probe.edges) {
    text += " {";
    for (int x : row) text += " " + std::to_string(x);
    text += " }";
  }
  return text;
}

TEST(PageRenderer, RendersThePageAsItAlwaysHasForImagesPdfFilesAndAMovedPrint) {
  struct Row {
    const char* note;
    int dpi;
    std::function<QImage(OnePage&, const QString& folder)> render;
    Probe expected;
  };
  const std::vector<Row> rows{
      {"an image at the design's own 96 dpi, as render-sheet --dpi 96 writes it",
       96,
       [](OnePage& one, const QString&) { return one.page.renderImage(96); },
       {844,
        {{},
         {60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 90, 93, 96, 100},
         {},
         {},
         {69,  70,  75,  76,  78,  79,  91,  92,  97,  103, 107, 108, 112, 113, 116, 117, 119,
          120, 124, 125, 126, 127, 131, 132, 133, 135, 138, 139, 140, 142, 145, 146, 148, 149},
         {}}}},
      {"a PDF file as \"Salvar PDF…\" writes it, read back at 150 dpi",
       150,
       [](OnePage& one, const QString& folder) {
         const QString path = folder + QStringLiteral("/page.pdf");
         EXPECT_TRUE(one.page.savePdf(path).hasValue());
         return rasterisePdf(path, 150);
       },
       {2157,
        {{93, 97, 102, 107, 112, 116, 121, 126, 131, 135, 140, 145, 149, 156},
         {97, 102, 107, 112, 116, 121, 126, 131, 135, 140, 145, 149, 154, 156},
         {},
         {},
         {107, 117, 122, 133, 141, 150, 158, 160, 165, 172, 176, 178, 180, 183, 187, 190,
          192, 194, 199, 201, 203, 206, 210, 212, 214, 217, 221, 224, 226, 228, 233, 235},
         {}}}},
      {"printed to a file moved by a printer's offset of +1,5 mm across and -2,0 mm down",
       150,
       [](OnePage& one, const QString& folder) {
         const QString path = folder + QStringLiteral("/moved.pdf");
         QPrinter& printer = one.printer.printer();
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(path);
         PrintJob job;
         job.offset = {15, -20};
         EXPECT_TRUE(one.printer.print(job));
         return rasterisePdf(path, 150);
       },
       {2130,
        {{106, 111, 116, 121, 125, 130, 135, 140, 144, 149, 154, 158, 163, 165},
         {102, 106, 111, 116, 121, 125, 130, 135, 140, 144, 149, 154, 158, 165},
         {},
         {},
         {},
         {}}}},
  };
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    OnePage one;
    const QImage page = row.render(one, folder.path());
    ASSERT_FALSE(page.isNull());
    const Probe seen = probeOf(page, row.dpi);
    EXPECT_EQ(seen, row.expected) << describe(seen);
  }
}

}  // namespace
