// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, run as its own main runs it, with one operator's way to its end: the windows
// named on the command line are opened, then the main window is closed and the program ends by
// returning from main, so that whatever it leaves behind at exit shows (under the sanitizers,
// LeakSanitizer's check at exit).
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "variants/variant.h"

namespace {

QStringList windowsToOpen;

MainWindow* mainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<MainWindow*>(window)) return form;
  }
  return nullptr;
}

// Runs as soon as the program has made its application: the operator's steps wait for the
// event loop, where the main window is up.
void scheduleTheOperator() {
  QTimer::singleShot(50, [] {
    MainWindow* form = mainWindow();
    if (form == nullptr) {
      std::fprintf(stderr, "program-end-run: no main window\n");
      QCoreApplication::exit(3);
      return;
    }
    // Queued first: the sheet's preview runs its own loop inside the click that opens it.
    QTimer::singleShot(150, form, [form] {
      // Tells the test which windows were open as the main window closed.
      QStringList open;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != form && window->isVisible()) open << window->metaObject()->className();
      }
      open.sort();
      std::printf("open as the main window closed: %s\n", qPrintable(open.join(' ')));
      std::fflush(stdout);
      form->close();
    });
    for (const QString& window : windowsToOpen) {
      if (window == QStringLiteral("help")) {
        QTest::mouseClick(form->helpButton, Qt::LeftButton);
      } else if (window == QStringLiteral("start-line")) {
        QTest::mouseClick(form->startRowPreviewButton, Qt::LeftButton);
      } else if (window == QStringLiteral("sheet")) {
        QTest::keyClicks(form->numberField, QStringLiteral("12345678901"));
        QTest::keyClick(form->numberField, Qt::Key_Return);
        QTest::mouseClick(form->generateButton, Qt::LeftButton);
      }
    }
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleTheOperator)

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) windowsToOpen << QString::fromLocal8Bit(argv[i]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's arguments are Qt's; the windows to open are this run's own.
  int programArgc = 1;
  return runRotulex(programArgc, argv, exportVariant());
}
