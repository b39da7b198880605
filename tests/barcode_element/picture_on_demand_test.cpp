// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The barcode element's picture made when it is asked for: the pixels a canvas writes, kept
// while the element is unchanged, never made by printing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "barcode_element/bar_rendering.h"
#include "barcode_element/barcode_element.h"
#include "page_renderer/bitmap_canvas.h"
#include "tests/barcode_element/element_bar_settings.h"

namespace {

// The element's barcode painted straight onto a bitmap by a canvas, as a repaint wrote it
// before pictures were made on demand.
QImage paintedAtOnce(const BarcodeElement& e) {
  QImage bitmap(kBarcodePictureWidth, e.height(), QImage::Format_RGB32);
  bitmap.fill(QColor(0x12, 0x34, 0x56));  // every drawing starts by painting it all white
  BitmapCanvas canvas(bitmap);
  // The renderer's operation for each symbology the cases use.
  using Draw = std::function<int(const BarSettings&, BitmapCanvas&)>;
  const auto code128 = [](char set) -> Draw {
    return [set](const BarSettings& settings, BitmapCanvas& on) {
      return drawCode128(settings, set, on);
    };
  };
  static const std::map<Symbology, Draw> drawings = {
      {Symbology::Code128A, code128('A')}, {Symbology::Code128C, code128('C')},
      {Symbology::Code39, drawCode39},     {Symbology::Ean13, drawEAN13},
      {Symbology::UpcA, drawUPCA},         {Symbology::Code128Shortest, drawCode128Shortest},
  };
  const auto drawing = drawings.find(e.symbology());
  if (drawing == drawings.end()) {
    ADD_FAILURE() << "a symbology the table does not use";
  } else {
    drawing->second(barSettingsOf(e), canvas);
  }
  return bitmap;
}

// The element printed on a PDF page, as a sheet saved or printed to a file prints it: the
// file's bytes.
QByteArray printedOnPdf(BarcodeElement& element) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    element.print(painter, QPointF(0, 0));
  }
  return pdf;
}

void labelStyle(BarcodeElement& e) {
  e.setHeight(97);
  e.setBarLeft(20);
  e.setBarHeight(80);
  LegendFont font;
  font.face.setFamily(QStringLiteral("Arial"));
  font.face.setPixelSize(16);
  e.setLegendFont(font);
  e.setShowsLegend(true);
  e.setLegendLeft(78);
}

struct Case {
  const char* why;
  std::function<void(BarcodeElement&)> set;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"the element as it is created", [](BarcodeElement&) {}},
      {"a label of the sheet: Arial 16 legend under the bars", labelStyle},
      {"a DU-E label: the shortest Code 128, its legend wider than the bars",
       [](BarcodeElement& e) {
         labelStyle(e);
         e.setSymbology(Symbology::Code128Shortest);
         e.setText("24BR0000170788");
       }},
      {"a pen of 3: modules painted as outlined rectangles",
       [](BarcodeElement& e) {
         QPen pen;
         pen.setWidth(3);
         e.setPen(pen);
       }},
      {"EAN-13: guard bars and the legend in three pieces",
       [](BarcodeElement& e) {
         e.setSymbology(Symbology::Ean13);
         e.setText("789786260021");
         e.setShowsLegend(true);
       }},
      {"a legend in a half-transparent colour, blended with the white beneath",
       [](BarcodeElement& e) {
         LegendFont font;
         font.color = QColor(200, 0, 0, 128);
         e.setLegendFont(font);
         e.setShowsLegend(true);
       }},
      {"a legend starting near the picture's right edge, cut there",
       [](BarcodeElement& e) {
         e.setShowsLegend(true);
         e.setLegendLeft(1990);
       }},
      {"a legend starting left of the picture",
       [](BarcodeElement& e) {
         e.setSymbology(Symbology::Code39);
         e.setShowsLegend(true);
         e.setLegendLeft(-15);
       }},
      {"bars reaching above and below the picture",
       [](BarcodeElement& e) {
         e.setBarTop(-30);
         e.setBarHeight(400);
       }},
  };
  return table;
}

