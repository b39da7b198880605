// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Gerar códigos" end to end: the main window, the real label sheet and its real preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "barcode_element/barcode_element.h"
#include "declaration_list/refusal_message.h"
#include "declaration_list/sheet_plan.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "platform/text.h"
#include "report/quick_report.h"
#include "tests/mainwindow/program_windows.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/preview_run.h"
#include "tests/support/zbar_qimage.h"
#include "variants/variant.h"

namespace {

using Program = ProgramWindows;

// Writes straight into the combo box's edit field, so a test can give texts that need not be among
// the listed choices, such as "abc" or an empty one. The box must be editable: a QComboBox that is
// not has no line edit and returns null here.
void setOption(QComboBox* box, const QString& text) { box->lineEdit()->setText(text); }

// Presses "Gerar códigos"; once its preview shows, runs `whileOpen` and closes the preview
// (the operator's close). True when a preview opened.
bool generate(Program& program, const std::function<void()>& whileOpen = {}) {
  return runInPreview(
      program.report.sheetReport(),
      [&program] {
        QTest::mouseClick(program.mainWindow.generateButton, Qt::LeftButton);
        QApplication::processEvents();
      },
      [&whileOpen](PreviewWindow&) {
        // Calling an empty std::function throws, and the default argument is an empty one, as in
        // the refusal cases that pass no callback.
        if (whileOpen) whileOpen();
      });
}

// A copy of one label's state, joined from two elements of the sheet that share a number: the
// barcode's enabled flag and the caption's text. Being a copy, it does not follow later changes to
// the sheet.
struct CellState {
  bool enabled;
  QString caption;
};

std::vector<CellState> cells(LabelSheet& report) {
  std::vector<CellState> state;
  // Elements are numbered from 1 but the vector from 0, so state[k] describes element k + 1: index
  // 3 is element 4.
  for (int number = 1; number <= kSheetCells; ++number) {
    state.push_back(
        {report.barcodeElement(number).enabled(), report.captionElement(number).caption()});
  }
  return state;
}

// Idle means that each barcode is enabled and each caption is a single space. This differs from
// the blank page of an empty list, whose cells are disabled. The barcodes' texts are not looked
// at, so a sheet that still holds the last run's numbers counts as idle.
bool idle(LabelSheet& report) {
  for (const CellState& cell : cells(report)) {
    if (!cell.enabled || cell.caption != QStringLiteral(" ")) return false;
  }
  return true;
}

// The numbers the printed page carries, by label cell, as a scanner reads them. Each cell is
// read on its own: a scanner reads one label at a time, and equal labels side by side must each
// be found in their own cell.
std::map<int, std::string> scannedCells(LabelSheet& report) {
  constexpr int dpi = 300;
  const QImage page = report.sheetReport().renderImage(dpi);
  // Cell positions and sizes are in units of 1/96 inch, so at 300 dpi one unit is 3.125 pixels and
  // the 207 by 97 cell becomes 647 by 303 pixels after rounding.
  const double pxPerReference = dpi / 96.0;
  // 100 tenths of a millimetre over 254 to the inch, times 300, gives about 118.1 pixels. It is
  // added before rounding, so that the corner is rounded once.
  const double bandCorner = 100.0 / 254.0 * dpi;  // the 10 mm margins
  std::map<int, std::string> found;
  for (int k = 0; k < kSheetCells; ++k) {
    const QRect cell(qRound(bandCorner + kLabelCells[k].element.x * pxPerReference),
                     qRound(bandCorner + kLabelCells[k].element.y * pxPerReference),
                     qRound(207 * pxPerReference), qRound(97 * pxPerReference));
    const std::vector<DecodedSymbol> symbols = decodeQImage(page.copy(cell));
    // No symbol is allowed too: a blank or disabled cell then gets no entry in the map, and
    // callers tell filled cells by the keys present, which count from 0.
    EXPECT_LE(symbols.size(), 1u) << "cell " << k;
    for (const DecodedSymbol& symbol : symbols) {
      EXPECT_EQ(symbol.symbology, "CODE-128");
      found[k] = symbol.data;
    }
  }
  // Nothing else on the page: no number that no cell shows, such as a disabled cell's.
  std::set<std::string> inCells;
  // Sets drop repeats, so six labels of three numbers compare as three values on both sides. The
  // comparison works both ways: a number seen on the page but in no cell fails, and so does one
  // read in a cell but missed on the whole page.
  for (const auto& [cell, data] : found) inCells.insert(data);
  std::set<std::string> onPage;
  for (const DecodedSymbol& symbol : decodeQImage(page)) onPage.insert(symbol.data);
  EXPECT_EQ(onPage, inCells);
  return found;
}

// Start row 2 skips one row of three cells, so the 3 x 2 = 6 labels take indexes 3 to 8, which are
// elements 4 to 9. The test checks the sheet while the preview is open, then what closing it
// resets and what it leaves.
TEST(GenerateCommand, WorkedExampleOfTheSheetDesign) {
  // Three numbers, two copies each, from sheet row 2, kind "DE".
  Program program(exportVariant());
  MainWindow& form = program.mainWindow;
  const QStringList typed{"12345678901", "10987654321", "55544433322"};
  for (const QString& number : typed) {
    QTest::keyClicks(form.numberField, number);
    QTest::keyClick(form.numberField, Qt::Key_Return);
  }
  setOption(form.copiesBox, QStringLiteral("2"));
  setOption(form.startRowBox, QStringLiteral("2"));
  const QString& n1 = typed[0];
  const QString& n2 = typed[1];
  const QString& n3 = typed[2];
  MessageRecorder recorder(program);

  // Filled inside the callback and compared after it, because closing the preview returns the
  // sheet to idle and the labels could no longer be scanned.
  std::map<int, std::string> scanned;
  const bool opened = generate(program, [&] {
    // By now the list itself has been expanded: each number stands twice, its copies side by side,
    // in the order typed.
    EXPECT_EQ(listEntries(form), (QStringList{n1, n1, n2, n2, n3, n3}));
    const std::vector<CellState> sheet = cells(program.report);
    const QStringList filled{n1, n1, n2, n2, n3, n3};
    for (int k = 0; k < kSheetCells; ++k) {
      SCOPED_TRACE(k);
      const bool isFilled = k >= 3 && k <= 8;
      EXPECT_EQ(sheet[k].enabled, isFilled);
      EXPECT_EQ(sheet[k].caption, isFilled ? QStringLiteral("DE") : QStringLiteral(" "));
      if (isFilled) {
        // Two offsets meet here: elements count from 1, and the first label sits at index 3. For k
        // = 5 this compares element 6 with filled[2], the first copy of the second number.
        EXPECT_EQ(program.report.barcodeElement(k + 1).text(), filled[k - 3].toStdString());
      }
    }
    // Elements never written keep the design's text; they are disabled, so it never prints.
    EXPECT_EQ(program.report.barcodeElement(1).text(), "789786260021");
    scanned = scannedCells(program.report);

    // The list cannot change while its preview is open; help and start-line preview can open.
    for (QPushButton* command :
         {form.addButton, form.deleteButton, form.deleteAllButton, form.generateButton}) {
      EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    }
    QTest::keyClicks(form.numberField, QStringLiteral("99999999999"));
    QTest::keyClick(form.numberField, Qt::Key_Return);
    QTest::mouseClick(form.deleteAllButton, Qt::LeftButton);
    // Six entries show both that Return added nothing and that the click on "delete all" removed
    // nothing.
    EXPECT_EQ(listEntries(form).size(), 6);
    EXPECT_EQ(form.numberField->numberText(), QStringLiteral("99999999999"));
    QTest::mouseClick(form.helpButton, Qt::LeftButton);
    QTest::mouseClick(form.startRowPreviewButton, Qt::LeftButton);
    EXPECT_TRUE(program.helpWindow.isVisible());
    EXPECT_TRUE(program.startRowPreview.isVisible());
  });
  ASSERT_TRUE(opened);
  const std::map<int, std::string> expected{{3, n1.toStdString()}, {4, n1.toStdString()},
                                            {5, n2.toStdString()}, {6, n2.toStdString()},
                                            {7, n3.toStdString()}, {8, n3.toStdString()}};
  EXPECT_EQ(scanned, expected);
  EXPECT_TRUE(recorder.titles.isEmpty()) << recorder.messages.join(" | ").toStdString();

  // Closed: the list is empty, the sheet idle, the commands back; every cell keeps its number.
  EXPECT_TRUE(listEntries(form).isEmpty());
  EXPECT_TRUE(idle(program.report));
  for (QPushButton* command :
       {form.addButton, form.deleteButton, form.deleteAllButton, form.generateButton}) {
    EXPECT_TRUE(command->isEnabled());
  }
  // Element 9 is index 8, the last one filled. Closing resets the enabled flags and captions but
  // leaves the barcode's text.
  EXPECT_EQ(program.report.barcodeElement(9).text(), n3.toStdString());
  // The number typed meanwhile is still in the field and can be entered now.
  QTest::keyClick(form.numberField, Qt::Key_Return);
  // The number stands alone in the list, so the add works again and nothing of the former run came
  // back.
  EXPECT_EQ(listEntries(form), QStringList{"99999999999"});
}

TEST(GenerateCommand, AFullImportSheetOfTheSecondKind) {
  Program program(importVariant());
  MainWindow& form = program.mainWindow;
  QStringList numbers;
  for (int n = 0; n < kSheetCells; ++n) {
    // Gives ten digits, "21" and eight padded ones: n = 1 makes 2100007919. The numbers all
    // differ, so a label printed in the wrong cell is noticed.
    numbers << QStringLiteral("21%1").arg(n * 7919 % 100000000, 8, 10, QLatin1Char('0'));
    // Put directly into the list widget, past the number field and whatever it does with typed
    // keys.
    form.declarationList->addItem(numbers.back());
  }
  QTest::mouseClick(form.secondKindOption, Qt::LeftButton);
  MessageRecorder recorder(program);
  std::map<int, std::string> scanned;
  ASSERT_TRUE(generate(program, [&] {
    EXPECT_EQ(listEntries(form), numbers);
    for (const CellState& cell : cells(program.report)) {
      EXPECT_TRUE(cell.enabled);
      EXPECT_EQ(cell.caption, "DSI");
    }
    scanned = scannedCells(program.report);
  }));
  // The count is asserted first because scanned[k] on a map would insert an empty text for a
  // missing cell.
  ASSERT_EQ(scanned.size(), 27u);
  for (int k = 0; k < kSheetCells; ++k) EXPECT_EQ(scanned[k], numbers[k].toStdString()) << k;
  EXPECT_TRUE(recorder.titles.isEmpty());
  EXPECT_TRUE(listEntries(form).isEmpty());
}

TEST(GenerateCommand, TheNextRunTakesTheKindSelectedThen) {
  Program program(exportVariant());
  MainWindow& form = program.mainWindow;
  // One run on the same window: adds an entry, since closing the previous preview emptied the
  // list, selects the kind, and reads the caption while the preview is open, before closing blanks
  // it.
  const auto captionsOfRun = [&](QRadioButton* kind) {
    form.declarationList->addItem(QStringLiteral("12345678901"));
    QTest::mouseClick(kind, Qt::LeftButton);
    QString caption;
    EXPECT_TRUE(generate(program, [&] { caption = program.report.captionElement(1).caption(); }));
    return caption;
  };
  EXPECT_EQ(captionsOfRun(form.secondKindOption), "DSE");
  EXPECT_EQ(captionsOfRun(form.firstKindOption), "DE");
}

TEST(GenerateCommand, AnEmptyListGivesABlankPageWithEveryCellDisabled) {
  Program program(exportVariant());
  MessageRecorder recorder(program);
  // Starts with a marker entry, so that an empty map at the end proves the scan ran and found
  // nothing, not that it was skipped.
  std::map<int, std::string> scanned{{-1, "not scanned"}};
  ASSERT_TRUE(generate(program, [&] {
    for (const CellState& cell : cells(program.report)) EXPECT_FALSE(cell.enabled);
    scanned = scannedCells(program.report);
  }));
  EXPECT_TRUE(scanned.empty());
  EXPECT_TRUE(recorder.titles.isEmpty());
  EXPECT_TRUE(idle(program.report));
}

// One row of the refusal table. Copies and start row are raw texts, as typed. Each row fills
// either the message or the error, never both, which matches the single box expected.
struct RefusalCase {
  const char* note;
  const Variant* variant;
  int entries;
  const char* copies;
  const char* startRow;
  QString message;  // simple message box, or empty
  QString error;    // error box, or empty
};

TEST(GenerateCommand, RefusalsAndConversionErrorsChangeNothing) {
  const Variant* de = &exportVariant();
  const Variant* di = &importVariant();
  // The limit counts the cells skipped as well as the labels: 9 entries x 3 copies plus the 3
  // cells of row 1 make 30, over the 27 of a sheet. 27 single labels from row 2 also reach 30, and
  // row 11 skips 30 cells before any label.
  const std::vector<RefusalCase> cases{
      {"nine entries, three copies, from row 2: 30 labels",
       de,
       9,
       "3",
       "2",
       fromUtf8(de->sheetLimitMessage),
       {}},
      {"the import variant's limit message", di, 9, "3", "2", fromUtf8(di->sheetLimitMessage), {}},
      {"27 entries fit only from row 1", de, 27, "1", "2", fromUtf8(de->sheetLimitMessage), {}},
      {"start row 11 even with an empty list",
       de,
       0,
       "1",
       "11",
       fromUtf8(de->sheetLimitMessage),
       {}},
      {"copies that are no whole number",
       de,
       3,
       "abc",
       "1",
       {},
       "'abc' is not a valid integer value."},
      {"empty copies text", di, 3, "", "1", {}, "'' is not a valid integer value."},
      {"both texts wrong: only the start row's error",
       de,
       3,
       "abc",
       "x1",
       {},
       "'x1' is not a valid integer value."},
      {"start row 0 would lose the first entries",
       de,
       5,
       "1",
       "0",
       fromUtf8(kStartRowBelowOneMessage),
       {}},
      {"copies 0 would lose every entry", de, 5, "0", "1", fromUtf8(kCopiesBelowOneMessage), {}},
  };
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.note);
    // A fresh program for each row, so that no list, option or sheet state passes from one case to
    // the next.
    Program program(*row.variant);
    MainWindow& form = program.mainWindow;
    QStringList before;
    for (int n = 0; n < row.entries; ++n) {
      // Numbers 1, 2, 3 and so on, padded with zeros to the length the variant declares; being
      // distinct, they also show a changed order.
      before << QStringLiteral("%1").arg(n + 1, row.variant->declarationNumberLength, 10,
                                         QLatin1Char('0'));
      form.declarationList->addItem(before.back());
    }
    setOption(form.copiesBox, QString::fromLatin1(row.copies));
    setOption(form.startRowBox, QString::fromLatin1(row.startRow));
    MessageRecorder recorder(program);
    EXPECT_FALSE(generate(program));
    EXPECT_EQ(recorder.messages, row.message.isEmpty() ? QStringList() : QStringList{row.message});
    EXPECT_EQ(recorder.errors, row.error.isEmpty() ? QStringList() : QStringList{row.error});
    // One box in total, whichever kind it is. With both texts wrong, a second box for the copies
    // would fail here.
    EXPECT_EQ(recorder.titles.size(), 1);
    EXPECT_EQ(listEntries(form), before);
    EXPECT_TRUE(idle(program.report));
    // The idle check ignores barcode texts, so this one shows separately that the first element
    // still has the design's own.
    EXPECT_EQ(program.report.barcodeElement(1).text(), "789786260021");
  }
}

