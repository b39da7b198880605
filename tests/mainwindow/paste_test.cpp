// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting into the number field of the real program: several numbers go through the entry rule
// one by one with one message on those not added; one number fills the field and is never cut.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/startup.h"
#include "label_sheet/label_sheet.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "platform/text.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "tests/support/preview_run.h"
#include "variants/variant.h"

namespace {

// The k-th declaration number of the variant's length, digits only.
QString number(const Variant& variant, int k) {
  return QStringLiteral("%1").arg(24000000 + k * 7, variant.declarationNumberLength, 10,
                                  QLatin1Char('1'));
}

// The same number as the field shows it, with the mask's literals.
QString masked(const Variant& variant, const QString& digits) {
  const std::string_view mask = variant.inputMask.substr(0, variant.inputMask.find(';'));
  QString shown;
  qsizetype next = 0;
  for (const char c : mask) shown += c == '9' ? digits[next++] : QChar(QLatin1Char(c));
  return shown;
}

// The same digits in another script: Arabic-Indic (U+0660…) or full-width (U+FF10…).
QString otherDigits(const QString& digits, char16_t zero) {
  QString out;
  for (const QChar c : digits) out += QChar(static_cast<char16_t>(zero + (c.unicode() - u'0')));
  return out;
}
QString arabicIndic(const QString& digits) { return otherDigits(digits, u'\u0660'); }
QString fullWidth(const QString& digits) { return otherDigits(digits, u'\uFF10'); }

// A number of the other program as its field shows it: a DI number ("99/9999999-9", ten
// digits) in Rotulex DE/DSE, a DE number ("9999999999-9", eleven) in Rotulex DI/DSI.
QString otherMask(const Variant& variant, const QString& digits) {
  const bool exportProgram = variant.inputMask.find('/') == std::string_view::npos;
  return exportProgram ? digits.left(2) + "/" + digits.mid(2, 7) + "-" + digits.mid(9, 1)
                       : digits + "-" + digits.right(1);
}

QStringList numbers(const Variant& variant, int first, int count) {
  QStringList list;
  for (int k = first; k < first + count; ++k) list << number(variant, k);
  return list;
}

enum class PasteKey { CtrlV, ShiftInsert };

struct PasteCase {
  std::string note;
  int listed = 0;     // entries in the list before the paste, entered by hand
  QString typed;      // typed into the field before the paste
  QString pasted;     // the clipboard's text
  QStringList added;  // appended by the paste, in order
  QString message;    // the one message box, or empty for none
  QString fieldText;  // the field's text after the paste
};

// The message's head and its lines, as the operator reads them.
QString report(int added, int pasted, const QStringList& lines) {
  return QStringLiteral("Incluídos na lista: %1 de %2.\nNão incluídos:\n").arg(added).arg(pasted) +
         lines.join(QLatin1Char('\n'));
}

std::vector<PasteCase> pasteCases(const Variant& v) {
  const QString notANumber = fromUtf8(v.notANumberMessage);
  const QString wrongLength = fromUtf8(v.wrongLengthMessage);
  const QString listFull = fromUtf8(v.listFullMessage);
  const QStringList all30 = numbers(v, 1, 30);
  const QString n1 = all30[0];
  const QString n2 = all30[1];
  const QString n3 = all30[2];
  const QString tooLong = n2 + QStringLiteral("5");
  const QString malformed = n2.left(3) + QStringLiteral("a") + n2.mid(4);
  return {
      {"two numbers on two lines", 0, {}, n1 + "\n" + n2, {n1, n2}, {}, {}},
      {"27 numbers fill the list", 0, {}, all30.mid(0, 27).join("\n"), all30.mid(0, 27), {}, {}},
      {"30 numbers: the last three find no room",
       0,
       {},
       all30.join("\n"),
       all30.mid(0, 27),
       report(27, 30, {all30.mid(27).join(", ") + " — " + listFull}),
       {}},
      {"a list with 25 entries takes two of four",
       25,
       {},
       all30.mid(0, 4).join("\n"),
       all30.mid(0, 2),
       report(2, 4, {n3 + ", " + all30[3] + " — " + listFull}),
       {}},
      {"mixed separators, masked and bare",
       0,
       {},
       masked(v, n1) + ";" + n2 + ", " + masked(v, n3) + "\t" + all30[3] + " " + all30[4],
       all30.mid(0, 5),
       {},
       {}},
      {"one malformed in the middle",
       0,
       {},
       n1 + "\n" + malformed + "\n" + n3,
       {n1, n3},
       report(2, 3, {malformed + " — " + notANumber}),
       {}},
      {"one too long",
       0,
       {},
       n1 + "\n" + tooLong,
       {n1},
       report(1, 2, {tooLong + " — " + wrongLength}),
       {}},
      {"one too short, masked",
       0,
       {},
       masked(v, n1) + "\n" + masked(v, n2).chopped(1),
       {n1},
       report(1, 2, {masked(v, n2).chopped(1) + " — " + wrongLength}),
       {}},
      {"CRLF line ends, as a spreadsheet column copies",
       0,
       {},
       n1 + "\r\n" + n2 + "\r\n",
       {n1, n2},
       {},
       {}},
      {"a trailing separator", 0, {}, n1 + ";" + n2 + ";", {n1, n2}, {}, {}},
      {"every number refused: nothing added, each reason given",
       27,
       {},
       n1 + " 1x " + tooLong,
       {},
       report(0, 3, {n1 + " — " + listFull, "1x — " + notANumber, tooLong + " — " + listFull}),
       {}},
      {"what the field held stays there", 0, "123", n1 + "\n" + n2, {n1, n2}, {}, "123"},
      {"one number fills the field; nothing is added until >>>", 0, {}, n1, {}, {}, n1},
      {"one number as the field shows it", 0, {}, masked(v, n1), {}, {}, n1},
      {"one spreadsheet cell with its line end", 0, {}, n1 + "\r\n", {}, {}, n1},
      {"one short number fills the field as typed", 0, {}, "123", {}, {}, "123"},
      {"a paste of 200 digits is refused, not cut",
       0,
       {},
       QString(200, QLatin1Char('7')),
       {},
       wrongLength,
       {}},
      // In Rotulex DI/DSI eleven digits are a DE number: no number of this program.
      {"one digit too many is refused, not cut",
       0,
       {},
       tooLong,
       {},
       v.declarationNumberLength == 10 ? notANumber : wrongLength,
       {}},
      {"a number that would run off the end of what was typed: refused, the typing kept",
       0,
       "12345",
       n1,
       {},
       wrongLength,
       "12345"},
      {"digits that fit after what was typed", 0, "12345", n1.mid(5), {}, {}, "12345" + n1.mid(5)},
      {"only separators: nothing happens", 0, {}, " \r\n;", {}, {}, {}},
      {"one number in Arabic-Indic digits is refused, not read into the field",
       0,
       {},
       arabicIndic(n1),
       {},
       notANumber,
       {}},
      {"one number in full-width digits is refused", 0, {}, fullWidth(n1), {}, notANumber, {}},
      {"one number in the other program's mask is refused, the typing kept",
       0,
       "12",
       otherMask(v, n1),
       {},
       notANumber,
       "12"},
  };
}

class PasteTest : public testing::TestWithParam<const Variant*> {
 protected:
  void SetUp() override {
    prepareApplication(application(), variant());
    windows_ = std::make_unique<RotulexWindows>(variant());
    form().show();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  }
  void TearDown() override { windows_.reset(); }

