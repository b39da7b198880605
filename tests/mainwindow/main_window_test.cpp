// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven through its widgets: layout, the entry rule, deleting and emptying.
#include "mainwindow/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/number_field.h"
#include "platform/text.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "variants/variant.h"

namespace {

// A shown, active main window, as the operator finds it.
std::unique_ptr<MainWindow> shownMainWindow(const Variant& variant) {
  // The substitutes go in before the window is built, so that no control resolves its font without
  // them; the layout test asks for Liberation Sans on the controls it lists. The window is
  // connected before it is shown, so a click or key finds its command in place.
  installDesignFontSubstitutes();
  auto form = std::make_unique<MainWindow>(variant);
  connectMainWindow(*form);
  form->show();
  form->activateWindow();
  // Keyboard focus needs an active window: without one QApplication::focusWidget() gives null and
  // the focus checks below fail. EXPECT_TRUE is used because GoogleTest's fatal assertions need a
  // function that returns void; if the wait fails, the window is still returned and the test runs
  // on.
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // The caller owns the window. Tests declare their MessageRecorder after it, so the recorder is
  // destroyed first, while the window it was given still exists.
  return form;
}

// Keys into the number field: "RIGHT" moves the cursor one position, anything else is typed.
void typeNumber(MainWindow& form, const std::vector<std::string>& keys) {
  // Typing goes on from the cursor, so {"12", "RIGHT", "45678901"} fills two positions, passes
  // over the third and gives "12 45678901". An empty list types nothing. "RIGHT" must be an
  // element of its own; inside a longer string its letters would be sent as keys.
  for (const std::string& key : keys) {
    if (key == "RIGHT") {
      QTest::keyClick(form.numberField, Qt::Key_Right);
    } else {
      QTest::keyClicks(form.numberField, QString::fromStdString(key));
    }
  }
}

// Pads with zeros on the left: numberOf(3, 11) gives "00000000003". Different values of n give
// different texts, so filler entries can be told apart. A number with more digits than the length
// is not cut.
QString numberOf(int n, int length) {
  return QStringLiteral("%1").arg(n, length, 10, QLatin1Char('0'));
}

// The two ways to run the add command: a click on addButton, or Return in the number field. Both
// must follow the same rule, so rows of either kind share one table.
enum class Press { Button, Enter };

// One number typed into a new window, then one press. An accepted number is appended and the field
// emptied; a number of the wrong length only empties the field; the other refusals leave both list
// and field as they were.
struct EntryCase {
  const char* note;
  const Variant* variant;
  // Entries put into the list beforehand, past the entry rule. The list takes 27: with 26 in it
  // the next number is accepted, with 27 it is refused.
  int entriesBefore;
  std::vector<std::string> keys;
  Press press;
  // A pointer to member names the message and not its wording, so rows of different variants can
  // share it; the loop reads the text from the row's own variant.
  std::string_view Variant::*message;  // nullptr: no message
  // Serves three checks: what the typing must have produced, the entry expected in the list if
  // appended is true, and what must remain if fieldCleared is false. It includes the BR of DU-E
  // and DUIMP numbers but no slash or hyphen.
  const char* fieldText;               // the field's text when the command runs
  bool appended;
  bool fieldCleared;
};

// The rows fix the order of the tests: is it a number, is the list full, is the length right, does
// the check digit match. With 27 entries "12 4" is reported as no number but "123" as a full list;
// with room in the list, a DU-E number one digit short gets the length message and not the check
// digit one. Changing the order changes the message and, as only the length message empties the
// field, also what is left to correct.
TEST(EntryRule, EveryProgram) {
  // The rows keep these addresses, so the accessors have to return references to objects that live
  // through the whole loop.
  const Variant* de = &exportVariant();
  const Variant* di = &importVariant();
  const Variant* due = &dueVariant();
  const Variant* duimp = &duimpVariant();
  const auto invalid = &Variant::notANumberMessage;
  const auto wrongLength = &Variant::wrongLengthMessage;
  const auto full = &Variant::listFullMessage;
  const auto checkDigit = &Variant::checkDigitMessage;
  // The field drops digits beyond its last position, so an overlong number is judged by its
  // leading part: "2600012791360" typed into the DU-E field becomes "26BR0001279136", which has
  // the right length and fails on its check digit. An accepted number has 11 characters for
  // export, 10 for import, 14 for DU-E and 15 for DUIMP.
  const std::vector<EntryCase> cases{
      {"empty field: no number", de, 0, {}, Press::Button, invalid, "", false, false},
      {"empty field with Enter", de, 0, {}, Press::Enter, invalid, "", false, false},
      {"complete export number",
       de,
       0,
       {"12345678901"},
       Press::Button,
       nullptr,
       "12345678901",
       true,
       true},
      {"complete export number with Enter",
       de,
       3,
       {"12345678901"},
       Press::Enter,
       nullptr,
       "12345678901",
       true,
       true},
      {"last position empty: the length message, field emptied",
       de,
       0,
       {"1234567890"},
       Press::Button,
       wrongLength,
       "1234567890",
       false,
       true},
      {"a gap between digits: no number, the field keeps it",
       de,
       0,
       {"12", "RIGHT", "45678901"},
       Press::Button,
       invalid,
       "12 45678901",
       false,
       false},
      {"a blank in front must not pass",
       de,
       0,
       {"RIGHT", "2345678901"},
       Press::Button,
       invalid,
       " 2345678901",
       false,
       false},
      {"the hyphen typed early leaves blanks before the check digit",
       de,
       0,
       {"123-4"},
       Press::Enter,
       invalid,
       "123       4",
       false,
       false},
      {"the 27th number is accepted",
       de,
       26,
       {"12345678901"},
       Press::Button,
       nullptr,
       "12345678901",
       true,
       true},
      {"the 28th number stays in the field",
       de,
       27,
       {"12345678901"},
       Press::Button,
       full,
       "12345678901",
       false,
       false},
      {"with a full list the number test still comes first",
       de,
       27,
       {"12", "RIGHT", "4"},
       Press::Button,
       invalid,
       "12 4",
       false,
       false},
      {"with a full list an incomplete number draws the list-full message",
       de,
       27,
       {"123"},
       Press::Button,
       full,
       "123",
       false,
       false},
      {"import: empty field", di, 0, {}, Press::Button, invalid, "", false, false},
      {"import: complete number of ten digits",
       di,
       0,
       {"1234567890"},
       Press::Button,
       nullptr,
       "1234567890",
       true,
       true},
      {"import: eleven digits cannot be typed",
       di,
       0,
       {"12345678901"},
       Press::Enter,
       nullptr,
       "1234567890",
       true,
       true},
      {"import: last position empty",
       di,
       0,
       {"123456789"},
       Press::Button,
       wrongLength,
       "123456789",
       false,
       true},
      {"import: a gap after the slash",
       di,
       0,
       {"12", "RIGHT", "4567890"},
       Press::Button,
       invalid,
       "12 4567890",
       false,
       false},
      {"import: first positions empty",
       di,
       0,
       {"RIGHT", "RIGHT", "34567890"},
       Press::Button,
       invalid,
       "  34567890",
       false,
       false},
      {"import: the 27th number",
       di,
       26,
       {"1234567890"},
       Press::Enter,
       nullptr,
       "1234567890",
       true,
       true},
      {"import: the 28th number",
       di,
       27,
       {"1234567890"},
       Press::Button,
       full,
       "1234567890",
       false,
       false},
      // clang-format off
      {"DU-E: a published number, typed as digits only", due, 0, {"240000170788"}, Press::Button, nullptr, "24BR0000170788", true, true},
      {"DU-E: a published number", due, 0, {"190003000299"}, Press::Button, nullptr, "19BR0003000299", true, true},
      {"DU-E: a published number", due, 0, {"170000451567"}, Press::Button, nullptr, "17BR0000451567", true, true},
      {"DU-E: check remainder 0 gives check digit 0", due, 0, {"170000453160"}, Press::Button, nullptr, "17BR0000453160", true, true},
      {"DU-E: check remainder 10 gives check digit 1", due, 0, {"260011495381"}, Press::Button, nullptr, "26BR0011495381", true, true},
      {"DU-E: Enter adds as >>> does", due, 3, {"240000170788"}, Press::Enter, nullptr, "24BR0000170788", true, true},
      {"DU-E: a wrong check digit; the field keeps the number to correct", due, 0, {"240000170787"}, Press::Button, checkDigit, "24BR0000170787", false, false},
      {"DU-E: a typo in the year", due, 0, {"340000170788"}, Press::Button, checkDigit, "34BR0000170788", false, false},
      {"DU-E: a typo in the year's second digit passes: its weight is 11, 0 modulo 11", due, 0, {"250000170788"}, Press::Button, nullptr, "25BR0000170788", true, true},
      {"DU-E: a typo in the sequence", due, 0, {"240000180788"}, Press::Button, checkDigit, "24BR0000180788", false, false},
      {"DU-E: two neighbouring digits swapped", due, 0, {"240000107788"}, Press::Enter, checkDigit, "24BR0000107788", false, false},
      {"DU-E: letters cannot be typed; the field holds its BR", due, 0, {"24XY0000170788"}, Press::Button, nullptr, "24BR0000170788", true, true},
      {"DU-E: one digit short: the length message, field emptied", due, 0, {"24000017078"}, Press::Button, wrongLength, "24BR000017078", false, true},
      {"DU-E: one digit long cannot be typed", due, 0, {"2400001707881"}, Press::Button, nullptr, "24BR0000170788", true, true},
      {"DU-E: the year alone reads without its BR", due, 0, {"24"}, Press::Button, wrongLength, "24", false, true},
      {"DU-E: empty field", due, 0, {}, Press::Button, invalid, "", false, false},
      {"DU-E: a gap in the sequence", due, 0, {"240", "RIGHT", "00170788"}, Press::Button, invalid, "24BR0 00170788", false, false},
      {"DU-E: a DUIMP number is cut by the field and fails its check digit", due, 0, {"2600012791360"}, Press::Button, checkDigit, "26BR0001279136", false, false},
      {"DU-E: the 28th number stays in the field", due, 27, {"240000170788"}, Press::Button, full, "24BR0000170788", false, false},
      {"DU-E: with a full list a wrong check digit draws the list-full message", due, 27, {"240000170787"}, Press::Button, full, "24BR0000170787", false, false},
      {"DUIMP: a published number, typed as digits only", duimp, 0, {"1900000004677"}, Press::Button, nullptr, "19BR00000004677", true, true},
      {"DUIMP: a published number, typed as digits only", duimp, 0, {"2400001058587"}, Press::Button, nullptr, "24BR00001058587", true, true},
      {"DUIMP: a published number, typed as digits only", duimp, 0, {"2600012791360"}, Press::Button, nullptr, "26BR00012791360", true, true},
      {"DUIMP: a wrong check digit", duimp, 0, {"2400001058588"}, Press::Enter, checkDigit, "24BR00001058588", false, false},
      {"DUIMP: a typo in the year", duimp, 0, {"3400001058587"}, Press::Button, checkDigit, "34BR00001058587", false, false},
      {"DUIMP: a typo in the sequence", duimp, 0, {"2400002058587"}, Press::Button, checkDigit, "24BR00002058587", false, false},
      {"DUIMP: two neighbouring digits swapped", duimp, 0, {"2400001058578"}, Press::Button, checkDigit, "24BR00001058578", false, false},
      {"DUIMP: one digit short", duimp, 0, {"240000105858"}, Press::Button, wrongLength, "24BR0000105858", false, true},
      {"DUIMP: one digit long cannot be typed", duimp, 0, {"24000010585871"}, Press::Button, nullptr, "24BR00001058587", true, true},
      {"DUIMP: a DU-E number is one digit short", duimp, 0, {"240000170788"}, Press::Button, wrongLength, "24BR0000170788", false, true},
      {"DUIMP: the 27th number", duimp, 26, {"2600012791360"}, Press::Enter, nullptr, "26BR00012791360", true, true},
      // clang-format on
  };
  // A new window for each row keeps the list, the text and the focus of one row from reaching the
  // next.
  for (const EntryCase& row : cases) {
    SCOPED_TRACE(row.note);
    const auto form = shownMainWindow(*row.variant);
    QStringList before;
    // The filler is also kept in before, so that the later comparison shows the old entries
    // unchanged and in their order.
    for (int n = 0; n < row.entriesBefore; ++n) {
      before << numberOf(n, row.variant->declarationNumberLength);
      form->declarationList->addItem(before.back());
    }
    typeNumber(*form, row.keys);
    // Checks the typing before the command runs, since the outcome means nothing if the field held
    // another text. ASSERT_EQ leaves the whole test at the first mismatch, so the rows after it do
    // not run.
    ASSERT_EQ(form->numberField->numberText(), QString::fromUtf8(row.fieldText));

    // Created after the filling and typing, so it holds just what the press itself brings up.
    MessageRecorder recorder(*form);
    if (row.press == Press::Button) {
      QTest::mouseClick(form->addButton, Qt::LeftButton);
    } else {
      QTest::keyClick(form->numberField, Qt::Key_Return);
    }

    // A null pointer to member must not be applied; it stands for an empty list here, so an
    // accepted number has to pass without a message. Comparing whole lists also catches a second
    // message after the expected one.
    const QStringList expectedMessages =
        row.message == nullptr ? QStringList() : QStringList{fromUtf8(row.variant->*row.message)};
    EXPECT_EQ(recorder.messages, expectedMessages);
    EXPECT_TRUE(recorder.confirmations.isEmpty() && recorder.errors.isEmpty());
    // A new number belongs at the end of the list, in the form the field reported it, without its
    // hyphen.
    QStringList expectedList = before;
    if (row.appended) expectedList << QString::fromUtf8(row.fieldText);
    EXPECT_EQ(listEntries(*form), expectedList);
    EXPECT_EQ(form->numberField->numberText(),
              row.fieldCleared ? QString() : QString::fromUtf8(row.fieldText));
    // A click on ">>>" can take the focus to the button, so a command that empties the field has
    // to hand the focus back for the next number. Rows that keep their text make no claim about
    // the focus.
    if (row.fieldCleared) {
      EXPECT_EQ(QApplication::focusWidget(), form->numberField);
    }
  }
}

// Entries need not be unique. The second round also shows that the field takes a new number
// straight after the first, with no clearing or clicking between. Key_Enter is the keypad's key,
// where the table above uses Key_Return.
TEST(EntryRule, TheSameNumberTwiceIsListedTwice) {
  const auto form = shownMainWindow(exportVariant());
  MessageRecorder recorder(*form);
  for (int time = 0; time < 2; ++time) {
    QTest::keyClicks(form->numberField, QStringLiteral("98765432109"));
    QTest::keyClick(form->numberField, Qt::Key_Enter);
  }
  EXPECT_EQ(listEntries(*form), (QStringList{"98765432109", "98765432109"}));
  EXPECT_TRUE(recorder.messages.isEmpty());
}

// visualItemRect() answers in viewport coordinates and the viewport receives the mouse, so the
// click goes there and not to the list widget. The row must exist, since item() gives null for one
// out of range, and be in view for the click to land on it.
void clickEntry(MainWindow& form, int row) {
  QListWidgetItem* item = form.declarationList->item(row);
  QTest::mouseClick(form.declarationList->viewport(), Qt::LeftButton, {},
                    form.declarationList->visualItemRect(item).center());
}

// The steps build on each other: each starts from the list and selection the one before left.
// Three different numbers show which entry went, not merely that the count fell.
TEST(Excluir, DeletesTheSelectedEntryOnly) {
  const auto form = shownMainWindow(exportVariant());
  form->declarationList->addItems({"11111111111", "22222222222", "33333333333"});
  MessageRecorder recorder(*form);

  // Nothing selected: nothing happens, no message.
  QTest::mouseClick(form->deleteButton, Qt::LeftButton);
  EXPECT_EQ(listEntries(*form), (QStringList{"11111111111", "22222222222", "33333333333"}));

  clickEntry(*form, 1);
  QTest::mouseClick(form->deleteButton, Qt::LeftButton);
  EXPECT_EQ(listEntries(*form), (QStringList{"11111111111", "33333333333"}));

  // The entry that moved up is not selected: pressing again deletes nothing.
  QTest::mouseClick(form->deleteButton, Qt::LeftButton);
  EXPECT_EQ(listEntries(*form), (QStringList{"11111111111", "33333333333"}));

  // Row 1 now holds "33333333333", the last entry, so this also covers a deletion at the end of
  // the list.
  clickEntry(*form, 1);
  QTest::mouseClick(form->deleteButton, Qt::LeftButton);
  EXPECT_EQ(listEntries(*form), (QStringList{"11111111111"}));
  // Unlike emptying the list, deleting one entry asks nothing, and a press with nothing selected
  // explains nothing.
  EXPECT_TRUE(recorder.titles.isEmpty());
}

TEST(ExcluirTudo, AsksFirstAndEmptiesOnlyOnOk) {
  struct Case {
    const char* note;
    // The reply the recorder gives to the question: true for OK, false for Cancel.
    bool answer;
    QStringList after;
  };
  const QStringList entries{"11111111111", "22222222222"};
  const std::vector<Case> cases{
      {"Cancel keeps the list", false, entries},
      {"OK empties it", true, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    const auto form = shownMainWindow(exportVariant());
    form->declarationList->addItems(entries);
    MessageRecorder recorder(*form);
    // Has to be set before the click, because the command asks its question and acts on the answer
    // while the click is handled.
    recorder.confirmAnswer = row.answer;
    QTest::mouseClick(form->deleteAllButton, Qt::LeftButton);
    // Comparing with a list of one shows that the question comes exactly once, whatever the
    // answer.
    EXPECT_EQ(recorder.titles, QStringList{"Confirmação"});
    EXPECT_EQ(recorder.confirmations,
              QStringList{"Isso exluirá todos os documentos da lista. Deseja prosseguir?"});
    EXPECT_EQ(listEntries(*form), row.after);
  }
}

TEST(MainWindow, StartsEmptyWithTheFirstKindAndBothOptionsAtOne) {
  for (const Variant* variant :
       {&exportVariant(), &importVariant(), &dueVariant(), &duimpVariant()}) {
    const auto form = shownMainWindow(*variant);
    EXPECT_EQ(form->declarationList->count(), 0);
    EXPECT_TRUE(form->firstKindOption->isChecked());
    EXPECT_FALSE(form->secondKindOption->isChecked());
    EXPECT_EQ(form->copiesBox->currentText(), "1");
    EXPECT_EQ(form->startRowBox->currentText(), "1");
    // The operator can type the first number without touching another control.
    EXPECT_EQ(QApplication::focusWidget(), form->numberField);
    // declarationKind() follows the checked option, so at the start it gives the variant's first
    // caption.
    EXPECT_EQ(form->declarationKind(), fromUtf8(variant->firstKindCaption));
  }
}

TEST(MainWindow, IsAPlainFixedWindowThatEscAndEnterDoNotClose) {
  const auto form = shownMainWindow(exportVariant());
  // A QDialog closes on Esc and lets Enter press its default button; a window not derived from it
  // has neither habit. qobject_cast gives null for an object of another class.
  EXPECT_EQ(qobject_cast<QDialog*>(form.get()), nullptr);
  EXPECT_EQ(form->size(), QSize(346, 431));
  // Equal minimum and maximum sizes are what keeps the window from being resized.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form->windowTitle(), "Gerador de Código de Barras - DE/DSE");
  EXPECT_EQ(form->pos(), QPoint(431, 224));
  MessageRecorder recorder(*form);
  // Esc goes to the window, Return to a box that has no use for it as a command. A message or
  // question raised by either key would show in the recorder's titles.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  QTest::keyClick(form->copiesBox, Qt::Key_Return);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(recorder.titles.isEmpty());
}

struct ControlCase {
  // The object name by which findChild() looks the control up, so renaming a control in the window
  // breaks its row.
  const char* name;
  const char* parent;
  // Relative to the parent: ListBox1 at (18, 80) stands at (26, 88) in the window, as GroupBox1
  // itself starts at (8, 8).
  QRect geometry;
  // QFont::pixelSize() gives -1 for a font sized in points, so these rows also require sizes set
  // in pixels.
  int fontPixels;
  bool bold;
  const char* text;  // caption, nullptr where the control has none to check
};

TEST(MainWindow, ControlsStandWhereTheDesignPutsThem) {
  // Rows that hold for all four variants. The text is null for the list and the boxes, and for the
  // second option, whose caption depends on the variant and is compared after the loop.
  const std::vector<ControlCase> common{
      {"GroupBox1", "Form1", {8, 8, 329, 281}, 13, false, ""},
      {"BitBtn4", "GroupBox1", {222, 96, 90, 29}, 13, false, "Excluir"},
      {"BitBtn5", "GroupBox1", {211, 140, 110, 33}, 13, false, "Excluir tudo"},
      {"ListBox1", "GroupBox1", {18, 80, 185, 185}, 16, true, nullptr},
      {"BitBtn2", "Form1", {100, 386, 137, 33}, 13, false, "Gerar códigos"},
      {"BitBtn3", "Form1", {297, 383, 41, 41}, 11, false, ""},
      {"GroupBox2", "Form1", {8, 293, 329, 84}, 11, false, "Opções de impressão"},
      {"Label1", "GroupBox2", {128, 19, 97, 16}, 13, true, "Nº de Cópias:"},
      {"Label3", "GroupBox2", {128, 48, 100, 16}, 13, true, "Início na linha:"},
      {"RadioButton2", "GroupBox2", {28, 48, 53, 17}, 13, true, nullptr},
      {"ComboBox1", "GroupBox2", {232, 16, 42, 24}, 13, true, nullptr},
      {"ComboBox2", "GroupBox2", {232, 45, 42, 24}, 13, true, nullptr},
      {"BitBtn6", "GroupBox2", {281, 44, 28, 28}, 11, true, ""},
  };
  struct VariantControls {
    const Variant* variant;
    std::vector<ControlCase> own;
  };
  // In the two longer variants ">>>" stays 6 pixels behind the field: 84 + 146 = 230 against 236
  // for DU-E, 84 + 156 = 240 against 246 for DUIMP. Widening a field therefore means moving its
  // button too.
  const std::vector<VariantControls> variants{
      {&exportVariant(),
       {{"Label2", "GroupBox1", {8, 32, 73, 20}, 16, true, "DE/DSE:"},
        {"MaskEdit1", "GroupBox1", {84, 28, 119, 28}, 16, false, nullptr},
        {"BitBtn1", "GroupBox1", {226, 30, 55, 25}, 13, true, ">>>"},
        {"RadioButton1", "GroupBox2", {28, 19, 49, 17}, 13, true, nullptr}}},
      {&importVariant(),
       {{"Label2", "GroupBox1", {8, 32, 61, 20}, 16, true, "DI/DSI:"},
        {"MaskEdit1", "GroupBox1", {84, 28, 117, 28}, 16, false, nullptr},
        {"BitBtn1", "GroupBox1", {226, 30, 55, 25}, 13, true, ">>>"},
        {"RadioButton1", "GroupBox2", {28, 19, 49, 17}, 13, true, nullptr}}},
      // The longer numbers widen the field and move ">>>" right along its row; the one kind's
      // option is as wide as its caption.
      {&dueVariant(),
       {{"Label2", "GroupBox1", {8, 32, 61, 20}, 16, true, "DU-E:"},
        {"MaskEdit1", "GroupBox1", {84, 28, 146, 28}, 16, false, nullptr},
        {"BitBtn1", "GroupBox1", {236, 30, 55, 25}, 13, true, ">>>"},
        {"RadioButton1", "GroupBox2", {28, 19, 64, 17}, 13, true, "DU-E"}}},
      {&duimpVariant(),
       {{"Label2", "GroupBox1", {8, 32, 73, 20}, 16, true, "DUIMP:"},
        {"MaskEdit1", "GroupBox1", {84, 28, 156, 28}, 16, false, nullptr},
        {"BitBtn1", "GroupBox1", {246, 30, 55, 25}, 13, true, ">>>"},
        {"RadioButton1", "GroupBox2", {28, 19, 76, 17}, 13, true, "DUIMP"}}},
  };
  for (const VariantControls& v : variants) {
    const auto form = shownMainWindow(*v.variant);
    std::vector<ControlCase> all = common;
    all.insert(all.end(), v.own.begin(), v.own.end());
    for (const ControlCase& row : all) {
      SCOPED_TRACE(row.name);
      // findChild() searches at every depth, so the parent needs its own check below. The
      // assertion guards the dereferences that follow and ends the test if the control is not
      // found.
      const auto* control = form->findChild<QWidget*>(QString::fromLatin1(row.name));
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(row.parent));
      EXPECT_EQ(control->geometry(), row.geometry);
      EXPECT_EQ(control->font().pixelSize(), row.fontPixels);
      EXPECT_EQ(control->font().bold(), row.bold);
      // The design's fonts stand in as Liberation Sans, never some other face.
      EXPECT_EQ(QFontInfo(control->font()).family(), "Liberation Sans");
      if (row.text == nullptr) continue;
      // Stays empty for a control that is none of the three kinds, so a row can give a caption
      // only for a button, label or group box. Radio buttons count as buttons, since
      // QAbstractButton is their base too. A row with "" requires that no caption is shown.
      QString shown;
      if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        shown = button->text();
      if (const auto* label = qobject_cast<const QLabel*>(control)) shown = label->text();
      if (const auto* group = qobject_cast<const QGroupBox*>(control)) shown = group->title();
      EXPECT_EQ(shown, QString::fromUtf8(row.text));
    }
    EXPECT_EQ(form->firstKindOption->text(), fromUtf8(v.variant->firstKindCaption));
    EXPECT_EQ(form->secondKindOption->text(), fromUtf8(v.variant->secondKindCaption));
    // A program of one kind shows it alone, in the first option's place.
    EXPECT_EQ(form->secondKindOption->isVisible(), !v.variant->secondKindCaption.empty());
    EXPECT_TRUE(form->firstKindOption->isVisible());
    EXPECT_EQ(form->copiesBox->count(), 5);
    EXPECT_EQ(form->startRowBox->count(), 9);
    EXPECT_EQ(form->startRowBox->itemText(8), "9");
    EXPECT_EQ(form->pos(), QPoint(v.variant->mainWindowLeft, v.variant->mainWindowTop));
    // List rows 20 pixels high: nine entries show at once in the 185-pixel list.
    form->declarationList->addItems({"1", "2"});
    EXPECT_EQ(form->declarationList->visualItemRect(form->declarationList->item(1)).height(), 20);
    // The second row begins 20 pixels below the first, so there is no spacing between rows that
    // the height alone would hide.
    EXPECT_EQ(form->declarationList->visualItemRect(form->declarationList->item(1)).top(),
              20 + form->declarationList->visualItemRect(form->declarationList->item(0)).top());
  }
}

// Each channel is compared by itself and the limit is included: for a design value of 200, painted
// values from 196 to 204 pass. Alpha is not compared.
bool near(QColor painted, const Rgb& design) {
  // The style's frame shades the group's inside by a few levels.
  return std::abs(painted.red() - design.red) <= 4 &&
         std::abs(painted.green() - design.green) <= 4 &&
         std::abs(painted.blue() - design.blue) <= 4;
}

// Pixels of the window as it is painted: the entry group in the variant's colour.
TEST(MainWindow, TheEntryGroupShowsTheVariantsColour) {
  for (const Variant* variant :
       {&exportVariant(), &importVariant(), &dueVariant(), &duimpVariant()}) {
    const auto form = shownMainWindow(*variant);
    // The points depend on the layout. (12, 278) lies below the list, which ends at 8 + 80 + 185 =
    // 273, and above the group's end at 8 + 281 = 289. (320, 60) lies right of ">>>", which ends
    // at 8 + 246 + 55 = 309 in the widest variant. A control moved over a point would be measured
    // instead.
    const QImage painted = form->grab().toImage();
    // Below the list and left of it, inside the group's frame; the window outside the group.
    EXPECT_TRUE(near(painted.pixelColor(12, 278), variant->entryGroupColour));
    EXPECT_TRUE(near(painted.pixelColor(320, 60), variant->entryGroupColour));
    // (4, 4) is the window's own margin and (20, 340) is inside the print options group, left of
    // its options, so the colour must stay within the entry group.
    EXPECT_FALSE(near(painted.pixelColor(4, 4), variant->entryGroupColour));
    EXPECT_FALSE(near(painted.pixelColor(20, 340), variant->entryGroupColour));
  }
}

// Nothing is clipped: every caption fits its control with the stand-in fonts.
TEST(MainWindow, EveryCaptionFitsItsBox) {
  for (const Variant* variant :
       {&exportVariant(), &importVariant(), &dueVariant(), &duimpVariant()}) {
    const auto form = shownMainWindow(*variant);
    for (QLabel* label : form->findChildren<QLabel*>()) {
      SCOPED_TRACE(label->objectName().toStdString());
      EXPECT_LE(label->sizeHint().width(), label->width());
      EXPECT_LE(QFontMetrics(label->font()).height(), label->height());
    }
    for (QRadioButton* option : form->findChildren<QRadioButton*>()) {
      SCOPED_TRACE(option->objectName().toStdString());
      // The hint of a radio button includes its round indicator, so the width must hold more than
      // the caption.
      EXPECT_LE(option->sizeHint().width(), option->width());
    }
    // The whole number shows in the field, hyphen and BR included, inside its frame.
    QTest::keyClicks(form->numberField,
                     QString(variant->declarationNumberLength, QLatin1Char('8')));
    // The 8 pixels allow for the frame: the export field, 119 wide, leaves 111 for its text. Typed
    // digits beyond the last position find no place, so a length that counts the BR does no harm
    // here.
    EXPECT_LE(QFontMetrics(form->numberField->font())
                      .horizontalAdvance(form->numberField->displayText()) +
                  8,
              form->numberField->width())
        << form->numberField->displayText().toStdString();
    form->numberField->clear();
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString());
      // iconSize() has a value even on a button without an icon, so the icon itself is asked
      // first.
      const int picture = button->icon().isNull() ? 0 : button->iconSize().width();
      // A picture alone needs 4 spare pixels, so BitBtn3, 41 wide, can hold one of 37. A caption
      // needs 12 besides itself and the picture.
      if (button->text().isEmpty()) {
        EXPECT_LE(picture + 4, button->width());
      } else {
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + picture + 12,
                  button->width());
      }
      EXPECT_LE(button->iconSize().height(), button->height() - 4);
    }
  }
}

