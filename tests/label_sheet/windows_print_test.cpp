// The label sheet printed from its preview's "Imprimir" by the Windows build, through the Windows
// print system: under Wine the spooler hands the job to a private CUPS scheduler. One row per
// queue of that scheduler: one that prints (with the printer's offset, its page written by
// cups-pdf for the Linux side to measure), one that refuses jobs, one deleted once chosen,
// and, where the spooler can tell (real Windows), one whose filter fails every job and one
// that is paused. scripts/check-windows.sh sets up the queues and runs this program under Wine
// with ROTULEX_WINE_QUEUES ("NAME=KIND,...", KIND one of prints, refuses, deleted, fails,
// paused) and ROTULEX_WINE_DELETE_REQUEST (a file it writes the queue to delete into, removed
// once the queue is gone) and prints each row's status line and message.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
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
#include "platform/preview_window.h"
#include "platform/report_page.h"
#include "tests/label_sheet/sheet_fill.h"
#include "tests/support/message_recorder.h"

namespace {

// Wine's spooler lists no jobs and keeps no printer state of its own: what CUPS does with a job
// after taking it is out of its sight.
bool UnderWine() {
  QLibrary ntdll(QStringLiteral("ntdll"));
  return ntdll.resolve("wine_get_version") != nullptr;
}

// A full sheet of export numbers.
QStringList Numbers() {
  QStringList numbers;
  for (int k = 0; k < kSheetCells; ++k) numbers << ExportNumber(k);
  return numbers;
}

struct Seen {
  QString status;
  QStringList messages;
};

// "Imprimir" pressed in the sheet's preview, printing to `queue`; `beforePrint` runs with the
// preview open, the queue chosen.
Seen PressImprimir(Treport& report, const QString& queue,
                   const std::function<void()>& beforePrint) {
  Seen seen;
  MessageRecorder recorder;
  QPrinter& printer = report.QuickRep1().Printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue);
  QTimer::singleShot(0, [&report, &seen, &beforePrint] {
    TQRPreview* window = report.QuickRep1().PreviewWindow();
    if (window == nullptr) return ADD_FAILURE() << "no preview";
    if (beforePrint) beforePrint();
    auto* print = window->findChild<QAction*>(QStringLiteral("printAction"));
    if (print == nullptr) return ADD_FAILURE() << "no print action";
    print->trigger();
    seen.status = window->StatusText();
    window->close();
  });
  report.OpenSheetPreview();
  seen.messages = recorder.messages;
  return seen;
}

// Has the queue deleted by the print system's administrator (under Wine: the script, on the
// Linux side, which removes the request file once the queue is gone).
void DeleteQueue(const QString& queue) {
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

std::vector<Row> RowsFromEnvironment() {
  std::vector<Row> rows;
  for (const QString& entry :
       qEnvironmentVariable("ROTULEX_WINE_QUEUES").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(QLatin1Char('='));
    if (parts.size() == 2) rows.push_back({parts[0], parts[1]});
  }
  return rows;
}

void Report(const Row& row, const Seen& seen) {
  std::printf("  %s (%s): status \"%s\"; message \"%s\"\n", row.queue.toUtf8().constData(),
              row.kind.toUtf8().constData(), seen.status.toUtf8().constData(),
              seen.messages.join(QLatin1Char('|')).toUtf8().constData());
  std::fflush(stdout);
}

TEST(SheetThroughTheWindowsSpooler, EachQueueGivesTheClerkItsTruth) {
  const std::vector<Row> rows = RowsFromEnvironment();
  ASSERT_FALSE(rows.empty()) << "run through scripts/check-windows.sh, which sets up the queues";
  const QTemporaryDir scratch;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.queue.toStdString() + " " + row.kind.toStdString());
    Treport report;
    // The printing queue prints with the offset the Linux side measures: +1,5 mm, -2,0 mm.
    PrinterAlignmentStore store(scratch.filePath(QStringLiteral("alinhamento.ini")));
    ASSERT_EQ(store.Save(row.queue, {15, -20}), PrinterAlignmentStore::SaveOutcome::Saved);
    report.QuickRep1().Alignment = PrinterAlignmentStore(store.FilePath());
    FillSheet(report, 0, Numbers(), QStringLiteral("DE"));
    const Seen seen = PressImprimir(report, row.queue, [&row] {
      if (row.kind == QLatin1String("deleted")) DeleteQueue(row.queue);
    });
    Report(row, seen);
    const QString refused =
        QStringLiteral("Não foi possível imprimir a página em «%1»: ").arg(row.queue);
    if (row.kind == QLatin1String("prints")) {
      // The preview's status line for an offset print, and no message.
      EXPECT_TRUE(seen.messages.isEmpty()) << seen.messages.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(seen.status, QStringLiteral("Página enviada para «%1». Impressa com alinhamento de "
                                            "+1,5 mm na horizontal e -2,0 mm na vertical.")
                                 .arg(row.queue));
      continue;
    }
    if ((row.kind == QLatin1String("fails") || row.kind == QLatin1String("paused")) &&
        UnderWine()) {
      std::printf(
          "    (under Wine the spooler cannot see this: it lists no jobs and no printer "
          "state)\n");
      continue;
    }
    if (row.kind == QLatin1String("paused")) {
      EXPECT_TRUE(seen.status.contains(QStringLiteral("pausada"))) << seen.status.toStdString();
      continue;
    }
    // Refused, deleted or failed: one message naming the queue, never "enviada".
    ASSERT_EQ(seen.messages.size(), 1);
    EXPECT_TRUE(seen.messages[0].startsWith(refused)) << seen.messages[0].toStdString();
    EXPECT_FALSE(seen.status.contains(QStringLiteral("enviada"))) << seen.status.toStdString();
    // Wine still lists the printer it found at start, and CUPS then refuses the job; the
    // Windows spooler knows at once that the printer is gone.
    if (row.kind == QLatin1String("deleted") && !UnderWine()) {
      EXPECT_TRUE(seen.messages[0].contains(QStringLiteral("a fila de impressão não existe")))
          << seen.messages[0].toStdString();
    }
  }
}

}  // namespace
