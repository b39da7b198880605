// The number field: its mask as the operator meets it, and the text the entry rule reads.
#include "mainwindow/number_field.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "variants/variant.h"

namespace {

struct TextCase {
  const char* note;
  std::string_view designMask;
  const char* shown;  // what the field displays, one character per mask position
  const char* text;   // the field's text
};

TEST(MaskedFieldText, LiteralsLeftOutTrailingEmptiesDroppedInnerEmptiesBlank) {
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
  };
  for (const TextCase& row : cases) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(MaskedFieldText(QString::fromUtf8(row.shown), ParseDesignMask(row.designMask)),
              QString::fromUtf8(row.text));
  }
}

// Keys as the operator types them into the real field, and what the field then holds.
struct TypingCase {
  const char* note;
  bool import;
  std::vector<std::string> keys;  // "RIGHT" moves the cursor one position, anything else is typed
  const char* shown;
  const char* text;
};

void typeInto(TMaskEdit& field, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key == "RIGHT") {
      QTest::keyClick(&field, Qt::Key_Right);
    } else {
      QTest::keyClicks(&field, QString::fromStdString(key));
    }
  }
}

TEST(TMaskEdit, TypingFillsTheDigitPositionsAndSkipsTheLiterals) {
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
    TMaskEdit field;
    field.SetEditMask(row.import ? ImportVariant().inputMask : ExportVariant().inputMask);
    field.setFocus();
    typeInto(field, row.keys);
    EXPECT_EQ(field.displayText(), QString::fromUtf8(row.shown));
    EXPECT_EQ(field.Text(), QString::fromUtf8(row.text));
  }
}

TEST(TMaskEdit, TheMaskHoldsTwelveCharactersInBothVariants) {
  for (const Variant* variant : {&ExportVariant(), &ImportVariant()}) {
    TMaskEdit field;
    field.SetEditMask(variant->inputMask);
    EXPECT_EQ(field.displayText().size(), 12);
    EXPECT_EQ(field.Text(), QString());
  }
}

TEST(TMaskEdit, EnterIsReportedAndStillReachesTheField) {
  TMaskEdit field;
  field.SetEditMask(ExportVariant().inputMask);
  std::vector<QChar> reported;
  field.OnKeyPress = [&](QChar key) { reported.push_back(key); };
  QSignalSpy returnPressed(&field, &QLineEdit::returnPressed);
  QTest::keyClicks(&field, QStringLiteral("12"));
  QTest::keyClick(&field, Qt::Key_Return);
  QTest::keyClick(&field, Qt::Key_Enter);
  EXPECT_EQ(reported,
            (std::vector<QChar>{QLatin1Char('1'), QLatin1Char('2'), QChar(13), QChar(13)}));
  EXPECT_EQ(returnPressed.count(), 2);
  EXPECT_EQ(field.Text(), QStringLiteral("12"));
}

TEST(QtInputMask, DesignDigitPositionsBecomeQtsOptionalDigits) {
  EXPECT_EQ(QtInputMask(ParseDesignMask("9999999999-9;0;_")), QStringLiteral("0000000000-0;_"));
  EXPECT_EQ(QtInputMask(ParseDesignMask("99/9999999-9;0;_")), QStringLiteral("00/0000000-0;_"));
  // A required digit, and a literal that Qt would read as a mask character.
  EXPECT_EQ(QtInputMask(ParseDesignMask("0A9;0;*")), QStringLiteral("9\\A0;*"));
}

}  // namespace
