// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Questions to the Windows spooler about printers and jobs, answered in the program's words.
// Qt's Windows print engine keeps a refused document to itself (it only warns that EndDoc
// failed), so its warnings on this thread are watched for that answer.
#include <windows.h>
#include <winspool.h>

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printer/print_system.h"

namespace {

// What Windows says of an error code, without the line end it puts there.
QString systemText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  QString text = length > 0 ? QString::fromWCharArray(buffer, static_cast<int>(length)).trimmed()
                            : QStringLiteral("erro %1").arg(code);
  if (buffer != nullptr) LocalFree(buffer);
  return text;
}

QString withDetail(const QString& reason, const QString& detail) {
  if (detail.isEmpty()) return reason;
  return QStringLiteral("%1 (%2)").arg(reason, detail);
}

// Why the spooler refused a request that failed with `code`.
QString reasonFor(DWORD code) {
  switch (code) {
    case RPC_S_SERVER_UNAVAILABLE:
    case ERROR_SERVICE_NOT_ACTIVE:
      return withDetail(QStringLiteral("o serviço de impressão (spooler) não está em execução"),
                        systemText(code));
    case ERROR_INVALID_PRINTER_NAME:
    case ERROR_UNKNOWN_PRINTER_DRIVER:
      return QStringLiteral("a fila de impressão não existe");
    case ERROR_PRINTER_DELETED:
    case ERROR_PRINTQ_FULL:
      return withDetail(QStringLiteral("a fila não está aceitando trabalhos"), systemText(code));
    case ERROR_ACCESS_DENIED:
      return withDetail(QStringLiteral("o sistema de impressão não permitiu o trabalho"),
                        systemText(code));
    default:
      return withDetail(QStringLiteral("o sistema de impressão recusou o trabalho"),
                        systemText(code));
  }
}

// An open printer, closed again when it goes.
class PrinterHandle {
 public:
  explicit PrinterHandle(const QString& queue) {
    std::wstring name = queue.toStdWString();
    if (!OpenPrinterW(name.data(), &handle_, nullptr)) {
      handle_ = nullptr;
      error_ = GetLastError();
    }
  }
  ~PrinterHandle() {
    if (handle_ != nullptr) ClosePrinter(handle_);
  }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;

  HANDLE get() const { return handle_; }
  DWORD error() const { return error_; }

 private:
  HANDLE handle_ = nullptr;
  DWORD error_ = ERROR_SUCCESS;
};

// What a spooler call that fills a buffer answered: the buffer, or empty with the error. The
// first call asks the size with no buffer, which the spooler refuses by design with
// ERROR_INSUFFICIENT_BUFFER; the call is made again with the size it names, and once more if the
// answer grew in between (a job added meanwhile).
template <typename Call>
std::vector<BYTE> filled(const Call& call, DWORD& error) {
  std::vector<BYTE> buffer;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD needed = 0;
    SetLastError(ERROR_SUCCESS);
    if (call(buffer.empty() ? nullptr : buffer.data(), static_cast<DWORD>(buffer.size()),
             &needed)) {
      return buffer.empty() ? std::vector<BYTE>(1) : buffer;
    }
    error = GetLastError();
    if (error != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()) return {};
    buffer.assign(needed, 0);
  }
  return {};
}

// The printer's level-2 information in a buffer of its own, or an empty buffer (the error in
// `error`).
std::vector<BYTE> printerInfo(HANDLE printer, DWORD& error) {
  std::vector<BYTE> buffer =
      filled([printer](BYTE* data, DWORD size,
                       DWORD* needed) { return GetPrinterW(printer, 2, data, size, needed); },
             error);
  if (buffer.size() < sizeof(PRINTER_INFO_2W)) {
    if (error == ERROR_SUCCESS) error = ERROR_INVALID_DATA;
    return {};
  }
  return buffer;
}

// What the printer's status words say is wrong with it, or nothing.
QString printerTrouble(DWORD status) {
  if (status & PRINTER_STATUS_PENDING_DELETION) return QStringLiteral("a fila está sendo apagada");
  if (status & PRINTER_STATUS_NOT_AVAILABLE)
    return QStringLiteral("a impressora não está disponível");
  if (status & PRINTER_STATUS_ERROR) return QStringLiteral("a impressora informa um erro");
  return {};
}

// What a job's or its printer's status words say of a job that waits on the printer.
QString stoppedReason(DWORD status) {
  if (status & JOB_STATUS_OFFLINE)
    return QStringLiteral("a impressora está desligada ou desconectada");
  if (status & JOB_STATUS_PAPEROUT) return QStringLiteral("a impressora está sem papel");
  if (status & JOB_STATUS_USER_INTERVENTION) return QStringLiteral("a impressora pede atenção");
  return {};
}

