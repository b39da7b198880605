// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Following a print job by timer: each look asks the print system once, on its worker's thread,
// and is taken in when the answer comes.
#include "printer/print_job_follower.h"

#include <utility>

PrintJobFollower::PrintJobFollower(std::shared_ptr<PrintSystemWorker> worker, QString queue,
                                   QString jobName, std::optional<int> job, int copies,
                                   QObject* parent)
    : PrintJobFollower(std::move(worker), std::move(queue), std::move(jobName), job, copies, Pace{},
                       {}, parent) {}

PrintJobFollower::PrintJobFollower(std::shared_ptr<PrintSystemWorker> worker, QString queue,
                                   QString jobName, std::optional<int> job, int copies, Pace pace,
                                   Clock clock, QObject* parent)
    : QObject(parent),
      worker_(std::move(worker)),
      clock_(std::move(clock)),
      queue_(std::move(queue)),
      jobName_(std::move(jobName)),
      job_(job),
      copies_(copies),
      pace_(pace) {
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now().time_since_epoch());
    };
  }
  timer_.setInterval(pace_.interval);
  connect(&timer_, &QTimer::timeout, this, &PrintJobFollower::lookNow);
}

void PrintJobFollower::start() {
  if (finished_ || timer_.isActive()) return;
  startedAt_ = clock_();
  timer_.start();
  // Handed over, and waiting until the print system says more; the first look at once, so that
  // a held job or a paused queue is said as soon as it answers.
  say(waiting());
  lookNow();
}

void PrintJobFollower::setAlignmentNotes(QString sent, QString printed) {
  sentNote_ = std::move(sent);
  printedNote_ = std::move(printed);
}

QString PrintJobFollower::sent() const {
  const QString note = sentNote_.isEmpty() ? QString() : QStringLiteral(", ") + sentNote_;
  return QStringLiteral("Página enviada para %1%2%3").arg(where(), copiesNote(), note);
}

QString PrintJobFollower::noted(const QString& status) const {
  return printedNote_.isEmpty() ? status : status + QLatin1Char(' ') + printedNote_;
}

QString PrintJobFollower::sentNoted(const QString& status) const {
  return sentNote_.isEmpty() ? status
                             : status + QStringLiteral(" Enviada ") + sentNote_ + QLatin1Char('.');
}

QString PrintJobFollower::waiting() const {
  return sent() + QStringLiteral("; aguardando a impressora…");
}

QString PrintJobFollower::where() const { return QStringLiteral("«%1»").arg(queue_); }

QString PrintJobFollower::copiesNote() const {
  return copies_ > 1 ? QStringLiteral(" (%1 cópias)").arg(copies_) : QString();
}

void PrintJobFollower::say(const QString& status) {
  // Looks repeat every interval, so an unchanged status is dropped here and listeners hear only
  // real changes.
  if (status == status_) return;
  status_ = status;
  emit statusChanged(status_);
}

struct PrintJobFollower::Look {
  // The job's number, as known or as found by its name (none: not listed under it); an error
  // when the print system could not be asked.
  Result<std::optional<int>> job = std::optional<int>();
  // Where the job stands, once it is listed.
  std::optional<Result<JobLook>> phase;
  // What the queue says, while the job waits or prints.
  std::optional<Result<QueueCondition>> queue;
};

PrintJobFollower::Look PrintJobFollower::takeLook(PrintSystem& printSystem, const QString& queue,
                                                  const QString& jobName, std::optional<int> job) {
  Look look;
  if (!job) {
    look.job = printSystem.findOwnJob(queue, jobName);
    if (!look.job || !look.job->has_value()) return look;
    job = **look.job;
  } else {
    look.job = job;
  }
  look.phase = printSystem.lookAtJob(queue, *job);
  const Result<JobLook>& phase = *look.phase;
  if (phase && (phase->phase == JobPhase::Waiting || phase->phase == JobPhase::Printing)) {
    look.queue = printSystem.lookAtQueue(queue);
  }
  return look;
}

