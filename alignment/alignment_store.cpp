// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printers' alignment offsets in an INI file as QSettings reads and writes it; saving
// locks the file, reads it afresh, and replaces it whole.
#include "alignment/alignment_store.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <optional>

#include "platform/safe_file.h"

namespace {

// The other program's save holds the lock a few milliseconds: one holder keeping it this long
// is stuck (or on another computer), and the clerk is told within a second. Saves of several
// programs one after the other may take turns for longer, up to the second limit.
constexpr qint64 kOneHolderMs = 800;
constexpr qint64 kTakingTurnsMs = 5000;

// Waits for the lock while its holders change; false once one holder has kept it too long.
bool lockWhileOthersProgress(QLockFile& lock, const QString& lockPath) {
  QElapsedTimer overall;
  overall.start();
  QElapsedTimer sameHolder;
  sameHolder.start();
  QString lastHolder;
  for (;;) {
    if (lock.tryLock(50)) return true;
    if (lock.error() != QLockFile::LockFailedError) return false;
    qint64 process = 0;
    QString host;
    QString program;
    // A program saving again takes a new lock file, written at another time.
    const QString holder = lock.getLockInfo(&process, &host, &program)
                               ? QStringLiteral("%1/%2/%3/%4")
                                     .arg(process)
                                     .arg(host, program)
                                     .arg(QFileInfo(lockPath).lastModified().toMSecsSinceEpoch())
                               : QString();
    if (holder != lastHolder) {
      lastHolder = holder;
      sameHolder.restart();
    }
    if (sameHolder.elapsed() >= kOneHolderMs || overall.elapsed() >= kTakingTurnsMs) return false;
  }
}

// The file's layout: [impressoras] with "<queue key>\horizontal_mm" and "...\vertical_mm".
const QString kGroup = QStringLiteral("impressoras");
const QString kHorizontal = QStringLiteral("horizontal_mm");
const QString kVertical = QStringLiteral("vertical_mm");

QString queueGroup(const QString& queueName) {
  return kGroup + QLatin1Char('/') +
         QString::fromStdString(settingsKeyForQueue(queueName.toStdString()));
}

using Values = QHash<QString, QVariant>;
using ReadProblem = PrinterAlignmentStore::ReadProblem;
using ReadResult = Result<Values, ReadProblem>;

// Every value of the file, parsed whole from a private copy: why not when the file is there
// but too large, or cannot be read or parsed; no values when it is missing. A copy, because
// QSettings keeps what it read of a file by name for the whole program, reports a damaged file
// only to its first reader and would not notice every change another program made.
ReadResult readWholeFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Values{};
  const Error unreadable(ReadProblem::Unreadable);
  const Error tooLarge(ReadProblem::TooLarge);
  if (info.size() > kLargestAlignmentFileBytes) return tooLarge;
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return unreadable;
  // No more than the limit, also when the file grows meanwhile.
  const QByteArray bytes = file.read(kLargestAlignmentFileBytes + 1);
  if (file.error() != QFileDevice::NoError) return unreadable;
  if (bytes.size() > kLargestAlignmentFileBytes) return tooLarge;
  // Not named after the program: the programs' names hold a slash.
  const QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/rotulex-alinhamento-XXXXXX"));
  if (!scratch.isValid()) return unreadable;
  const QString copyPath = scratch.filePath(QStringLiteral("alinhamento.ini"));
  {
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()) {
      return unreadable;
    }
  }
  Values values;
  {
    const QSettings settings(copyPath, QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) {
      // A damaged file may hold a line with no key, which is nothing to ask for.
      if (!key.isEmpty()) values.insert(key, settings.value(key));
    }
    if (settings.status() != QSettings::NoError) return unreadable;
  }
  return values;
}

// The values as QSettings writes an INI file, through a private file of its own.
std::optional<QByteArray> iniText(const Values& values) {
  const QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/rotulex-alinhamento-XXXXXX"));
  if (!scratch.isValid()) return std::nullopt;
  const QString path = scratch.filePath(QStringLiteral("alinhamento.ini"));
  {
    QSettings settings(path, QSettings::IniFormat);
    for (auto value = values.constBegin(); value != values.constEnd(); ++value) {
      settings.setValue(value.key(), value.value());
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) return std::nullopt;
  }
  QFile file(path);
  // No values, no file: an empty one.
  if (!file.exists()) return QByteArray();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

std::optional<int> readTenths(const Values& values, const QString& key) {
  const QVariant value = values.value(key);
  // A list ("1, 2") or anything else that is not one text is no value.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return parseOffsetTenthsMm(value.toString().toStdString());
}

}  // namespace

PrinterAlignmentStore::PrinterAlignmentStore() : path_(defaultFilePath()) {}

PrinterAlignmentStore::PrinterAlignmentStore(QString filePath) : path_(std::move(filePath)) {}

