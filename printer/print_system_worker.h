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
// answer comes back through the event loop of the thread that made the worker (the window's),
// to the object that asked, or not at all once that object is gone; a question in hand when the
// worker goes is left to end on its own. The print system must outlive the worker.
class PrintSystemWorker {
 public:
  explicit PrintSystemWorker(PrintSystem& printSystem);
  ~PrintSystemWorker();
  PrintSystemWorker(const PrintSystemWorker&) = delete;
  PrintSystemWorker& operator=(const PrintSystemWorker&) = delete;

  PrintSystem& printSystem() const { return printSystem_; }

  // Asks `question` on the worker's thread; `answer` is called with what it returned, on the
  // thread that made the worker, unless `context` (an object of that thread) is gone by then.
  template <class Answer>
  void ask(std::function<Answer(PrintSystem&)> question, QObject* context,
           std::function<void(Answer)> answer) {
    // Whether the asker is still there is asked on its own thread, where it may go.
    const QPointer<QObject> asker(context);
    run([system = &printSystem_, mailbox = mailbox_, question = std::move(question), asker,
         answer = std::move(answer)] {
      Answer said = question(*system);
      QMetaObject::invokeMethod(
          mailbox,
          [asker, answer, said = std::move(said)]() mutable {
            if (!asker.isNull()) answer(std::move(said));
          },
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
  QObject* runner_ = nullptr;   // lives on thread_, runs the questions posted to it
  QObject* mailbox_ = nullptr;  // lives on the maker's thread, takes the answers there
};
