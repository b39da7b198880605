// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys and the focus a clerk relies on between prints, driven through the real windows:
// Esc on the small windows, Delete on the list, the entry added in view, and the number field
// ready when the generate command ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "mainwindow/design_fonts.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "tests/mainwindow/program_windows.h"
#include "tests/support/message_recorder.h"
#include "tests/support/preview_run.h"
#include "variants/variant.h"

namespace {

// The program's windows, with the clerk's ways of using them.
struct Program : ProgramWindows {
  Program() : ProgramWindows(exportVariant()) {}

  // Types count distinct numbers through the keyboard, so each one passes through the field's own
  // key handling and is added by Return. Numbers start at 0 and are padded with zeros to 11
  // digits: addEntries(3) types 00000000000, 00000000001 and 00000000002, so an entry's text also
  // tells its original row.
  void addEntries(int count) {
    for (int n = 0; n < count; ++n) {
      QTest::keyClicks(mainWindow.numberField,
                       QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0')));
      QTest::keyClick(mainWindow.numberField, Qt::Key_Return);
    }
  }
  QStringList entries() const {
    QStringList list;
    for (int row = 0; row < mainWindow.declarationList->count(); ++row)
      list << mainWindow.declarationList->item(row)->text();
    return list;
  }
  // Presses "Gerar códigos" (reached with Tab, pressed with Space) and runs `whileOpen` once
  // its preview shows.
  void generate(const std::function<void(QWidget& preview)>& whileOpen) {
    // The callback has to close the preview itself, by Esc or close(); the visibility check right
    // after it catches a callback that left it open.
    const bool opened = runInPreview(
        report.sheetReport(), [this] { pressGenerate(); },
        [&whileOpen](PreviewWindow& preview) {
          whileOpen(preview);
          EXPECT_FALSE(preview.isVisible()) << "the preview stayed open";
        });
    EXPECT_TRUE(opened) << "no preview opened";
  }
  // Used directly when a refusal is expected, since generate() fails if no preview opens.
  void pressGenerate() {
    mainWindow.generateButton->setFocus();
    QTest::keyClick(mainWindow.generateButton, Qt::Key_Space);
    QApplication::processEvents();
  }

  // As a member it is built after the base class's windows and destroyed before them, so it exists
  // only while they do.
  MessageRecorder recorder{*this};
};

// Sends Esc where a real key press would land: to the focused widget, or to the window itself when
// nothing has the focus. The window has to be active first, because QApplication::focusWidget()
// belongs to the active window.
void pressEsc(QWidget& window) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                  Qt::Key_Escape);
}

struct KeyCase {
  const char* note;
  // A failed ASSERT in here leaves only this lambda; check still runs afterwards.
  std::function<void(Program&)> act;
  std::function<void(Program&)> check;
};