TEST(BarcodePictureOnDemand, MadeWhenAskedForAsTheCanvasPaintsIt) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    c.set(element);
    EXPECT_FALSE(element.holdsPicture()) << "a repaint makes no pixels";
    const QImage expected = paintedAtOnce(element);
    const QImage& picture = element.picture();
    ASSERT_EQ(picture.size(), expected.size());
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_TRUE(picture == expected) << "the picture made from the drawing differs";
    EXPECT_TRUE(element.holdsPicture());
  }
}

TEST(BarcodePictureOnDemand, KeptWhileTheElementIsUnchangedAndDroppedByAChange) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    c.set(element);
    const qint64 made = element.picture().cacheKey();
    EXPECT_EQ(element.picture().cacheKey(), made) << "asked again, the same picture";

    // The screen's page and a PDF page printed from the unchanged element keep it.
    QImage screen(800, 300, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
      QPainter painter(&screen);
      element.print(painter, QPointF(0, 0));
    }
    printedOnPdf(element);
    ASSERT_TRUE(element.holdsPicture());
    EXPECT_EQ(element.picture().cacheKey(), made) << "printing kept the picture";

    element.setBarHeight(element.barHeight() - 5);
    EXPECT_FALSE(element.holdsPicture()) << "a property's change drops the picture";
    EXPECT_TRUE(element.picture() == paintedAtOnce(element));

    // The font changed in place: the next print draws the new font, and drops the old pixels.
    element.picture();
    element.legendFont().face.setPixelSize(element.legendFont().face.pixelSize() + 3);
    {
      QPainter painter(&screen);
      element.print(painter, QPointF(0, 0));
    }
    if (element.showsLegend()) {
      EXPECT_FALSE(element.holdsPicture()) << "a print after a change in place repaints";
      EXPECT_TRUE(element.picture() == paintedAtOnce(element));
    }
  }
}

TEST(BarcodePictureOnDemand, PrintingMakesNoPicture) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    c.set(element);
    const QByteArray pdf = printedOnPdf(element);
    QImage screen(800, 300, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
      QPainter painter(&screen);
      element.print(painter, QPointF(0, 0));
    }
    EXPECT_FALSE(element.holdsPicture());
    EXPECT_GT(pdf.size(), 0);
  }
}

// A label sheet sets each cell up with its repaints held: the cell must end up as the same
// assignments made one by one leave it, on the screen and on the page.
TEST(BarcodePictureOnDemand, HeldRepaintsEndAsTheLastAssignmentWouldHavePainted) {
  const auto printed = [](BarcodeElement& element) {
    QImage page(2100, 420, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    element.print(painter, QPointF(0, 0));
    painter.end();
    return page;
  };
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.why);
    BarcodeElement oneByOne;
    c.set(oneByOne);
    BarcodeElement held;
    const int widthBefore = held.width();
    {
      const BarcodeElement::HeldRepaint once(held);
      c.set(held);
      EXPECT_EQ(held.width(), widthBefore) << "a held assignment repainted at once";
    }
    EXPECT_EQ(held.width(), oneByOne.width());
    EXPECT_FALSE(held.holdsPicture()) << "the repaint at the end makes no pixels";
    EXPECT_TRUE(held.picture() == oneByOne.picture()) << "the picture differs";
    EXPECT_TRUE(printed(held) == printed(oneByOne)) << "the printed barcode differs";
    // Once the hold has ended, an assignment repaints at once again.
    held.setBarHeight(held.barHeight() - 5);
    oneByOne.setBarHeight(oneByOne.barHeight() - 5);
    EXPECT_TRUE(held.picture() == oneByOne.picture());
  }
}

}  // namespace
