// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A print followed to its end through the print system (CUPS), on queues whose driver takes a
// few seconds: what the status says over time and how it ends when the job completes, the driver
// fails late, the job is removed or cancelled, the queue is deleted, holds or pauses its jobs, or
// the scheduler stops and comes back; and the same through the sheet preview's "Imprimir", also
// with the scheduler stopped mid-answer, the window's pauses measured.
// scripts/check_cups_print.sh sets up the queues and runs this program with
// ROTULEX_CUPS_SLOW_QUEUE, ROTULEX_CUPS_SLOW_FAIL_QUEUE, ROTULEX_CUPS_HELD_QUEUE,
// ROTULEX_CUPS_SLOW_PPD, ROTULEX_CUPS_DEVICE and ROTULEX_CUPS_SCHEDULER (a command taking
// "stop", "start", "freeze" or "thaw").
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "preview/preview_window.h"
#include "printer/print_job_follower.h"
#include "report/sheet_report.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/label_sheet/sheet_preview_run.h"
#include "tests/platform/page_probe.h"
#include "tests/support/message_recorder.h"

namespace {

using namespace std::chrono_literals;

// An unset variable comes back as an empty string, which is what the tests' isEmpty checks catch
// before they send a page.
QString env(const char* name) { return qEnvironmentVariable(name); }

ToolRun shell(const QString& command) {
  return runTool(QStringLiteral("sh"), {QStringLiteral("-c"), command});
}

// Looks often and gives up soon, so that each case takes seconds.
PrintJobFollower::Pace testPace() { return {100ms, 40s, 5s}; }

// What a follower said, with when (milliseconds after the start).
struct Seen {
  // Runs in step with `at`: one handler appends to both, so statuses[k] was said at at[k].
  QStringList statuses;
  std::vector<qint64> at;
  // Both this and `failed` stay false when the safety timer ends the wait, so a timed-out run
  // reads as neither outcome.
  bool printed = false;
  bool failed = false;
  QString message;
  // Stays 0 when the follower never found the job by its name.
  int job = 0;
};

// Follows the job sent under `name` until it ends, running `meddle` (given the job's number)
// once `meddleAfter` has passed since the first look that found the job.
Seen follow(const QString& queue, const QString& name, std::chrono::milliseconds meddleAfter,
            const std::function<void(int job)>& meddle) {
  Seen seen;
  PrintJobFollower follower(std::make_shared<PrintSystemWorker>(machinePrintSystem()), queue, name,
                            std::nullopt, 1, testPace());
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QObject::connect(&follower, &PrintJobFollower::statusChanged, [&](const QString& status) {
    seen.statuses << status;
    seen.at.push_back(clock.elapsed());
  });
  QObject::connect(&follower, &PrintJobFollower::printed, [&] { seen.printed = true; });
  QObject::connect(&follower, &PrintJobFollower::failed,
                   [&](const QString&, const QString& message) {
                     seen.failed = true;
                     seen.message = message;
                   });
  QObject::connect(&follower, &PrintJobFollower::finished, &loop, &QEventLoop::quit);
  QTimer meddling;
  meddling.setSingleShot(true);
  QObject::connect(&meddling, &QTimer::timeout, [&] {
    if (meddle) meddle(follower.job().value_or(0));
  });
  QTimer waitForJob;
  QObject::connect(&waitForJob, &QTimer::timeout, [&] {
    if (!follower.job()) return;
    waitForJob.stop();
    meddling.start(meddleAfter);
  });
  waitForJob.start(20);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the follower did not finish";
    loop.quit();
  });
  safety.start(90000);
  follower.start();
  if (!follower.isFinished()) loop.exec();
  seen.job = follower.job().value_or(0);
  return seen;
}

// A one-page PDF to send.
QString pagePdf(const QTemporaryDir& dir) {
  LabelSheet report;
  fillSheet(report, 0, {exportNumber(1)}, QStringLiteral("DE"));
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  EXPECT_TRUE(report.sheetReport().savePdf(path).hasValue());
  return path;
}

