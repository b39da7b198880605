// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
// Only the bars grow with the module width; the margins stay at 10 each. Module width 2 thus gives
// 10 + 334 + 10 = 354 against 187 at width 1, and the tests below tell a repaint from a stale
// picture by these two numbers.
constexpr int kDefaultWidthAtTwo = 10 + 2 * 167 + 10;

// The 167 modules follow from the default text: start, 12 characters and check symbol take 11
// modules each, 14 * 11 = 154, and the stop takes 13. A different default text or symbology would
// change both width constants.
TEST(BarcodeElement, CreatedWithTheDesignDefaults) {
  const BarcodeElement element;
  EXPECT_EQ(element.text(), "789786260021");
  EXPECT_EQ(element.symbology(), Symbology::Code128A);
  EXPECT_EQ(element.barLeft(), 10);
  EXPECT_EQ(element.barTop(), 10);
  EXPECT_EQ(element.barHeight(), 60);
  EXPECT_FALSE(element.showsLegend());
  EXPECT_EQ(element.legendLeft(), 11);
  EXPECT_EQ(element.pen().width(), 1);
  EXPECT_EQ(element.pen().color(), QColor(Qt::black));
  EXPECT_EQ(element.pen().style(), Qt::SolidLine);
  EXPECT_EQ(element.legendFont().color, QColor(Qt::black));
  EXPECT_EQ(element.height(), 75);
  // Width covers the bars and margins alone, 187, while the picture behind it is 2000 wide; the
  // two agree only when nothing is painted.
  EXPECT_EQ(element.width(), kDefaultWidth) << "the repaint sets Width, not the 260 before it";
  EXPECT_EQ(element.picture().size(), QSize(2000, 75));
  EXPECT_TRUE(element.enabled());
}

// The first byte value after the symbologies.
constexpr auto kFirstUnknownSymbology =
    static_cast<Symbology>(static_cast<int>(kLastSymbology) + 1);

TEST(BarcodeElement, SymbologyIsStoredInOneByteInTheDesignsOrder) {
  EXPECT_EQ(sizeof(Symbology), 1u);
  // The shortest Code 128 comes after the design's eight, which keep their values.
  const std::vector<Symbology> order = {
      Symbology::Code128A, Symbology::Code128B, Symbology::Code128C,
      Symbology::Code39,   Symbology::Ean13,    Symbology::Interleaved2of5,
      Symbology::Ean8,     Symbology::UpcA,     Symbology::Code128Shortest};
  // Position in the list is the expected number, so an enumerator inserted before the end shifts
  // the later ones and fails here.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(static_cast<int>(order[i]), i);
}