TEST(KeysAndFocus, WhatTheClerkPressesDoesWhatTheClerkExpects) {
  const std::vector<KeyCase> cases{
      {"Esc closes the help window, as it closes the sheet's preview",
       [](Program& p) {
         QTest::mouseClick(p.mainWindow.helpButton, Qt::LeftButton);
         ASSERT_TRUE(p.helpWindow.isVisible());
         pressEsc(p.helpWindow);
       },
       [](Program& p) { EXPECT_FALSE(p.helpWindow.isVisible()); }},
      {"Esc closes the start-line preview",
       [](Program& p) {
         QTest::mouseClick(p.mainWindow.startRowPreviewButton, Qt::LeftButton);
         ASSERT_TRUE(p.startRowPreview.isVisible());
         pressEsc(p.startRowPreview);
       },
       [](Program& p) { EXPECT_FALSE(p.startRowPreview.isVisible()); }},
      {"Delete on a selected entry does what Excluir does",
       [](Program& p) {
         p.addEntries(3);
         p.mainWindow.declarationList->setFocus();
         // Makes row 1 of 0 to 2 current and selected, so the entries ending in 0 and 2 must
         // remain, in that order.
         p.mainWindow.declarationList->setCurrentRow(1);
         QTest::keyClick(p.mainWindow.declarationList, Qt::Key_Delete);
       },
       [](Program& p) {
         EXPECT_EQ(p.entries(), (QStringList{"00000000000", "00000000002"}));
         EXPECT_TRUE(p.mainWindow.declarationList->selectedItems().isEmpty()) << "as after Excluir";
       }},
      {"Delete with nothing selected deletes nothing, as Excluir",
       [](Program& p) {
         p.addEntries(2);
         // Clearing the selection leaves the current item as it is, so this tells deleting what is
         // selected from deleting what is current.
         p.mainWindow.declarationList->clearSelection();
         p.mainWindow.declarationList->setFocus();
         QTest::keyClick(p.mainWindow.declarationList, Qt::Key_Delete);
       },
       [](Program& p) { EXPECT_EQ(p.entries().size(), 2); }},
      {"the entry just added is in view once the list is longer than its box",
       [](Program& p) { p.addEntries(20); },
       [](Program& p) {
         QListWidget& list = *p.mainWindow.declarationList;
         // The rectangle is in viewport coordinates: a row scrolled out of sight lies outside the
         // viewport's own rectangle, and a row only partly shown isn't contained in it either.
         const QRect last = list.visualItemRect(list.item(list.count() - 1));
         EXPECT_TRUE(list.viewport()->rect().contains(last))
             << "last row at " << last.y() << ", box " << list.viewport()->height();
       }},
      {"after the preview closes, the number field has the focus, empty, and takes the digits",
       [](Program& p) {
         p.addEntries(3);
         // Start row 4 skips three rows of three cells, so the three entries take cells 9 to 11,
         // counted from 0, and the sheet is accepted.
         p.mainWindow.startRowBox->lineEdit()->setText(QStringLiteral("4"));
         p.generate([](QWidget& preview) { pressEsc(preview); });
         QWidget* focus = QApplication::focusWidget();
         ASSERT_NE(focus, nullptr) << "the digits typed next would go nowhere";
         // The digits go to whichever widget has the focus, not to the number field by name; the
         // check then finds them there only if the focus really returned.
         QTest::keyClicks(focus, QStringLiteral("123"));
       },
       [](Program& p) {
         EXPECT_EQ(QApplication::focusWidget(), p.mainWindow.numberField);
         EXPECT_EQ(p.mainWindow.numberField->numberText(), QStringLiteral("123"));
         EXPECT_TRUE(p.entries().isEmpty());
       }},
      {"Delete while the preview is open changes nothing, as Excluir is disabled then",
       [](Program& p) {
         p.addEntries(2);
         p.generate([&p](QWidget& preview) {
           // Selects an entry first, so that Delete would have something to remove if it still
           // worked.
           p.mainWindow.declarationList->setCurrentRow(0);
           QTest::keyClick(p.mainWindow.declarationList, Qt::Key_Delete);
           // Counted while the preview is open, because closing it empties the list.
           EXPECT_EQ(p.entries().size(), 2);
           preview.close();
         });
       },
       [](Program& p) { EXPECT_EQ(QApplication::focusWidget(), p.mainWindow.numberField); }},
      {"after a refusal, the number field has the focus",
       [](Program& p) {
         p.addEntries(1);
         // Text that is no whole number ends in the conversion error box, which the recorder
         // counts as one error.
         p.mainWindow.startRowBox->lineEdit()->setText(QStringLiteral("abc"));
         p.pressGenerate();
       },
       [](Program& p) {
         EXPECT_EQ(p.recorder.errors.size(), 1);
         EXPECT_EQ(QApplication::focusWidget(), p.mainWindow.numberField);
         EXPECT_TRUE(p.mainWindow.numberField->numberText().isEmpty());
         EXPECT_EQ(p.entries().size(), 1) << "a refusal changes nothing";
       }},
  };
  for (const KeyCase& row : cases) {
    SCOPED_TRACE(row.note);
    // Fresh windows for each case, so entries, focus and recorded messages don't carry over to the
    // next.
    Program program;
    row.act(program);
    // Lets events still queued by the action, such as focus changes, be delivered before the state
    // is checked.
    QApplication::processEvents();
    row.check(program);
  }
}

}  // namespace
