// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of both programs: the four windows, the title, Qt's Portuguese texts, and the end.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "mainwindow/help_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "mainwindow/start_line_preview.h"
#include "platform/text.h"
#include "tests/platform/page_probe.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/message_recorder.h"
#include "variants/variant.h"

namespace {

TEST(StartUp, OnlyTheMainWindowShowsReadyForTheFirstNumber) {
  for (const Variant* variant :
       {&exportVariant(), &importVariant(), &dueVariant(), &duimpVariant()}) {
    SCOPED_TRACE(variant->applicationTitle);
    prepareApplication(application(), *variant);
    RotulexWindows windows(*variant);
    windows.mainWindow().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.mainWindow()));

    EXPECT_FALSE(windows.helpWindow().isVisible());
    EXPECT_FALSE(windows.startRowPreview().isVisible());
    EXPECT_FALSE(windows.report().previewOpen());
    EXPECT_EQ(windows.mainWindow().declarationList->count(), 0);
    EXPECT_TRUE(windows.mainWindow().firstKindOption->isChecked());
    EXPECT_EQ(windows.mainWindow().copiesBox->currentText(), "1");
    EXPECT_EQ(windows.mainWindow().startRowBox->currentText(), "1");
    EXPECT_EQ(QApplication::focusWidget(), windows.mainWindow().numberField);
    EXPECT_EQ(windows.mainWindow().windowTitle(), fromUtf8(variant->mainWindowCaption));
    // Every visible top-level window is the main window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) {
        EXPECT_EQ(window, &windows.mainWindow());
      }
    }
  }
}

TEST(StartUp, EveryBoxCarriesTheVariantsTitle) {
  for (const Variant* variant :
       {&exportVariant(), &importVariant(), &dueVariant(), &duimpVariant()}) {
    SCOPED_TRACE(variant->applicationTitle);
    prepareApplication(application(), *variant);
    RotulexWindows windows(*variant);
    windows.mainWindow().show();
    MessageRecorder recorder(windows);
    QTest::mouseClick(windows.mainWindow().addButton, Qt::LeftButton);  // empty field: a message
    windows.mainWindow().startRowBox->lineEdit()->setText(QStringLiteral("x"));
    QTest::mouseClick(windows.mainWindow().startRowPreviewButton, Qt::LeftButton);  // the error box
    QTest::mouseClick(windows.mainWindow().deleteAllButton, Qt::LeftButton);  // the confirmation
    const QString title = fromUtf8(variant->applicationTitle);
    EXPECT_EQ(recorder.titles, (QStringList{title, title, "Confirmação"}));
    EXPECT_EQ(recorder.messages, QStringList{fromUtf8(variant->notANumberMessage)});
    EXPECT_EQ(recorder.errors, QStringList{"'x' is not a valid integer value."});
  }
}

TEST(StartUp, QtsOwnDialogsSpeakPortuguese) {
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(QDir(translations).filePath(QStringLiteral("qtbase_pt_BR.qm")))) {
    GTEST_SKIP() << "Qt's Brazilian Portuguese translations are not installed";
  }
  prepareApplication(application(), exportVariant());
  // Texts of the print dialog and the standard buttons, as Qt looks them up.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Imprimir");
}

// Runs the program's event loop: `during` runs in it, then the main window is closed after
// `closeAfterMs`. True when the loop ended with 0; a loop that does not end fails the test.
bool runAndCloseMainWindow(RotulexWindows& windows, const std::function<void()>& during,
                           int closeAfterMs = 50) {
  windows.mainWindow().show();
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  guard.start(20000);
  QTimer::singleShot(closeAfterMs, &windows.mainWindow(), [&] { windows.mainWindow().close(); });
  QTimer::singleShot(0, &windows.mainWindow(), during);
  const int code = QApplication::exec();
  EXPECT_FALSE(timedOut) << "the program did not end when its main window closed";
  return code == 0 && !timedOut;
}

void enterNumbers(MainWindow& form, const QStringList& numbers) {
  for (const QString& number : numbers) {
    QTest::keyClicks(form.numberField, number);
    QTest::keyClick(form.numberField, Qt::Key_Return);
  }
}

