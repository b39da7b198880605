// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The job follower's every end, played on a scripted print system with the clock in the test's
// hand: what the status line says over time, and whether the page is claimed printed, reported
// not printed or only handed over. The same ends on real CUPS queues are followed by
// tests/label_sheet/cups_follow_test.cpp (scripts/check_cups_print.sh).
#include "printer/print_job_follower.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scripted_print_system.h"

namespace {

using namespace std::chrono_literals;
using Answers = ScriptedPrintSystem::Answers;

const QString kQueue = QStringLiteral("Sala_2");
const QString kJobName = QStringLiteral("Rotulex [1.2.3]");

// What the print system says at one moment after the follower started.
struct Step {
  std::chrono::milliseconds at;
  Answers answers;
};

Answers job(JobPhase phase, QString detail = {}) {
  Answers answers;
  answers.listedJob = 7;
  answers.job = {phase, std::move(detail)};
  return answers;
}
Answers queue(JobPhase phase, QueueCondition condition) {
  Answers answers = job(phase);
  answers.condition = condition;
  return answers;
}
Answers notListed() {
  Answers answers;
  answers.job = {JobPhase::Unknown, {}};
  return answers;
}

enum class JobEnd { Printed, NotPrinted, HandedOver };

struct Seen {
  QStringList statuses;
  int printed = 0;
  int failed = 0;
  QString failedStatus;
  QString message;
  QString reason;
  int finished = 0;
};

const QString kWaiting = QStringLiteral("Página enviada para «Sala_2»; aguardando a impressora…");
const QString kPrinted = QStringLiteral("Página impressa em «Sala_2».");
const QString kNotPrinted = QStringLiteral("A página não foi impressa.");
const QString kUnanswered = QStringLiteral(
    "Página enviada para «Sala_2»; o serviço de impressão (CUPS) não está respondendo, "
    "aguardando…");
const QString kPaused =
    QStringLiteral("A fila «Sala_2» está pausada: a página sai quando ela for retomada.");

TEST(PrintJobFollower, SaysWhatBecameOfTheJobAsThePrintSystemTellsIt) {
  struct Case {
    std::string note;
    std::optional<int> job;  // known at the start, or none: found by its name
    int copies;
    std::chrono::milliseconds limit;
    std::vector<Step> script;
    QStringList statuses;  // all of them, in order
    JobEnd end;
    QString reason;  // the print system's reason when not printed, in the clerk's message
  };
  const QString held = QStringLiteral(
      "O trabalho está retido na fila «Sala_2»: a página sai quando alguém o liberar.");
  const QString offline = QStringLiteral(
      "A impressora da fila «Sala_2» está desligada ou desconectada: a página sai quando ela "
      "voltar.");
  const std::vector<Case> cases = {
      {"printed: the page is claimed only when the print system says it is done",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::waiting)},
        {500ms, job(JobPhase::Printing)},
        {1s, job(JobPhase::Completed)}},
       {kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"the copies the printer makes are named in every status",
       7,
       3,
       15min,
       {{0ms, job(JobPhase::Printing)}, {500ms, job(JobPhase::Completed)}},
       {QStringLiteral("Página enviada para «Sala_2» (3 cópias); aguardando a impressora…"),
        QStringLiteral("Página impressa em «Sala_2» (3 cópias).")},
       JobEnd::Printed,
       {}},
      {"the driver fails late, after the job was printing: not printed, with the reason",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Printing)},
        {5s, job(JobPhase::Printing)},
        {5500ms, job(JobPhase::Stopped,
                     QStringLiteral("a impressora parou o trabalho por erro do driver (Filter "
                                    "failed)"))}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("a impressora parou o trabalho por erro do driver (Filter failed)")},
      {"a reason with a colon of its own is handed on whole, for a message of its own",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Aborted,
                  QStringLiteral("o sistema de impressão interrompeu o trabalho (Unable to "
                                 "write print data: Broken pipe)"))}},
       {kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("o sistema de impressão interrompeu o trabalho (Unable to write print data: "
                      "Broken pipe)")},
      {"cancelled by someone at the queue",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::waiting)},
        {500ms, job(JobPhase::Cancelled, QStringLiteral("o trabalho foi cancelado"))}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("o trabalho foi cancelado")},
      {"purged from the queue: no longer listed",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::waiting)},
        {500ms, job(JobPhase::Gone, QStringLiteral("o trabalho foi removido da fila"))}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("o trabalho foi removido da fila")},
      {"aborted with no reason given: the message names only the queue",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Aborted)}},
       {kNotPrinted},
       JobEnd::NotPrinted,
       {}},
      {"held, said at once, then released and printed",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Held)},
        {500ms, job(JobPhase::Held)},
        {2min, job(JobPhase::waiting)},
        {2min + 500ms, job(JobPhase::Completed)}},
       {held, kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"a paused queue, said at once, then resumed and printed",
       7,
       1,
       15min,
       {{0ms, queue(JobPhase::waiting, {.paused = true})},
        {30s, queue(JobPhase::waiting, {.paused = true})},
        {1min, job(JobPhase::Printing)},
        {1min + 500ms, job(JobPhase::Completed)}},
       {kPaused, kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"an offline printer, then back and printing",
       7,
       1,
       15min,
       {{0ms, queue(JobPhase::Printing, {.offline = true})},
        {10s, job(JobPhase::Printing)},
        {11s, job(JobPhase::Completed)}},
       {offline, kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"the print system down for a while and back: waiting, never a failure meanwhile",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Printing)},
        {500ms, job(JobPhase::Unknown)},
        {1min, job(JobPhase::Unknown)},
        {1min + 500ms, job(JobPhase::Printing)},
        {2min, job(JobPhase::Completed)}},
       {kWaiting, kUnanswered, kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"found by its name once the print system lists it",
       std::nullopt,
       1,
       15min,
       {{0ms, notListed()}, {500ms, notListed()}, {1s, job(JobPhase::Completed)}},
       {kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"never listed under its name: only the handing over is said",
       std::nullopt,
       1,
       15min,
       {{0ms, notListed()}, {9500ms, notListed()}, {10s, notListed()}},
       {kWaiting, QStringLiteral("Página enviada para «Sala_2».")},
       JobEnd::HandedOver,
       {}},
      {"never listed, several copies: the same, the copies named",
       std::nullopt,
       3,
       15min,
       {{0ms, notListed()}, {10s, notListed()}},
       {QStringLiteral("Página enviada para «Sala_2» (3 cópias); aguardando a impressora…"),
        QStringLiteral("Página enviada para «Sala_2» (3 cópias).")},
       JobEnd::HandedOver,
       {}},
      {"still waiting when the time limit is up: not printed, never printed",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::waiting)},
        {15min - 1ms, job(JobPhase::waiting)},
        {15min, job(JobPhase::waiting)}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("a impressora não imprimiu a página em 15 minutos; veja a "
                      "fila de impressão antes de imprimir de novo")},
      {"the print system never answering until the limit: not printed; a limit under a minute "
       "is said without minutes",
       7,
       1,
       300ms,
       {{0ms, job(JobPhase::Unknown)}, {300ms, job(JobPhase::Unknown)}},
       {kUnanswered, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("a impressora não imprimiu a página a tempo; veja a fila de "
                      "impressão antes de imprimir de novo")},
      {"paused over the limit: not printed, the pause said until then",
       7,
       1,
       15min,
       {{0ms, queue(JobPhase::waiting, {.paused = true})},
        {15min, queue(JobPhase::waiting, {.paused = true})}},
       {kPaused, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("a impressora não imprimiu a página em 15 minutos; veja a "
                      "fila de impressão antes de imprimir de novo")},
      {"printed on the very look the limit is reached: printed, not failed",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::waiting)}, {15min, job(JobPhase::Completed)}},
       {kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    ScriptedPrintSystem printSystem;
    std::chrono::milliseconds now = 1h;  // any moment: only the time since the start counts
    PrintJobFollower follower(printSystem, kQueue, kJobName, row.job, row.copies,
                              PrintJobFollower::Pace{500ms, row.limit, 10s},
                              [&now] { return now; });
    Seen seen;
    QObject::connect(&follower, &PrintJobFollower::statusChanged,
                     [&](const QString& status) { seen.statuses << status; });
    QObject::connect(&follower, &PrintJobFollower::printed, [&] { ++seen.printed; });
    QObject::connect(&follower, &PrintJobFollower::failed,
                     [&](const QString& status, const QString& message, const QString& reason) {
                       ++seen.failed;
                       seen.failedStatus = status;
                       seen.message = message;
                       seen.reason = reason;
                     });
    QObject::connect(&follower, &PrintJobFollower::finished, [&] { ++seen.finished; });
    for (std::size_t step = 0; step < row.script.size(); ++step) {
      ASSERT_FALSE(follower.isFinished()) << "ended before step " << step;
      printSystem.answers = row.script[step].answers;
      now = 1h + row.script[step].at;
      if (step == 0) {
        follower.start();
      } else {
        follower.lookNow();
      }
    }
    EXPECT_TRUE(follower.isFinished()) << "the follower ends when the script does";
    EXPECT_EQ(seen.finished, 1);
    EXPECT_EQ(seen.statuses, row.statuses)
        << seen.statuses.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(follower.statusText(), row.statuses.back());
    EXPECT_EQ(seen.printed, row.end == JobEnd::Printed ? 1 : 0);
    EXPECT_EQ(seen.failed, row.end == JobEnd::NotPrinted ? 1 : 0);
    if (row.end == JobEnd::NotPrinted) {
      EXPECT_EQ(seen.failedStatus, kNotPrinted);
      EXPECT_EQ(seen.reason, row.reason);
      EXPECT_EQ(seen.message,
                row.reason.isEmpty()
                    ? QStringLiteral("Não foi possível imprimir a página em «Sala_2».")
                    : QStringLiteral("Não foi possível imprimir a página em «Sala_2»: %1.")
                          .arg(row.reason));
    } else {
      EXPECT_TRUE(seen.message.isEmpty());
    }
    EXPECT_EQ(printSystem.asked.queue, kQueue);
    if (!row.job) {
      EXPECT_EQ(printSystem.asked.jobName, kJobName);
    }
    if (row.end != JobEnd::HandedOver) {
      EXPECT_EQ(printSystem.asked.job, 7);
    }
    // Once ended, the print system is asked nothing more and nothing more is said.
    const int looks = printSystem.asked.jobLooks;
    now += 1min;
    follower.lookNow();
    EXPECT_EQ(printSystem.asked.jobLooks, looks);
    EXPECT_EQ(seen.statuses.size(), row.statuses.size());
  }
}

}  // namespace
