// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files in the document reader's process and finding the numbers in each.
#include "mainwindow/document_reading.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <optional>
#include <utility>

#include "document_text/document_text.h"

namespace {

constexpr int kDefaultSecondsPerFile = 30;
// How long the window waits for a reader it ended to go; SIGKILL or TerminateProcess takes
// well under this. A reader stuck in the system (a share's read that even a kill cannot
// break) is let go rather than waited for.
constexpr int kEndWaitMs = 250;

// The time the reader has for one file: ROTULEX_READER_SECONDS (whole seconds, for the tests),
// else 30.
int readerSecondsPerFile() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("ROTULEX_READER_SECONDS", &ok);
  return ok && seconds > 0 ? seconds : kDefaultSecondsPerFile;
}

}  // namespace

DocumentReading::DocumentReading(QStringList paths, std::string mask, QObject* parent)
    : QObject(parent),
      paths_(std::move(paths)),
      mask_(std::move(mask)),
      secondsPerFile_(readerSecondsPerFile()) {
  fileTime_ = new QTimer(this);
  fileTime_->setSingleShot(true);
  connect(fileTime_, &QTimer::timeout, this, &DocumentReading::fileTimedOut);
}

DocumentReading::~DocumentReading() { endReader(); }

void DocumentReading::start() {
  if (paths_.isEmpty()) {
    finish();
    return;
  }
  startReader();
}

void DocumentReading::cancel() {
  if (finished_ || cancelled_) return;
  cancelled_ = true;
  endReader();
  finish();
}

qint64 DocumentReading::readerProcessId() const { return reader_ ? reader_->processId() : 0; }

void DocumentReading::startReader() {
  answers_ = ReaderAnswers();
  reader_ = std::make_unique<QProcess>();
  reader_->setProgram(QCoreApplication::applicationFilePath());
  reader_->setArguments({QString::fromLatin1(kDocumentReaderArgument)});
  // poppler's complaints about a damaged file go where the program's own go.
  reader_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(reader_.get(), &QProcess::readyReadStandardOutput, this, &DocumentReading::takeAnswers);
  connect(reader_.get(), &QProcess::finished, this, &DocumentReading::readerEnded);
  connect(reader_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) readerEnded();
  });
  reader_->start(QIODevice::ReadWrite);
  QByteArray requests;
  for (qsizetype k = static_cast<qsizetype>(files_.size()); k < paths_.size(); ++k)
    requests += pathFrame(paths_[k]);
  reader_->write(requests);
  reader_->closeWriteChannel();
  fileTime_->start(secondsPerFile_ * 1000);
}

void DocumentReading::takeAnswers() {
  if (!reader_) return;
  answers_.append(reader_->readAllStandardOutput());
  while (!finished_ && std::cmp_less(files_.size(), paths_.size())) {
    const std::optional<ReaderAnswer> answer = answers_.next();
    if (!answer) break;
    recordAnswer(*answer);
    fileTime_->start(secondsPerFile_ * 1000);
  }
  if (finished_) return;
  if (answers_.broken()) {
    giveUpFileInHand(ReaderFailure::Stopped);
    return;
  }
  if (std::cmp_equal(files_.size(), paths_.size())) {
    endReader();
    finish();
  }
}

FileNumbers DocumentReading::fileInHand(ReaderFailure failure) const {
  FileNumbers file;
  file.name = QFileInfo(paths_[static_cast<qsizetype>(files_.size())]).fileName().toStdString();
  file.failure = failure;
  if (failure == ReaderFailure::NoAnswer) file.answerSeconds = secondsPerFile_;
  return file;
}

void DocumentReading::recordAnswer(const ReaderAnswer& answer) {
  const QString& path = paths_[static_cast<qsizetype>(files_.size())];
  FileNumbers file = fileInHand(ReaderFailure::None);
  switch (answer.kind) {
    case ReaderAnswerKind::Text:
      file = numbersOfFile(std::move(file.name), answer.text.toStdString(), mask_);
      break;
    case ReaderAnswerKind::Problem:
      file.problem = documentProblemMessage(answer.problem, path);
      break;
    case ReaderAnswerKind::TooComplex:
      file.failure = ReaderFailure::TooComplex;
      break;
  }
  files_.push_back(std::move(file));
}

void DocumentReading::readerEnded() {
  if (!reader_ || finished_) return;
  // Whatever it answered before it went counts.
  takeAnswers();
  if (finished_ || !reader_) return;
  if (reader_->state() != QProcess::NotRunning && reader_->error() != QProcess::FailedToStart) {
    return;
  }
  // A reader that cannot start at all reads nothing: each file is named, none retried for ever.
  if (reader_->error() == QProcess::FailedToStart) {
    endReader();
    while (std::cmp_less(files_.size(), paths_.size())) {
      files_.push_back(fileInHand(ReaderFailure::Stopped));
    }
    finish();
    return;
  }
  // A reader that ended after answering (after a failure it leaves to a new one) took no file
  // down with it.
  if (reader_->exitStatus() == QProcess::NormalExit && reader_->exitCode() == 2) {
    endReader();
    startReader();
    return;
  }
  giveUpFileInHand(ReaderFailure::Stopped);
}

void DocumentReading::fileTimedOut() {
  if (!reader_ || finished_) return;
  giveUpFileInHand(ReaderFailure::NoAnswer);
}

void DocumentReading::giveUpFileInHand(ReaderFailure failure) {
  endReader();
  if (std::cmp_less(files_.size(), paths_.size())) files_.push_back(fileInHand(failure));
  if (std::cmp_less(files_.size(), paths_.size())) {
    startReader();
  } else {
    finish();
  }
}

void DocumentReading::endReader() {
  fileTime_->stop();
  if (!reader_) return;
  std::unique_ptr<QProcess> reader = std::move(reader_);
  reader->disconnect(this);
  if (reader->state() == QProcess::NotRunning) return;
  reader->kill();
  if (!reader->waitForFinished(kEndWaitMs)) {
    // Stuck where even a kill cannot reach it: let go, so that its end never waits on it.
    reader->setParent(nullptr);
    (void)reader.release();
  }
}

void DocumentReading::finish() {
  if (finished_) return;
  finished_ = true;
  // After the call that ended the reading has returned, as a reading's end always comes.
  QMetaObject::invokeMethod(this, &DocumentReading::finished, Qt::QueuedConnection);
}
