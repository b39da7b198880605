// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Follows one print job on its queue until the print system says what became of it, without
// blocking the window: a timer looks at the job now and then, the print system is asked on its
// own thread, and its answer says where the job stands.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "printer/print_system.h"
#include "printer/print_system_worker.h"

class PrintJobFollower : public QObject {
  Q_OBJECT

 public:
  // How often the job is looked at, and how long it is followed at most: a printer out of paper
  // or a queue paused over lunch is not a failure until then.
  struct Pace {
    std::chrono::milliseconds interval{500};
    std::chrono::milliseconds limit{std::chrono::minutes(15)};
    // How long a job sent under its name may take to be listed, while the print system
    // answers, before nothing more is claimed of it than the handing over.
    std::chrono::milliseconds findLimit{std::chrono::seconds(10)};
    // How long a look may go unanswered before the status says the print system is not
    // answering.
    std::chrono::milliseconds answerLimit{std::chrono::seconds(2)};
  };

  // The time since some fixed moment, on which the pace's limits are measured: a steady clock
  // unless a test drives the time itself.
  using Clock = std::function<std::chrono::milliseconds()>;

  // The job sent to `queue` under `jobName` (found by name, as this user's newest job of that
  // name), or the job number when it is already known (none: find it by name), as the print
  // system `worker` asks tells it. `copies` is only said in the status.
  PrintJobFollower(std::shared_ptr<PrintSystemWorker> worker, QString queue, QString jobName,
                   std::optional<int> job = std::nullopt, int copies = 1,
                   QObject* parent = nullptr);
  PrintJobFollower(std::shared_ptr<PrintSystemWorker> worker, QString queue, QString jobName,
                   std::optional<int> job, int copies, Pace pace, Clock clock = {},
                   QObject* parent = nullptr);

  // Asks for a first look at once and keeps looking, every pace interval, until the job has
  // ended.
  void start();
  // The printer's alignment said in the status, set before start: `sent` ("com alinhamento de
  // …", no full stop) after "Página enviada para «Q»," while the page is only sent (waiting,
  // the print system not answering, handed over), `printed` after the status once the page is
  // printed and while the queue holds it; never with a failure. Empty: nothing said.
  void setAlignmentNotes(QString sent, QString printed);
  // One look now, as the timer takes it: the print system is asked, unless it has not yet
  // answered the look before, which then counts as unanswered once the pace's answer limit is
  // up.
  void lookNow();

  const QString& queue() const { return queue_; }
  const QString& jobName() const { return jobName_; }
  // The job's number once the print system has listed it.
  std::optional<int> job() const { return job_; }
  bool isFinished() const { return finished_; }
  const QString& statusText() const { return status_; }

 signals:
  // Every change of what the status line says while the job is followed, and its last words.
  void statusChanged(const QString& status);
  // The print system has printed the job; `status` is "Página impressa em «Q»." and the notes.
  void printed(const QString& status);
  // The job ended without a page (stopped, cancelled, aborted, removed, or not printed within
  // the limit): `status` is "A página não foi impressa.", `message` says why for the clerk, and
  // `reason` is that why alone (empty when the print system gave none), for a message of its own.
  void failed(const QString& status, const QString& message, const QString& reason);
  // The job is no longer followed, whatever became of it; the follower may then be deleted.
  void finished();
  // An answer of the print system has been taken in (after the status it changed, if any).
  void answered();

 private:
  // What one look asked the print system, and its answers.
  struct Look;
  static Look takeLook(PrintSystem& printSystem, const QString& queue, const QString& jobName,
                       std::optional<int> job);
  void takeIn(const Look& look);
  void say(const QString& status);
  void sayUnanswered();
  void printedNow();
  void failNow(const QString& reason);
  void checkTimeLimit(std::chrono::milliseconds elapsed);
  QString where() const;
  QString waiting() const;
  // "Página enviada para «Q» (n cópias), com alinhamento de …", without a full stop.
  QString sent() const;
  // The status with the printed note after it.
  QString noted(const QString& status) const;
  // A status of a page the print system holds, not yet printed, with the offset it was sent with
  // ("Enviada com alinhamento de …."), never "Impressa".
  QString sentNoted(const QString& status) const;
  QString copiesNote() const;

  std::shared_ptr<PrintSystemWorker> worker_;
  Clock clock_;
  QString queue_;
  QString jobName_;
  std::optional<int> job_;
  int copies_ = 1;
  Pace pace_;
  QTimer timer_;
  std::chrono::milliseconds startedAt_{0};
  // When the look not yet answered was asked for, if one is out.
  std::optional<std::chrono::milliseconds> askedAt_;
  QString status_;
  QString sentNote_;
  QString printedNote_;
  bool finished_ = false;
};
