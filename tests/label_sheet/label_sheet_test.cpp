// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The label sheet's components as the design builds them, the cell operations, the preview
// (one at a time) and the reset when it closes.
#include "label_sheet/label_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "barcode_element/barcode_element.h"
#include "label_sheet/sheet_design.h"
#include "preview/preview_window.h"
#include "report/sheet_report.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/label_sheet/sheet_preview_run.h"
#include "tests/platform/page_probe.h"

namespace {

// Fixture that holds one LabelSheet wired to its report's afterPreview signal, and records each
// sheetReset the sheet sends. Tests fill cells, run a preview through runSheetPreview, then read
// the counters and cells once the window has closed. Cell operations and kLabelCells count from 0,
// while barcodeElement() and captionElement() count from 1, so cell k is element k + 1 throughout.
class LabelSheetTest : public testing::Test {
 protected:
  LabelSheetTest() {
    // As start-up connects them.
    QObject::connect(&report.sheetReport(), &SheetReport::afterPreview, &report,
                     &LabelSheet::onAfterPreview);
    // Stands in for the list that start-up would empty. The cells are examined inside the handler,
    // because a check made after the preview returns could not tell whether the cells or the list
    // came first.
    QObject::connect(&report, &LabelSheet::sheetReset, &report, [this] {
      ++listClears;
      // The reset has already run over the cells when the list is emptied.
      cellsIdleWhenListCleared = sheetIsIdle();
    });
  }

  // Idle means that all elements are enabled and all captions are a single blank. The barcode text
  // is left out on purpose, since a reset keeps the last numbers in the cells.
  bool sheetIsIdle() {
    for (int k = 1; k <= kSheetCells; ++k) {
      if (!report.barcodeElement(k).enabled()) return false;
      if (report.captionElement(k).caption() != QStringLiteral(" ")) return false;
    }
    return true;
  }

  // Opens the sheet's preview and runs `whileOpen` inside it, then closes the window as the
  // operator would.
  void runSheetPreview(const std::function<void(QWidget&)>& whileOpen) {
    // An ASSERT that fails inside `whileOpen` leaves only that callback, so the test goes on after
    // the preview has closed. The expectation here covers the other case, where no preview was
    // run.
    EXPECT_TRUE(withSheetPreview(report, [&whileOpen](PreviewWindow& window) {
      whileOpen(window);
    })) << "no preview";
  }

