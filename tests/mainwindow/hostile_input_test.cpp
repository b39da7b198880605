// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every value an operator can type into the copies and start-row boxes, through "Gerar códigos".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/startup.h"
#include "barcode_element/barcode_element.h"
#include "declaration_list/check_digit.h"
#include "declaration_list/refusal_message.h"
#include "declaration_list/sheet_plan.h"
#include "label_sheet/label_sheet.h"
#include "label_sheet/sheet_design.h"
#include "mainwindow/main_window.h"
#include "platform/text.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/preview_run.h"
#include "variants/variant.h"

namespace {

// Finds a child by object name and type, so a control of another type under that name also counts
// as missing. A missing control is recorded as a failure and returned as null, so callers must
// check the pointer before using it.
template <typename Widget>
Widget* control(QWidget& window, const char* name) {
  auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// The sheet's preview window, while it is shown.
QWidget* shownSheetPreview() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Visibility is part of the test because a closed window may still exist as a hidden top-level
    // widget.
    if (window->objectName() == QStringLiteral("SheetPreview") && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

// As the operator does it: everything in the box selected and erased, then the text typed.
void typeInto(QComboBox* box, const QString& text) {
  QLineEdit* edit = box->lineEdit();
  edit->setFocus();
  // Selecting everything first lets one Backspace clear the box whatever its length. With an empty
  // text nothing is typed afterwards, which leaves the box empty, a case the tables use.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

QStringList listEntries(const QListWidget* list) {
  QStringList entries;
  for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
  return entries;
}

struct CellState {
  bool enabled;
  QString caption;
  std::string text;
  bool operator==(const CellState&) const = default;
};

std::vector<CellState> cells(LabelSheet& report) {
  std::vector<CellState> state;
  for (int number = 1; number <= kSheetCells; ++number) {
    const BarcodeElement& barcode = report.barcodeElement(number);
    state.push_back({barcode.enabled(), report.captionElement(number).caption(), barcode.text()});
  }
  return state;
}

// What the program does with the typed value.
enum class Outcome {
  ErrorBox,          // the conversion error box
  Limit,             // the variant's limit message
  StartRowBelowOne,  // the message that the start row must be at least 1
  CopiesBelowOne,    // the message that the copies must be at least 1
  Sheet,             // no box; the sheet filled and its preview shown
};

enum class Box { Copies, StartRow };

// The last two fields matter for kSheet alone; rows with another outcome leave them at 0.
struct HostileCase {
  const char* note;
  const char* typed;
  int entries;  // numbers in the declaration list
  Outcome outcome;
  int copies = 0;     // kSheet: how many times each entry stands on the sheet, in a row
  int firstCell = 0;  // kSheet: the first filled cell
};

// The copies box, with the start row at "1".
const std::vector<HostileCase>& copiesCases() {
  static const std::vector<HostileCase> cases{
      {"an emptied box is no number", "", 3, Outcome::ErrorBox},
      {"blanks only: nothing left to convert, the message quotes them", "   ", 3,
       Outcome::ErrorBox},
      {"letters", "abc", 3, Outcome::ErrorBox},
      {"a plus sign before the digits is a whole number", "+1", 3, Outcome::Sheet, 1, 0},
      {"a negative count would print nothing", "-1", 3, Outcome::CopiesBelowOne},
      {"no copies would print nothing", "0", 3, Outcome::CopiesBelowOne},
      {"no copies is refused before the list is looked at, even an empty one", "0", 0,
       Outcome::CopiesBelowOne},
      {"a leading zero still means one copy: the list stays as typed", "01", 3, Outcome::Sheet, 1,
       0},
      {"a blank before the digits", " 1", 3, Outcome::Sheet, 1, 0},
      {"a blank after the digits", "1 ", 3, Outcome::Sheet, 1, 0},
      {"three numbers ten times: 30 labels", "10", 3, Outcome::Limit},
      {"two numbers ten times: 20 labels fit", "10", 2, Outcome::Sheet, 10, 0},
      {"two numbers twelve times: 24 labels fit", "12", 2, Outcome::Sheet, 12, 0},
      {"three numbers twelve times: 36 labels", "12", 3, Outcome::Limit},
      {"three numbers nine times: exactly a full sheet", "9", 3, Outcome::Sheet, 9, 0},
      {"the largest 32-bit count: copies times entries must not wrap into the sheet", "2147483647",
       3, Outcome::Limit},
      {"the largest 32-bit count of a single number", "2147483647", 1, Outcome::Limit},
      {"the largest 32-bit count of two numbers, -2 in 32-bit arithmetic", "2147483647", 2,
       Outcome::Limit},
      {"a count whose product with three numbers is 2 in 32-bit arithmetic", "1431655766", 3,
       Outcome::Limit},
      {"the largest 32-bit count of an empty list copies nothing: a blank page", "2147483647", 0,
       Outcome::Sheet, 2147483647, 0},
      {"one beyond the 32-bit range", "2147483648", 3, Outcome::ErrorBox},
      {"the most negative 32-bit number, whose negation overflows", "-2147483648", 3,
       Outcome::CopiesBelowOne},
      {"beyond even 64 bits", "99999999999999999999", 3, Outcome::ErrorBox},
  };
  return cases;
}

// The start-row box, with the copies at "1".
const std::vector<HostileCase>& startRowCases() {
  static const std::vector<HostileCase> cases{
      {"an emptied box is no number", "", 3, Outcome::ErrorBox},
      {"blanks only: nothing left to convert, the message quotes them", "   ", 3,
       Outcome::ErrorBox},
      {"letters", "abc", 3, Outcome::ErrorBox},
      {"a plus sign before the digits is a whole number", "+1", 3, Outcome::Sheet, 1, 0},
      {"a row above the sheet would lose the first entries", "-1", 3, Outcome::StartRowBelowOne},
      {"row 0 would lose the first three entries", "0", 3, Outcome::StartRowBelowOne},
      {"row 0 is refused even with an empty list", "0", 0, Outcome::StartRowBelowOne},
      {"a leading zero is row 1", "01", 3, Outcome::Sheet, 1, 0},
      {"a blank before the digits", " 1", 3, Outcome::Sheet, 1, 0},
      {"a blank after the digits", "1 ", 3, Outcome::Sheet, 1, 0},
      {"the last row takes exactly three numbers", "9", 3, Outcome::Sheet, 1, 24},
      {"row 10 leaves no cell for any number", "10", 3, Outcome::Limit},
      {"row 10 with an empty list: every cell disabled", "10", 0, Outcome::Sheet, 1, 27},
      {"row 12 with numbers", "12", 3, Outcome::Limit},
      {"row 12 lies beyond the sheet even with an empty list", "12", 0, Outcome::Limit},
      {"the largest 32-bit row: its start offset must not wrap into the sheet", "2147483647", 3,
       Outcome::Limit},
      {"the largest 32-bit row with an empty list", "2147483647", 0, Outcome::Limit},
      {"a row whose start offset is 2 in 32-bit arithmetic", "1431655767", 1, Outcome::Limit},
      {"one beyond the 32-bit range", "2147483648", 3, Outcome::ErrorBox},
      {"the most negative 32-bit row, where row minus one overflows", "-2147483648", 3,
       Outcome::StartRowBelowOne},
      {"beyond even 64 bits", "99999999999999999999", 3, Outcome::ErrorBox},
  };
  return cases;
}

// What the run left behind and what the sheet held while its preview was open.
struct Run {
  bool previewOpened = false;
  // Taken while the preview is open, because closing it empties the list and resets the cells.
  QStringList entriesWhileOpen;
  std::vector<CellState> cellsWhileOpen;
  // Counts the visible sheet previews, so a run that opened two at once can be told from a normal
  // one.
  int previewsWhileOpen = 0;
};

// Presses "Gerar códigos" with the mouse; a preview that opens is looked at and closed, as the
// operator would, so nothing blocks.
Run pressGenerate(QPushButton* generateButton, QListWidget* list, LabelSheet& report) {
  Run run;
  const auto lookWhileOpen = [&](PreviewWindow&) {
    run.previewOpened = true;
    run.entriesWhileOpen = listEntries(list);
    run.cellsWhileOpen = cells(report);
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QStringLiteral("SheetPreview") && window->isVisible()) {
        ++run.previewsWhileOpen;
      }
    }
  };
  runInPreview(
      report.sheetReport(),
      [generateButton] {
        QTest::mouseClick(generateButton, Qt::LeftButton);
        QApplication::processEvents();
      },
      lookWhileOpen);
  return run;
}

// The two texts differ for variants with a check digit, because the clerk leaves out the letters
// BR and the list shows them.
struct DistinctNumber {
  QString typed;   // the digits the clerk types
  QString listed;  // the entry the list then holds
};

// The n-th of distinct numbers of the variant: one digit repeated, and where the number holds
// BR and a check digit, those too.
DistinctNumber distinctNumber(const Variant& variant, int n) {
  const QChar digit(u'1' + n);
  if (!variant.hasCheckDigit) {
    const QString number(variant.declarationNumberLength, digit);
    return {number, number};
  }
  std::string digits(static_cast<std::size_t>(variant.declarationNumberLength - 3),
                     static_cast<char>(digit.unicode()));
  digits += static_cast<char>('0' + modulo11CheckDigit(digits).value_or(0));
  const QString typed = QString::fromStdString(digits);
  return {typed, typed.left(2) + QStringLiteral("BR") + typed.mid(2)};
}

void runCase(const Variant& variant, Box box, const HostileCase& row) {
  RotulexWindows windows(variant);
  MainWindow& form = windows.mainWindow();
  LabelSheet& report = windows.report();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* copiesBox = control<QComboBox>(form, "ComboBox1");
  auto* startRowBox = control<QComboBox>(form, "ComboBox2");
  auto* numberField = control<QLineEdit>(form, "MaskEdit1");
  auto* list = control<QListWidget>(form, "ListBox1");
  auto* generateButton = control<QPushButton>(form, "BitBtn2");
  ASSERT_TRUE(copiesBox && startRowBox && numberField && list && generateButton);

  // Distinct numbers of the variant's length, entered as the operator enters them.
  QStringList entries;
  for (int n = 0; n < row.entries; ++n) {
    const DistinctNumber number = distinctNumber(variant, n);
    entries << number.listed;
    numberField->setFocus();
    QTest::keyClicks(numberField, number.typed);
    QTest::keyClick(numberField, Qt::Key_Return);
  }
  ASSERT_EQ(listEntries(list), entries);

  const QString typed = QString::fromLatin1(row.typed);
  typeInto(copiesBox, box == Box::Copies ? typed : QStringLiteral("1"));
  typeInto(startRowBox, box == Box::StartRow ? typed : QStringLiteral("1"));
  // The text reaches the box exactly as typed, blanks included, and adds no item.
  ASSERT_EQ((box == Box::Copies ? copiesBox : startRowBox)->currentText(), typed);

  const std::vector<CellState> cellsBefore = cells(report);
  MessageRecorder recorder(windows);
  const Run run = pressGenerate(generateButton, list, report);

  EXPECT_EQ(copiesBox->count(), 5);
  EXPECT_EQ(startRowBox->count(), 9);
  EXPECT_EQ(shownSheetPreview(), nullptr);
  EXPECT_LE(list->count(), kSheetCells);
  EXPECT_LE(run.entriesWhileOpen.size(), kSheetCells);
  const QString title = fromUtf8(variant.applicationTitle);

  if (row.outcome != Outcome::Sheet) {
    EXPECT_FALSE(run.previewOpened);
    EXPECT_EQ(recorder.titles, QStringList{title});
    if (row.outcome == Outcome::ErrorBox) {
      EXPECT_EQ(recorder.errors,
                QStringList{QStringLiteral("'%1' is not a valid integer value.").arg(typed)});
      EXPECT_TRUE(recorder.messages.isEmpty());
    } else {
      const std::string_view text = row.outcome == Outcome::Limit ? variant.sheetLimitMessage
                                    : row.outcome == Outcome::StartRowBelowOne
                                        ? kStartRowBelowOneMessage
                                        : kCopiesBelowOneMessage;
      EXPECT_EQ(recorder.messages, QStringList{fromUtf8(text)});
      EXPECT_TRUE(recorder.errors.isEmpty());
    }
    // Nothing changed: the list as entered, every cell as it was.
    EXPECT_EQ(listEntries(list), entries);
    EXPECT_EQ(cells(report), cellsBefore);
    return;
  }

  ASSERT_TRUE(run.previewOpened);
  EXPECT_EQ(run.previewsWhileOpen, 1);
  EXPECT_TRUE(recorder.titles.isEmpty())
      << recorder.messages.join(" | ").toStdString() << recorder.errors.join(" | ").toStdString();
  QStringList expanded;
  for (const QString& entry : entries) {
    for (int copy = 0; copy < row.copies; ++copy) expanded << entry;
  }
  EXPECT_EQ(run.entriesWhileOpen, expanded);
  const QString kind = fromUtf8(variant.firstKindCaption);
  ASSERT_EQ(run.cellsWhileOpen.size(), std::size_t{kSheetCells});
  for (int k = 0; k < kSheetCells; ++k) {
    SCOPED_TRACE(k);
    const CellState& cell = run.cellsWhileOpen[static_cast<std::size_t>(k)];
    const int placement = k - row.firstCell;
    if (placement >= 0 && placement < expanded.size()) {
      EXPECT_TRUE(cell.enabled);
      EXPECT_EQ(cell.caption, kind);
      EXPECT_EQ(cell.text, expanded[placement].toStdString());
    } else {
      // A disabled cell keeps its caption and its old number, which never prints.
      EXPECT_FALSE(cell.enabled);
      EXPECT_EQ(cell.caption, QStringLiteral(" "));
      EXPECT_EQ(cell.text, cellsBefore[static_cast<std::size_t>(k)].text);
    }
  }
  // Closed: the list emptied, every cell enabled with a blank caption again.
  EXPECT_TRUE(listEntries(list).isEmpty());
  for (const CellState& cell : cells(report)) {
    EXPECT_TRUE(cell.enabled);
    EXPECT_EQ(cell.caption, QStringLiteral(" "));
  }
}

// The parameter is a pointer to a variant, so both tables run in full against each variant listed
// at the end.
class HostileInput : public testing::TestWithParam<const Variant*> {};

TEST_P(HostileInput, EveryValueTypedIntoTheCopiesBox) {
  prepareApplication(application(), *GetParam());
  for (const HostileCase& row : copiesCases()) {
    SCOPED_TRACE(std::string(row.note) + ": copies '" + row.typed + "', " +
                 std::to_string(row.entries) + " numbers");
    runCase(*GetParam(), Box::Copies, row);
  }
}

TEST_P(HostileInput, EveryValueTypedIntoTheStartRowBox) {
  prepareApplication(application(), *GetParam());
  for (const HostileCase& row : startRowCases()) {
    SCOPED_TRACE(std::string(row.note) + ": start row '" + row.typed + "', " +
                 std::to_string(row.entries) + " numbers");
    runCase(*GetParam(), Box::StartRow, row);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, HostileInput,
                         testing::Values(&exportVariant(), &importVariant(), &dueVariant(),
                                         &duimpVariant()),
                         [](const testing::TestParamInfo<const Variant*>& info) {
                           return info.param == &exportVariant()   ? "Export"
                                  : info.param == &importVariant() ? "Import"
                                  : info.param == &dueVariant()    ? "DuE"
                                                                   : "Duimp";
                         });

}  // namespace
