// The print system on Windows: the spooler answers Qt's print engine as the job is handed over
// (a printer it does not know fails the painter's start, a refused job its end), so there is
// nothing more to ask beforehand or afterwards; a job is not watched once the spooler has it.
#include "printer/print_system.h"

std::optional<QString> QueueProblem(const QString&) { return std::nullopt; }

int NewestOwnJob(const QString&) { return 0; }

std::optional<QString> LastRequestProblem() { return std::nullopt; }

std::optional<QString> JobProblem(const QString&, int, std::chrono::milliseconds,
                                  const std::function<void()>&) {
  return std::nullopt;
}