  LabelSheet report;
  // Number of sheetReset signals received. It stays at 0 while a preview is open and grows by one
  // when it closes.
  int listClears = 0;
  // Result of the latest reset only; each sheetReset overwrites it.
  bool cellsIdleWhenListCleared = false;
};

TEST_F(LabelSheetTest, ComponentsAreBuiltFromTheDesign) {
  SheetReport& rep = report.sheetReport();
  // Page measures are in tenths of a millimetre: 2100 by 2970 is A4, and the margins of 100 below
  // are 10 mm.
  EXPECT_EQ(rep.page.paperWidth, 2100);
  EXPECT_EQ(rep.page.paperLength, 2970);
  EXPECT_EQ(rep.page.orientation, PageOrientation::Portrait);
  for (int margin :
       {rep.page.topMargin, rep.page.bottomMargin, rep.page.leftMargin, rep.page.rightMargin}) {
    EXPECT_EQ(margin, 100);
  }
  EXPECT_TRUE(rep.printIfEmpty);
  EXPECT_TRUE(rep.reportTitle.isEmpty());
  EXPECT_EQ(rep.printerSettings.copies, 1);
  EXPECT_FALSE(rep.printerSettings.duplex);
  EXPECT_EQ(rep.printerSettings.firstPage, 0);
  EXPECT_EQ(rep.printerSettings.lastPage, 0);

  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    // The element is fetched as k + 1 but its design position as k; mixing the two would compare
    // each label with its neighbour's place.
    const BarcodeElement& element = report.barcodeElement(k + 1);
    EXPECT_EQ(element.left(), kLabelCells[k].element.x);
    EXPECT_EQ(element.top(), kLabelCells[k].element.y);
    EXPECT_EQ(element.symbology(), Symbology::Code128A) << "the design records no symbology";
    EXPECT_EQ(element.text(), "789786260021");
    EXPECT_EQ(element.barLeft(), 20);
    EXPECT_EQ(element.barTop(), 10);
    EXPECT_EQ(element.barHeight(), 80);
    EXPECT_TRUE(element.showsLegend());
    EXPECT_EQ(element.legendLeft(), 78) << "not moved to Esquerda, as assigning Tipo would";
    EXPECT_EQ(element.pen().width(), 1);
    EXPECT_EQ(element.legendFont().face.family(), QStringLiteral("Arial"));
    EXPECT_EQ(element.legendFont().face.pixelSize(), 16);
    EXPECT_EQ(element.legendFont().color, QColor(Qt::black));
    EXPECT_EQ(element.height(), 97);
    // Code 128 takes 11 modules for the start, 11 for each of the 12 characters, 11 for the check
    // symbol and 13 for the stop: 11 + 132 + 11 + 13 = 167. With a pen of 1 and a margin of 20 on
    // both sides the width is 207.
    EXPECT_EQ(element.width(), 207) << "2 x 20 + the 167 modules of the initial text";
    EXPECT_TRUE(element.enabled());
    // Asking for the picture is what creates it, so this also shows that the initial text can be
    // drawn.
    EXPECT_FALSE(element.picture().isNull());

    const TextElement& caption = report.captionElement(k + 1);
    EXPECT_EQ(caption.left(), kLabelCells[k].caption.x);
    EXPECT_EQ(caption.top(), kLabelCells[k].caption.y);
    EXPECT_EQ(caption.caption(), QStringLiteral(" "));
    EXPECT_EQ(caption.width(), 5) << "a blank in Arial of 15 px";
    EXPECT_EQ(caption.height(), 18);
    EXPECT_EQ(caption.font().pixelSize(), 15);
    EXPECT_EQ(caption.color(), QColor(Qt::white));
    EXPECT_FALSE(caption.transparent());
    EXPECT_TRUE(caption.autoSize());
  }
}

// Printing order cannot be read from the elements themselves, so the test samples two pixels of
// the rendered page: one on a bar just above the caption and one on the same bar where the caption
// covers it.
TEST_F(LabelSheetTest, EveryCaptionPrintsAfterItsOwnBarcodeElement) {
  // The band is reached through the page it prints: a caption's white rectangle must lie over
  // its element, which the page shows only if the caption prints later (row 6, where the
  // caption covers the bars' last row, is checked on paper elsewhere).
  for (int k = 0; k < kSheetCells; ++k) report.setCellCaption(k, QStringLiteral("DSE"));
  // The pixel positions below are worked out for 96 dpi as well; a change of resolution here must
  // be made in every mmToPx call.
  const QImage page = report.sheetReport().renderImage(96);
  // Row 6, cell 15: the caption's top row at 79 px lies over bar columns 20 and 21.
  const int x = static_cast<int>(mmToPx(paperMm(kLabelCells[15].element.x + 20), 96)) + 1;
  const int y = static_cast<int>(mmToPx(paperMm(kLabelCells[15].element.y + 79), 96)) + 1;
  // Offset 70 lies within the bars, which run from 10 to 89, but above the caption's top at 79.
  // Finding ink here proves that x is on a bar, without which the blank pixel below would prove
  // nothing.
  const int aboveY = static_cast<int>(mmToPx(paperMm(kLabelCells[15].element.y + 70), 96));
  EXPECT_TRUE(isInk(page, x, aboveY)) << "the first bar above the caption";
  EXPECT_FALSE(isInk(page, x, y)) << "blanked by the caption printed after it";
}

