// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Questions to CUPS about queues and jobs, answered in the program's words. Each question opens
// a connection of its own to the scheduler with a time limit on every wait: a scheduler that
// is stopped keeps its socket and takes the connection, but never answers.
#include "printer/print_system.h"

#include <cups/cups.h>

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// How long a question waits for the scheduler to take its connection, and then for each part
// of its answer.
constexpr int kConnectLimitMs = 3000;
// The units follow the calls they go to: httpConnect2 takes whole milliseconds, httpSetTimeout
// seconds as a double.
constexpr double kAnswerLimitSeconds = 5.0;

// A null or empty detail leaves the reason alone, without empty parentheses.
QString withDetail(const QString& reason, const char* detail) {
  if (detail == nullptr || *detail == '\0') return reason;
  return QStringLiteral("%1 (%2)").arg(reason, QString::fromUtf8(detail));
}

// Said when no connection could be made at all; notAnswering is for one that was made and then
// left waiting.
QString notRunning() {
  return QStringLiteral("o serviço de impressão (CUPS) não está em execução");
}
QString notAnswering() {
  return QStringLiteral("o serviço de impressão (CUPS) não está respondendo");
}

// Meant for failures only: a successful status would fall to the default and read as a refusal, so
// callers that may hold one sort it out first with succeeded(). The detail is CUPS's own text,
// added in parentheses.
QString reasonFor(ipp_status_t status, const char* detail) {
  switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
      return withDetail(notRunning(), detail);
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

// IPP numbers its statuses by class: successes lie below the redirections, errors above them.
// IPP_STATUS_OK (0) passes, and so does a success with ignored attributes (1); not-found (0x0406)
// does not.
bool succeeded(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

// A connection of one question's own to the scheduler, closed when the question ends. Every
// wait on it gives up after kAnswerLimitSeconds.
class Connection {
 public:
  // AF_UNSPEC leaves the choice between IPv4 and IPv6 open. The 1 asks for a blocking connection,
  // and the last null means there is no flag to cancel the attempt by, so the time limit alone
  // bounds it.
  Connection()
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           kConnectLimitMs, nullptr)) {
    if (http_ != nullptr) httpSetTimeout(http_, kAnswerLimitSeconds, &giveUp, &timedOut_);
  }
  ~Connection() {
    if (http_ != nullptr) httpClose(http_);
  }
  // A copy would close the same http_t a second time, and the timeout callback would still hold
  // the address of the first object's flag.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Null when the connection failed; the questions test this before they send anything.
  http_t* get() const { return http_; }
  // The scheduler took the connection, then left a wait unanswered.
  bool timedOut() const { return timedOut_; }
  // Why the latest request on this connection failed, in the program's words.
  QString failure() const {
    // Tested first, because the status CUPS keeps after an abandoned wait need not say that it was
    // a timeout.
    if (timedOut_) return notAnswering();
    return reasonFor(cupsLastError(), cupsLastErrorString());
  }

 private:
  // Called by libcups when a wait passes the limit; the second argument is the pointer handed to
  // httpSetTimeout.
  static int giveUp(http_t*, void* timedOut) {
    *static_cast<bool*>(timedOut) = true;
    // 0 tells libcups to give the wait up; any other value would make it wait for another period.
    return 0;
  }

  http_t* http_;
  bool timedOut_ = false;
};

// The machine's CUPS, asked through its client library.
class CupsPrintSystem final : public PrintSystem {
 public:
  // PrintJobFollower puts this name in its status while a look goes unanswered.
  QString serviceName() const override { return QStringLiteral("CUPS"); }
  Result<void> checkQueue(const QString& queue) override;
  Result<void> checkLastRequest() override;
  Result<std::optional<int>> findOwnJob(const QString& queue, const QString& jobName) override;
  Result<JobLook> lookAtJob(const QString& queue, int job) override;
  Result<QueueCondition> lookAtQueue(const QString& queue) override;
  Result<QString> defaultQueue() override;
};

}  // namespace

PrintSystem& machinePrintSystem() {
  // Made at the first call and kept until the program ends, so the reference may be held. The
  // object has no fields: what a question needs lives in that call's own variables.
  static CupsPrintSystem system;
  return system;
}

