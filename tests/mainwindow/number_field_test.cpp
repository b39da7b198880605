// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number field: its mask as the operator meets it, and the text the entry rule reads.
#include "mainwindow/number_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "variants/variant.h"

namespace {

struct TextCase {
  const char* note;
  // Three parts divided by semicolons: the positions, then 0 to leave literals out of the text or
  // 1 to keep them, then the character that shows an empty position.
  std::string_view designMask;
  const char* shown;  // what the field displays, one character per mask position
  const char* text;   // the field's text
};

TEST(MaskedFieldText, LiteralsLeftOutTrailingEmptiesDroppedInnerEmptiesBlank) {
  // In "12_4567890-1" the hyphen is left out and the inner empty position becomes a blank, giving
  // "12 45678901". With only the check digit filled, the text is ten blanks and a 7: eleven
  // characters, as long as a complete number, so length alone does not prove one. Letters inside
  // the mask, such as BR, are kept only if something filled follows them or stands directly before
  // a filled part; "24BR" with nothing after it reads as "24".
  const std::vector<TextCase> cases{
      {"empty field", "9999999999-9;0;_", "__________-_", ""},
      {"complete export number", "9999999999-9;0;_", "1234567890-1", "12345678901"},
      {"last position empty", "9999999999-9;0;_", "1234567890-_", "1234567890"},
      {"several empty positions at the end", "9999999999-9;0;_", "123_______-_", "123"},
      {"a gap between digits reads as a blank", "9999999999-9;0;_", "12_4567890-1", "12 45678901"},
      {"first position empty: a blank in front", "9999999999-9;0;_", "_234567890-1", " 2345678901"},
      {"only the position after the literal filled", "9999999999-9;0;_", "__________-7",
       "          7"},
      {"complete import number", "99/9999999-9;0;_", "12/3456789-0", "1234567890"},
      {"import number missing its check digit", "99/9999999-9;0;_", "12/3456789-_", "123456789"},
      {"import gap right after the slash", "99/9999999-9;0;_", "12/_456789-0", "12 4567890"},
      {"import first positions empty", "99/9999999-9;0;_", "__/3456789-0", "  34567890"},
      {"a mask that saves its literals keeps them", "99/99;1;_", "12/34", "12/34"},
      {"complete DU-E: BR is part of the number, the hyphen is not", "99BR999999999-9;0;_",
       "24BR000017078-8", "24BR0000170788"},
      {"empty DU-E field: its BR alone is no text", "99BR999999999-9;0;_", "__BR_________-_", ""},
      {"DU-E year alone: the BR after it is dropped with the empty positions",
       "99BR999999999-9;0;_", "24BR_________-_", "24"},
      {"DU-E year's second digit empty", "99BR999999999-9;0;_", "2_BR000017078-8",
       "2 BR0000170788"},
      {"DU-E missing its check digit", "99BR999999999-9;0;_", "24BR000017078-_", "24BR000017078"},
      {"complete DUIMP", "99BR9999999999-9;0;_", "26BR0001279136-0", "26BR00012791360"},
  };
  for (const TextCase& row : cases) {
    SCOPED_TRACE(row.note);
    // Tests the conversion by itself, from a displayed string and a parsed mask, with no widget or
    // key handling involved.
    EXPECT_EQ(maskedFieldText(QString::fromUtf8(row.shown), parseDesignMask(row.designMask)),
              QString::fromUtf8(row.text));
  }
}

// Keys as the operator types them into the real field, and what the field then holds.
struct TypingCase {
  const char* note;
  // Chooses the variant whose mask the field gets: import if true, export if false.
  bool import;
  std::vector<std::string> keys;  // "RIGHT" moves the cursor one position, anything else is typed
  const char* shown;
  const char* text;
};

// Continues from the cursor after each element, so "RIGHT" between two strings leaves one position
// empty.
void typeInto(NumberField& field, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key == "RIGHT") {
      QTest::keyClick(&field, Qt::Key_Right);
    } else {
      QTest::keyClicks(&field, QString::fromStdString(key));
    }
  }
}