// Every setter repaints, also when the value is the one already stored. The pen's width is
// changed in place first, which repaints nothing; only a repaint then shows module width 2.
TEST(BarcodeElement, EveryAssignmentStoresAndRepaintsEvenForAnEqualValue) {
  // `assign` runs one setter and `stored` then reads the property back, so a setter that repaints
  // but loses the value fails as well.
  struct Case {
    const char* why;
    std::function<void(BarcodeElement&)> assign;
    std::function<bool(const BarcodeElement&)> stored;
  };
  const std::vector<Case> cases = {
      {"Texto, its own value", [](BarcodeElement& e) { e.setText(std::string(e.text())); },
       [](const BarcodeElement& e) { return e.text() == "789786260021"; }},
      {"Tipo, its own value", [](BarcodeElement& e) { e.setSymbology(e.symbology()); },
       [](const BarcodeElement& e) { return e.symbology() == Symbology::Code128A; }},
      {"Esquerda, its own value", [](BarcodeElement& e) { e.setBarLeft(e.barLeft()); },
       [](const BarcodeElement& e) { return e.barLeft() == 10; }},
      {"Superior, its own value", [](BarcodeElement& e) { e.setBarTop(e.barTop()); },
       [](const BarcodeElement& e) { return e.barTop() == 10; }},
      {"Altura, its own value", [](BarcodeElement& e) { e.setBarHeight(e.barHeight()); },
       [](const BarcodeElement& e) { return e.barHeight() == 60; }},
      {"Legenda, its own value", [](BarcodeElement& e) { e.setShowsLegend(e.showsLegend()); },
       [](const BarcodeElement& e) { return !e.showsLegend(); }},
      {"LegendaPos, its own value", [](BarcodeElement& e) { e.setLegendLeft(e.legendLeft()); },
       [](const BarcodeElement& e) { return e.legendLeft() == 11; }},
      {"LegendaFont, a copy of its own font",
       [](BarcodeElement& e) {
         // A separate object is passed, so the setter is tried with an equal font and not with a
         // reference to the one it is about to overwrite.
         const LegendFont same = e.legendFont();
         e.setLegendFont(same);
       },
       [](const BarcodeElement& e) { return e.legendFont().color == QColor(Qt::black); }},
      {"Pen, a copy of its own pen",
       [](BarcodeElement& e) {
         // The copy is taken after the loop has set the width to 2 in place, which is why this row
         // expects 2 and not the default 1.
         const QPen same = e.pen();
         e.setPen(same);
       },
       [](const BarcodeElement& e) { return e.pen().width() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new element for each row starts at Width 187; a shared one would already be at 354 from
    // the row before and prove nothing.
    BarcodeElement element;
    element.pen().setWidth(2);
    ASSERT_EQ(element.width(), kDefaultWidth) << "a change in place repaints nothing";
    c.assign(element);
    EXPECT_TRUE(c.stored(element));
    EXPECT_EQ(element.width(), kDefaultWidthAtTwo);
    // Row 30 lies between the bars' top at 10 and their bottom at 60. At module width 2 the first
    // bar fills columns 9 to 12, so column 11 is inside it.
    EXPECT_EQ(element.picture().pixel(11, 30), kBlackPixel) << "the start's first bar, 2 wide";
  }
}

// EAN-13 and UPC-A put the legend at a fixed 2, not at an offset from the bars: bar lefts of 10
// and 20 both give 2. The other values take the current bar left. No row expects the default 11,
// so a setter that left the legend alone would fail them all.
TEST(BarcodeElement, SetSymbologyMovesLegendLeft) {
  struct Case {
    const char* why;
    int barLeft;
    Symbology symbology;
    int legendLeft;
  };
  const std::vector<Case> cases = {
      {"EAN-13's first digit stands left of the bars", 10, Symbology::Ean13, 2},
      {"UPC-A's likewise", 20, Symbology::UpcA, 2},
      {"Code 39's legend starts where its bars start", 20, Symbology::Code39, 20},
      {"Code 128 set A likewise", 35, Symbology::Code128A, 35},
      {"Code 128 set C likewise", 5, Symbology::Code128C, 5},
      {"Interleaved 2 of 5 likewise", 12, Symbology::Interleaved2of5, 12},
      {"EAN-8 too, though its drawing never uses LegendaPos", 20, Symbology::Ean8, 20},
      {"the shortest Code 128 likewise", 20, Symbology::Code128Shortest, 20},
      {"a value outside the symbologies counts as other", 17, kFirstUnknownSymbology, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    // The bar left has to be in place first, because setSymbology derives the legend position from
    // the value it finds at the call.
    element.setBarLeft(c.barLeft);
    element.setSymbology(c.symbology);
    EXPECT_EQ(element.symbology(), c.symbology);
    EXPECT_EQ(element.legendLeft(), c.legendLeft);
    // 78 differs from every derived position above, so reading it back shows that the derived
    // value is a starting point and not a constraint.
    element.setLegendLeft(78);
    EXPECT_EQ(element.legendLeft(), 78) << "a LegendaPos assigned after Tipo wins";
  }
}

// A text counts as blank when it has no byte above the space, 0x20. Blank text and an unknown
// symbology end alike: a null picture and a Width of 2000, with the assigned values still stored.
TEST(BarcodeElement, BlankTextOrUnknownSymbologyLeavesAnEmptyPictureTwoThousandWide) {
  struct Case {
    const char* why;
    std::string text;
    Symbology symbology;
    bool painted;
    int width;
  };
  // The painted widths are sums of Code 128 symbols. " 1" needs start, two characters and check
  // symbol, 4 * 11, plus the 13 of the stop and both margins, 77 in all. A character the set lacks
  // adds no symbol, leaving 11 + 11 + 13 = 35 modules and a width of 55. The byte 0xe7 also guards
  // the blank check against signed char, where it would be negative and compare below a space.
  const std::vector<Case> cases = {
      {"empty text", "", Symbology::Code128A, false, 2000},
      {"three blanks", "   ", Symbology::Code128A, false, 2000},
      {"control characters and blanks alone", std::string("\t\r\n\x01 \x1f", 6), Symbology::Code39,
       false, 2000},
      {"a zero byte is a control character", std::string(1, '\0'), Symbology::Ean13, false, 2000},
      {"a blank in front is kept and encoded", " 1", Symbology::Code128A, true,
       10 + 11 * 4 + 13 + 10},
      {"DEL is no blank: painted, though set A has no symbol for it", "\x7f", Symbology::Code128A,
       true, 10 + 35 + 10},
      {"a Latin-1 letter is no blank", "\xe7", Symbology::Code128B, true, 10 + 35 + 10},
      {"an unknown symbology", "123", kFirstUnknownSymbology, false, 2000},
      {"the largest byte value as symbology", "123", static_cast<Symbology>(255), false, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    element.setSymbology(c.symbology);
    // The element has held a picture of its default text since construction, so the unpainted rows
    // also show that a repaint drops the old picture.
    element.setText(c.text);
    EXPECT_EQ(element.text(), c.text) << "stored exactly, untrimmed";
    EXPECT_EQ(element.picture().isNull(), !c.painted);
    EXPECT_EQ(element.width(), c.width);
  }
}

TEST(BarcodeElement, TextFromTheWindowsIsLatin1) {
  BarcodeElement element;
  // Each accented letter becomes one byte, 0xe7 and 0xe3, where UTF-8 would store two. A character
  // without a Latin-1 byte becomes a single question mark.
  element.setText(QString::fromUtf8("Declaração 1"));
  EXPECT_EQ(element.text(), "Declara\xe7\xe3o 1");
  element.setText(QString::fromUtf8("€5"));
  EXPECT_EQ(element.text(), "?5") << "outside Latin-1";
}

TEST(BarcodeElement, PenAndFontAreCopiedIntoTheElementsOwnObjects) {
  BarcodeElement element;
  QPen pen(Qt::red);
  pen.setWidth(2);
  pen.setStyle(Qt::DashLine);
  element.setPen(pen);
  // Different addresses rule out a kept reference to the caller's pen; the width check after the
  // later change shows the same by value.
  EXPECT_NE(&element.pen(), &pen);
  EXPECT_EQ(element.pen().width(), 2);
  EXPECT_EQ(element.pen().color(), QColor(Qt::red));
  EXPECT_EQ(element.pen().style(), Qt::DashLine);
  EXPECT_EQ(element.width(), kDefaultWidthAtTwo);
  pen.setWidth(3);
  EXPECT_EQ(element.pen().width(), 2) << "later changes of the given pen do not reach it";

  LegendFont font = sheetLegendFont();
  font.color = Qt::blue;
  font.face.setBold(true);
  element.setLegendFont(font);
  // These changes come after the assignment, so the element must still report size 16 and blue,
  // not 30 and green.
  font.face.setPixelSize(30);
  font.color = Qt::green;
  // QFont reports the family that was requested, so this holds on machines where Arial is not
  // installed.
  EXPECT_EQ(element.legendFont().face.family(), QFont("Arial").family());
  EXPECT_EQ(element.legendFont().face.pixelSize(), 16);
  EXPECT_TRUE(element.legendFont().face.bold());
  EXPECT_EQ(element.legendFont().color, QColor(Qt::blue));
}

// The pointer overloads report a null argument through their Result and leave pen, font and
// picture as they were.
TEST(BarcodeElement, AssigningNoPenOrFontFailsAndChangesNothing) {
  struct Case {
    const char* why;
    std::function<Result<void>(BarcodeElement&)> assign;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no pen", [](BarcodeElement& e) { return e.setPen(static_cast<const QPen*>(nullptr)); },
       "Cannot assign a nil to a TPen"},
      {"no font",
       [](BarcodeElement& e) { return e.setLegendFont(static_cast<const LegendFont*>(nullptr)); },
       "Cannot assign a nil to a TFont"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    element.pen().setWidth(2);  // only a repaint would show this
    // Red differs from the default black, so a failed assignment that reset the font to its
    // defaults would be noticed too.
    element.legendFont().color = Qt::red;
    // QImage shares its pixels until one side writes, so this copy keeps the old picture even if
    // the element were to draw again.
    const QImage before = element.picture();
    const Result<void> assigned = c.assign(element);
    // This must stop the row on success, since the error is read next and exists only after a
    // failure.
    ASSERT_FALSE(assigned.hasValue());
    EXPECT_EQ(assigned.error().message(), c.message);
    EXPECT_EQ(element.width(), kDefaultWidth) << "no repaint";
    EXPECT_EQ(element.picture(), before);
    EXPECT_EQ(element.pen().width(), 2);
    EXPECT_EQ(element.legendFont().color, QColor(Qt::red));
  }
  // The same overloads succeed with a real object. Module width 3 gives 10 + 501 + 10 = 521, which
  // also shows that this path repaints.
  BarcodeElement element;
  const QPen pen(Qt::black, 3);
  EXPECT_TRUE(element.setPen(&pen).hasValue()) << "a pen given by pointer is copied";
  EXPECT_EQ(element.width(), 10 + 3 * 167 + 10);
  const LegendFont font = sheetLegendFont();
  EXPECT_TRUE(element.setLegendFont(&font).hasValue());
  EXPECT_EQ(element.legendFont().face.pixelSize(), 16);
}

// Prints the element at the band's corner (0, 0) onto a white 96-dpi page.
QImage printed(BarcodeElement& element) {
  // The page has room for the 354 pixels of the default text at module width 2 and for the
  // element's height of 75.
  QImage page(600, 120, QImage::Format_RGB32);
  // A new QImage has undefined pixels; the white fill also gives the decoder a light surround and
  // lets the blank case compare the whole page.
  page.fill(Qt::white);
  QPainter painter(&page);
  element.print(painter, QPointF(0, 0));
  // The painter has to release the page before it is returned, or the image would be handed over
  // while still being painted on.
  painter.end();
  return page;
}

// The in-place pen change leaves the stored picture at module width 1, so bars of width 2 on the
// page can only come from a repaint inside print.
TEST(BarcodeElement, PrintingRepaintsFromThePropertiesAsTheyAreThen) {
  BarcodeElement element;
  element.pen().setWidth(2);
  const QImage page = printed(element);
  EXPECT_EQ(element.width(), kDefaultWidthAtTwo) << "printing repaints first";
  const std::vector<DecodedSymbol> decoded = decodeQImage(page);
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0].data, "789786260021");
  // The start's first bar is 2 modules of 2 pixels: 4 columns from x_1 - 1 = 9.
  EXPECT_EQ(page.pixel(8, 30), kWhitePixel);
  // Black at both ends, 9 and 12, with white at 8 and 13 fixes the bar's position as well as its
  // width.
  EXPECT_EQ(page.pixel(9, 30), kBlackPixel);
  EXPECT_EQ(page.pixel(12, 30), kBlackPixel);
  EXPECT_EQ(page.pixel(13, 30), kWhitePixel);

  // A text of blanks prints nothing.
  element.setText("   ");
  // A second page is used, so the bars printed before cannot show through; the blank text leaves a
  // null picture and print must cope with it.
  const QImage blank = printed(element);
  EXPECT_EQ(firstMismatch(blank, 0, blank.height(), [](int, int) { return kWhitePixel; }), "");
}

TEST(BarcodeElement, ClicksFireTheEventThenRepaint) {
  struct Case {
    const char* why;
    bool doubleClick;
  };
  for (const Case& c : std::vector<Case>{{"click", false}, {"double click", true}}) {
    SCOPED_TRACE(c.why);
    BarcodeElement element;
    int fired = 0;
    // Zero is neither 187 nor 354, so a handler that never ran cannot pass for one that saw the
    // old width.
    int widthSeenByHandler = 0;
    ClickHandler handler = [&](ReportElement* sender) {
      EXPECT_EQ(sender, &element);
      ++fired;
      widthSeenByHandler = element.width();
    };
    (c.doubleClick ? element.onDblClick : element.onClick) = handler;
    // The pen changes before the click, so the handler still sees 187 and the repaint that follows
    // brings 354; the reverse order would show it 354.
    element.pen().setWidth(2);
    c.doubleClick ? element.dblClick() : element.click();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(widthSeenByHandler, kDefaultWidth) << "the event comes before the repaint";
    EXPECT_EQ(element.width(), kDefaultWidthAtTwo);
  }
  // A new element has neither handler set, so the click must skip the event and still reach the
  // repaint.
  BarcodeElement element;
  element.pen().setWidth(2);
  element.click();
  EXPECT_EQ(element.width(), kDefaultWidthAtTwo) << "repaints with no handler too";
}

}  // namespace
