// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that end a session, turned into an event of the event loop through a socket pair:
// the handler only writes a byte, which is all a signal handler may safely do.
#include "app/end_signals.h"

#include <QSocketNotifier>
#include <utility>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#endif

namespace {

#ifndef _WIN32
constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop.
int wakeUp[2] = {-1, -1};

extern "C" void onEndSignal(int signalNumber) {
  const int saved = errno;
  const char byte = static_cast<char>(signalNumber);
  // A full socket already holds a wake-up; nothing is lost by dropping this one.
  (void)!::write(wakeUp[0], &byte, 1);
  errno = saved;
}
#endif

}  // namespace

EndSignals::EndSignals(std::function<void()> end, QObject* parent)
    : QObject(parent), end_(std::move(end)) {
#ifndef _WIN32
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeUp) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(wakeUp[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::arrived);
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on, so a write in progress is not cut short by the signal.
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kEndSignals) ::sigaction(signalNumber, &action, nullptr);
#endif
}

EndSignals::~EndSignals() {
#ifndef _WIN32
  if (notifier_ == nullptr) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kEndSignals) ::sigaction(signalNumber, &action, nullptr);
  notifier_.reset();
  ::close(wakeUp[0]);
  ::close(wakeUp[1]);
  wakeUp[0] = wakeUp[1] = -1;
#endif
}

void EndSignals::arrived() {
#ifndef _WIN32
  char bytes[16];
  while (::read(wakeUp[1], bytes, sizeof(bytes)) > 0) {
  }
#endif
  if (end_) end_();
}
