// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The files a clerk drops on the window or opens, read on a thread of their own so that the
// window stays responsive; the numbers of the program's shape found in each.
#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "declaration_list/text_numbers.h"

class QThread;

class DocumentReading : public QObject {
  Q_OBJECT

 public:
  // `mask` is the program's design mask, whose shape the numbers have.
  DocumentReading(QStringList paths, std::string mask, QObject* parent = nullptr);
  // Stops after the file in hand and waits for it.
  ~DocumentReading() override;

  void start();
  // The reading stops after the file in hand; finished() still comes.
  void cancel();
  bool cancelled() const { return cancel_; }

  int fileCount() const { return static_cast<int>(paths_.size()); }
  // Files read so far; asked from the window's thread while the reading runs.
  int filesRead() const { return read_; }
  // After finished(): one entry per file, in the order given (fewer when cancelled).
  const std::vector<FileNumbers>& files() const { return files_; }

 signals:
  void finished();

 private:
  void readAll();

  const QStringList paths_;
  const std::string mask_;
  std::vector<FileNumbers> files_;
  std::atomic<int> read_{0};
  std::atomic<bool> cancel_{false};
  std::unique_ptr<QThread> thread_;
};
