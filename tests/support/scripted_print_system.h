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
    std::optional<QString> queueProblem;
    std::optional<QString> lastRequestProblem;
    std::optional<int> listedJob;  // this user's job under the name asked for
    JobLook job{JobPhase::Waiting, {}};
    QueueCondition queue;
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
  std::optional<QString> queueProblem(const QString& queue) override {
    asked.queue = queue;
    return answers.queueProblem;
  }
  std::optional<QString> lastRequestProblem() override { return answers.lastRequestProblem; }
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
    return answers.queue;
  }
};
