// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The label sheet printed from its preview's "Imprimir" by the Windows build, through the Windows
// print system: under Wine the spooler hands the job to a private CUPS scheduler. One row per
// queue of that scheduler: one that prints (with the printer's offset, its page written by
// cups-pdf for the Linux side to measure), one that refuses jobs, one deleted once chosen, one
// whose filter fails every job and one that is paused. The preview follows each print's job as
// it does on Linux; each row's status lines, in the order they came, and its message are
// printed. scripts/check-windows.sh sets up the queues and runs this program under Wine with
// ROTULEX_WINE_QUEUES ("NAME=KIND,...", KIND one of prints, refuses, deleted, fails, paused) and
// ROTULEX_WINE_DELETE_REQUEST (a file it writes the queue to delete into, removed once the queue
// is gone).
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLibrary>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "label_sheet/label_sheet.h"
#include "preview/preview_window.h"
#include "report/sheet_report.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/label_sheet/sheet_preview_run.h"
#include "tests/support/message_recorder.h"

namespace {

using namespace std::chrono_literals;

// Wine's spooler keeps no jobs of its own once it has handed them to CUPS, and no printer state:
// what CUPS does with a job after taking it is out of its sight.
bool underWine() {
  QLibrary ntdll(QStringLiteral("ntdll"));
  return ntdll.resolve("wine_get_version") != nullptr;
}

// What the spooler itself answers about a queue, asked as the program asks it: the printer's
// level-2 status, and the listing of its jobs (sized, then filled).
QString spoolerSays(const QString& queue) {
  std::wstring name = queue.toStdWString();
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) {
    return QStringLiteral("OpenPrinter fails (error %1)").arg(GetLastError());
  }
  QString said;
  DWORD needed = 0;
  SetLastError(ERROR_SUCCESS);
  const BOOL sized = GetPrinterW(printer, 2, nullptr, 0, &needed);
  const DWORD sizing = GetLastError();
  std::vector<BYTE> info(std::max<DWORD>(needed, sizeof(PRINTER_INFO_2W)));
  if (GetPrinterW(printer, 2, info.data(), static_cast<DWORD>(info.size()), &needed)) {
    const auto* level2 = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    said = QStringLiteral(
               "GetPrinter 2: status 0x%1, attributes 0x%2, %3 jobs (sizing call %4, "
               "error %5)")
               .arg(level2->Status, 0, 16)
               .arg(level2->Attributes, 0, 16)
               .arg(level2->cJobs)
               .arg(sized ? QStringLiteral("succeeds") : QStringLiteral("fails"))
               .arg(sizing);
  } else {
    said = QStringLiteral("GetPrinter 2 fails (error %1)").arg(GetLastError());
  }
  needed = 0;
  DWORD count = 0;
  SetLastError(ERROR_SUCCESS);
  const BOOL listed = EnumJobsW(printer, 0, 0xFFFFFFFF, 1, nullptr, 0, &needed, &count);
  const DWORD listing = GetLastError();
  said += QStringLiteral("; EnumJobs 1 sizing call %1 (error %2, %3 bytes)")
              .arg(listed ? QStringLiteral("succeeds") : QStringLiteral("fails"))
              .arg(listing)
              .arg(needed);
  if (!listed && listing == ERROR_INSUFFICIENT_BUFFER && needed > 0) {
    std::vector<BYTE> jobs(needed);
    if (EnumJobsW(printer, 0, 0xFFFFFFFF, 1, jobs.data(), needed, &needed, &count)) {
      said += QStringLiteral(", then lists %1 jobs").arg(count);
    } else {
      said += QStringLiteral(", then fails (error %1)").arg(GetLastError());
    }
  }
  ClosePrinter(printer);
  return said;
}

// A full sheet of export numbers.
QStringList numberTexts() {
  QStringList numbers;
  for (int k = 0; k < kSheetCells; ++k) numbers << exportNumber(k);
  return numbers;
}

struct Seen {
  QStringList statuses;  // every status line shown, in order
  QStringList messages;
};

bool waits(const QString& status) {
  return status.contains(QStringLiteral("aguardando")) || status.isEmpty();
}

// "Imprimir" pressed in the sheet's preview, printing to `queue`, and the status line watched
// until it no longer says that the page waits (or a minute has passed); `beforePrint` runs with
// the preview open, the queue chosen.
Seen pressImprimir(LabelSheet& report, const QString& queue,
                   const std::function<void()>& beforePrint) {
  Seen seen;
  MessageRecorder recorder(report);
  QPrinter& printer = report.sheetReport().printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue);
  const bool previewed = withSheetPreview(report, [&seen, &beforePrint](PreviewWindow& preview) {
    PreviewWindow* window = &preview;
    if (beforePrint) beforePrint();
    auto* print = window->findChild<QAction*>(QStringLiteral("printAction"));
    if (print == nullptr) return ADD_FAILURE() << "no print action";
    printAndWait(*window, [print] { print->trigger(); });
    const QDeadlineTimer deadline(60000);
    for (;;) {
      const QString status = window->statusText();
      if (seen.statuses.isEmpty() || seen.statuses.back() != status) seen.statuses << status;
      if (!waits(status) || deadline.hasExpired()) break;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(20);
    }
    window->close();
  });
  EXPECT_TRUE(previewed) << "no preview";
  seen.messages = recorder.messages;
  return seen;
}

