// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers taken from texts with words, as clerks get them, through the real program: pasted into
// the number field or dropped on the list; and where the focus is after each kind of refusal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "platform/text.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "variants/variant.h"

namespace {

// Each program's numbers as texts write them and as the list holds them; check digits by the
// program's modulo 11 rule.
struct numberTexts {
  const Variant* variant;
  QString first, firstListed;    // as written in a text, as the list holds it
  QString second, secondListed;  // written another way (no hyphen, lower-case br, no slash)
  QString wrongCheckDigit;       // empty for the programs without a check digit
  QString otherKind;             // a number of the sibling program, which is none of this one
};

const std::vector<numberTexts>& programs() {
  static const std::vector<numberTexts> all{
      {&dueVariant(), "25BR001936066-3", "25BR0019360663", "24br000017078-8", "24BR0000170788",
       "25BR001936066-4", "26BR0000258971-1"},
      {&duimpVariant(), "26BR0000258971-1", "26BR00002589711", "26br00012791360", "26BR00012791360",
       "26BR0000258971-2", "25BR001936066-3"},
      {&importVariant(),
       "26/0153278-4",
       "2601532784",
       "2601532792",
       "2601532792",
       {},
       "2345678901-2"},
      {&exportVariant(),
       "2345678901-2",
       "23456789012",
       "23456789023",
       "23456789023",
       {},
       "26/0153278-4"},
  };
  return all;
}

struct TextCase {
  std::string note;
  int listed;  // numbers in the list before, typed by hand
  QString text;
  QStringList added;
  QString message;
};

QString summary(int added, int found, const QStringList& refused = {}) {
  QString message = QStringLiteral("Incluídos na lista: %1 de %2.").arg(added).arg(found);
  if (!refused.isEmpty()) message += "\nNão incluídos:\n" + refused.join('\n');
  return message;
}

std::vector<TextCase> textCases(const numberTexts& n) {
  const Variant& v = *n.variant;
  const QString none = "O texto não tem número de " + fromUtf8(v.kindName) + ".";
  const QString kind = fromUtf8(v.kindName);
  std::vector<TextCase> cases{
      {"the exporter's e-mail paragraph",
       0,
       "Prezados,\n\nsegue a " + kind + " " + n.first + " para etiquetar; a outra, " + n.second +
           ", vai amanhã.\n\nAtt.,\nFulano - (11) 3456-7890",
       {n.firstListed, n.secondListed},
       summary(2, 2)},
      {"a spreadsheet copied with its header row and other columns",
       0,
       "Processo\t" + kind + "\tData\tValor\r\n1\t" + n.first + "\t02/01/2027\t1.234,56\r\n2\t" +
           n.second + "\t03/01/2027\t99,00\r\n",
       {n.firstListed, n.secondListed},
       summary(2, 2)},
      {"an extract page's text: only the program's own kind is taken",
       0,
       "Extrato da Duimp 26BR0000258971-1\nDU-E 25BR001936066-3\nDeclaração: 26/0153278-4\n"
       "Exportador: 2345678901-2\nPágina 1 de 2",
       {n.firstListed},
       summary(1, 1)},
      {"a telephone number, a CNPJ and a date are no numbers",
       0,
       "Tel. +55 (11) 98765-4321, CNPJ 12.345.678/0001-90 (12345678000190), em 02/01/2027: " +
           n.first,
       {n.firstListed},
       summary(1, 1)},
      {"numbers of the other kind only", 0, "segue a declaração " + n.otherKind, {}, none},
      {"nothing of the kind", 0, "Bom dia, a planilha segue amanhã.", {}, none},
      {"the list has room for one of three",
       26,
       "seguem " + n.first + ", " + n.second + " e " + n.first,
       {n.firstListed},
       summary(1, 3, {n.second + ", " + n.first + " — " + fromUtf8(v.listFullMessage)})},
  };
  if (!n.wrongCheckDigit.isEmpty()) {
    cases.push_back({"a wrong check digit is named, the others taken",
                     0,
                     "DU-E/DUIMP: " + n.wrongCheckDigit + "; " + n.second,
                     {n.secondListed},
                     summary(1, 2, {n.wrongCheckDigit + " — " + fromUtf8(v.checkDigitMessage)})});
  }
  return cases;
}

class Program {
 public:
  explicit Program(const Variant& variant) {
    prepareApplication(application(), variant);
    windows_ = std::make_unique<RotulexWindows>(variant);
    form().show();
    form().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form()));
  }
  MainWindow& form() { return windows_->mainWindow(); }
  void setMessageBoxes(MessageBoxes& boxes) { windows_->setMessageBoxes(boxes); }

  // The list refilled with `listed` of the program's numbers typed by hand, the field empty.
  QStringList prepare(int listed, const QString& typedNumber) {
    form().declarationList->clear();
    form().numberField->clear();
    form().numberField->setFocus();
    for (int k = 0; k < listed; ++k) {
      QTest::keyClicks(form().numberField, typedNumber);
      QTest::keyClick(form().numberField, Qt::Key_Return);
    }
    return listEntries(form());
  }

 private:
  std::unique_ptr<RotulexWindows> windows_;
};

// The digits a clerk types for a number as the list holds it: the field holds BR itself.
QString typed(const QString& listed) { return QString(listed).remove(QStringLiteral("BR")); }

