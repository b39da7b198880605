// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A program that saves a file slowly, whole or not at all, and ends on the signals that end a
// session as Rotulex does: started by the end-signals test, which signals it mid-save.
// Usage: end_signal_save TARGET CHUNKS [GO]. Prints "writing" once the first chunk is written and
// "saved" or "failed: REASON" when the save is over; then waits for a signal to end. With GO, the
// save waits after its first chunk until that file exists: the test makes it once its signal is
// sent, so the signal surely arrives mid-save, without the save taking a set time.
#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "app/end_signals.h"
#include "platform/safe_file.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3 && argc != 4) return 2;
  const QString target = QString::fromLocal8Bit(argv[1]);
  const int chunks = QString::fromLatin1(argv[2]).toInt();
  const QString go = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  const EndSignals endSignals([] { QCoreApplication::exit(0); });
  QTimer::singleShot(0, [&] {
    const QByteArray chunk(64 * 1024, 'n');
    const Result<void> saved = writeFileWhole(target, [&](QIODevice& device) -> Result<void> {
      for (int k = 0; k < chunks; ++k) {
        if (device.write(chunk) != chunk.size()) return Error("short write");
        if (k == 0) {
          std::printf("writing\n");
          std::fflush(stdout);
          // A page that takes a while, as a large one on a slow disk does.
          while (!go.isEmpty() && !QFileInfo::exists(go)) QThread::msleep(1);
        }
      }
      return {};
    });
    std::printf(saved ? "saved\n" : "failed: %s\n", saved ? "" : saved.error().message().c_str());
    std::fflush(stdout);
  });
  return QCoreApplication::exec();
}
