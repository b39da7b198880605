// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, run as its own main runs it, with one operator's way to its end: the windows
// named on the command line are opened, then the main window is closed and the program ends by
// returning from main, so that whatever it leaves behind at exit shows (under the sanitizers,
// LeakSanitizer's check at exit).
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/startup.h"
#include "document_text/document_reader.h"
#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "tests/support/reader_processes.h"
#include "tests/support/main_window_controls.h"
#include "variants/variant.h"

namespace {

QStringList windowsToOpen;
QElapsedTimer closedAt;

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
    // Queued first, then the windows opened: each click returns with its window shown.
    QTimer::singleShot(150, form, [form] {
      // Tells the test which windows were open as the main window closed.
      QStringList open;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != form && window->isVisible()) open << window->metaObject()->className();
      }
      open.sort();
      std::printf("open as the main window closed: %s\n", qPrintable(open.join(' ')));
#ifndef Q_OS_WIN
      // The document reader in hand, for the test to see it gone once the program has ended.
      if (windowsToOpen.contains(QStringLiteral("reading"))) {
        for (const qint64 reader : readerProcesses(getpid()))
          std::printf("reader: %lld\n", static_cast<long long>(reader));
      }
#endif
      std::fflush(stdout);
      closedAt.start();
      std::fflush(stdout);
      form->close();
    });
    for (const QString& window : windowsToOpen) {
      if (window == QStringLiteral("help")) {
        QTest::mouseClick(helpButton(form), Qt::LeftButton);
      } else if (window == QStringLiteral("start-line")) {
        QTest::mouseClick(startRowPreviewButton(form), Qt::LeftButton);
      } else if (window == QStringLiteral("reading")) {
#ifndef Q_OS_WIN
        // A file on a share that stopped answering: a named pipe that nobody writes.
        // Its own template: the default one takes the program's name, which holds a "/".
        static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/rotulex-end-run-XXXXXX"));
        const QString pipe = folder.filePath(QStringLiteral("compartilhado.txt"));
        mkfifo(QFile::encodeName(pipe).constData(), 0600);
        form->openFiles({pipe});
#endif
      } else if (window == QStringLiteral("sheet")) {
        QTest::keyClicks(numberField(form), QStringLiteral("12345678901"));
        QTest::keyClick(numberField(form), Qt::Key_Return);
        QTest::mouseClick(generateButton(form), Qt::LeftButton);
      }
    }
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleTheOperator)

int main(int argc, char** argv) {
  if (startedAsDocumentReader(argc, argv)) return runDocumentReader();
  for (int i = 1; i < argc; ++i) windowsToOpen << QString::fromLocal8Bit(argv[i]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's arguments are Qt's; the windows to open are this run's own.
  int programArgc = 1;
  const int exitCode = runRotulex(programArgc, argv, exportVariant());
  if (closedAt.isValid())
    std::printf("ended %lld ms after the close\n", static_cast<long long>(closedAt.elapsed()));
  return exitCode;
}