TEST(MainWindow, TabGoesThroughTheControlsInTheDesignsOrder) {
  const auto form = shownMainWindow(exportVariant());
  // The order does not follow the positions: RadioButton2 comes before RadioButton1 although it
  // stands below it.
  const QStringList expected{"MaskEdit1",    "BitBtn1",   "BitBtn4",   "BitBtn5",
                             "ListBox1",     "BitBtn2",   "BitBtn3",   "RadioButton2",
                             "RadioButton1", "ComboBox1", "ComboBox2", "BitBtn6"};
  QStringList chain;
  QWidget* widget = form->numberField;
  // The focus chain is a ring that also runs through inner widgets, such as the line edit of a
  // box; names not in expected are passed over. The ring ends where it starts, so the condition
  // can only be tested after a first step. Tab itself is not pressed.
  do {
    if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName())) {
      chain << widget->objectName();
    }
    widget = widget->nextInFocusChain();
  } while (widget != form->numberField);
  EXPECT_EQ(chain, expected);
}

TEST(MainWindow, TheOptionBoxesKeepTheirItemsWhenSomethingIsTyped) {
  const auto form = shownMainWindow(exportVariant());
  // With everything selected the 7 replaces the "1" instead of joining it.
  form->copiesBox->lineEdit()->selectAll();
  QTest::keyClicks(form->copiesBox, QStringLiteral("7"));
  QTest::keyClick(form->copiesBox, Qt::Key_Return);
  // By default an editable QComboBox adds typed text as an item on Enter. Here the five items
  // stay, yet "7" remains the current text, so code that reads the box cannot count on getting one
  // of its items.
  EXPECT_EQ(form->copiesBox->count(), 5);
  EXPECT_EQ(form->copiesBox->currentText(), "7");
}