void PrintJobFollower::lookNow() {
  if (finished_) return;
  const std::chrono::milliseconds now = clock_();
  if (askedAt_) {
    // The print system has not answered the look before yet: nothing is asked meanwhile.
    if (now - *askedAt_ >= pace_.answerLimit) sayUnanswered();
    checkTimeLimit(now - startedAt_);
    return;
  }
  askedAt_ = now;
  worker_->ask<Look>(
      [queue = queue_, jobName = jobName_, job = job_](PrintSystem& printSystem) {
        return takeLook(printSystem, queue, jobName, job);
      },
      this,
      [this](const Look& look) {
        askedAt_.reset();
        if (!finished_) takeIn(look);
        emit answered();
      });
}

void PrintJobFollower::sayUnanswered() {
  say(sent() + QStringLiteral("; o serviço de impressão (%1) não está respondendo, aguardando…")
                   .arg(worker_->printSystem().serviceName()));
}

void PrintJobFollower::checkTimeLimit(std::chrono::milliseconds elapsed) {
  if (finished_ || elapsed < pace_.limit) return;
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(pace_.limit).count();
  failNow(minutes >= 1
              ? QStringLiteral("a impressora não imprimiu a página em %1 minutos; veja a fila "
                               "de impressão antes de imprimir de novo")
                    .arg(minutes)
              : QStringLiteral("a impressora não imprimiu a página a tempo; veja a fila de "
                               "impressão antes de imprimir de novo"));
}

void PrintJobFollower::takeIn(const Look& look) {
  const std::chrono::milliseconds elapsed = clock_() - startedAt_;
  if (!look.job) {
    // Not asked: the job may well be listed once the print system answers again.
    sayUnanswered();
    return checkTimeLimit(elapsed);
  }
  if (!look.job->has_value()) {
    if (elapsed < pace_.findLimit) {
      say(waiting());
      return;
    }
    // Taken by the print system but never listed under its name: nothing more can be known,
    // and nothing is claimed beyond the handing over.
    timer_.stop();
    finished_ = true;
    say(sent() + QLatin1Char('.'));
    emit finished();
    return;
  }
  job_ = **look.job;
  const Result<JobLook>& phase = *look.phase;
  if (!phase) {
    sayUnanswered();
    return checkTimeLimit(elapsed);
  }
  switch (phase->phase) {
    case JobPhase::Completed:
      return printedNow();
    case JobPhase::Stopped:
    case JobPhase::Cancelled:
    case JobPhase::Aborted:
    case JobPhase::Gone:
      return failNow(phase->detail);
    case JobPhase::Held:
      say(sentNoted(
          QStringLiteral("O trabalho está retido na fila %1: a página sai quando alguém o liberar.")
              .arg(where())));
      break;
    case JobPhase::Waiting:
    case JobPhase::Printing: {
      // A queue that could not be asked says nothing against the page waiting.
      const QueueCondition queue =
          look.queue && *look.queue ? look.queue->value() : QueueCondition{};
      if (queue.paused) {
        say(sentNoted(QStringLiteral("A fila %1 está pausada: a página sai quando ela for retomada.")
                      .arg(where())));
      } else if (queue.offline) {
        say(sentNoted(QStringLiteral("A impressora da fila %1 está desligada ou desconectada: a "
                                 "página sai quando ela voltar.")
                      .arg(where())));
      } else {
        say(waiting());
      }
      break;
    }
  }
  checkTimeLimit(elapsed);
}

void PrintJobFollower::printedNow() {
  timer_.stop();
  finished_ = true;
  say(noted(QStringLiteral("Página impressa em %1%2.").arg(where(), copiesNote())));
  emit printed(status_);
  emit finished();
}

void PrintJobFollower::failNow(const QString& reason) {
  timer_.stop();
  finished_ = true;
  say(QStringLiteral("A página não foi impressa."));
  const QString message =
      reason.isEmpty()
          ? QStringLiteral("Não foi possível imprimir a página em %1.").arg(where())
          : QStringLiteral("Não foi possível imprimir a página em %1: %2.").arg(where(), reason);
  emit failed(status_, message, reason);
  emit finished();
}
