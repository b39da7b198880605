// Following a print job by timer: each look asks the print system once, without waiting.
#include "printer/print_job_follower.h"

#include <QtGlobal>
#include <utility>

namespace {

// The print system's own name, as the clerk may know it from the system's settings.
#ifdef Q_OS_WIN
constexpr QLatin1StringView kPrintService("spooler");
#else
constexpr QLatin1StringView kPrintService("CUPS");
#endif

}  // namespace

// Follows at the default pace: a look every 500 ms, at most 10 seconds to find the job by name and
// 15 minutes to see it end.
PrintJobFollower::PrintJobFollower(QString queue, QString jobName, int job, int copies,
                                   QObject* parent)
    : PrintJobFollower(std::move(queue), std::move(jobName), job, copies, Pace{}, parent) {}

// Only prepares the timer. The print system is asked nothing until Start(), so the owner can
// connect to the signals first and miss none.
PrintJobFollower::PrintJobFollower(QString queue, QString jobName, int job, int copies, Pace pace,
                                   QObject* parent)
    : QObject(parent),
      queue_(std::move(queue)),
      jobName_(std::move(jobName)),
      job_(job),
      copies_(copies),
      pace_(pace) {
  timer_.setInterval(pace_.interval);
  connect(&timer_, &QTimer::timeout, this, &PrintJobFollower::look);
}

void PrintJobFollower::Start() {
  // A second call while following does not restart the clock, and a finished follower stays
  // finished.
  if (finished_ || timer_.isActive()) return;
  since_.start();
  timer_.start();
  // The first look at once: a held job or a paused queue is said before anything else.
  look();
}

QString PrintJobFollower::waiting() const {
  // The two texts go in with one arg() call, so a queue name that itself contains "%2" is not
  // taken for a placeholder.
  return QStringLiteral("Página enviada para %1%2; aguardando a impressora…")
      .arg(where(), copiesNote());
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

// One step of the following: finds the job number if it is still unknown, asks for the job's
// phase, then either ends or updates the status and waits for the next tick.
void PrintJobFollower::look() {
  if (finished_) return;
  const auto elapsed = std::chrono::milliseconds(since_.elapsed());
  // Once found, the number is kept, so later looks skip the search, and the look that finds the
  // job goes straight on to its phase.
  if (job_ == 0) {
    job_ = FindOwnJob(queue_, jobName_);
    if (job_ == 0) {
      // With the default limit, a search that fails at 9.5 seconds is tried again on the next
      // tick; one that fails at 10 seconds ends the following.
      if (elapsed < pace_.findLimit) {
        if (status_.isEmpty()) say(waiting());
        return;
      }
      // Taken by the print system but never listed under its name: nothing more can be known,
      // and nothing is claimed beyond the handing over.
      timer_.stop();
      // Set before any signal goes out, so a slot that asks Finished() gets true. This ending
      // emits neither printed() nor failed().
      finished_ = true;
      say(QStringLiteral("Página enviada para %1%2.").arg(where(), copiesNote()));
      emit finished();
      return;
    }
  }
  const JobLook job = LookAtJob(queue_, job_);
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
              .arg(where(), copiesNote(), kPrintService));
      break;
    case JobPhase::Waiting:
    case JobPhase::Printing: {
      // A second request, made only for a job that waits or prints, to tell why nothing comes out.
      // A paused queue is named before an offline printer.
      const QueueCondition queue = LookAtQueue(queue_);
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
  // Checked after the phase, so a job found completed on the last look still counts as printed.
  // Held jobs and an unanswering service run into the limit too.
  if (elapsed >= pace_.limit) {
    // Whole minutes, rounded down: the default limit gives 15, while a limit of 30 seconds gives 0
    // and so takes the text without a number.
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
  // Last on purpose: the owner may delete the follower on this signal, so no member is touched
  // after it.
  emit finished();
}

void PrintJobFollower::failNow(const QString& reason) {
  timer_.stop();
  finished_ = true;
  // Updates the status first, since failed() hands out status_ along with the longer message.
  say(QStringLiteral("A página não foi impressa."));
  const QString message =
      reason.isEmpty()
          ? QStringLiteral("Não foi possível imprimir a página em %1.").arg(where())
          : QStringLiteral("Não foi possível imprimir a página em %1: %2.").arg(where(), reason);
  emit failed(status_, message);
  emit finished();
}
