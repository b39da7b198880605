// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The files a clerk drops on the window or opens, read by the document reader, a process of its
// own, so that the window stays responsive and no file can take the window or the list down;
// the numbers of the program's shape found in each.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "declaration_list/text_numbers.h"
#include "document_text/reader_protocol.h"

class QProcess;
class QTimer;

class DocumentReading : public QObject {
  Q_OBJECT

 public:
  // `mask` is the program's design mask, whose shape the numbers have. The reader is this
  // program started again with kDocumentReaderArgument.
  DocumentReading(QStringList paths, std::string mask, QObject* parent = nullptr);
  // Ends the reader at once.
  ~DocumentReading() override;

  void start();
  // Ends the reader at once; finished() still comes, after the call has returned.
  void cancel();
  bool cancelled() const { return cancelled_; }

  int fileCount() const { return static_cast<int>(paths_.size()); }
  int filesRead() const { return static_cast<int>(files_.size()); }
  // After finished(): one entry per file, in the order given (fewer when cancelled).
  const std::vector<FileNumbers>& files() const { return files_; }
  // The reader's process id while one runs, else 0 (for the tests).
  qint64 readerProcessId() const;

 signals:
  void finished();

 private:
  // A reader for the files not yet answered.
  void startReader();
  // The reader's answers so far.
  void takeAnswers();
  // The reader ended (by itself, by a crash): the file in hand is named, the rest read anew.
  void readerEnded();
  // The file in hand took longer than its time.
  void fileTimedOut();
  // The file in hand given up with `failure`; the reader ended, and a new one started for the
  // rest.
  void giveUpFileInHand(ReaderFailure failure);
  void recordAnswer(const ReaderAnswer& answer);
  // The file the reader has in hand, by its name, with what came of it.
  FileNumbers fileInHand(ReaderFailure failure) const;
  void endReader();
  void finish();

  const QStringList paths_;
  const std::string mask_;
  const int secondsPerFile_;
  std::vector<FileNumbers> files_;
  std::unique_ptr<QProcess> reader_;
  ReaderAnswers answers_;
  QTimer* fileTime_ = nullptr;
  bool cancelled_ = false;
  bool finished_ = false;
};
