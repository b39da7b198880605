// What the print system (CUPS) says about a queue and the jobs sent to it. Qt's printer hands a
// job to CUPS without saying whether CUPS took it, so these ask CUPS itself.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// Nothing when the print system knows the queue; otherwise why it cannot print there (the
// scheduler not running, no such queue), in the program's words.
std::optional<QString> QueueProblem(const QString& queue);

// The newest job of this user on the queue, finished ones included; 0 when there is none or
// the print system cannot be asked.
int NewestOwnJob(const QString& queue);

// Why the latest request this thread made to the print system failed, or nothing when it
// succeeded. Qt's printer makes its request as its painter ends, on the same thread.
std::optional<QString> LastRequestProblem();

// Watches a job until it leaves the waiting and printing states or `patience` runs out,
// calling `whileWaiting` between looks; why it failed when the print system aborted, cancelled
// or stopped it, else nothing (a job still printing then counts as taken).
std::optional<QString> JobProblem(const QString& queue, int job, std::chrono::milliseconds patience,
                                  const std::function<void()>& whileWaiting);