// Two entries with two copies fill elements 1 to 4. A second expansion with three copies would
// make 12 entries and enable element 5, so the checks look at the list's size and at both sides of
// that border.
TEST(GenerateCommand, WhileAPreviewIsOpenASecondRunOnlyBringsItToTheFront) {
  Program program(exportVariant());
  MainWindow& form = program.mainWindow;
  form.declarationList->addItems({"12345678901", "10987654321"});
  setOption(form.copiesBox, QStringLiteral("2"));
  MessageRecorder recorder(program);
  ASSERT_TRUE(generate(program, [&] {
    QWidget* preview = program.report.previewWindow();
    // Options changed meanwhile would expand the expanded list again: nothing may happen.
    setOption(form.copiesBox, QStringLiteral("3"));
    // The handler is called directly because the button is disabled while the preview is open and
    // a click on it would do nothing.
    form.onGenerateClicked();
    EXPECT_EQ(program.report.previewWindow(), preview);
    EXPECT_EQ(listEntries(form).size(), 4);
    EXPECT_EQ(program.report.captionElement(5).caption(), " ");
    EXPECT_TRUE(program.report.barcodeElement(4).enabled());
    EXPECT_FALSE(program.report.barcodeElement(5).enabled());
  }));
  EXPECT_TRUE(recorder.titles.isEmpty());
  EXPECT_TRUE(listEntries(form).isEmpty());
  EXPECT_TRUE(idle(program.report));
}