TEST(NumberField, TypingFillsTheDigitPositionsAndSkipsTheLiterals) {
  // Passing over a position and typing the blank character have the same effect: "12_4" shows as
  // typed and reads as "12 4". A space is ignored, so "12 4" gives "124". The hyphen in "123-4"
  // jumps over seven empty positions, which the text then holds as seven blanks.
  const std::vector<TypingCase> cases{
      {"eleven digits run over the hyphen", false, {"12345678901"}, "1234567890-1", "12345678901"},
      {"a twelfth digit has no place", false, {"123456789012"}, "1234567890-1", "12345678901"},
      {"ten digits leave the last position empty",
       false,
       {"1234567890"},
       "1234567890-_",
       "1234567890"},
      {"letters do not enter", false, {"12a3b4"}, "1234______-_", "1234"},
      {"typing the hyphen jumps to the check digit",
       false,
       {"123-4"},
       "123_______-4",
       "123       4"},
      {"a space does not enter", false, {"12 4"}, "124_______-_", "124"},
      {"typing the blank character leaves its position empty",
       false,
       {"12_4"},
       "12_4______-_",
       "12 4"},
      {"a position passed over stays empty",
       false,
       {"12", "RIGHT", "45678901"},
       "12_4567890-1",
       "12 45678901"},
      {"the first position passed over",
       false,
       {"RIGHT", "2345678901"},
       "_234567890-1",
       " 2345678901"},
      {"ten import digits run over slash and hyphen",
       true,
       {"1234567890"},
       "12/3456789-0",
       "1234567890"},
      {"nine import digits", true, {"123456789"}, "12/3456789-_", "123456789"},
  };
  for (const TypingCase& row : cases) {
    SCOPED_TRACE(row.note);
    // The field is never shown; QTest sends the keys straight to the widget. A new one for each
    // row starts empty with its cursor unmoved by earlier rows.
    NumberField field;
    field.setEditMask(row.import ? importVariant().inputMask : exportVariant().inputMask);
    field.setFocus();
    typeInto(field, row.keys);
    // Both views are compared because they differ: displayText() has the literals and the blank
    // character, numberText() has the form the entry rule reads.
    EXPECT_EQ(field.displayText(), QString::fromUtf8(row.shown));
    EXPECT_EQ(field.numberText(), QString::fromUtf8(row.text));
  }
}

TEST(NumberField, TheMaskHoldsTwelveCharactersInBothVariants) {
  for (const Variant* variant : {&exportVariant(), &importVariant()}) {
    NumberField field;
    field.setEditMask(variant->inputMask);
    // The masks differ but their sizes agree: eleven digits and a hyphen for export, ten digits, a
    // slash and a hyphen for import. The literals show even in an empty field, while its number
    // text is empty.
    EXPECT_EQ(field.displayText().size(), 12);
    EXPECT_EQ(field.numberText(), QString());
  }
}

TEST(NumberField, EnterIsReportedAndStillReachesTheField) {
  NumberField field;
  field.setEditMask(exportVariant().inputMask);
  std::vector<QChar> reported;
  // Return and the keypad's Enter both arrive as character 13, so a listener needs to compare with
  // one value only.
  QObject::connect(&field, &NumberField::keyPressed, [&](QChar key) { reported.push_back(key); });
  QSignalSpy returnPressed(&field, &QLineEdit::returnPressed);
  QTest::keyClicks(&field, QStringLiteral("12"));
  QTest::keyClick(&field, Qt::Key_Return);
  QTest::keyClick(&field, Qt::Key_Enter);
  EXPECT_EQ(reported,
            (std::vector<QChar>{QLatin1Char('1'), QLatin1Char('2'), QChar(13), QChar(13)}));
  // With an input mask QLineEdit emits returnPressed only if the text satisfies it. "12" is
  // incomplete and still gets through because the digit positions are optional in the Qt mask;
  // required ones would silence Enter on a partial number.
  EXPECT_EQ(returnPressed.count(), 2);
  EXPECT_EQ(field.numberText(), QStringLiteral("12"));
}

// Text put into the field as if typed: where it goes, and what happens when a digit finds no
// position left.
struct InsertCase {
  const char* note;
  const char* typed;  // typed into the field first
  int cursor;         // cursor position before the insert, or -1 to leave it after the typing
  int selectFrom;     // start of a selection, or -1 for none
  int selectLength;
  const char* inserted;
  // The result expected from insertTyped(): false means that a digit found no position and the
  // field was left as it was.
  bool fits;
  const char* shown;  // what the field displays afterwards
};