TEST_F(LabelSheetTest, CellOperationsChangeOnlyTheirCell) {
  // Cell 4 is element 5. In set A each digit takes a symbol of its own, so 11 digits give 11 x 11
  // + 35 = 156 modules, and the 10 digits set next give 145.
  report.setCellText(4, "12345678901");
  EXPECT_EQ(report.barcodeElement(5).text(), "12345678901");
  EXPECT_EQ(report.barcodeElement(5).width(), 196) << "2 x 20 + 156 modules";
  report.setCellText(5, "1234567890");
  EXPECT_EQ(report.barcodeElement(6).width(), 185) << "a 10-digit number: 145 modules";
  EXPECT_EQ(report.barcodeElement(4).text(), "789786260021");

  report.setCellEnabled(7, false);
  EXPECT_FALSE(report.barcodeElement(8).enabled());
  EXPECT_TRUE(report.barcodeElement(7).enabled());
  EXPECT_EQ(report.captionElement(8).caption(), QStringLiteral(" "))
      << "the caption is not affected";

  // Taken before the caption changes, so that the growth is measured against the blank on the same
  // element.
  const int blankWidth = report.captionElement(10).width();
  report.setCellCaption(9, QStringLiteral("DSE"));
  EXPECT_EQ(report.captionElement(10).caption(), QStringLiteral("DSE"));
  EXPECT_GT(report.captionElement(10).width(), blankWidth) << "the width follows the text";
  EXPECT_EQ(report.captionElement(10).left(), kLabelCells[9].caption.x) << "the left edge stays";

  // Indices outside the sheet change nothing.
  for (int cell : {-1, kSheetCells}) {
    // -1 and kSheetCells are the nearest invalid indices on either side. The number and the
    // caption "DE" are used nowhere else in this test, so finding either in a cell means that a
    // call got through.
    report.setCellText(cell, "99999999999");
    report.setCellEnabled(cell, false);
    report.setCellCaption(cell, QStringLiteral("DE"));
  }
  for (int k = 1; k <= kSheetCells; ++k) {
    EXPECT_NE(report.barcodeElement(k).text(), "99999999999");
    EXPECT_NE(report.captionElement(k).caption(), QStringLiteral("DE"));
  }
  // Only the first and last elements are checked, as those are where a clamped index would land. A
  // loop over all of them would fail, because cell 7 was disabled above.
  EXPECT_EQ(report.barcodeElement(1).enabled(), true);
  EXPECT_EQ(report.barcodeElement(27).enabled(), true);
}

