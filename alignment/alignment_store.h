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
  };
  // Writes the queue's offset into the file (0, 0 removes its entry), keeping every other
  // entry, also those another program wrote meanwhile: under a lock file beside it, the file
  // is read afresh and replaced whole. When that fails, the offset still applies to this queue
  // until the program ends.
  SaveOutcome Save(const QString& queueName, PrintOffset offset);

 private:
  QString path_;
  QHash<QString, PrintOffset> unsaved_;
};