TEST(NumberField, InsertTypedPlacesEveryDigitOrChangesNothing) {
  // Only digits without a place cause a refusal; letters and a spare hyphen are dropped. In
  // "1-2345678901" the hyphen jumps to the check digit, the 2 takes it and the 3 has nowhere to
  // go, so nothing at all is inserted. Over a selection the new digits replace the old: "12345"
  // with three selected from position 2 and "999" inserted gives "12999".
  const std::vector<InsertCase> cases{
      {"a whole number into an empty field", "", -1, -1, 0, "12345678901", true, "1234567890-1"},
      {"an empty field fills from its first position wherever the cursor stood", "", 6, -1, 0,
       "12345678901", true, "1234567890-1"},
      {"the literal as the field shows it", "", -1, -1, 0, "1234567890-1", true, "1234567890-1"},
      {"after what was typed", "12345", -1, -1, 0, "678901", true, "1234567890-1"},
      {"one digit too many after what was typed: nothing changes", "12345", -1, -1, 0, "6789012",
       false, "12345_____-_"},
      {"twelve digits into an empty field", "", -1, -1, 0, "123456789012", false, "__________-_"},
      {"over a selection", "12345", -1, 2, 3, "999", true, "12999_____-_"},
      {"a selection that is refused stays selected", "12345", -1, 2, 3, "999999999999", false,
       "12345_____-_"},
      {"letters do not enter, as when typed", "", -1, -1, 0, "12a3", true, "123_______-_"},
      {"a hyphen with no place ahead is dropped, as when typed", "", -1, -1, 0, "1234567890-1-",
       true, "1234567890-1"},
      {"the hyphen jumps to the check digit, as when typed", "", -1, -1, 0, "123-4", true,
       "123_______-4"},
      {"a hyphen that jumps over digits still to come: refused, not cut", "", -1, -1, 0,
       "1-2345678901", false, "__________-_"},
  };
  for (const InsertCase& row : cases) {
    SCOPED_TRACE(row.note);
    NumberField field;
    field.setEditMask(exportVariant().inputMask);
    field.setFocus();
    // The typing comes first, because it moves the cursor and would replace a selection made
    // before it.
    QTest::keyClicks(&field, QString::fromUtf8(row.typed));
    if (row.cursor >= 0) field.setCursorPosition(row.cursor);
    if (row.selectFrom >= 0) field.setSelection(row.selectFrom, row.selectLength);
    EXPECT_EQ(field.insertTyped(QString::fromUtf8(row.inserted)), row.fits);
    EXPECT_EQ(field.displayText(), QString::fromUtf8(row.shown));
    // A refusal must leave the selection too, start and length, so that the next key or insert
    // still acts on the same part.
    if (!row.fits && row.selectFrom >= 0) {
      EXPECT_EQ(field.selectionStart(), row.selectFrom);
      EXPECT_EQ(field.selectedText().size(), row.selectLength);
    }
  }
}

// Without a paste handler the field pastes as a line edit does; with one, the handler gets the
// clipboard's whole text and the field is left to it.
TEST(NumberField, PasteKeysGoToThePasteHandler) {
  // Two numbers on two lines, to tell a paste into the field from one handed over whole.
  QApplication::clipboard()->setText(QStringLiteral("12345678901\n98765432109"));
  NumberField plain;
  plain.setEditMask(exportVariant().inputMask);
  QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
  // The first line's eleven digits fill the field's positions, and the second number finds no
  // place.
  EXPECT_EQ(plain.numberText(), QStringLiteral("12345678901"));

  NumberField handled;
  handled.setEditMask(exportVariant().inputMask);
  QStringList pasted;
  // Collects reported keys during the paste, to show that a paste shortcut is not also reported as
  // a key.
  std::vector<QChar> keys;
  QObject::connect(&handled, &NumberField::pasted, [&](const QString& text) { pasted << text; });
  QObject::connect(&handled, &NumberField::keyPressed, [&](QChar key) { keys.push_back(key); });
  QTest::keyClick(&handled, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&handled, Qt::Key_Insert, Qt::ShiftModifier);
  // Ctrl+V and Shift+Insert each deliver the clipboard once, line break included, so the handler
  // can divide the text into numbers itself.
  EXPECT_EQ(pasted, QStringList(2, QStringLiteral("12345678901\n98765432109")));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(handled.numberText(), QString());
  // A read-only field takes no paste.
  handled.setReadOnly(true);
  QTest::keyClick(&handled, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(pasted.size(), 2);
}

TEST(QtInputMask, DesignDigitPositionsBecomeQtsOptionalDigits) {
  // The two notations use the digits the other way round: an optional digit is 9 in the design
  // mask and 0 in Qt's. The middle part, which governs saved literals, has no counterpart in Qt's
  // mask and is left out; the blank character is carried over.
  EXPECT_EQ(qtInputMask(parseDesignMask("9999999999-9;0;_")), QStringLiteral("0000000000-0;_"));
  EXPECT_EQ(qtInputMask(parseDesignMask("99/9999999-9;0;_")), QStringLiteral("00/0000000-0;_"));
  // A required digit, and a literal that Qt would read as a mask character.
  EXPECT_EQ(qtInputMask(parseDesignMask("0A9;0;*")), QStringLiteral("9\\A0;*"));
}

}  // namespace