TEST(KindOptions, LeavingEitherOptionLeavesExactlyOneSelected) {
  const auto form = shownMainWindow(exportVariant());
  QTest::mouseClick(form->secondKindOption, Qt::LeftButton);
  // Moving the focus elsewhere is what leaves the option. Pending events are processed before the
  // checks, which expect the choice to survive.
  form->copiesBox->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(form->firstKindOption->isChecked());
  EXPECT_TRUE(form->secondKindOption->isChecked());
  EXPECT_EQ(form->declarationKind(), "DSE");

  // The exit handlers repair a state with neither option selected.
  form->firstKindOption->setAutoExclusive(false);
  // Qt does not let the checked button of an exclusive group be unchecked, so the state with
  // neither selected can only be made with the exclusion off on both. The handlers are then called
  // directly, without a focus change.
  form->secondKindOption->setAutoExclusive(false);
  form->secondKindOption->setChecked(false);
  // With neither selected, each handler selects the other option: leaving the first gives the
  // second, leaving the second gives the first.
  form->onFirstKindOptionLeft();
  EXPECT_TRUE(form->secondKindOption->isChecked());
  form->secondKindOption->setChecked(false);
  form->onSecondKindOptionLeft();
  EXPECT_TRUE(form->firstKindOption->isChecked());
  EXPECT_EQ(form->declarationKind(), "DE");
}

}  // namespace
