// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that end a session (SIGTERM, SIGINT, SIGHUP) arriving while a file is saved: the
// program finishes the save, then ends cleanly, leaving the whole new file and no temporary one;
// a program killed outright mid-save leaves its temporary file, which the next save removes.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
namespace {

const QByteArray kOldContents = "the old file, which must survive\n";
constexpr int kChunks = 40;  // of 64 KiB
const QByteArray kNewContents = QByteArray(kChunks * 64 * 1024, 'n');

// Starts the saving program and waits until it is writing (or, with `waitFor` "saved", done).
// Given `go`, the save holds after its first chunk until that file is made.
bool startSave(QProcess& process, const QString& target, int chunks, const char* waitFor,
               const QString& go = {}) {
  QStringList arguments{target, QString::number(chunks)};
  if (!go.isEmpty()) arguments << go;
  process.start(QStringLiteral(END_SIGNAL_SAVE), arguments);
  if (!process.waitForStarted(10000)) return false;
  QByteArray output;
  while (!output.contains(waitFor)) {
    if (!process.waitForReadyRead(10000)) return false;
    output += process.readAllStandardOutput();
  }
  return true;
}

TEST(EndSignals, ASignalDuringASaveEndsTheProgramCleanlyOnceTheFileIsWhole) {
  struct SignalCase {
    int signalNumber;
    const char* note;
  };
  const std::vector<SignalCase> cases = {
      {SIGTERM, "the desktop ending the session"},
      {SIGINT, "Ctrl+C in the terminal that started the program"},
      {SIGHUP, "the terminal closed"},
  };
  for (const SignalCase& row : cases) {
    SCOPED_TRACE(row.note);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("etiquetas.pdf"));
    writeFile(target, kOldContents);
    QProcess process;
    const QTemporaryDir signalled;  // apart, so that the save's folder holds only its own files
    const QString go = signalled.filePath(QStringLiteral("go"));
    ASSERT_TRUE(startSave(process, target, kChunks, "writing", go));
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), row.signalNumber), 0);
    writeFile(go, {});
    ASSERT_TRUE(process.waitForFinished(20000));
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by its event loop, not killed";
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(output.contains("saved")) << output.toStdString();
    EXPECT_EQ(readAll(target), kNewContents) << "the save in progress was finished";
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"etiquetas.pdf"}) << "no temporary file left";
  }
}

TEST(EndSignals, AProgramKilledMidSaveLeavesTheOldFileAndTheNextSaveTidiesUp) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("etiquetas.pdf"));
  writeFile(target, kOldContents);
  QProcess killed;
  // Never told to go on: it is killed with its save half done.
  ASSERT_TRUE(
      startSave(killed, target, kChunks, "writing", dir.filePath(QStringLiteral("never-made"))));
  ASSERT_EQ(::kill(static_cast<pid_t>(killed.processId()), SIGKILL), 0);
  ASSERT_TRUE(killed.waitForFinished(20000));
  EXPECT_EQ(readAll(target), kOldContents) << "never a half-written file";
  EXPECT_EQ(folderEntries(dir.path()).size(), 2) << "the killed save's temporary file";

  QProcess next;
  ASSERT_TRUE(startSave(next, target, 1, "saved"));
  ::kill(static_cast<pid_t>(next.processId()), SIGTERM);
  ASSERT_TRUE(next.waitForFinished(20000));
  EXPECT_EQ(readAll(target), QByteArray(64 * 1024, 'n'));
  EXPECT_EQ(folderEntries(dir.path()), QStringList{"etiquetas.pdf"});
}

}  // namespace