// The queue counts as present when CUPS finds a destination of that name; its state is not looked
// at, so a paused queue passes as well.
Result<void> CupsPrintSystem::checkQueue(const QString& queue) {
  const Connection connection;
  if (connection.get() == nullptr) return printSystemError(notRunning());
  // The UTF-8 bytes are a temporary that lives until the end of this statement, long enough for
  // the call.
  cups_dest_t* dest = cupsGetNamedDest(connection.get(), queue.toUtf8().constData(), nullptr);
  if (dest != nullptr) {
    cupsFreeDests(1, dest);
    return {};
  }
  // Comes before the status is read: a destination may be missing only because the wait was given
  // up, and that must not be told as a queue that does not exist.
  if (connection.timedOut()) return printSystemError(notAnswering());
  const ipp_status_t status = cupsLastError();
  // No destination together with a successful last status means that nothing failed but the name
  // is unknown. It is turned into not-found, since reasonFor would otherwise call it a refused
  // job.
  return printSystemError(
      reasonFor(succeeded(status) ? IPP_STATUS_ERROR_NOT_FOUND : status, cupsLastErrorString()));
}

Result<QString> CupsPrintSystem::defaultQueue() {
  const Connection connection;
  if (connection.get() == nullptr) return printSystemError(notRunning());
  // A null name asks for the default destination.
  cups_dest_t* dest = cupsGetNamedDest(connection.get(), nullptr, nullptr);
  if (dest != nullptr) {
    // Copied before cupsFreeDests, which frees the name along with the destination.
    const QString name = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return name;
  }
  if (connection.timedOut()) return printSystemError(notAnswering());
  // No default printer set is no failure.
  const ipp_status_t status = cupsLastError();
  // An empty name inside a successful result stands for "no default"; callers have to tell it from
  // an error.
  if (succeeded(status) || status == IPP_STATUS_ERROR_NOT_FOUND) return QString();
  return printSystemError(reasonFor(status, cupsLastErrorString()));
}

// Opens no connection: it reads the status libcups keeps of the latest request on the current
// thread. It must therefore be called on the thread that made the request, before another CUPS
// call replaces that status.
Result<void> CupsPrintSystem::checkLastRequest() {
  const ipp_status_t status = cupsLastError();
  if (succeeded(status)) return {};
  return printSystemError(reasonFor(status, cupsLastErrorString()));
}

Result<std::optional<int>> CupsPrintSystem::findOwnJob(const QString& queue,
                                                       const QString& jobName) {
  // Without a name there is nothing to match, so the answer is "not found" and the scheduler is
  // not asked.
  if (jobName.isEmpty()) return std::optional<int>();
  const Connection connection;
  if (connection.get() == nullptr) return printSystemError(notRunning());
  cups_job_t* jobs = nullptr;
  // Only this user's jobs are asked for; the user is checked again, since a scheduler may
  // ignore the request to keep to them.
  const int count =
      cupsGetJobs2(connection.get(), &jobs, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
  // Only a negative count is a failure. A count of 0 goes on through the loop untouched and ends
  // as "not found", which lets PrintJobFollower keep looking until its find limit.
  if (count < 0) return printSystemError(connection.failure());
  const QByteArray name = jobName.toUtf8();
  const char* user = cupsUser();
  // 0 stands for none found, as job numbers start at 1; lookAtJob likewise turns away numbers of 0
  // or less.
  int newest = 0;
  for (int k = 0; k < count; ++k) {
    const cups_job_t& job = jobs[k];
    // The title has to match byte for byte in UTF-8, case included; a job without a title cannot
    // match.
    if (job.title == nullptr || name != job.title) continue;
    // A job is dropped only when both users are known and differ; one listed without a user is
    // kept.
    if (job.user != nullptr && user != nullptr && qstrcmp(job.user, user) != 0) continue;
    // The scheduler counts job numbers upwards, so the highest is the newest: with matches 41, 57
    // and 43 the result is 57, whatever order they are listed in.
    newest = std::max(newest, job.id);
  }
  // The titles and users compared above belong to this array; only the number is kept past this
  // point.
  cupsFreeJobs(count, jobs);
  if (newest == 0) return std::optional<int>();
  return std::optional<int>(newest);
}

namespace {

// A request about one queue, asked as this user, answering only `attributes`.
ipp_t* queueRequest(ipp_op_t operation, const QString& queue,
                    std::initializer_list<const char*> attributes) {
  // The finished request belongs to the caller until cupsDoRequest takes it over and frees it;
  // callers may add attributes before that, as lookAtJob does with the job number.
  ipp_t* request = ippNewRequest(operation);
  // Needed only while the request is built, since ippAddString copies the text.
  char uri[HTTP_MAX_URI];
  const QByteArray resource = QByteArrayLiteral("/printers/") + queue.toUtf8();
  httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0,
                  resource.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  const std::vector<const char*> names(attributes);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(names.size()), nullptr, names.data());
  return request;
}

// Frees a response on every path.
struct Response {
  // Takes ownership of the response, null included. Attributes and strings found in it point into
  // it, so they must not be used after this object ends.
  explicit Response(ipp_t* response) : ipp(response) {}
  ~Response() { ippDelete(ipp); }
  Response(const Response&) = delete;
  Response& operator=(const Response&) = delete;
  ipp_t* ipp;
};

// IPP_TAG_ZERO matches an attribute of whatever type. An attribute that is absent gives an empty
// list, the same as one without text values.
QStringList keywords(ipp_t* response, const char* name) {
  QStringList values;
  ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
  for (int k = 0; attribute != nullptr && k < ippGetCount(attribute); ++k) {
    if (const char* value = ippGetString(attribute, k, nullptr)) values << QString::fromUtf8(value);
  }
  return values;
}

// Reads the first value only. Absent and blank both come out empty, so callers need just
// isEmpty().
QString text(ipp_t* response, const char* name) {
  ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
  const char* value = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
  return value != nullptr ? QString::fromUtf8(value).trimmed() : QString();
}

// False for every failure, a timeout or a refusal included, not just for a missing queue. That is
// why lookAtJob checks timedOut() after using it. The request also replaces the last CUPS status,
// so an earlier error has to be read before this call.
bool queueExists(http_t* http, const QString& queue) {
  Response response(cupsDoRequest(
      http, queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue, {"printer-state"}), "/"));
  return response.ipp != nullptr && succeeded(ippGetStatusCode(response.ipp));
}

