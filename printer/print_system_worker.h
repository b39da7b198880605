// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Asks a print system its questions on a thread of its own, so that the window never waits on it.
#pragma once

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QWaitCondition>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "printer/print_system.h"

class QThread;

// One thread that asks `printSystem` its questions, one after another, in the order asked. An
// answer comes back on the thread of the object that asked (through its event loop), or not at
// all once that object is gone; a question in hand when the worker goes is left to end on its
// own. The print system must outlive the worker.
class PrintSystemWorker {
 public:
  explicit PrintSystemWorker(PrintSystem& printSystem);
  ~PrintSystemWorker();
  PrintSystemWorker(const PrintSystemWorker&) = delete;
  PrintSystemWorker& operator=(const PrintSystemWorker&) = delete;

  PrintSystem& printSystem() const { return printSystem_; }

  // Asks `question` on the worker's thread; `answer` is called with what it returned on
  // `context`'s thread, unless `context` is gone by then.
  template <class Answer>
  void ask(std::function<Answer(PrintSystem&)> question, QObject* context,
           std::function<void(Answer)> answer) {
    const QPointer<QObject> asker(context);
    run([system = &printSystem_, question = std::move(question), asker,
         answer = std::move(answer)] {
      Answer said = question(*system);
      if (asker.isNull()) return;
      QMetaObject::invokeMethod(
          asker.data(), [answer, said = std::move(said)]() mutable { answer(std::move(said)); },
          Qt::QueuedConnection);
    });
  }

  // Asks `question` on the worker's thread and waits for its answer at most `limit`: none when
  // the print system has not answered by then (the question still ends on the worker).
  template <class Answer>
  std::optional<Answer> askWithin(std::chrono::milliseconds limit,
                                  std::function<Answer(PrintSystem&)> question) {
    struct Pending {
      QMutex mutex;
      QWaitCondition answered;
      std::optional<Answer> answer;
    };
    const auto pending = std::make_shared<Pending>();
    run([system = &printSystem_, question = std::move(question), pending] {
      Answer said = question(*system);
      const QMutexLocker lock(&pending->mutex);
      pending->answer = std::move(said);
      pending->answered.wakeAll();
    });
    const QDeadlineTimer deadline(limit);
    const QMutexLocker lock(&pending->mutex);
    while (!pending->answer && !deadline.hasExpired()) {
      pending->answered.wait(&pending->mutex, deadline);
    }
    return pending->answer;
  }

 private:
  void run(std::function<void()> task);

  PrintSystem& printSystem_;
  QThread* thread_ = nullptr;
  QObject* runner_ = nullptr;  // lives on thread_, runs the questions posted to it
};
