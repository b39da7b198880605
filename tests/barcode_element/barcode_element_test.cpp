// The barcode element's properties: defaults, setters that always repaint, copies, printing.
#include "barcode_element/barcode_element.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "tests/barcode_element/picture_checks.h"

namespace {

// The default element's Width at module width 1 and 2: 167 modules between margins of 10.
constexpr int kDefaultWidth = 10 + 167 + 10;
constexpr int kDefaultWidthAtTwo = 10 + 2 * 167 + 10;

TEST(ZelQRBarCode, CreatedWithTheDesignDefaults) {
  const TZelQRBarCode element;
  EXPECT_EQ(element.Texto(), "789786260021");
  EXPECT_EQ(element.Tipo(), btCode128A);
  EXPECT_EQ(element.Esquerda(), 10);
  EXPECT_EQ(element.Superior(), 10);
  EXPECT_EQ(element.Altura(), 60);
  EXPECT_FALSE(element.Legenda());
  EXPECT_EQ(element.LegendaPos(), 11);
  EXPECT_EQ(element.Pen().width(), 1);
  EXPECT_EQ(element.Pen().color(), QColor(Qt::black));
  EXPECT_EQ(element.Pen().style(), Qt::SolidLine);
  EXPECT_EQ(element.LegendaFont().color, QColor(Qt::black));
  EXPECT_EQ(element.height(), 75);
  EXPECT_EQ(element.width(), kDefaultWidth) << "the repaint sets Width, not the 260 before it";
  EXPECT_EQ(element.picture().size(), QSize(2000, 75));
  EXPECT_TRUE(element.enabled());
}

// The first byte value after the symbologies.
constexpr auto kFirstUnknownTipo = static_cast<TBarCodeTipo>(kLastBarCodeTipo + 1);

TEST(ZelQRBarCode, SymbologyIsStoredInOneByteInTheDesignsOrder) {
  EXPECT_EQ(sizeof(TBarCodeTipo), 1u);
  // The shortest Code 128 comes after the design's eight, which keep their values.
  const std::vector<TBarCodeTipo> order = {btCode128A, btCode128B,  btCode128C,
                                           btCode39,   btCodeEAN13, btCode2e5I,
                                           btCodeEAN8, btCodeUPCA,  btCode128Shortest};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(static_cast<int>(order[i]), i);
}

// Every setter repaints, also when the value is the one already stored. The pen's width is
// changed in place first, which repaints nothing; only a repaint then shows module width 2.
TEST(ZelQRBarCode, EveryAssignmentStoresAndRepaintsEvenForAnEqualValue) {
  struct Case {
    const char* why;
    std::function<void(TZelQRBarCode&)> assign;
    std::function<bool(const TZelQRBarCode&)> stored;
  };
  const std::vector<Case> cases = {
      {"Texto, its own value", [](TZelQRBarCode& e) { e.SetTexto(std::string(e.Texto())); },
       [](const TZelQRBarCode& e) { return e.Texto() == "789786260021"; }},
      {"Tipo, its own value", [](TZelQRBarCode& e) { e.SetTipo(e.Tipo()); },
       [](const TZelQRBarCode& e) { return e.Tipo() == btCode128A; }},
      {"Esquerda, its own value", [](TZelQRBarCode& e) { e.SetEsquerda(e.Esquerda()); },
       [](const TZelQRBarCode& e) { return e.Esquerda() == 10; }},
      {"Superior, its own value", [](TZelQRBarCode& e) { e.SetSuperior(e.Superior()); },
       [](const TZelQRBarCode& e) { return e.Superior() == 10; }},
      {"Altura, its own value", [](TZelQRBarCode& e) { e.SetAltura(e.Altura()); },
       [](const TZelQRBarCode& e) { return e.Altura() == 60; }},
      {"Legenda, its own value", [](TZelQRBarCode& e) { e.SetLegenda(e.Legenda()); },
       [](const TZelQRBarCode& e) { return !e.Legenda(); }},
      {"LegendaPos, its own value", [](TZelQRBarCode& e) { e.SetLegendaPos(e.LegendaPos()); },
       [](const TZelQRBarCode& e) { return e.LegendaPos() == 11; }},
      {"LegendaFont, a copy of its own font",
       [](TZelQRBarCode& e) {
         const LegendFont same = e.LegendaFont();
         e.SetLegendaFont(same);
       },
       [](const TZelQRBarCode& e) { return e.LegendaFont().color == QColor(Qt::black); }},
      {"Pen, a copy of its own pen",
       [](TZelQRBarCode& e) {
         const QPen same = e.Pen();
         e.SetPen(same);
       },
       [](const TZelQRBarCode& e) { return e.Pen().width() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TZelQRBarCode element;
    element.Pen().setWidth(2);
    ASSERT_EQ(element.width(), kDefaultWidth) << "a change in place repaints nothing";
    c.assign(element);
    EXPECT_TRUE(c.stored(element));
    EXPECT_EQ(element.width(), kDefaultWidthAtTwo);
    EXPECT_EQ(element.picture().pixel(11, 30), kBlackPixel) << "the start's first bar, 2 wide";
  }
}

TEST(ZelQRBarCode, SetTipoMovesLegendaPos) {
  struct Case {
    const char* why;
    int esquerda;
    TBarCodeTipo tipo;
    int legendaPos;
  };
  const std::vector<Case> cases = {
      {"EAN-13's first digit stands left of the bars", 10, btCodeEAN13, 2},
      {"UPC-A's likewise", 20, btCodeUPCA, 2},
      {"Code 39's legend starts where its bars start", 20, btCode39, 20},
      {"Code 128 set A likewise", 35, btCode128A, 35},
      {"Code 128 set C likewise", 5, btCode128C, 5},
      {"Interleaved 2 of 5 likewise", 12, btCode2e5I, 12},
      {"EAN-8 too, though its drawing never uses LegendaPos", 20, btCodeEAN8, 20},
      {"the shortest Code 128 likewise", 20, btCode128Shortest, 20},
      {"a value outside the symbologies counts as other", 17, kFirstUnknownTipo, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TZelQRBarCode element;
    element.SetEsquerda(c.esquerda);
    element.SetTipo(c.tipo);
    EXPECT_EQ(element.Tipo(), c.tipo);
    EXPECT_EQ(element.LegendaPos(), c.legendaPos);
    element.SetLegendaPos(78);
    EXPECT_EQ(element.LegendaPos(), 78) << "a LegendaPos assigned after Tipo wins";
  }
}

TEST(ZelQRBarCode, BlankTextOrUnknownSymbologyLeavesAnEmptyPictureTwoThousandWide) {
  struct Case {
    const char* why;
    std::string texto;
    TBarCodeTipo tipo;
    bool painted;
    int width;
  };
  const std::vector<Case> cases = {
      {"empty text", "", btCode128A, false, 2000},
      {"three blanks", "   ", btCode128A, false, 2000},
      {"control characters and blanks alone", std::string("\t\r\n\x01 \x1f", 6), btCode39, false,
       2000},
      {"a zero byte is a control character", std::string(1, '\0'), btCodeEAN13, false, 2000},
      {"a blank in front is kept and encoded", " 1", btCode128A, true, 10 + 11 * 4 + 13 + 10},
      {"DEL is no blank: painted, though set A has no symbol for it", "\x7f", btCode128A, true,
       10 + 35 + 10},
      {"a Latin-1 letter is no blank", "\xe7", btCode128B, true, 10 + 35 + 10},
      {"an unknown symbology", "123", kFirstUnknownTipo, false, 2000},
      {"the largest byte value as symbology", "123", static_cast<TBarCodeTipo>(255), false, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TZelQRBarCode element;
    element.SetTipo(c.tipo);
    element.SetTexto(c.texto);
    EXPECT_EQ(element.Texto(), c.texto) << "stored exactly, untrimmed";
    EXPECT_EQ(element.picture().isNull(), !c.painted);
    EXPECT_EQ(element.width(), c.width);
  }
}

TEST(ZelQRBarCode, TextFromTheWindowsIsLatin1) {
  TZelQRBarCode element;
  element.SetTexto(QString::fromUtf8("Declaração 1"));
  EXPECT_EQ(element.Texto(), "Declara\xe7\xe3o 1");
  element.SetTexto(QString::fromUtf8("€5"));
  EXPECT_EQ(element.Texto(), "?5") << "outside Latin-1";
}

TEST(ZelQRBarCode, PenAndFontAreCopiedIntoTheElementsOwnObjects) {
  TZelQRBarCode element;
  QPen pen(Qt::red);
  pen.setWidth(2);
  pen.setStyle(Qt::DashLine);
  element.SetPen(pen);
  EXPECT_NE(&element.Pen(), &pen);
  EXPECT_EQ(element.Pen().width(), 2);
  EXPECT_EQ(element.Pen().color(), QColor(Qt::red));
  EXPECT_EQ(element.Pen().style(), Qt::DashLine);
  EXPECT_EQ(element.width(), kDefaultWidthAtTwo);
  pen.setWidth(3);
  EXPECT_EQ(element.Pen().width(), 2) << "later changes of the given pen do not reach it";

  LegendFont font = SheetLegendFont();
  font.color = Qt::blue;
  font.face.setBold(true);
  element.SetLegendaFont(font);
  font.face.setPixelSize(30);
  font.color = Qt::green;
  EXPECT_EQ(element.LegendaFont().face.family(), QFont("Arial").family());
  EXPECT_EQ(element.LegendaFont().face.pixelSize(), 16);
  EXPECT_TRUE(element.LegendaFont().face.bold());
  EXPECT_EQ(element.LegendaFont().color, QColor(Qt::blue));
}

TEST(ZelQRBarCode, AssigningNoPenOrFontFailsAndChangesNothing) {
  struct Case {
    const char* why;
    std::function<Result<void>(TZelQRBarCode&)> assign;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no pen", [](TZelQRBarCode& e) { return e.SetPen(static_cast<const QPen*>(nullptr)); },
       "Cannot assign a nil to a TPen"},
      {"no font",
       [](TZelQRBarCode& e) { return e.SetLegendaFont(static_cast<const LegendFont*>(nullptr)); },
       "Cannot assign a nil to a TFont"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TZelQRBarCode element;
    element.Pen().setWidth(2);  // only a repaint would show this
    element.LegendaFont().color = Qt::red;
    const QImage before = element.picture();
    const Result<void> assigned = c.assign(element);
    ASSERT_FALSE(assigned.hasValue());
    EXPECT_EQ(assigned.error().message(), c.message);
    EXPECT_EQ(element.width(), kDefaultWidth) << "no repaint";
    EXPECT_EQ(element.picture(), before);
    EXPECT_EQ(element.Pen().width(), 2);
    EXPECT_EQ(element.LegendaFont().color, QColor(Qt::red));
  }
  TZelQRBarCode element;
  const QPen pen(Qt::black, 3);
  EXPECT_TRUE(element.SetPen(&pen).hasValue()) << "a pen given by pointer is copied";
  EXPECT_EQ(element.width(), 10 + 3 * 167 + 10);
  const LegendFont font = SheetLegendFont();
  EXPECT_TRUE(element.SetLegendaFont(&font).hasValue());
  EXPECT_EQ(element.LegendaFont().face.pixelSize(), 16);
}

// Prints the element at the band's corner (0, 0) onto a white 96-dpi page.
QImage printed(TZelQRBarCode& element) {
  QImage page(600, 120, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  element.print(painter, QPointF(0, 0));
  painter.end();
  return page;
}

TEST(ZelQRBarCode, PrintingRepaintsFromThePropertiesAsTheyAreThen) {
  TZelQRBarCode element;
  element.Pen().setWidth(2);
  const QImage page = printed(element);
  EXPECT_EQ(element.width(), kDefaultWidthAtTwo) << "printing repaints first";
  const std::vector<DecodedSymbol> decoded = DecodeQImage(page);
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0].data, "789786260021");
  // The start's first bar is 2 modules of 2 pixels: 4 columns from x_1 - 1 = 9.
  EXPECT_EQ(page.pixel(8, 30), kWhitePixel);
  EXPECT_EQ(page.pixel(9, 30), kBlackPixel);
  EXPECT_EQ(page.pixel(12, 30), kBlackPixel);
  EXPECT_EQ(page.pixel(13, 30), kWhitePixel);

  // A text of blanks prints nothing.
  element.SetTexto("   ");
  const QImage blank = printed(element);
  EXPECT_EQ(FirstMismatch(blank, 0, blank.height(), [](int, int) { return kWhitePixel; }), "");
}

TEST(ZelQRBarCode, ClicksFireTheEventThenRepaint) {
  struct Case {
    const char* why;
    bool doubleClick;
  };
  for (const Case& c : std::vector<Case>{{"click", false}, {"double click", true}}) {
    SCOPED_TRACE(c.why);
    TZelQRBarCode element;
    int fired = 0;
    int widthSeenByHandler = 0;
    ClickHandler handler = [&](ReportElement* sender) {
      EXPECT_EQ(sender, &element);
      ++fired;
      widthSeenByHandler = element.width();
    };
    (c.doubleClick ? element.onDblClick : element.onClick) = handler;
    element.Pen().setWidth(2);
    c.doubleClick ? element.dblClick() : element.click();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(widthSeenByHandler, kDefaultWidth) << "the event comes before the repaint";
    EXPECT_EQ(element.width(), kDefaultWidthAtTwo);
  }
  TZelQRBarCode element;
  element.Pen().setWidth(2);
  element.click();
  EXPECT_EQ(element.width(), kDefaultWidthAtTwo) << "repaints with no handler too";
}

}  // namespace
