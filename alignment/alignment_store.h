// Each printer's alignment offset, kept by queue name in one settings file of the user's that
// both programs share; this run's choices that the file could not take are kept in memory.
#pragma once

#include <QHash>
#include <QString>

#include "alignment/print_offset.h"

class PrinterAlignmentStore {
 public:
  // The user's file: "Rotulex/alinhamento.ini" in the user's configuration folder
  // (~/.config, or $XDG_CONFIG_HOME).
  PrinterAlignmentStore();
  // Another file, for a scratch folder.
  explicit PrinterAlignmentStore(QString filePath);

  static QString DefaultFilePath();
  const QString& FilePath() const { return path_; }

  // The offset for a queue: this run's unsaved choice for it if there is one, else the file's
  // entry, read afresh (another program may have changed it). A missing or unreadable file, a
  // value that is no number or lies outside the range, or an empty queue name give 0, 0.
  PrintOffset OffsetFor(const QString& queueName) const;

  enum class SaveOutcome {
    Saved,
    // The file exists but could not be read; it is left as it was, not overwritten.
    FileUnreadable,
    // The file could not be written whole; the previous file stays as it was.
    WriteFailed,
    // The lock file beside it is held by another program (or a program on another computer)
    // and was not let go within a moment; LockHolder() says whose it is.
    LockBusy,
    // The lock file's name is taken by something that is no lock file (a folder).
    LockUnusable,
  };
  // Writes the queue's offset into the file (0, 0 removes its entry), keeping every other
  // entry, also those another program wrote meanwhile: under a lock file beside it, the file
  // is read afresh and replaced whole. When that fails, the offset still applies to this queue
  // until the program ends.
  SaveOutcome Save(const QString& queueName, PrintOffset offset);

  // The lock file beside the settings file.
  QString LockFilePath() const;
  // After a save that ended LockBusy: the program holding the lock ("Rotulex DI/DSI, processo
  // 1234 em caixa-2"), or empty when it cannot be told.
  const QString& LockHolder() const { return lockHolder_; }
  // After a save that ended WriteFailed: why, in Portuguese first ("sem espaço no disco"), or
  // empty when the reason is not known.
  const QString& FailureReason() const { return failureReason_; }

 private:
  QString path_;
  QHash<QString, PrintOffset> unsaved_;
  QString lockHolder_;
  QString failureReason_;
};
