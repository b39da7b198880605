// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The print system's own thread: questions posted to an object that lives on it.
#include "printer/print_system_worker.h"

#include <QThread>

namespace {

// How long the worker's end waits for a question in hand; a print system that does not answer
// by then is left to its own time limit, the thread with it.
constexpr unsigned long kStopWaitMs = 2000;

}  // namespace

PrintSystemWorker::PrintSystemWorker(PrintSystem& printSystem) : printSystem_(printSystem) {
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("print system"));
  runner_ = new QObject;
  runner_->moveToThread(thread_);
  mailbox_ = new QObject;
  QObject::connect(thread_, &QThread::finished, runner_, &QObject::deleteLater);
  thread_->start();
}

PrintSystemWorker::~PrintSystemWorker() {
  thread_->quit();
  if (thread_->wait(kStopWaitMs)) {
    // The runner went with the thread's last events; no answer comes any more.
    delete thread_;
    delete mailbox_;
    return;
  }
  // A question still waits on the print system: the thread ends once it has its answer, and
  // goes with it, the answer unheard; the mailbox stays for it.
  QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
}

void PrintSystemWorker::run(std::function<void()> task) {
  QMetaObject::invokeMethod(runner_, std::move(task), Qt::QueuedConnection);
}