// Sends the page as this user under a name of its own, as the program's print does.
QString send(const QString& queue, const QString& pdf, const std::string& note) {
  static int count = 0;
  const QString name =
      QStringLiteral("cups_follow_test %1 %2").arg(QString::fromStdString(note)).arg(++count);
  const ToolRun run =
      runTool(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-t"), name, pdf});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  return name;
}

QString waiting(const QString& queue) {
  return QStringLiteral("Página enviada para «%1»; aguardando a impressora…").arg(queue);
}

// The same while the page moved by the printer's offset waits: sent, not yet printed.
QString waitingAligned(const QString& queue) {
  return QStringLiteral(
             "Página enviada para «%1», com alinhamento de +1,5 mm na horizontal e -2,0 mm na "
             "vertical; aguardando a impressora…")
      .arg(queue);
}

// One row of the table below. An empty `before`, `meddle` or `after` is skipped, so a row fills in
// just the steps it needs.
struct FollowCase {
  std::string note;
  QString queue;
  std::function<void()> before;  // done before the page is sent
  std::chrono::milliseconds meddleAfter{0};
  std::function<void(int job)> meddle;
  QStringList statuses;  // said in this order (others may come between)
  // Also picks the last status expected. False means the follower must report a failure, and only
  // then is `reason` looked at.
  bool printed = false;
  // Compared as a prefix, so the real message may go on after it.
  QString reason;               // in the failure's message
  std::function<void()> after;  // puts the queue back
};

TEST(FollowingAJob, EveryWayAJobEndsOrWaits) {
  const QString slow = env("ROTULEX_CUPS_SLOW_QUEUE");
  const QString slowFail = env("ROTULEX_CUPS_SLOW_FAIL_QUEUE");
  const QString held = env("ROTULEX_CUPS_HELD_QUEUE");
  const QString scheduler = env("ROTULEX_CUPS_SCHEDULER");
  ASSERT_FALSE(slow.isEmpty() || slowFail.isEmpty() || held.isEmpty() || scheduler.isEmpty())
      << "run through scripts/check_cups_print.sh, which sets up the queues";
  const QString doomed = QStringLiteral("RotulexDoomed");
  const QTemporaryDir dir;
  const QString pdf = pagePdf(dir);
  const QString failed = QStringLiteral("A página não foi impressa.");
  const auto message = [](const QString& queue, const QString& reason) {
    return QStringLiteral("Não foi possível imprimir a página em «%1»: %2").arg(queue, reason);
  };
  const std::vector<FollowCase> cases = {
      {"a slow driver that prints: waiting, then printed",
       slow,
       {},
       0ms,
       {},
       {waiting(slow), QStringLiteral("Página impressa em «%1».").arg(slow)},
       true,
       {},
       {}},
      {"the driver fails after a few seconds",
       slowFail,
       {},
       0ms,
       {},
       {waiting(slowFail), failed},
       false,
       message(slowFail, QStringLiteral("a impressora parou o trabalho por erro do driver")),
       [&] { shell(QStringLiteral("cancel -a %1; cupsenable %1").arg(slowFail)); }},
      // CUPS keeps a job removed with its files ("cancel -x") listed as cancelled by its user.
      {"the job is removed from the queue while the driver works",
       slow,
       {},
       1000ms,
       [](int job) { shell(QStringLiteral("cancel -x %1").arg(job)); },
       {waiting(slow), failed},
       false,
       message(slow, QStringLiteral("o trabalho foi cancelado")),
       {}},
      {"the queue is deleted while the driver works",
       doomed,
       [&] {
         shell(QStringLiteral("lpadmin -p %1 -E -v %2 -P %3 -o PageSize=A4")
                   .arg(doomed, env("ROTULEX_CUPS_DEVICE"), env("ROTULEX_CUPS_SLOW_PPD")));
       },
       1000ms,
       [&](int) { shell(QStringLiteral("lpadmin -x %1").arg(doomed)); },
       {waiting(doomed), failed},
       false,
       message(doomed, QStringLiteral("a fila de impressão foi excluída")),
       {}},
      {"a queue that holds every job: said at once, printed once released",
       held,
       {},
       1500ms,
       [](int job) { shell(QStringLiteral("lp -i %1 -H resume").arg(job)); },
       {QStringLiteral("O trabalho está retido na fila «%1»: a página sai quando alguém o "
                       "liberar.")
            .arg(held),
        QStringLiteral("Página impressa em «%1».").arg(held)},
       true,
       {},
       {}},
      {"a paused queue: said at once, printed once resumed",
       slow,
       [&] { shell(QStringLiteral("cupsdisable %1").arg(slow)); },
       1500ms,
       [&](int) { shell(QStringLiteral("cupsenable %1").arg(slow)); },
       {QStringLiteral("A fila «%1» está pausada: a página sai quando ela for retomada.").arg(slow),
        waiting(slow), QStringLiteral("Página impressa em «%1».").arg(slow)},
       true,
       {},
       [&] { shell(QStringLiteral("cupsenable %1").arg(slow)); }},
      {"the scheduler stops while the driver works and comes back: the job still prints",
       slow,
       {},
       1000ms,
       [&](int) {
         EXPECT_EQ(shell(scheduler + QStringLiteral(" stop")).exitCode, 0);
         // Long enough for a few looks at a scheduler that is not there.
         QThread::msleep(300);
         QTimer::singleShot(
             1500, [&] { EXPECT_EQ(shell(scheduler + QStringLiteral(" start")).exitCode, 0); });
       },
       {waiting(slow),
        QStringLiteral("Página enviada para «%1»; o serviço de impressão (CUPS) não está "
                       "respondendo, aguardando…")
            .arg(slow),
        QStringLiteral("Página impressa em «%1».").arg(slow)},
       true,
       {},
       {}},
      {"the job is cancelled while the driver works",
       slow,
       {},
       1000ms,
       [](int job) { shell(QStringLiteral("cancel %1").arg(job)); },
       {waiting(slow), failed},
       false,
       message(slow, QStringLiteral("o trabalho foi cancelado")),
       {}},
  };
  for (const FollowCase& row : cases) {
    SCOPED_TRACE(row.note);
    if (row.before) row.before();
    const QString name = send(row.queue, pdf, row.note.substr(0, 12));
    const Seen seen = follow(row.queue, name, row.meddleAfter, row.meddle);
    std::printf("  %s (job %d):\n", row.note.c_str(), seen.job);
    for (std::size_t k = 0; k < seen.at.size(); ++k) {
      std::printf("    %6lld ms  %s\n", static_cast<long long>(seen.at[k]),
                  seen.statuses[static_cast<qsizetype>(k)].toUtf8().constData());
    }
    if (!seen.message.isEmpty())
      std::printf("    message: %s\n", seen.message.toUtf8().constData());
    EXPECT_NE(seen.job, 0) << "the job was found by its name";
    qsizetype next = 0;
    for (const QString& status : seen.statuses) {
      if (next < row.statuses.size() && status == row.statuses[next]) ++next;
    }
    EXPECT_EQ(next, row.statuses.size())
        << "said: " << seen.statuses.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(seen.printed, row.printed);
    EXPECT_EQ(seen.failed, !row.printed);
    if (!row.printed) {
      EXPECT_TRUE(seen.message.startsWith(row.reason)) << seen.message.toStdString();
    }
    EXPECT_EQ(seen.statuses.isEmpty() ? QString() : seen.statuses.back(),
              row.printed ? QStringLiteral("Página impressa em «%1».").arg(row.queue) : failed);
    if (row.after) row.after();
  }
}

// Runs the event loop until `done` or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 30000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  return true;
}

