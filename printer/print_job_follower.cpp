// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Following a print job by timer: each look asks the print system once, without waiting.
#include "printer/print_job_follower.h"

#include <utility>

PrintJobFollower::PrintJobFollower(PrintSystem& printSystem, QString queue, QString jobName,
                                   std::optional<int> job, int copies, QObject* parent)
    : PrintJobFollower(printSystem, std::move(queue), std::move(jobName), job, copies, Pace{}, {},
                       parent) {}

PrintJobFollower::PrintJobFollower(PrintSystem& printSystem, QString queue, QString jobName,
                                   std::optional<int> job, int copies, Pace pace, Clock clock,
                                   QObject* parent)
    : QObject(parent),
      printSystem_(printSystem),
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
  // The first look at once: a held job or a paused queue is said before anything else.
  lookNow();
}

QString PrintJobFollower::waiting() const {
  return QStringLiteral("Página enviada para %1%2; aguardando a impressora…")
      .arg(where(), copiesNote());
}

QString PrintJobFollower::where() const { return QStringLiteral("«%1»").arg(queue_); }

QString PrintJobFollower::copiesNote() const {
  return copies_ > 1 ? QStringLiteral(" (%1 cópias)").arg(copies_) : QString();
}

void PrintJobFollower::say(const QString& status) {
  if (status == status_) return;
  status_ = status;
  emit statusChanged(status_);
}

void PrintJobFollower::lookNow() {
  if (finished_) return;
  const std::chrono::milliseconds elapsed = clock_() - startedAt_;
  if (!job_) {
    job_ = printSystem_.findOwnJob(queue_, jobName_);
    if (!job_) {
      if (elapsed < pace_.findLimit) {
        if (status_.isEmpty()) say(waiting());
        return;
      }
      // Taken by the print system but never listed under its name: nothing more can be known,
      // and nothing is claimed beyond the handing over.
      timer_.stop();
      finished_ = true;
      say(QStringLiteral("Página enviada para %1%2.").arg(where(), copiesNote()));
      emit finished();
      return;
    }
  }
  const JobLook job = printSystem_.lookAtJob(queue_, *job_);
  switch (job.phase) {
    case JobPhase::Completed:
      return printedNow();
    case JobPhase::Stopped:
    case JobPhase::Cancelled:
    case JobPhase::Aborted:
    case JobPhase::Gone:
      return failNow(job.detail);
    case JobPhase::Held:
      say(QStringLiteral("O trabalho está retido na fila %1: a página sai quando alguém o liberar.")
              .arg(where()));
      break;
    case JobPhase::Unknown:
      say(QStringLiteral("Página enviada para %1%2; o serviço de impressão (%3) não está "
                         "respondendo, aguardando…")
              .arg(where(), copiesNote(), printSystem_.serviceName()));
      break;
    case JobPhase::waiting:
    case JobPhase::Printing: {
      const QueueCondition queue = printSystem_.lookAtQueue(queue_);
      if (queue.paused) {
        say(QStringLiteral("A fila %1 está pausada: a página sai quando ela for retomada.")
                .arg(where()));
      } else if (queue.offline) {
        say(QStringLiteral("A impressora da fila %1 está desligada ou desconectada: a página sai "
                           "quando ela voltar.")
                .arg(where()));
      } else {
        say(waiting());
      }
      break;
    }
  }
  if (elapsed >= pace_.limit) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(pace_.limit).count();
    failNow(minutes >= 1
                ? QStringLiteral("a impressora não imprimiu a página em %1 minutos; veja a fila "
                                 "de impressão antes de imprimir de novo")
                      .arg(minutes)
                : QStringLiteral("a impressora não imprimiu a página a tempo; veja a fila de "
                                 "impressão antes de imprimir de novo"));
  }
}

void PrintJobFollower::printedNow() {
  timer_.stop();
  finished_ = true;
  say(QStringLiteral("Página impressa em %1%2.").arg(where(), copiesNote()));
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