// What the printer is told of the page, for a message after the preview has closed.
TEST_F(LabelSheetTest, TellsItsPrinterThePageByItsFirstFilledLabel) {
  ASSERT_EQ(report.sheetReport().sheet(), &report) << "the report asks this sheet";
  struct Case {
    const char* note;
    std::function<void(LabelSheet&)> fill;
    QString description;
  };
  // The cases share one sheet and run in this order. The second disables cells that the first has
  // filled, so it also shows that a number left in a disabled cell is not used to name the page.
  const std::vector<Case> cases = {
      {"two numbers from the second row: named by the first",
       [](LabelSheet& sheet) {
         fillSheet(sheet, 3, {exportNumber(1), exportNumber(2)}, QStringLiteral("DE"));
       },
       QStringLiteral("a folha que começa em %1").arg(exportNumber(1))},
      {"every cell disabled: the sheet without a number",
       [](LabelSheet& sheet) {
         for (int k = 0; k < kSheetCells; ++k) sheet.setCellEnabled(k, false);
       },
       QStringLiteral("a folha de etiquetas")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    row.fill(report);
    ASSERT_NE(report.sheetReport().sheet(), nullptr);
    EXPECT_EQ(report.sheetReport().sheet()->pageDescription(), row.description);
  }
}

TEST_F(LabelSheetTest, ClosingThePreviewResetsTheSheetOnceAndEmptiesTheList) {
  // Three numbers, two copies each, from start row 2: cells 3 to 8 filled with "DE".
  const QStringList numbers = {exportNumber(1), exportNumber(1), exportNumber(2),
                               exportNumber(2), exportNumber(3), exportNumber(3)};
  // Start row 2 begins at cell 3, as a row has three cells. The six numbers fill cells 3 to 8,
  // which are elements 4 to 9.
  fillSheet(report, 3, numbers, QStringLiteral("DE"));
  bool sawPreview = false;
  runSheetPreview([&](QWidget& window) {
    sawPreview = true;
    EXPECT_TRUE(report.previewOpen());
    EXPECT_EQ(report.previewWindow(), &window);
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(&window));
    EXPECT_EQ(window.objectName(), QStringLiteral("SheetPreview"));
    EXPECT_EQ(listClears, 0) << "nothing resets while the preview is open";
    // Element 1 lies before the first filled cell, and fillSheet disables the cells it leaves
    // empty.
    EXPECT_FALSE(report.barcodeElement(1).enabled());
    EXPECT_EQ(report.captionElement(4).caption(), QStringLiteral("DE"));
  });
  EXPECT_TRUE(sawPreview);
  EXPECT_EQ(listClears, 1);
  EXPECT_TRUE(cellsIdleWhenListCleared) << "cells first, then the list";
  EXPECT_TRUE(sheetIsIdle());
  EXPECT_FALSE(report.previewOpen());
  EXPECT_EQ(report.previewWindow(), nullptr);
  // The reset leaves the numbers: every cell keeps its last text.
  for (int j = 0; j < numbers.size(); ++j) {
    // Element 4 + j is cell 3 + j, where number j was put.
    EXPECT_EQ(QString::fromStdString(report.barcodeElement(4 + j).text()), numbers[j]);
  }
  EXPECT_EQ(report.barcodeElement(1).text(), "789786260021");
  // A width of 5 is that of the blank caption, so the filled cells have shrunk back from "DE".
  for (int k = 1; k <= kSheetCells; ++k) EXPECT_EQ(report.captionElement(k).width(), 5);

  // The sheet is already idle here, yet closing the preview must still send the signal.
  runSheetPreview([](QWidget&) {});
  EXPECT_EQ(listClears, 2) << "once per preview";
}

TEST_F(LabelSheetTest, PrintingTwiceFromOnePreviewGivesTheSamePageAndOneReset) {
  fillSheet(report, 0, {exportNumber(0), exportNumber(1)}, QStringLiteral("DSE"));
  QTemporaryDir dir;
  // This is the report's own printer, so the format and file name set on it apply to the prints
  // started from the preview.
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  runSheetPreview([&](QWidget& window) {
    auto* preview = qobject_cast<PreviewWindow*>(&window);
    ASSERT_NE(preview, nullptr);
    for (int run = 1; run <= 2; ++run) {
      // Each run gets its own file; with one name the second print would replace the first and
      // nothing could be compared.
      printer.setOutputFileName(dir.filePath(QStringLiteral("print%1.pdf").arg(run)));
      EXPECT_TRUE(printAndWait(*preview));
      EXPECT_TRUE(window.isVisible());
    }
    EXPECT_EQ(listClears, 0);
  });
  EXPECT_EQ(listClears, 1);
  EXPECT_TRUE(sheetIsIdle());
  // The pages are compared as images because two PDF files of the same page can differ in details
  // such as their creation time.
  const QImage first = rasterisePdf(dir.filePath(QStringLiteral("print1.pdf")), 100);
  const QImage second = rasterisePdf(dir.filePath(QStringLiteral("print2.pdf")), 100);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first, second);
  // Equal images do not rule out an extra page printed by both runs, so the count is checked too.
  EXPECT_EQ(readPdfFacts(dir.filePath(QStringLiteral("print1.pdf"))).pages, 1);
}