TEST(TextWithWords, PastedIntoTheFieldInEachProgram) {
  for (const numberTexts& n : programs()) {
    Program program(*n.variant);
    for (const TextCase& row : textCases(n)) {
      SCOPED_TRACE(fromUtf8(n.variant->kindName).toStdString() + ": " + row.note);
      const QStringList before = program.prepare(row.listed, typed(n.firstListed));
      QApplication::clipboard()->setText(row.text);
      MessageRecorder recorder(program);
      QTest::keyClick(program.form().numberField, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(listEntries(program.form()), before + row.added);
      EXPECT_EQ(recorder.messages, QStringList{row.message});
      EXPECT_EQ(program.form().numberField->numberText(), QString());
      EXPECT_EQ(QApplication::focusWidget(), program.form().numberField);
    }
  }
}

// A text dragged from a mail program onto the list, and a file's path, which is the window's.
TEST(TextWithWords, DroppedOnTheList) {
  const numberTexts& n = programs().front();
  Program program(*n.variant);
  QWidget* list = program.form().declarationList->viewport();
  QMimeData data;
  data.setText("segue a DU-E " + n.first + " para etiquetar");
  MessageRecorder recorder(program);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &move);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &drop);
  EXPECT_EQ(listEntries(program.form()), QStringList{n.firstListed});
  EXPECT_EQ(recorder.messages, QStringList{summary(1, 1)});
}

struct RefusalCase {
  std::string note;
  int listed;
  QString keys;       // typed into the field; a space stands for Right over an empty position
  QString message;    // the refusal's message
  QString fieldText;  // the field's text after it
};

void typeKeys(NumberField* field, const QString& keys) {
  for (const QChar c : keys) {
    if (c == QLatin1Char(' ')) {
      QTest::keyClick(field, Qt::Key_Right);
    } else {
      QTest::keyClicks(field, QString(c));
    }
  }
}

// After a refusal that keeps the number in the field the clerk's next keys correct it there,
// whether ">>>" was clicked or Enter pressed; after the length refusal the field is empty and
// takes the next number.
TEST(FocusAfterARefusal, BackInTheFieldAtTheNumbersEnd) {
  for (const numberTexts& n : programs()) {
    const Variant& v = *n.variant;
    const QString complete = typed(n.secondListed);
    std::vector<RefusalCase> cases{
        {"a blank between digits: the number message",
         0,
         "12 " + complete.mid(3),
         fromUtf8(v.notANumberMessage),
         {}},
        {"the 28th number: the list-full message", 27, complete, fromUtf8(v.listFullMessage),
         n.secondListed},
        {"too short: the length message empties the field",
         0,
         complete.chopped(1),
         fromUtf8(v.wrongLengthMessage),
         {}},
    };
    if (v.hasCheckDigit) {
      cases.push_back({"a wrong check digit", 0, typed(n.wrongCheckDigit).remove('-'),
                       fromUtf8(v.checkDigitMessage), QString(n.wrongCheckDigit).remove('-')});
    }
    Program program(v);
    MainWindow& form = program.form();
    for (const RefusalCase& row : cases) {
      for (const bool click : {true, false}) {
        SCOPED_TRACE(fromUtf8(v.kindName).toStdString() + ": " + row.note +
                     (click ? " (>>> clicked)" : " (Enter)"));
        program.prepare(row.listed, typed(n.firstListed));
        typeKeys(form.numberField, row.keys);
        const QString before = form.numberField->numberText();
        const int end = form.numberField->cursorPosition();
        MessageRecorder recorder(program);
        if (click) {
          QTest::mouseClick(form.addButton, Qt::LeftButton);
        } else {
          QTest::keyClick(form.numberField, Qt::Key_Return);
        }
        ASSERT_EQ(recorder.messages, QStringList{row.message});
        ASSERT_EQ(QApplication::focusWidget(), form.numberField);
        const bool kept = row.message != fromUtf8(v.wrongLengthMessage);
        if (!kept) {
          EXPECT_EQ(form.numberField->numberText(), QString());
          continue;
        }
        EXPECT_EQ(form.numberField->numberText(), before);
        EXPECT_EQ(form.numberField->cursorPosition(), end);
        // The clerk's BackSpace takes the last digit, where it went nowhere before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_NE(form.numberField->numberText(), before);
        EXPECT_EQ(listEntries(form).size(), row.listed);
      }
    }
  }
}

// One number of the sibling program pasted alone, written as its field's text: it would fill the
// field with room for one more digit (a DU-E in Rotulex DUIMP, a DI in Rotulex DE/DSE) or be
// refused for its length. It is no number of this program.
TEST(FocusAfterARefusal, APastedNumberOfTheOtherProgram) {
  const std::vector<std::pair<const Variant*, QString>> cases{
      {&duimpVariant(), "21BR0166131863"},
      {&dueVariant(), "26BR00002589711"},
      {&exportVariant(), "2601532784"},
      {&importVariant(), "23456789012"},
  };
  for (const auto& [variant, otherKind] : cases) {
    SCOPED_TRACE(fromUtf8(variant->kindName).toStdString());
    Program program(*variant);
    program.prepare(0, {});
    QApplication::clipboard()->setText(otherKind);
    MessageRecorder recorder(program);
    QTest::keyClick(program.form().numberField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(recorder.messages, QStringList{fromUtf8(variant->notANumberMessage)});
    EXPECT_EQ(program.form().numberField->numberText(), QString());
    EXPECT_EQ(QApplication::focusWidget(), program.form().numberField);
  }
}

}  // namespace
