// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Follows one print job on its queue until the print system says what became of it, without
// blocking the window: a timer looks at the job now and then and says where it stands.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "printer/print_system.h"

class PrintJobFollower : public QObject {
  Q_OBJECT

 public:
  // How often the job is looked at, and how long it is followed at most: a printer out of paper
  // or a queue paused over lunch is not a failure until then.
  struct Pace {
    std::chrono::milliseconds interval{500};
    std::chrono::milliseconds limit{std::chrono::minutes(15)};
    // How long a job sent under its name may take to be listed before it counts as lost.
    std::chrono::milliseconds findLimit{std::chrono::seconds(10)};
  };

  // The time since some fixed moment, on which the pace's limits are measured: a steady clock
  // unless a test drives the time itself.
  using Clock = std::function<std::chrono::milliseconds()>;

  // The job sent to `queue` under `jobName` (found by name, as this user's newest job of that
  // name), or the job number when it is already known (none: find it by name), as `printSystem`
  // tells it; the print system must outlive the follower. `copies` is only said in the status.
  PrintJobFollower(PrintSystem& printSystem, QString queue, QString jobName,
                   std::optional<int> job = std::nullopt, int copies = 1,
                   QObject* parent = nullptr);
  PrintJobFollower(PrintSystem& printSystem, QString queue, QString jobName, std::optional<int> job,
                   int copies, Pace pace, Clock clock = {}, QObject* parent = nullptr);

  // Takes a first look at once and keeps looking, every pace interval, until the job has ended.
  void start();
  // One look now, as the timer takes it.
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
  // The print system has printed the job; `status` is "Página impressa em «Q»."
  void printed(const QString& status);
  // The job ended without a page (stopped, cancelled, aborted, removed, or not printed within
  // the limit): `status` is "A página não foi impressa.", `message` says why for the clerk, and
  // `reason` is that why alone (empty when the print system gave none), for a message of its own.
  void failed(const QString& status, const QString& message, const QString& reason);
  // The job is no longer followed, whatever became of it; the follower may then be deleted.
  void finished();

 private:
  void say(const QString& status);
  void printedNow();
  void failNow(const QString& reason);
  QString where() const;
  QString waiting() const;
  QString copiesNote() const;

  PrintSystem& printSystem_;
  Clock clock_;
  QString queue_;
  QString jobName_;
  std::optional<int> job_;
  int copies_ = 1;
  Pace pace_;
  QTimer timer_;
  std::chrono::milliseconds startedAt_{0};
  QString status_;
  bool finished_ = false;
};
