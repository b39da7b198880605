// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A print system that answers what a test has set it to say, and counts the questions: a
// stand-in for CUPS or the spooler, so that every end of a print can be played without a queue.
#pragma once

#include <QString>
#include <optional>

#include "printer/print_system.h"

class ScriptedPrintSystem final : public PrintSystem {
 public:
  // What the print system says now; a test changes it between looks.
  struct Answers {
    Result<void> queue;            // what a check of the queue answers
    Result<void> lastRequest;      // what a check of the latest request answers
    std::optional<int> listedJob;  // this user's job under the name asked for
    JobLook job{JobPhase::waiting, {}};
    QueueCondition condition;
  };
  Answers answers;

  // What was asked, so that a test sees a look really asked the print system.
  struct Asked {
    QString queue;
    QString jobName;
    int job = 0;
    int jobLooks = 0;
  };
  Asked asked;

  QString serviceName() const override { return QStringLiteral("CUPS"); }
  Result<void> checkQueue(const QString& queue) override {
    asked.queue = queue;
    return answers.queue;
  }
  Result<void> checkLastRequest() override { return answers.lastRequest; }
  std::optional<int> findOwnJob(const QString& queue, const QString& jobName) override {
    asked.queue = queue;
    asked.jobName = jobName;
    return answers.listedJob;
  }
  JobLook lookAtJob(const QString& queue, int job) override {
    asked.queue = queue;
    asked.job = job;
    ++asked.jobLooks;
    return answers.job;
  }
  QueueCondition lookAtQueue(const QString& queue) override {
    asked.queue = queue;
    return answers.condition;
  }
};
