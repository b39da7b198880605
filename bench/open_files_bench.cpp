// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers from where clerks have them, at their largest: a drop of 100 extract PDFs (and of one),
// read by the document reader's process, beside the same files read in-process, and a paste of
// a megabyte of text with words; how long each takes and how long the window goes at most
// without handling its events meanwhile.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "declaration_list/check_digit.h"
#include "document_text/document_text.h"
#include "mainwindow/main_window.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_documents.h"
#include "variants/variant.h"

namespace {

// The window's ticks every 10 ms: the longest gap between two is the longest the window was
// unable to repaint or take a click.
class Responsiveness {
 public:
  Responsiveness() {
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { longestMs_ = std::max(longestMs_, since_.restart()); });
    since_.start();
    timer_.start(10);
  }
  qint64 longestMs() const { return longestMs_; }

 private:
  QTimer timer_;
  QElapsedTimer since_;
  qint64 longestMs_ = 0;
};

QStringList writeExtracts(const QTemporaryDir& folder, int count) {
  QStringList files;
  for (int k = 0; k < count; ++k) {
    files << folder.filePath(QStringLiteral("extrato-%1.pdf").arg(k));
    // Each extract its own declaration: a number met again is taken once.
    const QString digits = QStringLiteral("26%1").arg(k, 10, 10, QLatin1Char('0'));
    const QString number = QStringLiteral("26BR%1-%2")
                               .arg(k, 10, 10, QLatin1Char('0'))
                               .arg(*modulo11CheckDigit(digits.toStdString()));
    writeExtractPdf(files.back(), QStringLiteral("Extrato da Duimp ") + number,
                    {{"Declaração:", "26/0153278-4"},
                     {"Importador (CNPJ):", "12.345.678/0001-90"},
                     {"Data do registro:", "02/01/2027"}});
  }
  return files;
}

// A drop of `count` extract PDFs through the window, read by the document reader (a process
// started for the drop): from the drop to the message.
void dropOfExtracts(benchmark::State& state, int count) {
  QTemporaryDir folder;
  const QStringList files = writeExtracts(folder, count);
  MainWindow form(duimpVariant());
  qint64 longestStallMs = 0;
  for (auto _ : state) {
    declarationList(form)->clear();
    MessageRecorder recorder(form);
    Responsiveness window;
    form.openFiles(files);
    while (recorder.messages.isEmpty())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    longestStallMs = std::max(longestStallMs, window.longestMs());
  }
  if (declarationList(form)->count() != std::min(count, 27))
    state.SkipWithError("the drop did not fill the list");
  state.counters["longest_stall_ms"] = static_cast<double>(longestStallMs);
}

void BM_DropOf100ExtractPdfs(benchmark::State& state) { dropOfExtracts(state, 100); }
BENCHMARK(BM_DropOf100ExtractPdfs)->Unit(benchmark::kMillisecond)->UseRealTime();

// One extract dropped: most of it is the reader's start.
void BM_DropOfOneExtractPdf(benchmark::State& state) { dropOfExtracts(state, 1); }
BENCHMARK(BM_DropOfOneExtractPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 100 extracts' text read in the benchmark's own process, as the window's reading
// thread read them before the reader had a process of its own: what the process costs.
void BM_100ExtractPdfsReadInProcess(benchmark::State& state) {
  QTemporaryDir folder;
  const QStringList files = writeExtracts(folder, 100);
  for (auto _ : state) {
    qsizetype characters = 0;
    for (const QString& file : files) {
      const Result<QString, DocumentProblem> text = ReadDocumentText(file);
      if (text) characters += text->size();
    }
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_100ExtractPdfsReadInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// An e-mail thread of about a megabyte, its DU-E numbers among words, telephone numbers and
// dates; taken on the window's thread, so its whole time is the window's stall.
void BM_PasteOfAMegabyteOfText(benchmark::State& state) {
  MainWindow form(dueVariant());
  MessageRecorder recorder(form);
  QString text;
  // Each line its own DU-E: a number met again is taken once.
  for (int k = 0; text.size() < 1'000'000; ++k) {
    const QString digits = QStringLiteral("25%1").arg(k, 9, 10, QLatin1Char('0'));
    text += QStringLiteral(
                "Prezados, segue a DU-E 25BR%1-%2 para etiquetar; tel. (11) 3456-7890, "
                "CNPJ 12.345.678/0001-90, embarque em 02/01/2027.\r\n")
                .arg(k, 9, 10, QLatin1Char('0'))
                .arg(*modulo11CheckDigit(digits.toStdString()));
  }
  for (auto _ : state) {
    declarationList(form)->clear();
    form.onNumberFieldPasted(text);
  }
  if (declarationList(form)->count() != 27 || recorder.messages.isEmpty()) {
    state.SkipWithError("the paste did not fill the list with one message");
  }
}
BENCHMARK(BM_PasteOfAMegabyteOfText)->Unit(benchmark::kMillisecond);

}  // namespace
