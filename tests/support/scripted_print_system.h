// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A print system that answers what a test has set it to say, and counts the questions: a
// stand-in for CUPS or the spooler, so that every end of a print can be played without a queue.
// Its questions are asked on the print system's thread, as the machine's are; a test may hold
// every answer back, as a stopped scheduler does, until it lets them go.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QWaitCondition>
#include <optional>

#include "printer/print_system.h"

class ScriptedPrintSystem final : public PrintSystem {
 public:
  // What the print system says now; a test changes it between looks.
  struct Answers {
    Result<void> queue;                                           // a check of the queue
    Result<void> lastRequest;                                     // the latest request
    Result<std::optional<int>> listedJob = std::optional<int>();  // this user's job of the name
    Result<JobLook> job = JobLook{JobPhase::Waiting, {}};
    Result<QueueCondition> condition = QueueCondition{};
    Result<QString> defaultQueue = QString();
  };
  Answers answers;

  // Holds every question (but checkLastRequest) until release(), as a scheduler stopped
  // mid-answer does.
  void hold() {
    const QMutexLocker lock(&mutex_);
    held_ = true;
  }
  void release() {
    const QMutexLocker lock(&mutex_);
    held_ = false;
    released_.wakeAll();
  }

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
    waitWhileHeld();
    asked.queue = queue;
    return answers.queue;
  }
  Result<void> checkLastRequest() override { return answers.lastRequest; }
  Result<std::optional<int>> findOwnJob(const QString& queue, const QString& jobName) override {
    waitWhileHeld();
    asked.queue = queue;
    asked.jobName = jobName;
    return answers.listedJob;
  }
  Result<JobLook> lookAtJob(const QString& queue, int job) override {
    waitWhileHeld();
    asked.queue = queue;
    asked.job = job;
    ++asked.jobLooks;
    return answers.job;
  }
  Result<QueueCondition> lookAtQueue(const QString& queue) override {
    waitWhileHeld();
    asked.queue = queue;
    return answers.condition;
  }
  Result<QString> defaultQueue() override {
    waitWhileHeld();
    return answers.defaultQueue;
  }

 private:
  void waitWhileHeld() {
    const QMutexLocker lock(&mutex_);
    while (held_) released_.wait(&mutex_);
  }

  QMutex mutex_;
  QWaitCondition released_;
  bool held_ = false;
};
