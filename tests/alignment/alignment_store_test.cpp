// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printers' alignment offsets in the user's settings file: what the program does with
// every kind of file it may find, saving, and two programs sharing the file.
#include "alignment/alignment_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_permissions.h"

namespace {

// A save's answer as the cases write it: saved, or the kind of its problem.
enum class Outcome { Saved, FileUnreadable, FileTooLarge, WriteFailed, LockBusy, LockUnusable };

// Converts a SaveResult into one value that a table row can hold and EXPECT_EQ can compare. The
// result is tested first because error() has a meaning only when the save failed. The switch has
// no default, so a compiler that warns about unhandled enumerators will point here when a new
// problem kind is added.
Outcome outcomeOf(const PrinterAlignmentStore::SaveResult& saved) {
  if (saved) return Outcome::Saved;
  switch (saved.error().kind()) {
    case PrinterAlignmentStore::SaveProblem::FileUnreadable:
      return Outcome::FileUnreadable;
    case PrinterAlignmentStore::SaveProblem::FileTooLarge:
      return Outcome::FileTooLarge;
    case PrinterAlignmentStore::SaveProblem::WriteFailed:
      return Outcome::WriteFailed;
    case PrinterAlignmentStore::SaveProblem::LockBusy:
      return Outcome::LockBusy;
    case PrinterAlignmentStore::SaveProblem::LockUnusable:
      return Outcome::LockUnusable;
  }
  // Reached only if kind() holds a value that no case lists; it gives the function a return on
  // that path too.
  return Outcome::WriteFailed;
}

// Holds only characters that stay as they are in a settings key, so the cases below can spell the
// entry literally as HP_Sala_2.
const QString kQueue = QStringLiteral("HP_Sala_2");
// In tenths of a millimetre, horizontal first: 1.5 mm and -2.0 mm. No case file holds this pair
// for the queue, so reading it back can only come from the save.
constexpr PrintOffset kChosen{15, -20};

// Gives an empty array when the file cannot be opened, so a missing file looks like an empty one.
// The rows that compare bytes all have contents, so a lost file still fails them.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Must return void because ASSERT_TRUE returns from the function it stands in. A failure ends only
// this helper, and the calling test goes on. The file closes on return, so the bytes are written
// out before the caller's next step.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The macro has to be a string literal, since it is joined to the literal beside it at compile
// time.
QString writerProgram() {
  return QStringLiteral(ROTULEX_BUILD_DIR_FOR_TESTS "/tests/alignment/alignment_store_writer");
}

// A QProcess can be neither copied nor moved. The pointer makes the struct movable, and its
// initializer gives each element of a vector a process of its own.
struct Writer {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
};

// Returns without waiting for the program, so several writers can run at once. The caller must
// wait for the process before using its output or the file.
void startWriter(
    QProcess& process, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  process.setProcessEnvironment(environment);
  // Error output joins the normal output, so a failed run's messages appear in the text that
  // expectFinished prints.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(writerProgram(), arguments);
}

// Waits up to 60 seconds, then requires a normal exit with status 0, which the writer gives only
// when every save succeeded.
void expectFinished(QProcess& process) {
  ASSERT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  // The streamed readAll() runs only when the check fails. After a good run the output is still
  // unread, and a test can take the printed path from it.
  EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

// The queue's offset as another run of the program reads it from the file: in a process of its
// own, since within one QSettings shares what it read of a file.
PrintOffset offsetInANewRun(const QString& path, const QString& queue) {
  QProcess reader;
  startWriter(reader, {QStringLiteral("--file"), path, QStringLiteral("--read"), queue});
  // -999 lies far outside the range of valid offsets, so a reader that hangs or prints something
  // else can never match an expected value, not even 0, 0.
  if (!reader.waitForFinished(60000)) return {-999, -999};
  const QStringList lines =
      QString::fromLocal8Bit(reader.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The writer prints the file's path first and the offset last, so the last line is the one to
  // split. With no output at all, value(-1) gives an empty string, which splits into one field and
  // is refused below.
  const QStringList fields = lines.value(lines.size() - 1).split(QLatin1Char(' '));
  if (fields.size() != 2) return {-999, -999};
  return {fields[0].toInt(), fields[1].toInt()};
}

// What the folder or the file is like, beyond its contents.
enum class Setting { File, NoFile, UnreadableFile, ReadOnlyFolder, FolderIsAFile, FileIsAFolder };

// One row: how the file is set up, what the store answers before and after a save, and what stays
// on disk. Empty braces for an offset mean 0, 0.
struct FileCase {
  const char* note;
  Setting setting;
  // Used only by the settings that write a file; the rows with no file or with a misplaced file or
  // folder ignore it.
  QByteArray contents;
  PrintOffset read;     // what the queue prints with before saving
  Outcome saved;        // what saving kChosen gives
  // False means the bytes are not compared, not that they must have changed.
  bool fileKept;        // the file's bytes are as before, after saving
  PrintOffset nextRun;  // what the next run of the program prints with, the folder writable again
};

// The queue's entry among other printers' entries, the file exactly `bytes` long.
QByteArray manyPrinters(qint64 bytes) {
  QByteArray file = "[impressoras]\nHP_Sala_2\\horizontal_mm=1.0\nHP_Sala_2\\vertical_mm=1.0\n";
  // A pass adds 83 bytes while k has four digits, less than the 100 held back, so the loop always
  // leaves room for the filler line and its length cannot turn negative.
  for (int k = 0; file.size() < bytes - 100; ++k) {
    file +=
        QStringLiteral(
            "Impressora_%1_andar_2\\horizontal_mm=0.5\nImpressora_%1_andar_2\\vertical_mm=-0.5\n")
            .arg(k, 4, 10, QLatin1Char('0'))
            .toLatin1();
  }
  // The filler is an INI comment line. The 3 covers the two line breaks and the semicolon: with
  // 950 of 1000 bytes filled, 47 dashes plus 3 give exactly 1000.
  file += "\n;" + QByteArray(bytes - file.size() - 3, '-') + "\n";
  return file;
}

TEST(AlignmentStore, EveryKindOfSettingsFileAndWhatTheProgramDoesWithIt) {
  const std::vector<FileCase> cases = {
      {"no file yet: every printer at 0, 0; saving creates it",
       Setting::NoFile,
       {},
       {},
       Outcome::Saved,
       false,
       kChosen},
      {"an empty file", Setting::File, "", {}, Outcome::Saved, false, kChosen},
      {"the queue's own entry",
       Setting::File,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=0.7\nHP_Sala_2\\vertical_mm=-1.2\n",
       {7, -12},
       Outcome::Saved,
       false,
       kChosen},
      {"a decimal comma typed by hand",
       Setting::File,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=\"0,7\"\nHP_Sala_2\\vertical_mm=1\n",
       {7, 10},
       Outcome::Saved,
       false,
       kChosen},
      {"only another printer's entry (one that may no longer exist)",
       Setting::File,
       "[impressoras]\nOld_Printer\\horizontal_mm=3.0\nOld_Printer\\vertical_mm=3.0\n",
       {},
       Outcome::Saved,
       false,
       kChosen},
      {"values that are no numbers",
       Setting::File,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=abc\nHP_Sala_2\\vertical_mm=1.0\n",
       {},
       Outcome::Saved,
       false,
       kChosen},
      {"a value outside the range",
       Setting::File,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=12.5\nHP_Sala_2\\vertical_mm=1.0\n",
       {},
       Outcome::Saved,
       false,
       kChosen},
      {"half an entry",
       Setting::File,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=1.0\n",
       {},
       Outcome::Saved,
       false,
       kChosen},
      {"a list where a number belongs",
       Setting::File,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=1, 2\nHP_Sala_2\\vertical_mm=1.0\n",
       {},
       Outcome::Saved,
       false,
       kChosen},
      {"binary garbage",
       Setting::File,
       QByteArray("\x00\x01\xff\xfe=\n==\n\x7f", 9),
       {},
       Outcome::Saved,
       false,
       kChosen},
      {"a section never closed: the file cannot be read and is left alone",
       Setting::File,
       "[impressoras\nHP_Sala_2",
       {},
       Outcome::FileUnreadable,
       true,
       {}},
      {"a huge damaged file is not read, and left alone",
       Setting::File,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=1.0\nHP_Sala_2\\vertical_mm=1.0\n" +
           QByteArray(10 * 1024 * 1024, 'x'),
       {},
       Outcome::FileTooLarge,
       true,
       {}},
      {"a file of many printers just within the limit is read and saved",
       Setting::File,
       manyPrinters(kLargestAlignmentFileBytes),
       {10, 10},
       Outcome::Saved,
       false,
       kChosen},
      {"a file the user may not read: left alone",
       Setting::UnreadableFile,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=1.0\nHP_Sala_2\\vertical_mm=1.0\n",
       {},
       Outcome::FileUnreadable,
       true,
       {10, 10}},
      {"a read-only folder: read as usual, the save fails and the file stays",
       Setting::ReadOnlyFolder,
       "[impressoras]\nHP_Sala_2\\horizontal_mm=1.0\nHP_Sala_2\\vertical_mm=1.0\n",
       {10, 10},
       Outcome::WriteFailed,
       true,
       {10, 10}},
      {"a file where the folder should be",
       Setting::FolderIsAFile,
       {},
       {},
       Outcome::WriteFailed,
       false,
       {}},
      {"a folder where the file should be",
       Setting::FileIsAFolder,
       {},
       {},
       Outcome::FileUnreadable,
       false,
       {}},
  };
  for (const FileCase& row : cases) {
    SCOPED_TRACE(row.note);
    // A new folder for each row, removed at the end of the pass, so no row sees another's file or
    // lock.
    const QTemporaryDir scratch;
    QString folder = scratch.filePath(QStringLiteral("Rotulex"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString path = folder + QStringLiteral("/alinhamento.ini");
    // Here the parent in the path is a plain file, so nothing can be opened or created below it.
    if (row.setting == Setting::FolderIsAFile) {
      writeAll(scratch.filePath(QStringLiteral("file")), "x");
      path = scratch.filePath(QStringLiteral("file/alinhamento.ini"));
    } else if (row.setting == Setting::FileIsAFolder) {
      ASSERT_TRUE(QDir().mkpath(path));
    } else if (row.setting != Setting::NoFile) {
      // An empty array still creates a file, which keeps the empty file apart from the case with
      // no file.
      writeAll(path, row.contents);
    }
    // Permissions are taken away only after the contents are written, or the setup itself would
    // fail.
    if (row.setting == Setting::UnreadableFile) {
      ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    }
    if (row.setting == Setting::ReadOnlyFolder) {
      // Reading and entering the folder stay allowed, so the existing file can be read but no new
      // file can be created beside it.
      ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    {
      // Declared before the store, so it outlives it, and it ends with this block, before the
      // permissions are given back.
      const ScopedPermissionsBind permissions;
      PrinterAlignmentStore store(path);
      // Must come before the save, because after it the store answers with the chosen offset even
      // if the save failed.
      EXPECT_EQ(store.offsetFor(kQueue), row.read);
      EXPECT_EQ(outcomeOf(store.save(kQueue, kChosen)), row.saved);
      EXPECT_EQ(store.offsetFor(kQueue), kChosen) << "this run prints with the choice anyway";
      EXPECT_EQ(store.offsetFor(QStringLiteral("Other")), PrintOffset{})
          << "a failed save changes nothing for another printer";
    }
    // Access is given back before the bytes are compared and the next run reads them. This is why
    // the unreadable file gives 0, 0 above but 10, 10 in the next run.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (row.fileKept) {
      EXPECT_EQ(readAll(path), row.contents);
    }
    EXPECT_EQ(offsetInANewRun(path, kQueue), row.nextRun)
        << "the next run sees the saved offset, or else the file as it was";
    // Comes after the reader process has ended, so it covers a lock left by either program.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock"))) << "no lock left behind";
  }
}

TEST(AlignmentStore, SavingKeepsOtherPrintersAndRestoringRemovesOnlyTheQueuesEntry) {
  const QTemporaryDir scratch;
  const QString path = scratch.filePath(QStringLiteral("alinhamento.ini"));
  PrinterAlignmentStore store(path);
  ASSERT_EQ(outcomeOf(store.save(QStringLiteral("Sala_1"), {5, 5})), Outcome::Saved);
  ASSERT_EQ(outcomeOf(store.save(kQueue, kChosen)), Outcome::Saved);
  // Saving 0, 0 is how a queue is restored: its entry is removed instead of being written as
  // zeros.
  ASSERT_EQ(outcomeOf(store.save(kQueue, {})), Outcome::Saved);
  const PrinterAlignmentStore nextRun(path);
  EXPECT_EQ(nextRun.offsetFor(kQueue), PrintOffset{});
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(nextRun.offsetFor(QStringLiteral("Sala_1")), (PrintOffset{5, 5}));
  EXPECT_FALSE(readAll(path).contains("HP_Sala_2")) << "0, 0 needs no entry";
  EXPECT_EQ(store.offsetFor(QString()), PrintOffset{}) << "a file output has no queue";
  EXPECT_EQ(outcomeOf(store.save(QString(), kChosen)), Outcome::WriteFailed);
}

TEST(AlignmentStore, QueueNamesWithSlashesKeepToTheirOwnEntries) {
  const QTemporaryDir scratch;
  const QString path = scratch.filePath(QStringLiteral("alinhamento.ini"));
  PrinterAlignmentStore store(path);
  // Names chosen to collide if keys were not escaped in full. "a/b" becomes a%2Fb, so the queue
  // really named "a%2Fb" stays apart only because its own percent sign is escaped too.
  // "a/horizontal_mm" looks like the key of queue "a"'s horizontal value.
  const std::vector<std::pair<QString, PrintOffset>> queues = {
      {QStringLiteral("a"), {1, 1}},
      {QStringLiteral("a/b"), {2, 2}},
      {QStringLiteral("a\\b"), {3, 3}},
      {QStringLiteral("a%2Fb"), {4, 4}},
      {QStringLiteral("a/horizontal_mm"), {5, 5}},
      {QStringLiteral("Impressão"), {6, 6}},
  };
  // Every queue is saved before one is read, so a save that overwrote an earlier entry shows up
  // below.
  for (const auto& [queue, offset] : queues)
    ASSERT_EQ(outcomeOf(store.save(queue, offset)), Outcome::Saved);
  const PrinterAlignmentStore nextRun(path);
  for (const auto& [queue, offset] : queues) {
    SCOPED_TRACE(queue.toStdString());
    EXPECT_EQ(nextRun.offsetFor(queue), offset);
  }
  // A hand-made entry under the slash's own sub-key is not "a/b"'s.
  writeAll(path, "[impressoras]\na\\b\\horizontal_mm=9.0\na\\b\\vertical_mm=9.0\n");
  // In QSettings' INI files a backslash separates key levels, so the hand-made entry belongs to b
  // below a, while the queue's own key holds %2F. The expected answer is 0, 0, not 90, 90.
  EXPECT_EQ(PrinterAlignmentStore(path).offsetFor(QStringLiteral("a/b")), PrintOffset{});
}

TEST(AlignmentStore, ProgramsSavingAtOnceLoseNoneOfEachOthersPrinters) {
  const QTemporaryDir scratch;
  const QString path = scratch.filePath(QStringLiteral("alinhamento.ini"));
  constexpr int kPrograms = 4;
  constexpr int kQueuesEach = 15;
  std::vector<Writer> writers(kPrograms);
  for (int p = 0; p < kPrograms; ++p) {
    QStringList arguments = {QStringLiteral("--file"), path};
    for (int q = 0; q < kQueuesEach; ++q) {
      // Program 2 saves its queue 7 as "P2_7" with 3, -7. The horizontal value is never 0, so no
      // pair is 0, 0, which would leave no entry and read the same as a lost one.
      arguments << QStringLiteral("P%1_%2").arg(p).arg(q) << QString::number(p + 1)
                << QString::number(-q);
    }
    startWriter(*writers[p].process, arguments);
  }
  // Waiting starts only after all the programs are started; waiting inside the loop above would
  // run them one by one and test no sharing.
  for (Writer& writer : writers) expectFinished(*writer.process);
  const PrinterAlignmentStore store(path);
  for (int p = 0; p < kPrograms; ++p) {
    for (int q = 0; q < kQueuesEach; ++q) {
      SCOPED_TRACE(QStringLiteral("P%1_%2").arg(p).arg(q).toStdString());
      EXPECT_EQ(store.offsetFor(QStringLiteral("P%1_%2").arg(p).arg(q)), (PrintOffset{p + 1, -q}));
    }
  }
}

TEST(AlignmentStore, AProgramReadsWhatTheOtherSavedMeanwhileAndKeepsItWhenItSaves) {
  const QTemporaryDir scratch;
  const QString path = scratch.filePath(QStringLiteral("alinhamento.ini"));
  PrinterAlignmentStore store(path);
  ASSERT_EQ(outcomeOf(store.save(QStringLiteral("Sala_1"), {1, 1})), Outcome::Saved);
  QProcess other;
  startWriter(other, {QStringLiteral("--file"), path, QStringLiteral("Sala_2"), QStringLiteral("2"),
                      QStringLiteral("-2")});
  expectFinished(other);
  // Asks the store that was created and used before the other program saved, so an answer from its
  // earlier reading alone would give 0, 0.
  EXPECT_EQ(store.offsetFor(QStringLiteral("Sala_2")), (PrintOffset{2, -2}));
  // This save has to merge into the file as it is now; writing back only what this store saved
  // itself would drop Sala_2.
  ASSERT_EQ(outcomeOf(store.save(QStringLiteral("Sala_3"), {3, 3})), Outcome::Saved);
  const PrinterAlignmentStore nextRun(path);
  EXPECT_EQ(nextRun.offsetFor(QStringLiteral("Sala_1")), (PrintOffset{1, 1}));
  EXPECT_EQ(nextRun.offsetFor(QStringLiteral("Sala_2")), (PrintOffset{2, -2}));
  EXPECT_EQ(nextRun.offsetFor(QStringLiteral("Sala_3")), (PrintOffset{3, 3}));
}

TEST(AlignmentStore, BothProgramsUseOneFileInTheUsersConfigurationFolder) {
  const QTemporaryDir config;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Moves the user's configuration folder to the scratch folder for the child processes only, so
  // the real settings file stays untouched.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  QProcess de;
  // Without --file the store picks its default path, and the two runs differ in application name
  // to show that the name has no part in it.
  startWriter(de,
              {QStringLiteral("--app-name"), QStringLiteral("Gerador de Código de Barras - DE/DSE"),
               QStringLiteral("Sala_1"), QStringLiteral("5"), QStringLiteral("0")},
              environment);
  expectFinished(de);
  QProcess di;
  startWriter(di,
              {QStringLiteral("--app-name"), QStringLiteral("Gerador de Código de Barras - DI/DSI"),
               QStringLiteral("Sala_2"), QStringLiteral("0"), QStringLiteral("5")},
              environment);
  expectFinished(di);
  const QString expected = config.filePath(QStringLiteral("Rotulex/alinhamento.ini"));
  EXPECT_EQ(QString::fromLocal8Bit(de.readAll()).trimmed(), expected);
  // The file QSettings itself would name for the user's settings of that name.
  QProcess qtNames;
  startWriter(qtNames, {QStringLiteral("--qsettings-path")}, environment);
  expectFinished(qtNames);
  EXPECT_EQ(QString::fromLocal8Bit(qtNames.readAll()).trimmed(), expected);
  const PrinterAlignmentStore store(expected);
  // Finding both queues in this one file shows that the second program used it too, as only the
  // first one's printed path is compared.
  EXPECT_EQ(store.offsetFor(QStringLiteral("Sala_1")), (PrintOffset{5, 0}));
  EXPECT_EQ(store.offsetFor(QStringLiteral("Sala_2")), (PrintOffset{0, 5}));
}

}  // namespace