  const Variant& variant() const { return *GetParam(); }
  MainWindow& form() { return windows_->mainWindow(); }
  LabelSheet& report() { return windows_->report(); }

  // The list emptied and refilled with `listed` numbers typed by hand, the field emptied and
  // given `typed`, the focus in the field.
  QStringList prepare(int listed, const QString& typed) {
    form().declarationList->clear();
    form().numberField->clear();
    form().numberField->setFocus();
    QStringList before;
    for (int k = 0; k < listed; ++k) {
      before << number(variant(), 100 + k);
      QTest::keyClicks(form().numberField, before.back());
      QTest::keyClick(form().numberField, Qt::Key_Return);
    }
    EXPECT_EQ(listEntries(form()), before);
    QTest::keyClicks(form().numberField, typed);
    return before;
  }

  std::unique_ptr<RotulexWindows> windows_;
};

TEST_P(PasteTest, EveryPastedTextWithBothPasteKeys) {
  for (const PasteKey key : {PasteKey::CtrlV, PasteKey::ShiftInsert}) {
    for (const PasteCase& row : pasteCases(variant())) {
      SCOPED_TRACE(row.note + (key == PasteKey::CtrlV ? " (Ctrl+V)" : " (Shift+Insert)"));
      const QStringList before = prepare(row.listed, row.typed);
      QApplication::clipboard()->setText(row.pasted);
      MessageRecorder recorder(*windows_);
      if (key == PasteKey::CtrlV) {
        QTest::keyClick(form().numberField, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClick(form().numberField, Qt::Key_Insert, Qt::ShiftModifier);
      }
      EXPECT_EQ(listEntries(form()), before + row.added);
      EXPECT_EQ(recorder.messages,
                row.message.isEmpty() ? QStringList() : QStringList{row.message});
      EXPECT_EQ(recorder.titles.size(), recorder.messages.size());
      EXPECT_EQ(form().numberField->numberText(), row.fieldText);
      EXPECT_EQ(QApplication::focusWidget(), form().numberField);
    }
  }
}

// A pasted number then goes in by Enter like a typed one.
TEST_P(PasteTest, APastedNumberIsAddedByEnter) {
  prepare(0, {});
  const QString n1 = number(variant(), 1);
  QApplication::clipboard()->setText(masked(variant(), n1) + "\n");
  MessageRecorder recorder(*windows_);
  QTest::keyClick(form().numberField, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(listEntries(form()).isEmpty());
  QTest::keyClick(form().numberField, Qt::Key_Return);
  EXPECT_EQ(listEntries(form()), QStringList{n1});
  EXPECT_TRUE(recorder.titles.isEmpty());
}

// The field's context menu, as the operator opens it with the right button: its paste runs
// the same rule.
TEST_P(PasteTest, TheContextMenusPaste) {
  prepare(0, {});
  const QStringList two = numbers(variant(), 1, 2);
  QApplication::clipboard()->setText(two.join("\r\n"));
  MessageRecorder recorder(*windows_);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          form().numberField->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(form().numberField, &event);
  QMenu* menu = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* shown = qobject_cast<QMenu*>(window); shown != nullptr && shown->isVisible()) {
      menu = shown;
    }
  }
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  // The program speaks Portuguese: Qt's translation of the line edit's paste.
  for (QAction* action : menu->actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == "Colar") {
      paste = action;
    }
  }
  ASSERT_NE(paste, nullptr) << "no paste in the menu";
  paste->trigger();
  menu->close();
  EXPECT_EQ(listEntries(form()), two);
  EXPECT_TRUE(recorder.titles.isEmpty());
  EXPECT_EQ(form().numberField->numberText(), QString());
}