// The program's words for why a job stands where it does, from the job's reasons and the
// printer's message (CUPS's own words, in English, follow in parentheses).
QString jobReason(http_t* http, JobPhase phase, const QStringList& reasons,
                  const QString& jobMessage, const QString& printerMessage, const QString& queue) {
  // The job's own message says more of its end than the printer's last words.
  const QString message = jobMessage.isEmpty() ? printerMessage : jobMessage;
  // Any one of the three signs is enough; a message such as "Filter failed" counts whatever its
  // case.
  const bool driver = message.contains(QStringLiteral("filter"), Qt::CaseInsensitive) ||
                      reasons.contains(QStringLiteral("document-format-error")) ||
                      reasons.contains(QStringLiteral("document-unprintable-error"));
  QString reason;
  switch (phase) {
    case JobPhase::Gone:
      // The scheduler answers not-found for a job whether the job or its whole queue has gone;
      // this second request tells the two apart.
      reason = queueExists(http, queue) ? QStringLiteral("o trabalho foi removido da fila")
                                        : QStringLiteral("a fila de impressão foi excluída");
      break;
    case JobPhase::Stopped:
    case JobPhase::Aborted:
      // CUPS stops a job only when a filter of the driver failed (a failed connection to the
      // printer stops the queue instead and keeps the job waiting).
      if (!queueExists(http, queue)) {
        reason = QStringLiteral("a fila de impressão foi excluída");
      } else if (driver || phase == JobPhase::Stopped) {
        // A stopped job comes here even without a driver sign, an aborted one only with such a
        // sign.
        reason = QStringLiteral("a impressora parou o trabalho por erro do driver");
      } else {
        reason = QStringLiteral("o sistema de impressão interrompeu o trabalho");
      }
      break;
    case JobPhase::Cancelled:
      if (!queueExists(http, queue)) {
        reason = QStringLiteral("a fila de impressão foi excluída");
      } else if (reasons.contains(QStringLiteral("job-canceled-at-device"))) {
        // Several reasons may be listed at once and the first test that matches wins: the printer
        // itself, then the operator, then a driver error, then the plain cancellation.
        reason = QStringLiteral("o trabalho foi cancelado na impressora");
      } else if (reasons.contains(QStringLiteral("job-canceled-by-operator"))) {
        reason = QStringLiteral("o trabalho foi cancelado pelo administrador da impressora");
      } else if (driver) {
        reason = QStringLiteral("a impressora parou o trabalho por erro do driver");
      } else {
        reason = QStringLiteral("o trabalho foi cancelado");
      }
      break;
    case JobPhase::Held:
      reason = QStringLiteral("o trabalho está retido na fila até alguém liberá-lo");
      break;
    case JobPhase::Waiting:
    case JobPhase::Printing:
    case JobPhase::Completed:
      // These need no explanation, so reason stays empty and the bare message, if there is one, is
      // returned below.
      break;
  }
  if (reason.isEmpty()) return message;
  // A stopped job with the message "Filter failed" reads "a impressora parou o trabalho por erro
  // do driver (Filter failed)"; without a message the parentheses are left out.
  return message.isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, message);
}

}  // namespace

