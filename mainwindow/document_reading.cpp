// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files on a thread of their own and finding the numbers in each.
#include "mainwindow/document_reading.h"

#include <QFileInfo>
#include <QThread>

#include "document_text/document_text.h"

DocumentReading::DocumentReading(QStringList paths, std::string mask, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), mask_(std::move(mask)) {}

DocumentReading::~DocumentReading() {
  if (!thread_) return;
  cancel_ = true;
  thread_->wait();
}

void DocumentReading::start() {
  thread_.reset(QThread::create([this] { readAll(); }));
  // Delivered on this object's thread, the window's, once the reading is over.
  connect(thread_.get(), &QThread::finished, this, &DocumentReading::finished);
  thread_->start();
}

void DocumentReading::cancel() { cancel_ = true; }

void DocumentReading::readAll() {
  for (const QString& path : paths_) {
    if (cancel_) return;
    FileNumbers file;
    file.name = QFileInfo(path).fileName().toStdString();
    const Result<QString, DocumentProblem> text = ReadDocumentText(path);
    if (text) {
      const std::string utf8 = text->toStdString();
      for (const std::string_view number : findNumbersInText(utf8, mask_)) {
        file.numbers.emplace_back(number);
      }
    } else {
      file.problem = text.error().message();
    }
    files_.push_back(std::move(file));
    ++read_;
  }
}
