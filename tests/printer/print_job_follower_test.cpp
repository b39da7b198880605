// The job follower's own ends, on a print system that never answers: a job never listed under
// its name claims nothing beyond the handing over, and a job that is not printed within the
// limit is reported as not printed, never as printed. The ends the print system itself reports
// (printed, stopped, cancelled, removed, held, paused) are followed on real queues by
// tests/label_sheet/cups_follow_test.cpp.
#include "printer/print_job_follower.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Every question to the print system fails at once: its socket names no file.
class FollowerWithoutPrintSystem : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("CUPS_SERVER", "/nonexistent/rotulex-print-job-follower-test/cups.sock");
  }
};

struct Seen {
  QStringList statuses;
  bool printed = false;
  bool failed = false;
  QString message;
  bool finished = false;
};

Seen Follow(PrintJobFollower& follower) {
  Seen seen;
  QEventLoop loop;
  QObject::connect(&follower, &PrintJobFollower::statusChanged,
                   [&](const QString& status) { seen.statuses << status; });
  QObject::connect(&follower, &PrintJobFollower::printed, [&] { seen.printed = true; });
  QObject::connect(&follower, &PrintJobFollower::failed,
                   [&](const QString&, const QString& message) {
                     seen.failed = true;
                     seen.message = message;
                   });
  QObject::connect(&follower, &PrintJobFollower::finished, [&] {
    seen.finished = true;
    loop.quit();
  });
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, &loop, &QEventLoop::quit);
  safety.start(10s);
  follower.Start();
  if (!follower.Finished()) loop.exec();
  return seen;
}

TEST_F(FollowerWithoutPrintSystem, EndsWithoutClaimingAPageThatNoOneSawPrinted) {
  const QString queue = QStringLiteral("Sala_2");
  const QString waiting = QStringLiteral("Página enviada para «Sala_2»; aguardando a impressora…");
  const QString unanswered = QStringLiteral(
      "Página enviada para «Sala_2»; o serviço de impressão (CUPS) não está respondendo, "
      "aguardando…");
  struct Case {
    std::string note;
    int job;
    int copies;
    QStringList statuses;  // all of them, in order
    bool failed;
    QString message;
  };
  const std::vector<Case> cases = {
      {"a job never listed under its name: only the handing over is said",
       0,
       1,
       {waiting, QStringLiteral("Página enviada para «Sala_2».")},
       false,
       {}},
      {"the same for several copies, which the status names",
       0,
       3,
       {QStringLiteral("Página enviada para «Sala_2» (3 cópias); aguardando a impressora…"),
        QStringLiteral("Página enviada para «Sala_2» (3 cópias).")},
       false,
       {}},
      {"a known job while the print system never answers: not printed once the limit is up",
       7,
       1,
       {unanswered, QStringLiteral("A página não foi impressa.")},
       true,
       QStringLiteral("Não foi possível imprimir a página em «Sala_2»: a impressora não imprimiu "
                      "a página a tempo; veja a fila de impressão antes de imprimir de novo.")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.note);
    PrintJobFollower follower(queue, QStringLiteral("Rotulex [1.2.3]"), row.job, row.copies,
                              PrintJobFollower::Pace{20ms, 300ms, 200ms});
    const Seen seen = Follow(follower);
    EXPECT_TRUE(seen.finished) << "the follower ends on its own";
    EXPECT_TRUE(follower.Finished());
    EXPECT_EQ(seen.statuses, row.statuses)
        << seen.statuses.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(seen.printed) << "no print system said it was printed";
    EXPECT_EQ(seen.failed, row.failed);
    EXPECT_EQ(seen.message, row.message);
    EXPECT_EQ(follower.StatusText(), row.statuses.back());
  }
}

}  // namespace
