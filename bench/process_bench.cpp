// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole processes beside their floors, run in turn in one run: rotulex-de's start-up to its
// main window mapped against a bare Qt widgets window, and a one-sheet render-sheet against a
// Qt process writing one PDF page. Medians of the iterations as counters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#ifdef ROTULEX_BENCH_XCB
#include <xcb/xcb.h>
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The environment of this process with the given variables set.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& s) {
      return s.compare(0, name.size(), name) == 0;
    });
    if (!replaced) result.push_back(text);
  }
  result.insert(result.end(), settings.begin(), settings.end());
  return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program; nothing when it cannot be started.
std::optional<pid_t> spawn(std::vector<std::string> arguments, std::vector<std::string> env) {
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<char*> envp = pointersTo(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return pid;
}

// A process run to its end: wall time and its peak resident memory (getrusage's ru_maxrss).
struct Finished {
  double ms = 0;
  double peakMb = 0;
  bool ok = false;
};

Finished runToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& env) {
  Finished run;
  const Clock::time_point start = Clock::now();
  const std::optional<pid_t> pid = spawn(arguments, env);
  if (!pid) return run;
  int status = 0;
  rusage usage{};
  if (wait4(*pid, &status, 0, &usage) != *pid) return run;
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// One run's time and memory (peak or resident, as its benchmark measures it).
struct Measured {
  double ms = 0;
  double mb = 0;
};

// Pairs of runs, program and floor in turn, as counters: medians, their ratio and the targets.
struct Pairs {
  std::vector<double> ms, floorMs, mb, floorMb;
  // One iteration's pair; the program's run is the iteration's time.
  void add(benchmark::State& state, Measured run, Measured floorRun) {
    state.SetIterationTime(run.ms / 1000.0);
    ms.push_back(run.ms);
    floorMs.push_back(floorRun.ms);
    mb.push_back(run.mb);
    floorMb.push_back(floorRun.mb);
  }
  void report(benchmark::State& state, double targetRatio, double targetMb) const {
    state.counters["ms"] = median(ms);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio"] = median(floorMs) > 0 ? median(ms) / median(floorMs) : 0;
    state.counters["target_ratio"] = targetRatio;
    state.counters["MB"] = median(mb);
    state.counters["floor_MB"] = median(floorMb);
    state.counters["target_MB"] = targetMb;
  }
};

std::vector<std::string> sheetNumbers() {
  std::vector<std::string> numbers;
  for (long long k = 0; k < 27; ++k)
    numbers.push_back(std::to_string(10000000000LL + k * 123456789LL));
  return numbers;
}

// A one-sheet render-sheet process: 27 numbers to a PDF. Target: at most 1.5 x the floor (a Qt
// process writing one PDF page) and at most 30 MB peak.
void BM_RenderSheetBesideItsFloor(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string out = dir.filePath(QStringLiteral("sheet.pdf")).toStdString();
  const std::string floorOut = dir.filePath(QStringLiteral("floor.pdf")).toStdString();
  std::vector<std::string> sheet = {
      ROTULEX_RENDER_SHEET, "--variant", "de",    "--kind", "DE", "--copies", "1",
      "--start-row",        "1",         "--out", out};
  for (const std::string& number : sheetNumbers()) sheet.push_back(number);
  const std::vector<std::string> floor = {ROTULEX_FLOOR_PDF, floorOut};
  const std::vector<std::string> env = environmentWith({"QT_QPA_PLATFORM=offscreen"});
  Pairs pairs;
  for (auto _ : state) {
    const Finished floorRun = runToEnd(floor, env);
    const Finished run = runToEnd(sheet, env);
    if (!run.ok || !floorRun.ok) {
      state.SkipWithError("render-sheet or its floor failed");
      return;
    }
    pairs.add(state, {run.ms, run.peakMb}, {floorRun.ms, floorRun.peakMb});
  }
  pairs.report(state, 1.5, 30);
}
BENCHMARK(BM_RenderSheetBesideItsFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

#ifdef ROTULEX_BENCH_XCB

// An X server of the benchmark's own (Xvfb, no window manager: a window is mapped as soon as
// its program maps it), watched for top-level windows being mapped.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> arguments = {
        "/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
        "-screen",       "0",          "1280x1024x24"};
    std::vector<std::string> env = environmentWith({});
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(env);
    const int failed = posix_spawn(&server_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
      server_ = 0;
      close(fds[0]);
      return;
    }
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    connection_ = xcb_connect(name_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~PrivateDisplay() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  bool ready() const {
    return connection_ != nullptr && xcb_connection_has_error(connection_) == 0;
  }
  const std::string& name() const { return name_; }

  // Drops the events so far.
  void drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }
  // Waits for a top-level window to be mapped; false after the time limit.
  bool waitForMappedWindow(std::chrono::milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (Clock::now() < end) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            reinterpret_cast<xcb_map_notify_event_t*>(event)->event == root_;
        std::free(event);
        if (mapped) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 1)));
    }
    return false;
  }

 private:
  pid_t server_ = 0;
  std::string name_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// Resident memory of a running process, from /proc.
double residentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

// A program started until its first top-level window is mapped: the time to it and the
// resident memory then; the program is then ended.
struct Started {
  double ms = 0;
  double residentMb = 0;
  bool ok = false;
};

Started startToMappedWindow(PrivateDisplay& display, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& env) {
  Started run;
  display.drain();
  const Clock::time_point start = Clock::now();
  const std::optional<pid_t> pid = spawn(arguments, env);
  if (!pid) return run;
  run.ok = display.waitForMappedWindow(std::chrono::seconds(10));
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.residentMb = residentMb(*pid);
  kill(*pid, SIGKILL);
  waitpid(*pid, nullptr, 0);
  return run;
}

// rotulex-de from its start to the main window mapped, on an X server of its own. Target: at
// most 1.3 x the floor (a bare Qt widgets window mapped) and at most 40 MB resident then. Beside
// it, as "text_floor_ms" and "ratio_to_text_floor", the same window with one line of text.
void BM_StartUpBesideItsFloor(benchmark::State& state) {
  PrivateDisplay display;
  if (!display.ready()) {
    state.SkipWithError("no Xvfb to start the windows on");
    return;
  }
  const std::vector<std::string> env =
      environmentWith({"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb"});
  Pairs pairs;
  std::vector<double> textFloorMs;
  for (auto _ : state) {
    const Started floorRun = startToMappedWindow(display, {ROTULEX_FLOOR_WINDOW}, env);
    const Started textFloorRun =
        startToMappedWindow(display, {ROTULEX_FLOOR_WINDOW, "--text"}, env);
    const Started run = startToMappedWindow(display, {ROTULEX_PROGRAM_DE}, env);
    textFloorMs.push_back(textFloorRun.ms);
    if (!run.ok || !floorRun.ok || !textFloorRun.ok) {
      state.SkipWithError("a window was never mapped");
      return;
    }
    pairs.add(state, {run.ms, run.residentMb}, {floorRun.ms, floorRun.residentMb});
  }
  pairs.report(state, 1.3, 40);
  state.counters["text_floor_ms"] = median(textFloorMs);
  state.counters["ratio_to_text_floor"] = median(pairs.ms) / median(textFloorMs);
}
BENCHMARK(BM_StartUpBesideItsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

#endif

}  // namespace