// The warnings of Qt's print engine about a document the spooler refused, per thread: Qt's
// printer makes its request as its painter ends, on the same thread.
thread_local std::optional<QString> engineRefusal;
QtMessageHandler previousHandler = nullptr;

void watchEngineWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Qt's qErrnoWarning, which the engine uses, reports at the critical level.
  if ((type == QtWarningMsg || type == QtCriticalMsg) &&
      text.startsWith(QLatin1String("QWin32PrintEngine::"))) {
    if (text.contains(QLatin1String("EndDoc failed")) ||
        text.contains(QLatin1String("StartDoc failed"))) {
      engineRefusal = QStringLiteral("o sistema de impressão recusou o trabalho");
    }
  }
  // Qt hands back no handler while its own is in use; its output is then written as Qt does.
  if (previousHandler != nullptr) {
    previousHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
    std::fflush(stderr);
  }
}

void startWatchingEngine() {
  static const bool installed = [] {
    previousHandler = qInstallMessageHandler(watchEngineWarnings);
    return true;
  }();
  (void)installed;
}

// The machine's spooler, asked through winspool.
class SpoolerPrintSystem final : public PrintSystem {
 public:
  QString serviceName() const override { return QStringLiteral("spooler"); }
  Result<void> checkQueue(const QString& queue) override;
  Result<void> checkLastRequest() override;
  std::optional<int> findOwnJob(const QString& queue, const QString& jobName) override;
  JobLook lookAtJob(const QString& queue, int job) override;
  QueueCondition lookAtQueue(const QString& queue) override;
};

}  // namespace

PrintSystem& machinePrintSystem() {
  static SpoolerPrintSystem system;
  return system;
}

Result<void> SpoolerPrintSystem::checkQueue(const QString& queue) {
  startWatchingEngine();
  engineRefusal.reset();
  const PrinterHandle printer(queue);
  if (printer.get() == nullptr) return printSystemError(reasonFor(printer.error()));
  DWORD error = ERROR_SUCCESS;
  const std::vector<BYTE> buffer = printerInfo(printer.get(), error);
  if (buffer.empty()) return printSystemError(reasonFor(error));
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  const QString trouble = printerTrouble(info->Status);
  if (!trouble.isEmpty()) {
    return printSystemError(
        withDetail(QStringLiteral("a fila não está aceitando trabalhos"), trouble));
  }
  return {};
}

Result<void> SpoolerPrintSystem::checkLastRequest() {
  const std::optional<QString> refusal = engineRefusal;
  engineRefusal.reset();
  if (refusal) return printSystemError(*refusal);
  return {};
}

std::optional<int> SpoolerPrintSystem::findOwnJob(const QString& queue, const QString& jobName) {
  const PrinterHandle printer(queue);
  if (printer.get() == nullptr) return std::nullopt;
  DWORD count = 0;
  DWORD error = ERROR_SUCCESS;
  const std::vector<BYTE> buffer = filled(
      [&printer, &count](BYTE* data, DWORD size, DWORD* needed) {
        return EnumJobsW(printer.get(), 0, 0xFFFFFFFF, 1, data, size, needed, &count);
      },
      error);
  // No buffer: the spooler could not be asked. A buffer of one byte: no jobs at all.
  if (buffer.size() < sizeof(JOB_INFO_1W)) return std::nullopt;
  count = std::min<DWORD>(count, static_cast<DWORD>(buffer.size() / sizeof(JOB_INFO_1W)));
  wchar_t user[256] = {};
  DWORD userLength = 256;
  const QString me = GetUserNameW(user, &userLength) ? QString::fromWCharArray(user) : QString();
  const auto* jobs = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
  int newest = 0;
  for (DWORD k = 0; k < count; ++k) {
    const JOB_INFO_1W& job = jobs[k];
    if (!me.isEmpty() && job.pUserName != nullptr &&
        QString::fromWCharArray(job.pUserName).compare(me, Qt::CaseInsensitive) != 0) {
      continue;
    }
    if (!jobName.isEmpty() &&
        (job.pDocument == nullptr || QString::fromWCharArray(job.pDocument) != jobName)) {
      continue;
    }
    newest = std::max(newest, static_cast<int>(job.JobId));
  }
  if (newest == 0) return std::nullopt;
  return newest;
}