// A sheet saved, printed and shown as a page image draws its barcodes from their drawings:
// none of the 27 elements holds the 2000-pixel picture that only a screen asking for it needs.
TEST_F(LabelSheetTest, PrintingAndSavingASheetMakeNoPictures) {
  fillSheet(report, 0, {exportNumber(0), exportNumber(1), exportNumber(2)}, QStringLiteral("DE"));
  // Counts with holdsPicture(), which only looks. Calling picture() would create the very pictures
  // the test says are absent.
  const auto picturesHeld = [this] {
    int held = 0;
    for (int k = 1; k <= kSheetCells; ++k) held += report.barcodeElement(k).holdsPicture() ? 1 : 0;
    return held;
  };
  EXPECT_EQ(picturesHeld(), 0) << "built and filled";
  QTemporaryDir dir;
  ASSERT_TRUE(report.sheetReport().savePdf(dir.filePath(QStringLiteral("saved.pdf"))));
  EXPECT_EQ(picturesHeld(), 0) << "saved as a PDF";
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
  EXPECT_TRUE(report.sheetReport().print());
  EXPECT_EQ(picturesHeld(), 0) << "printed";
  EXPECT_FALSE(report.sheetReport().renderImage(96).isNull());
  EXPECT_EQ(picturesHeld(), 0) << "rendered as the preview's page";
  // The control for the zeros above: one request raises the count to 1, so the counter does notice
  // a picture when there is one.
  EXPECT_FALSE(report.barcodeElement(1).picture().isNull());
  EXPECT_EQ(picturesHeld(), 1) << "asked for, one picture";
}

TEST_F(LabelSheetTest, ASecondPreviewWhileOneIsOpenReturnsAtOnceAndResetsNothing) {
  fillSheet(report, 0, {exportNumber(0)}, QStringLiteral("DE"));
  runSheetPreview([&](QWidget& window) {
    // Called from inside the open preview. If it opened another window or waited for this one to
    // close, the checks below would not be reached at once.
    report.openSheetPreview();  // returns at once: the window is already open
    EXPECT_EQ(report.previewWindow(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(listClears, 0);
    EXPECT_FALSE(report.barcodeElement(2).enabled()) << "the filled sheet is untouched";
    EXPECT_EQ(report.captionElement(1).caption(), QStringLiteral("DE"));
  });
  EXPECT_EQ(listClears, 1);
  EXPECT_TRUE(sheetIsIdle());
}

TEST_F(LabelSheetTest, ResetRunsWithoutAListConnected) {
  // Removes every receiver of sheetReset, the fixture's own handler included, so the counters say
  // nothing in this test. The link from afterPreview stays, and through it the cells are still
  // reset.
  QObject::disconnect(&report, &LabelSheet::sheetReset, nullptr, nullptr);
  fillSheet(report, 24, {exportNumber(0)}, QStringLiteral("DE"));
  runSheetPreview([](QWidget&) {});
  EXPECT_TRUE(sheetIsIdle());
}

TEST_F(LabelSheetTest, ThePreviewOpensWithTheFirstFilledRowInView) {
  struct Row {
    const char* note;
    int firstCell;
    bool scrolledDown;
  };
  // The first cell is (start row - 1) x 3: row 4 gives 9 and row 9 gives 24.
  const std::vector<Row> rows{
      {"start row 1: the page's top is the first filled row", 0, false},
      {"start row 4: the three empty rows above are passed over", 9, true},
      {"start row 9: the last row, at the bottom of the page", 24, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // Each row starts from a sheet that the previous preview reset on closing.
    fillSheet(report, row.firstCell, {exportNumber(0), exportNumber(1)}, QStringLiteral("DE"));
    runSheetPreview([&](QWidget& window) {
      // A screen's width where the page, fitted to it, is taller than the window.
      window.setWindowState(Qt::WindowNoState);
      // The window state is cleared first because a maximised window would not keep this size.
      window.resize(1200, 700);
      // Lets the resize and the scrolling it causes take effect before the scroll bar is read.
      QApplication::processEvents();
      auto* view = window.findChild<QGraphicsView*>();
      ASSERT_NE(view, nullptr);
      const QScrollBar* bar = view->verticalScrollBar();
      // Without a range to scroll, the bar would stay at its minimum and the first row would pass
      // for the wrong reason.
      EXPECT_GT(bar->maximum(), bar->minimum()) << "the page is taller than the view";
      EXPECT_EQ(bar->value() > bar->minimum(), row.scrolledDown) << bar->value();
    });
  }
}

}  // namespace
