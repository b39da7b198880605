// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes as the operator sees them: the text exactly as given, shown without
// waiting, one at a time, and a question answered through its callback.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

namespace {

QMessageBox* shownBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

QString boxText(const QMessageBox& box) {
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  return label != nullptr ? label->text() : QString();
}

struct ShownBox {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  bool seen = false;
};

// Reads the box that `show` opens, then closes it with Esc's answer.
ShownBox readBox(const std::function<void()>& show) {
  ShownBox shown;
  show();
  if (!QTest::qWaitFor([] { return shownBox() != nullptr; })) return shown;
  QMessageBox* box = shownBox();
  const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  shown.seen = true;
  shown.text = label != nullptr ? label->text() : QString();
  shown.format = label != nullptr ? label->textFormat() : Qt::AutoText;
  box->reject();
  EXPECT_TRUE(QTest::qWaitFor([] { return shownBox() == nullptr; }));
  return shown;
}

TEST(MessageBoxes, ShowTypedTextAsPlainTextNeverAsMarkup) {
  const QString typed = QStringLiteral("'<b>1' is not a valid integer value.");
  QtMessageBoxes real;
  const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
      {"the simple message box", [&] { real.showMessage(typed); }},
      {"the error box of a conversion error", [&] { real.showError(typed); }},
      {"the confirmation",
       [&] { real.confirmOkCancel(QStringLiteral("Confirmação"), typed, [](bool) {}); }},
  };
  for (const auto& [note, show] : boxes) {
    SCOPED_TRACE(note);
    const ShownBox shown = readBox(show);
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.text, typed);
    EXPECT_EQ(shown.format, Qt::PlainText) << "a '<b>' typed by the operator would print bold";
  }
}

TEST(MessageBoxes, ReturnAtOnceAndShowOneBoxAtATimeInTheOrderAsked) {
  QtMessageBoxes real;
  real.showMessage(QStringLiteral("primeira"));
  real.showError(QStringLiteral("segunda"));
  real.showMessage(QStringLiteral("terceira"));
  // Each call has returned with its box still to be answered.
  QStringList read;
  for (int box = 0; box < 3; ++box) {
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox() != nullptr; })) << "box " << box;
    QPointer<QMessageBox> shown = shownBox();
    read << boxText(*shown);
    shown->accept();
    // Closed, the box goes: nothing of it stays for the rest of the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == nullptr; })) << "box " << box;
  }
  EXPECT_EQ(read, QStringList({"primeira", "segunda", "terceira"}));
  QTest::qWait(20);
  EXPECT_EQ(shownBox(), nullptr) << "no box more than asked";
}

TEST(MessageBoxes, TheConfirmationIsAnsweredThroughItsCallback) {
  struct Case {
    const char* note;
    std::function<void(QMessageBox&)> answer;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"OK pressed", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, true},
      {"Cancel pressed", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }, false},
      {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"Enter: OK is the default", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
       true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    QtMessageBoxes real;
    std::optional<bool> answered;
    real.confirmOkCancel(QStringLiteral("Confirmação"), QStringLiteral("Deseja prosseguir?"),
                         [&answered](bool ok) { answered = ok; });
    EXPECT_FALSE(answered.has_value()) << "the question is answered by the clerk, later";
    ASSERT_TRUE(QTest::qWaitFor([] { return shownBox() != nullptr; }));
    row.answer(*shownBox());
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(*answered, row.ok);
    EXPECT_TRUE(QTest::qWaitFor([] { return shownBox() == nullptr; }));
  }
}

}  // namespace