namespace {

// What the last look at each job saw of it, on this thread: the spooler drops a printed job from
// its list at once (unless the printer keeps printed documents), so a job no longer listed is
// told from its last look.
thread_local std::map<std::pair<QString, int>, DWORD> lastSeen;

JobLook goneJob(const QString& queue, int job) {
  const auto seen = lastSeen.find({queue, job});
  const std::optional<DWORD> status =
      seen != lastSeen.end() ? std::optional<DWORD>(seen->second) : std::nullopt;
  if (seen != lastSeen.end()) lastSeen.erase(seen);
  if (status.has_value() && (*status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) == 0 &&
      (*status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE | JOB_STATUS_PRINTING)) != 0) {
    return {JobPhase::Completed, {}};
  }
  if (status.has_value() && (*status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) != 0) {
    return {JobPhase::Cancelled, QStringLiteral("o trabalho foi cancelado")};
  }
  return {JobPhase::Gone, QStringLiteral("o trabalho foi removido da fila")};
}

}  // namespace

JobLook SpoolerPrintSystem::lookAtJob(const QString& queue, int job) {
  if (job <= 0) return {};
  const PrinterHandle printer(queue);
  if (printer.get() == nullptr) {
    if (printer.error() == ERROR_INVALID_PRINTER_NAME) {
      lastSeen.erase({queue, job});
      return {JobPhase::Gone, QStringLiteral("a fila de impressão foi excluída")};
    }
    return {JobPhase::Unknown, reasonFor(printer.error())};
  }
  DWORD error = ERROR_SUCCESS;
  const std::vector<BYTE> buffer = filled(
      [&printer, job](BYTE* data, DWORD size, DWORD* needed) {
        return GetJobW(printer.get(), static_cast<DWORD>(job), 1, data, size, needed);
      },
      error);
  if (buffer.size() < sizeof(JOB_INFO_1W)) {
    if (error == ERROR_INVALID_PARAMETER) return goneJob(queue, job);
    return {JobPhase::Unknown, reasonFor(error)};
  }
  const auto& info = *reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
  const DWORD status = info.Status;
  lastSeen[{queue, job}] = status;
  // The driver's or port monitor's own words, when it gave any.
  const QString said = info.pStatus != nullptr ? QString::fromWCharArray(info.pStatus) : QString();
  if (status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) {
    return {JobPhase::Cancelled, withDetail(QStringLiteral("o trabalho foi cancelado"), said)};
  }
  if (status & JOB_STATUS_BLOCKED_DEVQ) {
    return {JobPhase::Aborted,
            withDetail(QStringLiteral("o driver da impressora não consegue imprimir o trabalho"),
                       said)};
  }
  if (status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE)) return {JobPhase::Completed, said};
  // An offline printer, one out of paper or asking for attention keeps the job: it prints once
  // the printer is back, as a printer's error on Windows usually means.
  if (const QString reason = stoppedReason(status); !reason.isEmpty()) {
    return {JobPhase::Printing, withDetail(reason, said)};
  }
  if (status & JOB_STATUS_ERROR) {
    return {JobPhase::Aborted,
            withDetail(QStringLiteral("o sistema de impressão interrompeu o trabalho"), said)};
  }
  if (status & JOB_STATUS_PAUSED)
    return {JobPhase::Held, QStringLiteral("o trabalho está pausado")};
  if (status & (JOB_STATUS_PRINTING | JOB_STATUS_SPOOLING)) return {JobPhase::Printing, said};
  // Waiting its turn: on a paused printer it waits until someone resumes the printer.
  DWORD printerError = ERROR_SUCCESS;
  const std::vector<BYTE> printerBuffer = printerInfo(printer.get(), printerError);
  if (!printerBuffer.empty()) {
    const auto* printerState = reinterpret_cast<const PRINTER_INFO_2W*>(printerBuffer.data());
    if (printerState->Status & PRINTER_STATUS_PAUSED) {
      return {JobPhase::waiting, QStringLiteral("a impressora está pausada")};
    }
  }
  return {JobPhase::waiting, said};
}

QueueCondition SpoolerPrintSystem::lookAtQueue(const QString& queue) {
  QueueCondition condition;
  const PrinterHandle printer(queue);
  if (printer.get() == nullptr) return condition;
  DWORD error = ERROR_SUCCESS;
  const std::vector<BYTE> buffer = printerInfo(printer.get(), error);
  if (buffer.empty()) return condition;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  condition.paused = (info->Status & PRINTER_STATUS_PAUSED) != 0;
  condition.offline = (info->Status & PRINTER_STATUS_OFFLINE) != 0 ||
                      (info->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0;
  // The Windows spooler has no printer that holds every new job; a job is paused one by one.
  condition.holdsJobs = false;
  return condition;
}
