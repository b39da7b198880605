// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each printer's alignment offset, kept by queue name in one settings file of the user's that
// both programs share; this run's choices that the file could not take are kept in memory.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include "alignment/print_offset.h"
#include "platform/result.h"

// A real file holds two short lines for every printer of an office, some hundred bytes each;
// a larger one is damaged or none of ours, and is not read, so that reading it can never keep
// the window waiting (a file of 10 MB took QSettings seconds).
inline constexpr qint64 kLargestAlignmentFileBytes = 64 * 1024;

class PrinterAlignmentStore {
 public:
  // The user's file: "Rotulex/alinhamento.ini" in the user's configuration folder
  // (~/.config, or $XDG_CONFIG_HOME).
  PrinterAlignmentStore();
  // Another file, for a scratch folder.
  explicit PrinterAlignmentStore(QString filePath);

  static QString defaultFilePath();
  const QString& filePath() const { return path_; }

  // The offset for a queue: this run's unsaved choice for it if there is one, else the file's
  // entry, read afresh (another program may have changed it). A missing or unreadable file, a
  // value that is no number or lies outside the range, or an empty queue name give 0, 0.
  PrintOffset offsetFor(const QString& queueName) const;

  // Why the file gave no offsets.
  enum class ReadProblem {
    TooLarge,    // larger than kLargestAlignmentFileBytes: not read
    Unreadable,  // there, but it could not be opened or parsed
  };
  // The same offset, or why the file could not be read (the queue then prints at 0, 0). A
  // missing file is no problem: no printer has an offset yet.
  Result<PrintOffset, ReadProblem> readOffset(const QString& queueName) const;

  // Why a save failed; the error's text says more where it can be told, else it is empty.
  enum class SaveProblem {
    // The file exists but could not be read; it is left as it was, not overwritten.
    FileUnreadable,
    // The file is larger than a settings file can be; it is left as it was, not read.
    FileTooLarge,
    // The file could not be written whole; the previous file stays as it was. The text: why,
    // in Portuguese first ("sem espaço no disco").
    WriteFailed,
    // The lock file beside it is held by another program (or a program on another computer)
    // and was not let go within a moment. The text: the program holding it ("Rotulex DI/DSI,
    // processo 1234 em caixa-2").
    LockBusy,
    // The lock file's name is taken by something that is no lock file (a folder).
    LockUnusable,
  };
  using SaveResult = Result<void, SaveProblem>;
  // Writes the queue's offset into the file (0, 0 removes its entry), keeping every other
  // entry, also those another program wrote meanwhile: under a lock file beside it, the file
  // is read afresh and replaced whole. When that fails, the offset still applies to this queue
  // until the program ends.
  SaveResult save(const QString& queueName, PrintOffset offset);

  // The lock file beside the settings file.
  QString lockFilePath() const;

 private:
  QString path_;
  QHash<QString, PrintOffset> unsaved_;
};
