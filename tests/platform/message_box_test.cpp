// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes as the operator sees them: the text exactly as given.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// Opens the real message boxes and reads back the text and text format their label holds. A timer
// started before the box opens finds it from inside the box's own event loop, copies the label
// into a ShownBox and rejects the box, so that the call returns and the test can compare.
struct ShownBox {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  bool seen = false;
};

// Reads the box that `show` opens, then closes it with Esc's answer.
ShownBox readBox(const std::function<void()>& show) {
  ShownBox shown;
  // Repeats every 10 ms, as a tick may come before the box is the active modal widget; leaving the
  // function ends it.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // Set even when the label is missing, so a box of another build fails on its text, not as a
    // box never opened.
    shown.seen = true;
    shown.text = label != nullptr ? label->text() : QString();
    shown.format = label != nullptr ? label->textFormat() : Qt::AutoText;
    box->reject();
  });
  poll.start();
  show();
  return shown;
}

TEST(MessageBoxes, ShowTypedTextAsPlainTextNeverAsMarkup) {
  const QString typed = QStringLiteral("'<b>1' is not a valid integer value.");
  QtMessageBoxes real;
  const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
      {"the simple message box", [&] { real.showMessage(typed); }},
      {"the error box of a conversion error", [&] { real.showError(typed); }},
      {"the confirmation", [&] { real.confirmOkCancel(QStringLiteral("Confirmação"), typed); }},
  };
  for (const auto& [note, show] : boxes) {
    SCOPED_TRACE(note);
    const ShownBox shown = readBox(show);
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.text, typed);
    EXPECT_EQ(shown.format, Qt::PlainText) << "a '<b>' typed by the operator would print bold";
  }
}

}  // namespace