QString PrinterAlignmentStore::defaultFilePath() {
  // Where QSettings keeps the user's INI settings of organisation "Rotulex", application
  // "alinhamento", named without opening them (which would read the file at start-up), and
  // named here rather than after the running program, so that both programs share it.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Rotulex/alinhamento.ini");
}

QString PrinterAlignmentStore::lockFilePath() const { return path_ + QStringLiteral(".lock"); }

PrintOffset PrinterAlignmentStore::offsetFor(const QString& queueName) const {
  const Result<PrintOffset, ReadProblem> offset = readOffset(queueName);
  return offset ? *offset : PrintOffset{};
}

Result<PrintOffset, PrinterAlignmentStore::ReadProblem> PrinterAlignmentStore::readOffset(
    const QString& queueName) const {
  if (queueName.isEmpty()) return PrintOffset{};
  if (const auto unsaved = unsaved_.constFind(queueName); unsaved != unsaved_.constEnd()) {
    return *unsaved;
  }
  const ReadResult values = readWholeFile(path_);
  if (!values) return values.error();
  const QString group = queueGroup(queueName);
  const std::optional<int> x = readTenths(*values, group + QLatin1Char('/') + kHorizontal);
  const std::optional<int> y = readTenths(*values, group + QLatin1Char('/') + kVertical);
  // Half an entry is a damaged one: the printer starts from 0, 0 rather than a guess.
  if (!x.has_value() || !y.has_value()) return PrintOffset{};
  return PrintOffset{*x, *y};
}

PrinterAlignmentStore::SaveResult PrinterAlignmentStore::save(const QString& queueName,
                                                              PrintOffset offset) {
  const auto problem = [](SaveProblem kind, const QString& text = QString()) -> SaveResult {
    return Error(kind, text.toStdString());
  };
  if (queueName.isEmpty()) return problem(SaveProblem::WriteFailed);
  // Whatever happens below, this run prints with the chosen offset.
  unsaved_.insert(queueName, offset);
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
    return problem(SaveProblem::WriteFailed,
                   QStringLiteral("não foi possível criar a pasta %1")
                       .arg(QDir::toNativeSeparators(QFileInfo(path_).absolutePath())));
  }
  // A folder of that name would only be taken for a lock held by nobody, until the wait ran out.
  const QFileInfo lockInfo(lockFilePath());
  if (lockInfo.exists() && !lockInfo.isFile()) return problem(SaveProblem::LockUnusable);
  // One program at a time reads, changes and replaces the file. QSettings' own merge is not
  // enough: it reads the file again only when its size or time (to the millisecond) changed,
  // so another program's save of the same length in the same millisecond would be lost.
  QLockFile lock(lockFilePath());
  if (!lockWhileOthersProgress(lock, lockFilePath())) {
    if (lock.error() != QLockFile::LockFailedError) {
      return problem(SaveProblem::WriteFailed,
                     lock.error() == QLockFile::PermissionError
                         ? fileErrorReason(EACCES)
                         : QStringLiteral("o arquivo de trava não pôde ser criado"));
    }
    qint64 process = 0;
    QString host;
    QString program;
    QString holder;
    if (lock.getLockInfo(&process, &host, &program)) {
      holder = QStringLiteral("%1, processo %2 em %3")
                   .arg(program.isEmpty() ? QStringLiteral("outro programa") : program)
                   .arg(process)
                   .arg(host);
    }
    return problem(SaveProblem::LockBusy, holder);
  }
  ReadResult read = readWholeFile(path_);
  // Writing would replace a file that cannot be parsed by only what was understood of it.
  if (!read) {
    return problem(read.error().kind() == ReadProblem::TooLarge ? SaveProblem::FileTooLarge
                                                                : SaveProblem::FileUnreadable);
  }
  Values* values = &read.value();
  const QString group = queueGroup(queueName);
  values->remove(group + QLatin1Char('/') + kHorizontal);
  values->remove(group + QLatin1Char('/') + kVertical);
  if (!offset.isZero()) {
    values->insert(group + QLatin1Char('/') + kHorizontal,
                   QString::fromStdString(offsetTextForFile(offset.xTenthsMm)));
    values->insert(group + QLatin1Char('/') + kVertical,
                   QString::fromStdString(offsetTextForFile(offset.yTenthsMm)));
  }
  const std::optional<QByteArray> bytes = iniText(*values);
  if (!bytes.has_value()) {
    return problem(SaveProblem::WriteFailed,
                   QStringLiteral("não foi possível preparar o conteúdo do arquivo"));
  }
  // Written beside the file and renamed over it: the old file stays whole until the new one is.
  const Result<void> written = writeFileWhole(path_, [&](QIODevice& device) -> Result<void> {
    device.write(*bytes);
    return {};
  });
  if (!written) return Error(SaveProblem::WriteFailed, written.error().message());
  unsaved_.remove(queueName);
  return {};
}