// Has the queue deleted by the print system's administrator (under Wine: the script, on the
// Linux side, which removes the request file once the queue is gone).
void deleteQueue(const QString& queue) {
  const QString request = qEnvironmentVariable("ROTULEX_WINE_DELETE_REQUEST");
  ASSERT_FALSE(request.isEmpty()) << "no one to delete the queue";
  QFile file(request);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(queue.toUtf8());
  file.close();
  QDeadlineTimer deadline(10000);
  while (QFile::exists(request) && !deadline.hasExpired()) QThread::msleep(50);
  ASSERT_FALSE(QFile::exists(request)) << "the queue was not deleted within 10 s";
}

struct Row {
  QString queue;
  QString kind;
};

std::vector<Row> rowsFromEnvironment() {
  std::vector<Row> rows;
  for (const QString& entry :
       qEnvironmentVariable("ROTULEX_WINE_QUEUES").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(QLatin1Char('='));
    if (parts.size() == 2) rows.push_back({parts[0], parts[1]});
  }
  return rows;
}

void printReport(const Row& row, const Seen& seen) {
  std::printf("  %s (%s): status \"%s\"; message \"%s\"\n", row.queue.toUtf8().constData(),
              row.kind.toUtf8().constData(),
              seen.statuses.join(QStringLiteral("\" → \"")).toUtf8().constData(),
              seen.messages.join(QLatin1Char('|')).toUtf8().constData());
  std::fflush(stdout);
}

TEST(SheetThroughTheWindowsSpooler, EachQueueGivesTheClerkItsTruth) {
  const std::vector<Row> rows = rowsFromEnvironment();
  ASSERT_FALSE(rows.empty()) << "run through scripts/check-windows.sh, which sets up the queues";
  const bool wine = underWine();
  const QTemporaryDir scratch;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.queue.toStdString() + " " + row.kind.toStdString());
    std::printf("  %s: the spooler says: %s\n", row.queue.toUtf8().constData(),
                spoolerSays(row.queue).toUtf8().constData());
    LabelSheet report;
    // Looks often and gives up soon, so that each row takes seconds.
    report.sheetReport().followPace = {100ms, 40s, 5s};
    // The printing queue prints with the offset the Linux side measures: +1,5 mm, -2,0 mm.
    PrinterAlignmentStore store(scratch.filePath(QStringLiteral("alinhamento.ini")));
    ASSERT_TRUE(store.save(row.queue, {15, -20}).hasValue());
    report.sheetReport().alignment = PrinterAlignmentStore(store.filePath());
    fillSheet(report, 0, numberTexts(), QStringLiteral("DE"));
    const Seen seen = pressImprimir(report, row.queue, [&row] {
      if (row.kind == QLatin1String("deleted")) deleteQueue(row.queue);
    });
    printReport(row, seen);
    ASSERT_FALSE(seen.statuses.isEmpty());
    const QString last = seen.statuses.back();
    const QString aligned =
        QStringLiteral(" Impressa com alinhamento de +1,5 mm na horizontal e -2,0 mm na vertical.");
    // A page the spooler took and can say no more of: the offset, without "Impressa".
    const QString sent = QStringLiteral(
                             "Página enviada para «%1», com alinhamento de +1,5 mm na horizontal e "
                             "-2,0 mm na vertical.")
                             .arg(row.queue);
    const QString refused =
        QStringLiteral("Não foi possível imprimir a página em «%1»: ").arg(row.queue);
    if (row.kind == QLatin1String("prints")) {
      // Followed from the handing over; no message.
      EXPECT_TRUE(seen.messages.isEmpty()) << seen.messages.join(QLatin1Char('|')).toStdString();
      // While it waits: sent with the offset, not yet printed.
      EXPECT_EQ(seen.statuses.front(),
                QStringLiteral("Página enviada para «%1», com alinhamento de +1,5 mm na horizontal "
                               "e -2,0 mm na vertical; aguardando a impressora…")
                    .arg(row.queue));
      // Under Wine the job leaves the spooler's sight once CUPS has it: sent, and no more is
      // claimed. The Windows spooler follows it to its page.
      EXPECT_EQ(last,
                wine ? sent : QStringLiteral("Página impressa em «%1».").arg(row.queue) + aligned);
      continue;
    }
    if ((row.kind == QLatin1String("fails") || row.kind == QLatin1String("paused")) && wine) {
      // CUPS took the job; what became of it is out of Wine's spooler's sight, and the program
      // claims no more than the handing over.
      EXPECT_TRUE(seen.messages.isEmpty()) << seen.messages.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(last, sent);
      EXPECT_FALSE(last.contains(QStringLiteral("mpressa"))) << last.toStdString();
      continue;
    }
    if (row.kind == QLatin1String("paused")) {
      EXPECT_EQ(last, QStringLiteral("A fila «%1» está pausada: a página sai quando ela for "
                                     "retomada.")
                              .arg(row.queue) +
                          aligned);
      EXPECT_TRUE(seen.messages.isEmpty()) << seen.messages.join(QLatin1Char('|')).toStdString();
      continue;
    }
    // Refused, deleted or failed: one message naming the queue, never "enviada".
    ASSERT_EQ(seen.messages.size(), 1);
    EXPECT_TRUE(seen.messages[0].startsWith(refused)) << seen.messages[0].toStdString();
    EXPECT_EQ(last, QStringLiteral("A página não foi impressa."));
    if (row.kind != QLatin1String("fails")) {
      for (const QString& status : seen.statuses) {
        EXPECT_FALSE(status.contains(QStringLiteral("enviada"))) << status.toStdString();
      }
    }
    // Wine still lists the printer it found at start, and CUPS then refuses the job; the
    // Windows spooler knows at once that the printer is gone.
    if (row.kind == QLatin1String("deleted") && !wine) {
      EXPECT_TRUE(seen.messages[0].contains(QStringLiteral("a fila de impressão não existe")))
          << seen.messages[0].toStdString();
    }
  }
}

}  // namespace
