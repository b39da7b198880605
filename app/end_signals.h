// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program cleanly when the desktop or a terminal asks it to (SIGTERM, SIGINT,
// SIGHUP): the signal only wakes the event loop, which then ends the program as closing its main
// window would, after whatever the program was doing (a file being saved) is done.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

class EndSignals : public QObject {
 public:
  // Catches the signals from now on; `end` runs from the event loop, on this thread, once per
  // signal. Only one may exist at a time. Where there are no such signals, it does nothing.
  explicit EndSignals(std::function<void()> end, QObject* parent = nullptr);
  // Gives the signals their usual meaning back.
  ~EndSignals() override;
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  void arrived();

  std::function<void()> end_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