// Three quick Space presses on "Gerar códigos", reached with Tab: the first generates; the
// others arrive while the preview opens and must reach no other control. Help ("?") is next in
// the tab order, where the focus would go if the disabled button handed it on.
TEST(GenerateCommand, KeysArrivingWhileThePreviewOpensReachNoOtherControl) {
  Program program(exportVariant());
  MainWindow& form = program.mainWindow;
  form.declarationList->addItem(QStringLiteral("12345678901"));
  form.numberField->setFocus();
  // The keys go to the window, not to a widget, so they take the normal way to whichever control
  // has the focus. Five Tabs lead from the number field to the generate button; a change of the
  // tab order changes this count.
  for (int tab = 0; tab < 5; ++tab) QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form.generateButton);
  QSignalSpy helpPressed(form.helpButton, &QPushButton::clicked);
  MessageRecorder recorder(program);

  int previews = 0;
  // Called directly instead of through generate(), which presses the button with the mouse; here
  // the Space key must start the run while the button has the focus.
  runInPreview(
      program.report.sheetReport(),
      [&form] {
        QTest::keyClick(form.generateButton, Qt::Key_Space);
        QApplication::processEvents();
      },
      [&](PreviewWindow&) {
        ++previews;
        // The window system hands them to the main window, where they were pressed.
        QTest::keyClick(form.windowHandle(), Qt::Key_Space);
        QTest::keyClick(form.windowHandle(), Qt::Key_Space);
        EXPECT_EQ(helpPressed.count(), 0);
        EXPECT_FALSE(program.helpWindow.isVisible());
      });

  // The callback ran once, so the checks inside it were made and the extra presses opened no
  // second preview.
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(helpPressed.count(), 0);
  EXPECT_FALSE(program.helpWindow.isVisible());
  EXPECT_FALSE(program.startRowPreview.isVisible());
  EXPECT_TRUE(recorder.titles.isEmpty());
  EXPECT_TRUE(listEntries(form).isEmpty());
  // Checked after the close too: the focus must not have ended on the help button, where the next
  // Space would open the help.
  EXPECT_NE(QApplication::focusWidget(), form.helpButton);
}

}  // namespace
