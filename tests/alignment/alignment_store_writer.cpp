// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saves printers' offsets through the alignment store, as a second program would: for the
// tests of two programs sharing one settings file.
// Usage: alignment_store_writer [--file PATH] [--app-name NAME] QUEUE X_TENTHS Y_TENTHS...
//        alignment_store_writer [--file PATH] --read QUEUE
//        alignment_store_writer --qsettings-path
// Without --file, the user's own file. Prints the file's path, then with --read the queue's
// offset ("X Y" in tenths of a millimetre) as a fresh run of the program sees it. Exit status 0
// when every save succeeded.
#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <cstdio>

#include "alignment/alignment_store.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments().mid(1);
  // The user's settings file as QSettings names it, to compare with the store's.
  if (arguments == QStringList{QStringLiteral("--qsettings-path")}) {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Rotulex"),
                             QStringLiteral("alinhamento"));
    std::printf("%s\n", settings.fileName().toLocal8Bit().constData());
    return 0;
  }
  QString file;
  QString readQueue;
  while (!arguments.isEmpty() && arguments.first().startsWith(QStringLiteral("--"))) {
    const QString option = arguments.takeFirst();
    if (arguments.isEmpty()) return 64;
    if (option == QStringLiteral("--file")) {
      file = arguments.takeFirst();
    } else if (option == QStringLiteral("--read")) {
      readQueue = arguments.takeFirst();
    } else if (option == QStringLiteral("--app-name")) {
      QCoreApplication::setApplicationName(arguments.takeFirst());
    } else {
      return 64;
    }
  }
  if (arguments.size() % 3 != 0) return 64;
  PrinterAlignmentStore store =
      file.isEmpty() ? PrinterAlignmentStore() : PrinterAlignmentStore(file);
  std::printf("%s\n", store.filePath().toLocal8Bit().constData());
  if (!readQueue.isEmpty()) {
    const PrintOffset offset = store.offsetFor(readQueue);
    std::printf("%d %d\n", offset.xTenthsMm, offset.yTenthsMm);
  }
  int failures = 0;
  for (qsizetype k = 0; k < arguments.size(); k += 3) {
    const PrintOffset offset{arguments[k + 1].toInt(), arguments[k + 2].toInt()};
    if (!store.save(arguments[k], offset)) ++failures;
  }
  return failures == 0 ? 0 : 2;
}
