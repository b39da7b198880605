// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the machine's CUPS answers when its scheduler cannot be reached: no job is found, a look
// at a job is unknown (the follower waits, never fails for it) and the queue's problem names the
// scheduler. The answers of a running scheduler are checked on real queues by
// scripts/check_cups_print.sh.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "printer/print_system.h"

namespace {

TEST(CupsPrintSystem, AnswersWithoutClaimingAnythingWhenTheSchedulerIsNotThere) {
  qputenv("CUPS_SERVER", "/nonexistent/rotulex-cups-print-system-test/cups.sock");
  PrintSystem& cups = machinePrintSystem();
  const QString queue = QStringLiteral("Sala_2");
  EXPECT_EQ(cups.serviceName(), QStringLiteral("CUPS"));
  EXPECT_EQ(cups.findOwnJob(queue, QStringLiteral("Rotulex [1.2.3]")), std::nullopt);
  EXPECT_EQ(cups.lookAtJob(queue, 7).phase, JobPhase::Unknown);
  const Result<void> queueAnswer = cups.checkQueue(queue);
  ASSERT_FALSE(queueAnswer);
  const QString reason = QString::fromStdString(queueAnswer.error().message());
  EXPECT_TRUE(
      reason.startsWith(QStringLiteral("o serviço de impressão (CUPS) não está em execução")))
      << reason.toStdString();
}

}  // namespace