void pressImprimir(PreviewWindow& preview) {
  auto* print = preview.findChild<QAction*>(QStringLiteral("printAction"));
  ASSERT_NE(print, nullptr);
  printAndWait(preview, [print] { print->trigger(); });
}

TEST(FollowingAJob, ThePreviewsStatusLineFollowsTwoPrintsToTheirPages) {
  const QString slow = env("ROTULEX_CUPS_SLOW_QUEUE");
  ASSERT_FALSE(slow.isEmpty());
  LabelSheet report;
  report.sheetReport().followPace = testPace();
  fillSheet(report, 0, {exportNumber(1), exportNumber(2)}, QStringLiteral("DE"));
  report.sheetReport().printer().setPrinterName(slow);
  MessageRecorder recorder(report);
  QStringList statuses;
  withSheetPreview(report, [&](PreviewWindow& preview) {
    pressImprimir(preview);
    statuses << preview.statusText();
    // A second print while the first is followed: followed on its own.
    pressImprimir(preview);
    statuses << preview.statusText();
    EXPECT_TRUE(waitFor([&] { return preview.statusText().startsWith("Página impressa"); }));
    statuses << preview.statusText();
  });
  EXPECT_EQ(statuses, (QStringList{waiting(slow), waiting(slow),
                                   QStringLiteral("Página impressa em «%1».").arg(slow)}));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('\n').toStdString();
  // Both jobs end printed, neither speaks up.
  EXPECT_TRUE(waitFor([&] { return runTool("lpstat", {"-o", slow}).output.trimmed().isEmpty(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('\n').toStdString();
}

TEST(FollowingAJob, AJobThatFailsWithAnOffsetSaysOnlyThatThePageWasNotPrinted) {
  const QString slowFail = env("ROTULEX_CUPS_SLOW_FAIL_QUEUE");
  ASSERT_FALSE(slowFail.isEmpty());
  const QTemporaryDir scratch;
  PrinterAlignmentStore store(scratch.filePath(QStringLiteral("alinhamento.ini")));
  ASSERT_TRUE(store.save(slowFail, {15, -20}).hasValue());
  LabelSheet report;
  report.sheetReport().followPace = testPace();
  report.sheetReport().alignment = PrinterAlignmentStore(store.filePath());
  fillSheet(report, 0, {exportNumber(1)}, QStringLiteral("DE"));
  report.sheetReport().printer().setPrinterName(slowFail);
  MessageRecorder recorder(report);
  QStringList statuses;
  withSheetPreview(report, [&](PreviewWindow& preview) {
    pressImprimir(preview);
    statuses << preview.statusText();
    EXPECT_TRUE(waitFor([&] { return !recorder.messages.isEmpty(); }));
    statuses << preview.statusText();
  });
  // While it waits the offset is said, of a page only sent; once the driver has failed, only
  // that nothing came out.
  EXPECT_EQ(
      statuses.join(QStringLiteral(" | ")).toStdString(),
      (waitingAligned(slowFail) + QStringLiteral(" | A página não foi impressa.")).toStdString());
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith(
      QStringLiteral("Não foi possível imprimir a página em «%1»: ").arg(slowFail)))
      << recorder.messages[0].toStdString();
  shell(QStringLiteral("cancel -a %1; cupsenable %1").arg(slowFail));
}

// A stand-in for the machine's CUPS that passes every question on to it: one that answers a
// question otherwise overrides only that one.
class CupsStandIn : public PrintSystem {
 public:
  QString serviceName() const override { return cups().serviceName(); }
  Result<void> checkQueue(const QString& queue) override { return cups().checkQueue(queue); }
  void expectRequest() override { cups().expectRequest(); }
  Result<void> checkLastRequest() override { return cups().checkLastRequest(); }
  Result<std::optional<int>> findOwnJob(const QString& queue, const QString& jobName) override {
    return cups().findOwnJob(queue, jobName);
  }
  Result<JobLook> lookAtJob(const QString& queue, int job) override {
    return cups().lookAtJob(queue, job);
  }
  Result<QueueCondition> lookAtQueue(const QString& queue) override {
    return cups().lookAtQueue(queue);
  }
  Result<QString> defaultQueue() override { return cups().defaultQueue(); }

 private:
  static PrintSystem& cups() { return machinePrintSystem(); }
};

// CUPS, save that it never lists a job by its name: a print it took and cannot follow.
class NeverListingPrintSystem final : public CupsStandIn {
 public:
  Result<std::optional<int>> findOwnJob(const QString&, const QString&) override {
    return std::optional<int>();
  }
};

TEST(FollowingAJob, APreviewClosedAsItsPrintStartsHandsThePageOverWholeAndStillFollowsIt) {
  const QString slow = env("ROTULEX_CUPS_SLOW_QUEUE");
  ASSERT_FALSE(slow.isEmpty());
  LabelSheet report;
  report.sheetReport().followPace = testPace();
  fillSheet(report, 0, {exportNumber(6)}, QStringLiteral("DE"));
  report.sheetReport().printer().setPrinterName(slow);
  MessageRecorder recorder(report);
  QStringList order;
  std::optional<Result<void, PagePrintProblem>> outcome;
  const QStringList before = runTool("lpstat", {"-W", "completed", "-o", slow})
                                 .output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  withSheetPreview(report, [&](PreviewWindow& preview) {
    QObject::connect(&preview, &PreviewWindow::printFinished, &preview,
                     [&](const Result<void, PagePrintProblem>& told) {
                       order << QStringLiteral("outcome");
                       outcome = told;
                     });
    QObject::connect(&preview, &PreviewWindow::closed, &preview,
                     [&] { order << QStringLiteral("closed"); });
    auto* print = preview.findChild<QAction*>(QStringLiteral("printAction"));
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_TRUE(preview.isPrinting());
    // The program ends its windows, or the window system closes it, before the first page.
    preview.close();
  });
  EXPECT_EQ(order, (QStringList{QStringLiteral("outcome"), QStringLiteral("closed")}));
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(*outcome) << (*outcome ? std::string() : outcome->error().message());
  // The job the closing handed over prints, followed with no window left to tell.
  EXPECT_TRUE(waitFor([&] {
    return runTool("lpstat", {"-W", "completed", "-o", slow})
               .output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
               .size() > before.size();
  }));
  EXPECT_TRUE(waitFor([&] { return runTool("lpstat", {"-o", slow}).output.trimmed().isEmpty(); }));
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('\n').toStdString();
}

TEST(FollowingAJob, ThePrintersOffsetIsSaidWithoutClaimingAPageThePrintSystemDidNotConfirm) {
  const QString slow = env("ROTULEX_CUPS_SLOW_QUEUE");
  ASSERT_FALSE(slow.isEmpty());
  const QString aligned = QStringLiteral("+1,5 mm na horizontal e -2,0 mm na vertical");
  struct Case {
    std::string note;
    bool followed;  // the print system lists the job, and says when it is printed
    QString last;   // the status line once the follower has ended
  };
  const std::vector<Case> cases = {
      {"followed to its page: printed, and printed with the offset", true,
       QStringLiteral("Página impressa em «%1». Impressa com alinhamento de %2.")
           .arg(slow, aligned)},
      {"taken but never listed: sent with the offset, never printed", false,
       QStringLiteral("Página enviada para «%1», com alinhamento de %2.").arg(slow, aligned)},
  };
  const QTemporaryDir scratch;
  PrinterAlignmentStore store(scratch.filePath(QStringLiteral("alinhamento.ini")));
  ASSERT_TRUE(store.save(slow, {15, -20}).hasValue());
  NeverListingPrintSystem neverListing;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    LabelSheet report;
    report.sheetReport().followPace = testPace();
    report.sheetReport().alignment = PrinterAlignmentStore(store.filePath());
    if (!row.followed) report.sheetReport().setPrintSystem(neverListing);
    fillSheet(report, 0, {exportNumber(4)}, QStringLiteral("DE"));
    report.sheetReport().printer().setPrinterName(slow);
    MessageRecorder recorder(report);
    QString first;
    QString last;
    withSheetPreview(report, [&](PreviewWindow& preview) {
      pressImprimir(preview);
      first = preview.statusText();
      EXPECT_TRUE(waitFor([&] { return !preview.statusText().contains("aguardando"); }));
      last = preview.statusText();
    });
    std::printf("  %s: %s\n", row.note.c_str(), last.toUtf8().constData());
    EXPECT_EQ(first.toStdString(), waitingAligned(slow).toStdString());
    EXPECT_EQ(last.toStdString(), row.last.toStdString());
    EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('\n').toStdString();
  }
  EXPECT_TRUE(waitFor([&] { return runTool("lpstat", {"-o", slow}).output.trimmed().isEmpty(); }));
}

// CUPS, save that the question whether it knows the queue takes three seconds and then says no.
class SlowToCheckPrintSystem final : public CupsStandIn {
 public:
  Result<void> checkQueue(const QString&) override {
    QThread::msleep(3000);
    return printSystemError(QStringLiteral("a fila de impressão não existe"));
  }
};

// The queue's check before the page is handed over waits on the print system only briefly: one
// that has not answered by then refuses nothing, and the page goes to the queue and prints.
TEST(FollowingAJob, AQueueCheckThatDoesNotAnswerHoldsThePrintOnlyBriefly) {
  const QString slow = env("ROTULEX_CUPS_SLOW_QUEUE");
  ASSERT_FALSE(slow.isEmpty());
  SlowToCheckPrintSystem slowToCheck;
  LabelSheet report;
  report.sheetReport().setPrintSystem(slowToCheck);
  fillSheet(report, 0, {exportNumber(5)}, QStringLiteral("DE"));
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(slow);
  QElapsedTimer clock;
  clock.start();
  const PrintResult printed = report.sheetReport().print();
  const qint64 tookMs = clock.elapsed();
  std::printf("  a print whose queue check goes unanswered took %lld ms\n",
              static_cast<long long>(tookMs));
  ASSERT_TRUE(printed) << printed.error().message();
  EXPECT_LT(tookMs, 1500) << "the print waited for the queue's check";
  const Result<std::optional<int>> job = machinePrintSystem().findOwnJob(slow, printed->jobName);
  ASSERT_TRUE(job && job->has_value()) << "the page went to the queue";
  EXPECT_TRUE(waitFor([&] { return runTool("lpstat", {"-o", slow}).output.trimmed().isEmpty(); }));
}

TEST(FollowingAJob, AJobThatFailsAfterThePreviewClosedStillReachesTheClerk) {
  const QString slowFail = env("ROTULEX_CUPS_SLOW_FAIL_QUEUE");
  ASSERT_FALSE(slowFail.isEmpty());
  LabelSheet report;
  report.sheetReport().followPace = testPace();
  const QString first = exportNumber(7);
  fillSheet(report, 3, {first, exportNumber(8)}, QStringLiteral("DE"));
  report.sheetReport().printer().setPrinterName(slowFail);
  MessageRecorder recorder(report);
  QString status;
  withSheetPreview(report, [&](PreviewWindow& preview) {
    pressImprimir(preview);
    status = preview.statusText();
  });
  EXPECT_EQ(status, waiting(slowFail));
  EXPECT_FALSE(report.previewOpen());
  EXPECT_TRUE(waitFor([&] { return !recorder.messages.isEmpty(); }));
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_TRUE(recorder.messages[0].startsWith(
      QStringLiteral("Não foi possível imprimir a folha que começa em %1 em «%2»: a impressora "
                     "parou o trabalho por erro do driver")
          .arg(first, slowFail)))
      << recorder.messages[0].toStdString();
  shell(QStringLiteral("cancel -a %1; cupsenable %1").arg(slowFail));
}

// The scheduler stopped (SIGSTOP: it keeps its socket and takes connections, but answers
// nothing) right after the page was handed over, while the follower asks about the job, and let
// go ten seconds later: the window's event loop, probed every 10 ms, never goes more than 50 ms
// without running, the status line says that the print system is not answering meanwhile, and
// the page's outcome is still told once it answers again.
TEST(FollowingAJob, ASchedulerStoppedMidAnswerNeverHoldsTheWindow) {
  const QString slow = env("ROTULEX_CUPS_SLOW_QUEUE");
  const QString scheduler = env("ROTULEX_CUPS_SCHEDULER");
  ASSERT_FALSE(slow.isEmpty() || scheduler.isEmpty());
  LabelSheet report;
  report.sheetReport().followPace = testPace();
  fillSheet(report, 0, {exportNumber(3)}, QStringLiteral("DE"));
  report.sheetReport().printer().setPrinterName(slow);
  MessageRecorder recorder(report);
  QStringList statuses;
  qint64 longestMs = 0;
  qint64 frozenForMs = 0;
  withSheetPreview(report, [&](PreviewWindow& preview) {
    pressImprimir(preview);
    statuses << preview.statusText();
    ASSERT_EQ(shell(scheduler + QStringLiteral(" freeze")).exitCode, 0);
    QElapsedTimer clock;
    clock.start();
    qint64 previous = 0;
    bool thawed = false;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longestMs = std::max(longestMs, now - previous);
      previous = now;
      if (statuses.back() != preview.statusText()) statuses << preview.statusText();
    });
    probe.start(10);
    QEventLoop loop;
    QTimer::singleShot(10000, [&] {
      frozenForMs = clock.elapsed();
      EXPECT_EQ(shell(scheduler + QStringLiteral(" thaw")).exitCode, 0);
      thawed = true;
      // The test's own command to the scheduler is no pause of the window's.
      previous = clock.elapsed();
    });
    QTimer ended;
    QObject::connect(&ended, &QTimer::timeout, [&] {
      if (thawed && !preview.statusText().contains(QStringLiteral("aguardando"))) loop.quit();
    });
    ended.start(50);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
      ADD_FAILURE() << "no outcome within a minute";
      if (!thawed) shell(scheduler + QStringLiteral(" thaw"));
      loop.quit();
    });
    safety.start(60000);
    loop.exec();
    if (statuses.back() != preview.statusText()) statuses << preview.statusText();
  });
  std::printf("  scheduler stopped for %lld ms: the window's longest pause %lld ms\n",
              static_cast<long long>(frozenForMs), static_cast<long long>(longestMs));
  std::printf("    said: %s\n", statuses.join(QStringLiteral(" | ")).toUtf8().constData());
  testing::Test::RecordProperty("longest pause (ms)", static_cast<int>(longestMs));
  EXPECT_GE(frozenForMs, 9000) << "the scheduler was stopped for about ten seconds";
  EXPECT_LE(longestMs, 50) << "the window waited on the stopped scheduler";
  EXPECT_TRUE(statuses.contains(
      QStringLiteral("Página enviada para «%1»; o serviço de impressão (CUPS) não está "
                     "respondendo, aguardando…")
          .arg(slow)))
      << statuses.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(statuses.back().toStdString(),
            QStringLiteral("Página impressa em «%1».").arg(slow).toStdString());
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.messages.join('\n').toStdString();
}

}  // namespace