// An error result means that the job's state could not be learnt; a job that ended badly is a
// successful look, with its phase and the reason in detail. PrintJobFollower goes on waiting after
// the first and stops at the second.
Result<JobLook> CupsPrintSystem::lookAtJob(const QString& queue, int job) {
  JobLook look;
  if (job <= 0) return printSystemError(QStringLiteral("o trabalho não tem número"));
  const Connection connection;
  if (connection.get() == nullptr) return printSystemError(notRunning());
  ipp_t* request = queueRequest(
      IPP_OP_GET_JOB_ATTRIBUTES, queue,
      {"job-state", "job-state-reasons", "job-state-message", "job-printer-state-message"});
  // The job is addressed by the queue's URI together with this number, both among the operation
  // attributes.
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  Response response(cupsDoRequest(connection.get(), request, "/"));
  if (response.ipp == nullptr) return printSystemError(connection.failure());
  const ipp_status_t status = ippGetStatusCode(response.ipp);
  if (status == IPP_STATUS_ERROR_NOT_FOUND) {
    // Not-found is an answer about the job and not a failed question, so it goes on to be
    // explained below.
    look.phase = JobPhase::Gone;
  } else if (!succeeded(status)) {
    // Read here, before jobReason may send another request and replace the error text.
    return printSystemError(reasonFor(status, cupsLastErrorString()));
  } else {
    ipp_attribute_t* state = ippFindAttribute(response.ipp, "job-state", IPP_TAG_ENUM);
    if (state == nullptr) {
      // A good answer without a state is reported as an error, so that no phase is made up for the
      // job.
      return printSystemError(
          QStringLiteral("o sistema de impressão não disse onde o trabalho está"));
    }
    switch (static_cast<ipp_jstate_t>(ippGetInteger(state, 0))) {
      case IPP_JSTATE_PENDING:
        look.phase = JobPhase::Waiting;
        break;
      case IPP_JSTATE_HELD:
        look.phase = JobPhase::Held;
        break;
      case IPP_JSTATE_PROCESSING:
        look.phase = JobPhase::Printing;
        break;
      case IPP_JSTATE_STOPPED:
        look.phase = JobPhase::Stopped;
        break;
      case IPP_JSTATE_CANCELED:
        look.phase = JobPhase::Cancelled;
        break;
      case IPP_JSTATE_ABORTED:
        look.phase = JobPhase::Aborted;
        break;
      case IPP_JSTATE_COMPLETED:
        look.phase = JobPhase::Completed;
        break;
      default:
        // A number outside the known states is treated like a missing one.
        return printSystemError(
            QStringLiteral("o sistema de impressão não disse onde o trabalho está"));
    }
  }
  // For a job that ended or has gone, this sends a second request over the same connection, so the
  // connection must still be open here.
  look.detail = jobReason(connection.get(), look.phase, keywords(response.ipp, "job-state-reasons"),
                          text(response.ipp, "job-state-message"),
                          text(response.ipp, "job-printer-state-message"), queue);
  // The reason asks whether the queue is still there: unanswered, it tells nothing.
  if (connection.timedOut()) return printSystemError(notAnswering());
  return look;
}

Result<QueueCondition> CupsPrintSystem::lookAtQueue(const QString& queue) {
  QueueCondition condition;
  const Connection connection;
  if (connection.get() == nullptr) return printSystemError(notRunning());
  Response response(
      cupsDoRequest(connection.get(),
                    queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue,
                                 {"printer-state", "printer-state-reasons",
                                  "printer-is-accepting-jobs", "job-hold-until-default"}),
                    "/"));
  if (response.ipp == nullptr) return printSystemError(connection.failure());
  // An answer may arrive and still carry an error, such as a queue that does not exist; its
  // attributes are read only after this check.
  if (const ipp_status_t status = ippGetStatusCode(response.ipp); !succeeded(status)) {
    return printSystemError(reasonFor(status, cupsLastErrorString()));
  }
  ipp_attribute_t* state = ippFindAttribute(response.ipp, "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting =
      ippFindAttribute(response.ipp, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  // Paused means stopped but still taking jobs: a stopped queue that also rejects jobs is not
  // reported as paused. Without the accepting attribute the queue is taken to accept, and without
  // a state it is not paused.
  condition.paused = state != nullptr && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED &&
                     (accepting == nullptr || ippGetBoolean(accepting, 0));
  // Found independently of paused, so both may be set; PrintJobFollower then speaks of the pause,
  // which it tests first.
  for (const QString& reason : keywords(response.ipp, "printer-state-reasons")) {
    // "offline-report" and "offline-error", the printer's own word for it.
    if (reason.startsWith(QStringLiteral("offline"))) condition.offline = true;
  }
  const QString hold = text(response.ipp, "job-hold-until-default");
  // A missing default means no holding: "no-hold" or nothing gives false, while a value such as
  // "indefinite" gives true.
  condition.holdsJobs = !hold.isEmpty() && hold != QStringLiteral("no-hold");
  return condition;
}