TEST(StartUp, ClosingTheMainWindowEndsTheProgramWhateverElseIsOpen) {
  struct Case {
    const char* note;
    bool sheetPreview;
    std::function<void(RotulexWindows&)> open;
  };
  const std::vector<Case> cases{
      {"nothing else open", false, [](RotulexWindows&) {}},
      {"the help window open", false,
       [](RotulexWindows& w) { QTest::mouseClick(w.mainWindow().helpButton, Qt::LeftButton); }},
      {"the start-line preview open", false,
       [](RotulexWindows& w) {
         QTest::mouseClick(w.mainWindow().startRowPreviewButton, Qt::LeftButton);
       }},
      {"help and start-line preview open", false,
       [](RotulexWindows& w) {
         QTest::mouseClick(w.mainWindow().helpButton, Qt::LeftButton);
         QTest::mouseClick(w.mainWindow().startRowPreviewButton, Qt::LeftButton);
       }},
      // The generate command is still inside the preview's loop when the main window closes.
      {"the sheet preview open", true,
       [](RotulexWindows& w) {
         enterNumbers(w.mainWindow(), {"12345678901", "10987654321"});
         QTest::mouseClick(w.mainWindow().generateButton, Qt::LeftButton);
       }},
      {"every window open", true,
       [](RotulexWindows& w) {
         QTest::mouseClick(w.mainWindow().helpButton, Qt::LeftButton);
         QTest::mouseClick(w.mainWindow().startRowPreviewButton, Qt::LeftButton);
         enterNumbers(w.mainWindow(), {"12345678901"});
         QTest::mouseClick(w.mainWindow().generateButton, Qt::LeftButton);
       }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    prepareApplication(application(), exportVariant());
    RotulexWindows windows(exportVariant());
    MessageRecorder recorder(windows);
    bool previewWasOpen = false;
    EXPECT_TRUE(runAndCloseMainWindow(
        windows,
        [&] {
          // The close is queued before a command that runs the preview's loop is started.
          QTimer::singleShot(40, &windows.mainWindow(), [&] {
            previewWasOpen = previewWasOpen || windows.report().previewOpen();
          });
          row.open(windows);
        },
        100));
    EXPECT_EQ(previewWasOpen, row.sheetPreview);
    // A preview closed on the way out still ran its reset.
    EXPECT_EQ(windows.mainWindow().declarationList->count(), 0);
    EXPECT_TRUE(windows.mainWindow().generateButton->isEnabled());
    EXPECT_FALSE(windows.mainWindow().isVisible());
    EXPECT_FALSE(windows.helpWindow().isVisible());
    EXPECT_FALSE(windows.startRowPreview().isVisible());
    EXPECT_FALSE(windows.report().previewOpen());
    EXPECT_TRUE(recorder.titles.isEmpty()) << recorder.messages.join(" | ").toStdString();
  }
}

// The same ways to the end, each in a program of its own that ends by returning from main, as the
// real one does: what is left at exit shows there (in the sanitizer build, LeakSanitizer's report
// and a failing exit status).
TEST(StartUp, TheProgramEndsCleanlyWhateverIsOpenWhenTheMainWindowCloses) {
  struct Case {
    const char* note;
    QStringList windows;
    QString open;  // the windows' classes, as the run reports them
  };
  const std::vector<Case> cases{
      {"nothing else open", {}, ""},
      {"the help window open", {"help"}, "HelpWindow"},
      {"the start-line preview open", {"start-line"}, "StartRowPreview"},
      {"the sheet preview open, the generate command inside its loop", {"sheet"}, "PreviewWindow"},
      {"every window open",
       {"help", "start-line", "sheet"},
       "HelpWindow PreviewWindow StartRowPreview"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    const ToolRun run = runTool(QStringLiteral(PROGRAM_END_RUN), row.windows);
    EXPECT_TRUE(
        run.output.contains(QStringLiteral("open as the main window closed: %1\n").arg(row.open)))
        << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("Sanitizer"))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("runtime error"))) << run.output.toStdString();
  }
}

TEST(StartUp, ClosingTheHelpOrTheStartLinePreviewLeavesTheProgramRunning) {
  prepareApplication(application(), importVariant());
  RotulexWindows windows(importVariant());
  bool stillRunning = false;
  EXPECT_TRUE(runAndCloseMainWindow(
      windows,
      [&] {
        QTest::mouseClick(windows.mainWindow().helpButton, Qt::LeftButton);
        QTest::mouseClick(windows.mainWindow().startRowPreviewButton, Qt::LeftButton);
        windows.startRowPreview().close();
        QTest::mouseClick(windows.helpWindow().okButton, Qt::LeftButton);
        // Later in the same loop: the program is still there and takes numbers.
        QTimer::singleShot(20, &windows.mainWindow(), [&] {
          enterNumbers(windows.mainWindow(), {"1234567890"});
          stillRunning = windows.mainWindow().isVisible() &&
                         windows.mainWindow().declarationList->count() == 1;
        });
      },
      200));
  EXPECT_TRUE(stillRunning);
}

}  // namespace
