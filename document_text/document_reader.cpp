// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document reader's run: its limits, then each file's text or why not, answered in frames.
#include "document_text/document_reader.h"

#include <QByteArray>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <string_view>
#include <thread>

#include "document_text/document_text.h"
#include "document_text/reader_protocol.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The answer "too complex", made before any file is read: the abort handler may not allocate.
char tooComplexFrame[5];

// Held while an answer is written, so that the memory watch never writes inside another.
std::mutex answering;

// The memory in use: on Linux the address space, from /proc/self/statm with system calls alone;
// on Windows the memory committed, which the job limits.
qint64 memoryInUse() {
#ifdef Q_OS_WIN
  PROCESS_MEMORY_COUNTERS counters{};
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<qint64>(counters.PagefileUsage);
#else
  const int statm = ::open("/proc/self/statm", O_RDONLY);
  if (statm < 0) return 0;
  char digits[32];
  const ssize_t read = ::read(statm, digits, sizeof digits);
  ::close(statm);
  qint64 pages = 0;
  for (ssize_t k = 0; k < read && digits[k] >= '0' && digits[k] <= '9'; ++k)
    pages = pages * 10 + (digits[k] - '0');
  return pages * ::sysconf(_SC_PAGESIZE);
#endif
}

// poppler aborts where an allocation of its own fails: with the memory near the limit, that is
// a file too complex to read, answered as such; any other abort is the reader's stop.
void onAbort(int) {
  if (memoryInUse() > kReaderMemoryBytes / 2) {
#ifdef Q_OS_WIN
    const bool written = _write(1, tooComplexFrame, sizeof tooComplexFrame) ==
                         static_cast<int>(sizeof tooComplexFrame);
#else
    const bool written = ::write(STDOUT_FILENO, tooComplexFrame, sizeof tooComplexFrame) ==
                         static_cast<ssize_t>(sizeof tooComplexFrame);
#endif
    std::_Exit(written ? 2 : 1);
  }
#ifdef Q_OS_WIN
  // No box of the C library's own: the program names the file.
  std::_Exit(3);
#else
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
#endif
}

#ifdef Q_OS_WIN
// The job's limit, watched from within as well: where the job's memory limit is not kept (Wine
// keeps none), the reader still stops at it, answering the file in hand as too complex.
void watchMemory() {
  constexpr int kWatchMs = 20;
  std::thread([] {
    while (memoryInUse() <= kReaderMemoryBytes) Sleep(kWatchMs);
    answering.lock();
    const bool written = _write(1, tooComplexFrame, sizeof tooComplexFrame) ==
                         static_cast<int>(sizeof tooComplexFrame);
    std::_Exit(written ? 2 : 1);
  }).detach();
}
#endif

// The limits, taken before any file is read.
void takeLimits() {
#ifdef Q_OS_WIN
  // No error box of Windows' own for a reader that stops: the program names the file.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  // A job of its own that holds the reader's memory to the limit; the job goes with the reader.
  if (HANDLE job = CreateJobObjectW(nullptr, nullptr)) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(kReaderMemoryBytes);
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
      AssignProcessToJobObject(job, GetCurrentProcess());
    }
  }
#else
  // Ended with the program, whatever way the program ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) std::_Exit(1);
  // A reader that stops leaves no core of up to a gigabyte behind.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  // The address sanitizer reserves terabytes of address space for itself: under it the limit
  // would stop the reader before its first file.
  if (!kAddressSanitizer) {
    const rlimit memory{static_cast<rlim_t>(kReaderMemoryBytes),
                        static_cast<rlim_t>(kReaderMemoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
  }
#endif
  const QByteArray frame = tooComplexAnswerFrame();
  std::memcpy(tooComplexFrame, frame.constData(), sizeof tooComplexFrame);
  // Without a limit (under the sanitizer) an abort is never the limit's.
  if (!kAddressSanitizer) std::signal(SIGABRT, onAbort);
#ifdef Q_OS_WIN
  watchMemory();
#endif
}

bool readExactly(char* into, std::size_t size) { return std::fread(into, 1, size, stdin) == size; }

bool answer(const QByteArray& frame) {
  const std::lock_guard<std::mutex> hold(answering);
  return std::fwrite(frame.constData(), 1, static_cast<std::size_t>(frame.size()), stdout) ==
             static_cast<std::size_t>(frame.size()) &&
         std::fflush(stdout) == 0;
}

// The next path sent, or none at the end of the requests (or when they make no sense).
bool nextPath(QString& path) {
  char header[4];
  if (!readExactly(header, sizeof header)) return false;
  const quint32 length = frameLength(header);
  if (length > kLongestPathBytes) return false;
  QByteArray bytes(static_cast<qsizetype>(length), '\0');
  if (length > 0 && !readExactly(bytes.data(), length)) return false;
  path = QString::fromUtf8(bytes);
  return true;
}

}  // namespace

bool startedAsDocumentReader(int argc, char** argv) {
  return argc > 1 && std::string_view(argv[1]) == kDocumentReaderArgument;
}

int runDocumentReader() {
  takeLimits();
  const QString stopOn = qEnvironmentVariable("ROTULEX_READER_STOP_ON");
  QString path;
  while (nextPath(path)) {
    if (!stopOn.isEmpty() && QFileInfo(path).fileName() == stopOn) std::abort();
    QByteArray frame;
    bool failed = false;
    try {
      const Result<QString, DocumentProblem> text = ReadDocumentText(path);
      frame = text ? textAnswerFrame(*text) : problemAnswerFrame(text.error().kind());
    } catch (const std::exception&) {
      // Memory ran out within the limit (std::bad_alloc), or poppler gave up on the file.
      failed = true;
    }
    if (failed) {
      // What the failure left behind in memory is not to be trusted: the program starts a new
      // reader for the files after this one.
      answer(tooComplexAnswerFrame());
      return 2;
    }
    if (!answer(frame)) return 1;
  }
  return 0;
}