// Text dragged from another program and dropped on the field.
TEST_P(PasteTest, TextDroppedOnTheField) {
  prepare(0, {});
  const QStringList three = numbers(variant(), 1, 3);
  QMimeData data;
  data.setText(three[0] + "\n" + three[1] + "x\n" + three[2]);
  MessageRecorder recorder(*windows_);
  // As a drag arrives: it enters the field, moves over it, and is dropped.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form().numberField, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form().numberField, &move);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form().numberField, &drop);
  EXPECT_EQ(listEntries(form()), (QStringList{three[0], three[2]}));
  EXPECT_EQ(
      recorder.messages,
      QStringList{::report(2, 3, {three[1] + "x — " + fromUtf8(variant().notANumberMessage)})});
  EXPECT_EQ(form().numberField->numberText(), QString());
}

// The X11 selection, pasted with the middle button. Where the platform has no selection (the
// offscreen platform of the normal test run) the line edit has no such paste either; the test
// runs once more under Xvfb, which has one.
TEST_P(PasteTest, MiddleClickWithTheSelection) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection()) {
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("ROTULEX_REQUIRE_SELECTION"));
    GTEST_SKIP() << "this platform has no selection";
  }
  prepare(0, {});
  const QStringList two = numbers(variant(), 1, 2);
  clipboard->setText(two.join(QLatin1Char(' ')), QClipboard::Selection);
  clipboard->setText(QStringLiteral("not this one"), QClipboard::Clipboard);
  MessageRecorder recorder(*windows_);
  QTest::mouseClick(form().numberField, Qt::MiddleButton, {}, QPoint(5, 5));
  EXPECT_EQ(listEntries(form()), two);
  EXPECT_TRUE(recorder.titles.isEmpty());

  // One number from the selection fills the field.
  clipboard->setText(masked(variant(), two[0]), QClipboard::Selection);
  form().declarationList->clear();
  QTest::mouseClick(form().numberField, Qt::MiddleButton, {}, QPoint(5, 5));
  EXPECT_TRUE(listEntries(form()).isEmpty());
  EXPECT_EQ(form().numberField->numberText(), two[0]);
}

