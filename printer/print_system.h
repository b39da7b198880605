// What the print system (CUPS) says about a queue and the jobs sent to it. Qt's printer hands a
// job to CUPS without saying whether CUPS took it, so these ask CUPS itself.
#pragma once

#include <QString>
#include <optional>

// Nothing when the print system knows the queue; otherwise why it cannot print there (the
// scheduler not running, no such queue), in the program's words.
std::optional<QString> QueueProblem(const QString& queue);

// Why the latest request this thread made to the print system failed, or nothing when it
// succeeded. Qt's printer makes its request as its painter ends, on the same thread.
std::optional<QString> LastRequestProblem();

// The newest job of this user on the queue whose name is `jobName`; 0 when there is none or the
// print system cannot be asked.
int FindOwnJob(const QString& queue, const QString& jobName);

// Where a job stands, as one look at the print system shows it.
enum class JobPhase {
  Waiting,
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
// One look at a job, without waiting. Gone: no longer listed (purged, or its queue deleted);
// Unknown: the print system could not be asked.
JobLook LookAtJob(const QString& queue, int job);

// What a queue's state means for a page sent to it now.
struct QueueCondition {
  bool paused = false;     // accepting jobs but not printing them
  bool offline = false;    // the printer reports itself offline
  bool holdsJobs = false;  // new jobs are held until someone releases them
};
QueueCondition LookAtQueue(const QString& queue);
