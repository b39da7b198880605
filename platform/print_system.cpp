// Questions to CUPS about queues and jobs, answered in the program's words.
#include "platform/print_system.h"

#include <cups/cups.h>

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace {

// Turns CUPS answers into optional Portuguese reasons, where an empty optional means no problem
// was seen. A print uses it in order: the queue is checked first, the status of the last request
// is read once the job has been handed over, and the job is then found by name and polled for a
// while. The functions keep no state here, but they depend on the last status that CUPS itself
// remembers, so the order of calls matters. Job lists are freed in the function that fetched them.
QString withDetail(const QString& reason, const char* detail) {
  if (detail == nullptr || *detail == '\0') return reason;
  return QStringLiteral("%1 (%2)").arg(reason, QString::fromUtf8(detail));
}

// Statuses that call for the same response from the operator share a sentence. The CUPS text
// follows in parentheses when there is one: not found with detail "x" gives "a fila de impressão
// não existe (x)".
QString reasonFor(ipp_status_t status, const char* detail) {
  switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
      return withDetail(QStringLiteral("o serviço de impressão (CUPS) não está em execução"),
                        detail);
    case IPP_STATUS_ERROR_NOT_FOUND:
      return withDetail(QStringLiteral("a fila de impressão não existe"), detail);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return withDetail(QStringLiteral("a fila não está aceitando trabalhos"), detail);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
      return withDetail(QStringLiteral("o sistema de impressão não permitiu o trabalho"), detail);
    default:
      return withDetail(QStringLiteral("o sistema de impressão recusou o trabalho"), detail);
  }
}

// IPP numbers its statuses by class with successes lowest, so one comparison also accepts
// successes that carry a remark, such as ignored attributes.
bool succeeded(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

// Nothing when the scheduler accepts a connection, else why not.
std::optional<QString> schedulerProblem() {
  // Only a probe: it blocks for up to 5000 ms, and the connection is closed without sending a
  // request.
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (http == nullptr) return reasonFor(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, nullptr);
  httpClose(http);
  return std::nullopt;
}

// The state of one job of this user on the queue, or nothing when the job is not listed.
std::optional<ipp_jstate_t> jobState(const QString& queue, int job) {
  cups_job_t* jobs = nullptr;
  // The 1 limits the list to this user's jobs, and asking for all of them keeps finished ones
  // visible with their final state. A failed query gives a negative count, so the loop is skipped
  // and the job reads as not listed.
  const int count =
      cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
  std::optional<ipp_jstate_t> state;
  for (int k = 0; k < count; ++k) {
    if (jobs[k].id == job) state = jobs[k].state;
  }
  cupsFreeJobs(count, jobs);
  return state;
}

}  // namespace

std::optional<QString> QueueProblem(const QString& queue) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
  if (dest != nullptr) {
    cupsFreeDests(1, dest);
    return std::nullopt;
  }
  // Status and text are copied before the probe below, whose own CUPS calls can replace both.
  const ipp_status_t status = cupsLastError();
  const QString detail = QString::fromUtf8(cupsLastErrorString());
  // CUPS answers "no such queue" also when it cannot reach its scheduler at all.
  if (std::optional<QString> unreachable = schedulerProblem()) return unreachable;
  // The lookup can come back empty although the last status is a success; that case is reported as
  // a missing queue.
  return reasonFor(succeeded(status) ? IPP_STATUS_ERROR_NOT_FOUND : status,
                   detail.toUtf8().constData());
}

// Job numbers grow, so the highest is the newest; 0 means no job or a failed query.
int NewestOwnJob(const QString& queue) {
  cups_job_t* jobs = nullptr;
  const int count =
      cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
  int newest = 0;
  for (int k = 0; k < count; ++k) newest = std::max(newest, jobs[k].id);
  cupsFreeJobs(count, jobs);
  return newest;
}

int FindOwnJob(const QString& queue, const QString& jobName) {
  cups_job_t* jobs = nullptr;
  const int count =
      cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
  const QByteArray name = jobName.toUtf8();
  int newest = 0;
  for (int k = 0; k < count; ++k) {
    // Titles are compared as exact UTF-8 bytes. If jobs 12 and 15 share the title, 15 is returned.
    if (jobs[k].title != nullptr && name == jobs[k].title) newest = std::max(newest, jobs[k].id);
  }
  cupsFreeJobs(count, jobs);
  return newest;
}

// Call it right after the request in question, since another CUPS call replaces the status.
std::optional<QString> LastRequestProblem() {
  const ipp_status_t status = cupsLastError();
  if (succeeded(status)) return std::nullopt;
  return reasonFor(status, cupsLastErrorString());
}

std::optional<QString> JobProblem(const QString& queue, int job, std::chrono::milliseconds patience,
                                  const std::function<void()>& whileWaiting) {
  const QDeadlineTimer deadline(patience);
  for (;;) {
    const std::optional<ipp_jstate_t> state = jobState(queue, job);
    // A job no longer listed went through a print system that keeps no history.
    if (!state.has_value()) return std::nullopt;
    switch (*state) {
      case IPP_JSTATE_ABORTED:
        return QStringLiteral("o sistema de impressão interrompeu o trabalho %1").arg(job);
      case IPP_JSTATE_CANCELED:
        return QStringLiteral("o trabalho %1 foi cancelado").arg(job);
      case IPP_JSTATE_STOPPED:
        return QStringLiteral("o sistema de impressão parou o trabalho %1").arg(job);
      case IPP_JSTATE_COMPLETED:
      // A held job has been accepted and may wait indefinitely for its release, so polling on
      // would tell nothing.
      case IPP_JSTATE_HELD:
        return std::nullopt;
      case IPP_JSTATE_PENDING:
      case IPP_JSTATE_PROCESSING:
        break;
    }
    // Tested after the state, so even zero patience asks once. Running out of time counts as no
    // problem: the job is still pending or printing.
    if (deadline.hasExpired()) return std::nullopt;
    if (whileWaiting) whileWaiting();
    QThread::msleep(50);
  }
}
