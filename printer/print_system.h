// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the print system (CUPS, or the Windows spooler) says about a queue and the jobs sent to
// it. Qt's printer hands a job over without saying whether it was taken, so the print system
// itself is asked, through this interface: the printer and the job follower are handed one, the
// machine's own or a stand-in.
#pragma once

#include <QString>
#include <optional>

#include "platform/result.h"

// Where a job stands, as one look at the print system shows it.
enum class JobPhase {
  waiting,
  Held,
  Printing,
  Completed,
  Stopped,
  Cancelled,
  Aborted,
  Gone,
  Unknown
};
struct JobLook {
  JobPhase phase = JobPhase::Unknown;
  // What the print system says of the job or its printer (in Portuguese where the program knows
  // the reason), or empty.
  QString detail;
};

// What a queue's state means for a page sent to it now.
struct QueueCondition {
  bool paused = false;     // accepting jobs but not printing them
  bool offline = false;    // the printer reports itself offline
  bool holdsJobs = false;  // new jobs are held until someone releases them
};

class PrintSystem {
 public:
  virtual ~PrintSystem() = default;

  // The print system's own name, as the clerk may know it from the system's settings ("CUPS",
  // "spooler").
  virtual QString serviceName() const = 0;

  // Done when the print system knows the queue; otherwise an error saying why it cannot print
  // there (the scheduler not running, no such queue), in the program's words.
  virtual Result<void> checkQueue(const QString& queue) = 0;
  // Done when the latest request this thread made to the print system succeeded; otherwise an
  // error saying why it failed. Qt's printer makes its request as its painter ends, on the same
  // thread.
  virtual Result<void> checkLastRequest() = 0;
  // The newest job of this user on the queue whose name is `jobName`; none when there is none
  // or the print system cannot be asked.
  virtual std::optional<int> findOwnJob(const QString& queue, const QString& jobName) = 0;
  // One look at a job, without waiting. Gone: no longer listed (purged, or its queue deleted);
  // Unknown: the print system could not be asked.
  virtual JobLook lookAtJob(const QString& queue, int job) = 0;
  virtual QueueCondition lookAtQueue(const QString& queue) = 0;

 protected:
  PrintSystem() = default;
  PrintSystem(const PrintSystem&) = default;
  PrintSystem& operator=(const PrintSystem&) = default;
};

// The error a print system's reason in the program's words makes.
inline Error<> printSystemError(const QString& reason) { return Error(reason.toStdString()); }

// The print system of the machine the program runs on: CUPS, or the Windows spooler.
PrintSystem& machinePrintSystem();
