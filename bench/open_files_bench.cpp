// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers from where clerks have them, at their largest: a drop of 100 extract PDFs, read off
// the window's thread, and a paste of a megabyte of text with words; how long each takes and
// how long the window goes at most without handling its events meanwhile.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "mainwindow/main_window.h"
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

void BM_DropOf100ExtractPdfs(benchmark::State& state) {
  QTemporaryDir folder;
  QStringList files;
  for (int k = 0; k < 100; ++k) {
    files << folder.filePath(QStringLiteral("extrato-%1.pdf").arg(k));
    writeExtractPdf(files.back(), QStringLiteral("Extrato da Duimp 26BR0000258971-1"),
                    {{"Declaração:", "26/0153278-4"},
                     {"Importador (CNPJ):", "12.345.678/0001-90"},
                     {"Data do registro:", "02/01/2027"}});
  }
  MainWindow form(duimpVariant());
  qint64 longestStallMs = 0;
  for (auto _ : state) {
    form.declarationList->clear();
    MessageRecorder recorder(form);
    Responsiveness window;
    form.openFiles(files);
    while (recorder.messages.isEmpty())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    longestStallMs = std::max(longestStallMs, window.longestMs());
  }
  if (form.declarationList->count() != 27) state.SkipWithError("the drop did not fill the list");
  state.counters["longest_stall_ms"] = static_cast<double>(longestStallMs);
}
BENCHMARK(BM_DropOf100ExtractPdfs)->Unit(benchmark::kMillisecond)->UseRealTime();

// An e-mail thread of about a megabyte, its DU-E numbers among words, telephone numbers and
// dates; taken on the window's thread, so its whole time is the window's stall.
void BM_PasteOfAMegabyteOfText(benchmark::State& state) {
  MainWindow form(dueVariant());
  MessageRecorder recorder(form);
  QString text;
  while (text.size() < 1'000'000) {
    text += QStringLiteral(
        "Prezados, segue a DU-E 25BR001936066-3 para etiquetar; tel. (11) 3456-7890, "
        "CNPJ 12.345.678/0001-90, embarque em 02/01/2027.\r\n");
  }
  for (auto _ : state) {
    form.declarationList->clear();
    form.onNumberFieldPasted(text);
  }
  if (form.declarationList->count() != 27 || recorder.messages.isEmpty()) {
    state.SkipWithError("the paste did not fill the list with one message");
  }
}
BENCHMARK(BM_PasteOfAMegabyteOfText)->Unit(benchmark::kMillisecond);

}  // namespace