// While the sheet's preview is open ">>>" waits, and so does a paste of several numbers: the
// reset on closing the preview would empty the list and lose them.
TEST_P(PasteTest, SeveralNumbersWaitWhileThePreviewIsOpen) {
  prepare(1, {});
  const QStringList two = numbers(variant(), 1, 2);
  MessageRecorder recorder(*windows_);
  bool opened = false;
  QStringList listWhileOpen;
  QString fieldWhileOpen;
  const auto pasteWhileOpen = [&](PreviewWindow&) {
    opened = true;
    const QStringList before = listEntries(form());
    QApplication::clipboard()->setText(two.join("\n"));
    form().numberField->setFocus();
    QTest::keyClick(form().numberField, Qt::Key_V, Qt::ControlModifier);
    listWhileOpen = listEntries(form());
    EXPECT_EQ(listWhileOpen, before);
    // One number still fills the field, as typing would.
    QApplication::clipboard()->setText(two[0]);
    QTest::keyClick(form().numberField, Qt::Key_V, Qt::ControlModifier);
    fieldWhileOpen = form().numberField->numberText();
  };
  runInPreview(
      report().sheetReport(), [this] { QTest::mouseClick(form().generateButton, Qt::LeftButton); },
      pasteWhileOpen);
  ASSERT_TRUE(opened);
  EXPECT_EQ(fieldWhileOpen, two[0]);
  EXPECT_TRUE(listEntries(form()).isEmpty());
  EXPECT_TRUE(recorder.titles.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PasteTest,
                         testing::Values(&exportVariant(), &importVariant()),
                         [](const testing::TestParamInfo<const Variant*>& info) {
                           return info.param == &exportVariant() ? "Export" : "Import";
                         });

struct LetterPasteCase {
  std::string note;
  const Variant* variant;
  QString pasted;
  QStringList added;
  QString message;
  QString fieldText;
};

// The programs whose numbers hold BR: written with or without the hyphen, br in either case,
// one into the field or several into the list; other letters are refused, never dropped.
TEST(PasteWithLetters, DuEAndDuimpNumbersAsClerksMeetThem) {
  const Variant* due = &dueVariant();
  const Variant* duimp = &duimpVariant();
  const auto text = [](std::string_view t) { return fromUtf8(t); };
  const std::vector<LetterPasteCase> cases = {
      {"DU-E as written on paper fills the field",
       due,
       "24BR000017078-8",
       {},
       {},
       "24BR0000170788"},
      {"DU-E with br in lower case", due, "24br0000170788\n", {}, {}, "24BR0000170788"},
      {"DU-E with other letters: refused, the field as it was",
       due,
       "24XY0000170788",
       {},
       text(due->notANumberMessage),
       ""},
      {"DU-E without its BR: no DU-E", due, "240000170788", {}, text(due->notANumberMessage), ""},
      {"a DUIMP in the DU-E program is no DU-E",
       due,
       "26BR00012791360",
       {},
       text(due->notANumberMessage),
       ""},
      {"a wrong check digit fills the field; >>> will refuse it",
       due,
       "24BR000017078-7",
       {},
       {},
       "24BR0000170787"},
      {"three DU-E from a spreadsheet, one with a wrong check digit",
       due,
       "24BR000017078-8\n19br0003000299\n24BR000017078-7",
       {"24BR0000170788", "19BR0003000299"},
       text("Incluídos na lista: 2 de 3.\nNão incluídos:\n24BR000017078-7 — ") +
           text(due->checkDigitMessage),
       ""},
      {"DUIMP as written on paper", duimp, "26br0001279136-0", {}, {}, "26BR00012791360"},
      {"a DU-E is no DUIMP: it would leave the field one digit short of a DUIMP",
       duimp,
       "24BR0000170788",
       {},
       text(duimp->notANumberMessage),
       ""},
      {"DUIMP numbers with a DU-E and other letters among them",
       duimp,
       "19BR00000004677;24BR0000170788;24XY00001058587",
       {"19BR00000004677"},
       text("Incluídos na lista: 1 de 3.\nNão incluídos:\n24BR0000170788 — ") +
           text(duimp->wrongLengthMessage) + text("\n24XY00001058587 — ") +
           text(duimp->notANumberMessage),
       ""},
  };
  for (const LetterPasteCase& row : cases) {
    SCOPED_TRACE(row.note);
    prepareApplication(application(), *row.variant);
    RotulexWindows windows(*row.variant);
    MainWindow& form = windows.mainWindow();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.numberField->setFocus();
    QApplication::clipboard()->setText(row.pasted);
    MessageRecorder recorder(windows);
    QTest::keyClick(form.numberField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(listEntries(form), row.added);
    EXPECT_EQ(recorder.messages, row.message.isEmpty() ? QStringList() : QStringList{row.message});
    EXPECT_EQ(form.numberField->numberText(), row.fieldText);
    EXPECT_EQ(QApplication::focusWidget(), form.numberField);
  }
}

}  // namespace
