// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The job follower's every end, played on a scripted print system with the clock in the test's
// hand: what the status line says over time, and whether the page is claimed printed, reported
// not printed or only handed over; and a print system that holds its answers back. The same
// ends on real CUPS queues are followed by tests/label_sheet/cups_follow_test.cpp
// (scripts/check_cups_print.sh).
#include "printer/print_job_follower.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scripted_print_system.h"

namespace {

using namespace std::chrono_literals;
using Answers = ScriptedPrintSystem::Answers;

// The expected texts below spell this name out inside «», so a change here must be made in them
// too.
const QString kQueue = QStringLiteral("Sala_2");
const QString kJobName = QStringLiteral("Rotulex [1.2.3]");

// What the print system says at one moment after the follower started.
struct Step {
  // Counted from the follower's start, not from the step before: a step at 2min + 500ms puts the
  // test's clock at 1h 2min 0.5s, whatever steps came earlier.
  std::chrono::milliseconds at;
  // In force until the next step replaces them whole. Nothing is merged, so each step must state a
  // paused or offline queue again for it to last.
  Answers answers;
};

// Lists the job and answers a look at it with `phase`, leaving the queue's condition as a fresh
// Answers has it. The number 7 is also the one the rows start with, so a job found by its name and
// one known at the start meet the same checks.
Answers job(JobPhase phase, QString detail = {}) {
  Answers answers;
  answers.listedJob = std::optional<int>(7);
  answers.job = JobLook{phase, std::move(detail)};
  return answers;
}
// The job is listed, but a look at it gets no answer from the print system.
Answers unanswered() {
  Answers answers;
  answers.listedJob = std::optional<int>(7);
  // The answer to a look is either a JobLook or an error. The error stands for silence and not for
  // an end of the job, so the follower must go on waiting until its time limit.
  answers.job =
      printSystemError(QStringLiteral("o serviço de impressão (CUPS) não está respondendo"));
  return answers;
}
// The phase stays what the caller gave, so a job can be Printing on an offline printer, as one row
// has it; the status then speaks of the printer.
Answers queue(JobPhase phase, QueueCondition condition) {
  Answers answers = job(phase);
  answers.condition = condition;
  return answers;
}
Answers notListed() {
  Answers answers;
  answers.job = printSystemError(QStringLiteral("no job to look at"));
  return answers;
}

// Runs the event loop until the follower has taken in the print system's answer to the look
// just asked; false when none came within a few seconds.
bool waitForAnswer(PrintJobFollower& follower) {
  // The connection is made after the look was asked, so the answer has to arrive through the event
  // loop: an `answered` emitted inside start() or lookNow() would be missed here and the wait
  // would run out.
  QEventLoop loop;
  QObject::connect(&follower, &PrintJobFollower::answered, &loop, &QEventLoop::quit);
  QTimer safety;
  safety.setSingleShot(true);
  // quit() ends exec() with 0 and this exit with 1, which is how the return value tells an answer
  // from a timeout. Both connections have `loop` as receiver or context and go with it, so none is
  // left on the follower after the wait.
  QObject::connect(&safety, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
  safety.start(5000);
  return loop.exec() == 0;
}

// Plays step `step` of `script` to a follower that a test's clock `now` drives from 1h on: the
// print system says the step's answers, the clock stands at the step's moment, and the follower
// takes its first look (it starts) or its next; false when no answer came.
bool playStep(PrintJobFollower& follower, ScriptedPrintSystem& printSystem,
              std::chrono::milliseconds& now, const std::vector<Step>& script, std::size_t step) {
  // Answers and clock must be set before the look is asked: the look gets these answers, and the
  // follower measures its limits by this clock. The step before has been answered by now, so no
  // look is under way while they change.
  printSystem.answers = script[step].answers;
  now = 1h + script[step].at;
  if (step == 0) {
    follower.start();
  } else {
    follower.lookNow();
  }
  return waitForAnswer(follower);
}

// HandedOver is the end in which neither printed nor failed is emitted: the page went to the
// queue, but its job was never found, so nothing more can be claimed.
enum class JobEnd { Printed, NotPrinted, HandedOver };

// The signals are counted rather than flagged, so an end told twice fails the row as surely as one
// not told.
struct Seen {
  QStringList statuses;
  int printed = 0;
  int failed = 0;
  QString failedStatus;
  QString message;
  QString reason;
  int finished = 0;
};

// start() says this itself, before any answer, so it opens the expected statuses even where the
// first answer already is held, paused or aborted.
const QString kWaiting = QStringLiteral("Página enviada para «Sala_2»; aguardando a impressora…");
const QString kPrinted = QStringLiteral("Página impressa em «Sala_2».");
const QString kNotPrinted = QStringLiteral("A página não foi impressa.");
const QString kUnanswered = QStringLiteral(
    "Página enviada para «Sala_2»; o serviço de impressão (CUPS) não está respondendo, "
    "aguardando…");
const QString kPaused =
    QStringLiteral("A fila «Sala_2» está pausada: a página sai quando ela for retomada.");

// Each row plays its script to a fresh follower and compares all that was said. A status is told
// when its text changes: the first row has three looks but two statuses, since going from Waiting
// to Printing leaves the text as it was. Every script must reach its end on its last step, neither
// before nor after.
TEST(PrintJobFollower, SaysWhatBecameOfTheJobAsThePrintSystemTellsIt) {
  struct Case {
    std::string note;
    std::optional<int> job;  // known at the start, or none: found by its name
    int copies;
    // Measured from the start on the test's clock and reached at the exact value: with 15min, the
    // look at 15min - 1ms still waits and the one at 15min ends the row as not printed, unless
    // that very look brings Completed.
    std::chrono::milliseconds limit;
    std::vector<Step> script;
    QStringList statuses;  // all of them, in order
    JobEnd end;
    QString reason;  // the print system's reason when not printed, in the clerk's message
  };
  // This text comes from the job's phase, `offline` and kPaused from the queue's condition. All
  // three are passing: when the cause goes and the job is not done yet, the status returns to
  // kWaiting.
  const QString held = QStringLiteral(
      "O trabalho está retido na fila «Sala_2»: a página sai quando alguém o liberar.");
  const QString offline = QStringLiteral(
      "A impressora da fila «Sala_2» está desligada ou desconectada: a página sai quando ela "
      "voltar.");
  // The steps are placed around the follower's limits. A job never listed is still sought at
  // 9500ms and given up at 10s, the third value of the pace below. The 300ms limit is under a
  // minute, so its reason says "a tempo" where 15min gives "em 15 minutos".
  const std::vector<Case> cases = {
      {"printed: the page is claimed only when the print system says it is done",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Waiting)},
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
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("o sistema de impressão interrompeu o trabalho (Unable to write print data: "
                      "Broken pipe)")},
      {"cancelled by someone at the queue",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Waiting)},
        {500ms, job(JobPhase::Cancelled, QStringLiteral("o trabalho foi cancelado"))}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("o trabalho foi cancelado")},
      {"purged from the queue: no longer listed",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Waiting)},
        {500ms, job(JobPhase::Gone, QStringLiteral("o trabalho foi removido da fila"))}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("o trabalho foi removido da fila")},
      {"aborted with no reason given: the message names only the queue",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Aborted)}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       {}},
      {"held, said at the first answer, then released and printed",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Held)},
        {500ms, job(JobPhase::Held)},
        {2min, job(JobPhase::Waiting)},
        {2min + 500ms, job(JobPhase::Completed)}},
       {kWaiting, held, kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"a paused queue, said at the first answer, then resumed and printed",
       7,
       1,
       15min,
       {{0ms, queue(JobPhase::Waiting, {.paused = true})},
        {30s, queue(JobPhase::Waiting, {.paused = true})},
        {1min, job(JobPhase::Printing)},
        {1min + 500ms, job(JobPhase::Completed)}},
       {kWaiting, kPaused, kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"an offline printer, then back and printing",
       7,
       1,
       15min,
       {{0ms, queue(JobPhase::Printing, {.offline = true})},
        {10s, job(JobPhase::Printing)},
        {11s, job(JobPhase::Completed)}},
       {kWaiting, offline, kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
      {"the print system down for a while and back: waiting, never a failure meanwhile",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Printing)},
        {500ms, unanswered()},
        {1min, unanswered()},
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
       {{0ms, job(JobPhase::Waiting)},
        {15min - 1ms, job(JobPhase::Waiting)},
        {15min, job(JobPhase::Waiting)}},
       {kWaiting, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("a impressora não imprimiu a página em 15 minutos; veja a "
                      "fila de impressão antes de imprimir de novo")},
      {"the print system never answering until the limit: not printed; a limit under a minute "
       "is said without minutes",
       7,
       1,
       300ms,
       {{0ms, unanswered()}, {300ms, unanswered()}},
       {kWaiting, kUnanswered, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("a impressora não imprimiu a página a tempo; veja a fila de "
                      "impressão antes de imprimir de novo")},
      {"paused over the limit: not printed, the pause said until then",
       7,
       1,
       15min,
       {{0ms, queue(JobPhase::Waiting, {.paused = true})},
        {15min, queue(JobPhase::Waiting, {.paused = true})}},
       {kWaiting, kPaused, kNotPrinted},
       JobEnd::NotPrinted,
       QStringLiteral("a impressora não imprimiu a página em 15 minutos; veja a "
                      "fila de impressão antes de imprimir de novo")},
      {"printed on the very look the limit is reached: printed, not failed",
       7,
       1,
       15min,
       {{0ms, job(JobPhase::Waiting)}, {15min, job(JobPhase::Completed)}},
       {kWaiting, kPrinted},
       JobEnd::Printed,
       {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    // Built anew for each row, so that what was asked in one row can't pass for what was asked in
    // the next. It is declared before the worker and the follower, which use it, and so is
    // destroyed after them.
    ScriptedPrintSystem printSystem;
    const auto worker = std::make_shared<PrintSystemWorker>(printSystem);
    std::chrono::milliseconds now = 1h;  // any moment: only the time since the start counts
    // The follower's own timer never fires within a row: the test takes every look.
    PrintJobFollower follower(worker, kQueue, kJobName, row.job, row.copies,
                              PrintJobFollower::Pace{1h, row.limit, 10s, 2s},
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
      // A follower that has ended asks nothing more, so the step would wait its five seconds for
      // an answer that can't come; the assertion stops the test before that.
      ASSERT_FALSE(follower.isFinished()) << "ended before step " << step;
      ASSERT_TRUE(playStep(follower, printSystem, now, row.script, step))
          << "no answer to step " << step;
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
      // The reason goes between a colon and the full stop: "o trabalho foi cancelado" gives "Não
      // foi possível imprimir a página em «Sala_2»: o trabalho foi cancelado." With no reason the
      // colon goes too.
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
    // A job handed over was never found, so there was no number to ask about. In the other rows 7
    // comes from the row itself or, when the row has none, from the listed job.
    if (row.end != JobEnd::HandedOver) {
      EXPECT_EQ(printSystem.asked.job, 7);
    }
    // Once ended, the print system is asked nothing more and nothing more is said.
    const int looks = printSystem.asked.jobLooks;
    // The clock moves on so that a limit still being watched would have its chance to speak; the
    // extra look must change neither the count of job looks nor the statuses.
    now += 1min;
    follower.lookNow();
    EXPECT_EQ(printSystem.asked.jobLooks, looks);
    EXPECT_EQ(seen.statuses.size(), row.statuses.size());
  }
}

// The follower gets the offset in two wordings and chooses by what is known of the page. `sent`
// follows the queue and copies after a comma while the page waits, and makes a sentence of its own
// after a hold, pause or offline text. `printed` joins the printed status, and a page not printed
// gets neither.
TEST(PrintJobFollower, SaysThePrintersOffsetOfAPageSentApartFromAPagePrinted) {
  // The printer's offset, as the preview hands it: of a page only sent, and of one printed.
  const QString sent =
      QStringLiteral("com alinhamento de +1,5 mm na horizontal e -2,0 mm na vertical");
  // A complete sentence, capital and full stop included, because it is added after kPrinted with
  // just a space. `sent` is a fragment, because the follower sets it into sentences of its own.
  const QString printed =
      QStringLiteral("Impressa com alinhamento de +1,5 mm na horizontal e -2,0 mm na vertical.");
  const QString waiting = QStringLiteral(
      "Página enviada para «Sala_2», com alinhamento de +1,5 mm na horizontal e -2,0 mm na "
      "vertical; aguardando a impressora…");
  struct Case {
    std::string note;
    std::optional<int> job;
    int copies;
    std::vector<Step> script;
    QStringList statuses;
  };
  const std::vector<Case> cases = {
      {"waiting, then printed: sent while it waits, printed once the print system says so",
       7,
       1,
       {{0ms, job(JobPhase::Waiting)}, {500ms, job(JobPhase::Completed)}},
       {waiting, kPrinted + QLatin1Char(' ') + printed}},
      {"the print system not answering meanwhile: still only sent",
       7,
       1,
       {{0ms, job(JobPhase::Printing)}, {500ms, unanswered()}, {1s, job(JobPhase::Completed)}},
       {waiting,
        QStringLiteral("Página enviada para «Sala_2», com alinhamento de +1,5 mm na horizontal e "
                       "-2,0 mm na vertical; o serviço de impressão (CUPS) não está respondendo, "
                       "aguardando…"),
        kPrinted + QLatin1Char(' ') + printed}},
      {"several copies, never listed: sent, the copies and the offset said, never printed",
       std::nullopt,
       3,
       {{0ms, notListed()}, {10s, notListed()}},
       {QStringLiteral("Página enviada para «Sala_2» (3 cópias), com alinhamento de +1,5 mm na "
                       "horizontal e -2,0 mm na vertical; aguardando a impressora…"),
        QStringLiteral("Página enviada para «Sala_2» (3 cópias), com alinhamento de +1,5 mm na "
                       "horizontal e -2,0 mm na vertical.")}},
      {"held, then released and printed: the hold said with the offset it was sent with",
       7,
       1,
       {{0ms, job(JobPhase::Held)}, {500ms, job(JobPhase::Completed)}},
       {waiting,
        QStringLiteral("O trabalho está retido na fila «Sala_2»: a página sai quando alguém o "
                       "liberar. Enviada com alinhamento de +1,5 mm na horizontal e -2,0 mm na "
                       "vertical."),
        kPrinted + QLatin1Char(' ') + printed}},
      {"a paused queue and an offline printer: the page only sent, with its offset",
       7,
       1,
       {{0ms, queue(JobPhase::Waiting, {.paused = true})},
        {500ms, queue(JobPhase::Waiting, {.offline = true})},
        {1s, job(JobPhase::Completed)}},
       {waiting,
        QStringLiteral("A fila «Sala_2» está pausada: a página sai quando ela for retomada. "
                       "Enviada com alinhamento de +1,5 mm na horizontal e -2,0 mm na vertical."),
        QStringLiteral("A impressora da fila «Sala_2» está desligada ou desconectada: a página "
                       "sai quando ela voltar. Enviada com alinhamento de +1,5 mm na horizontal e "
                       "-2,0 mm na vertical."),
        kPrinted + QLatin1Char(' ') + printed}},
      {"not printed: no offset said of a page that never came out",
       7,
       1,
       {{0ms, job(JobPhase::Waiting)}, {500ms, job(JobPhase::Cancelled)}},
       {waiting, kNotPrinted}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    ScriptedPrintSystem printSystem;
    const auto worker = std::make_shared<PrintSystemWorker>(printSystem);
    std::chrono::milliseconds now = 1h;
    // The pace gives, in order, the time between the follower's own looks, the limit for the whole
    // job, how long a job not listed is sought, and how long an answer may stay out.
    PrintJobFollower follower(worker, kQueue, kJobName, row.job, row.copies,
                              PrintJobFollower::Pace{1h, 15min, 10s, 2s}, [&now] { return now; });
    // Set before the first step, because the waiting status said by start() carries the offset
    // already.
    follower.setAlignmentNotes(sent, printed);
    QStringList statuses;
    QObject::connect(&follower, &PrintJobFollower::statusChanged,
                     [&](const QString& status) { statuses << status; });
    for (std::size_t step = 0; step < row.script.size(); ++step) {
      ASSERT_TRUE(playStep(follower, printSystem, now, row.script, step))
          << "no answer to step " << step;
    }
    EXPECT_TRUE(follower.isFinished());
    EXPECT_EQ(statuses, row.statuses) << statuses.join(QStringLiteral(" | ")).toStdString();
    // The search minds upper and lower case: "Impressa" is how the printed note begins, while
    // kNotPrinted has "impressa" and the waiting text "impressora", which must not count.
    for (const QString& status : statuses) {
      if (!status.startsWith(QStringLiteral("Página impressa"))) {
        EXPECT_FALSE(status.contains(QStringLiteral("Impressa"))) << status.toStdString();
      }
    }
  }
}

// A scheduler stopped mid-answer: the follower never waits for it. The look is asked and the
// follower returns at once; while no answer comes the status says so, no second question is
// asked, and once the print system answers again the page's outcome is told.
TEST(PrintJobFollower, NeverWaitsForAPrintSystemThatHoldsItsAnswer) {
  ScriptedPrintSystem printSystem;
  const auto worker = std::make_shared<PrintSystemWorker>(printSystem);
  std::chrono::milliseconds now = 1h;
  PrintJobFollower follower(worker, kQueue, kJobName, 7, 1,
                            PrintJobFollower::Pace{1h, 15min, 10s, 2s}, [&now] { return now; });
  QStringList statuses;
  int answers = 0;
  QObject::connect(&follower, &PrintJobFollower::statusChanged,
                   [&](const QString& status) { statuses << status; });
  QObject::connect(&follower, &PrintJobFollower::answered, [&] { ++answers; });
  // Set before the hold and the start: the held look is expected to bring Printing, which puts the
  // status back to kWaiting once it is let through.
  printSystem.answers = job(JobPhase::Printing);
  printSystem.hold();
  // Should a look wait for the answer, the print system is let go after a while all the same,
  // and the wait shows.
  QElapsedTimer clock;
  clock.start();
  // Two seconds of sleep against the 1000 ms allowed below: a look that blocked would return only
  // after about 2000 ms and fail the check, while the test would still go on instead of hanging.
  std::thread letGo([&printSystem] {
    std::this_thread::sleep_for(2s);
    printSystem.release();
  });
  follower.start();
  // At 1h + 1s the question has been out for 1s, under the 2s of the pace, so this second look
  // must say nothing new.
  now += 1s;
  follower.lookNow();
  const qint64 returnedAfterMs = clock.elapsed();
  EXPECT_EQ(statuses, QStringList{kWaiting}) << "said at once, before any answer";
  now += 1s;  // the answer limit is up
  follower.lookNow();
  const qint64 returnedAgainAfterMs = clock.elapsed();
  EXPECT_LT(returnedAfterMs, 1000) << "a look waited for the print system";
  EXPECT_LT(returnedAgainAfterMs, 1000) << "a look waited for the print system";
  // No event loop has run yet: both statuses came out of start() and lookNow() themselves, the
  // second because 2s had passed on the test's clock with no answer.
  EXPECT_EQ(statuses, (QStringList{kWaiting, kUnanswered}));
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(follower.isFinished()) << "no answer is no failure";
  // The print system answers again: the look it held is taken in, and the next one tells.
  ASSERT_TRUE(waitForAnswer(follower));
  letGo.join();
  // start() and two calls of lookNow() were made, yet one look reached the print system: a call
  // made while a question is out asks nothing.
  EXPECT_EQ(printSystem.asked.jobLooks, 1) << "no second question while the first was out";
  // Changed only now that the held look has been taken in, so that look could not bring Completed
  // and skip the return to kWaiting.
  printSystem.answers = job(JobPhase::Completed);
  now += 500ms;
  follower.lookNow();
  ASSERT_TRUE(waitForAnswer(follower));
  // The third entry comes from the held answer, Printing, which clears the complaint; the fourth
  // comes from the look just taken.
  EXPECT_EQ(statuses, (QStringList{kWaiting, kUnanswered, kWaiting, kPrinted}));
  EXPECT_TRUE(follower.isFinished());
}

}  // namespace
