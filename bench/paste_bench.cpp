// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes into the number field of the main window: what a clipboard holding a whole document
// costs, split into texts or as one long text.
#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QString>

#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/message_recorder.h"
#include "variants/variant.h"

namespace {

// About a megabyte of words and numbers: 27 numbers added, the rest refused in one message.
void BM_PasteOfADocument(benchmark::State& state) {
  MainWindow form(exportVariant());
  MessageRecorder recorder(form);
  QString document;
  // Each line its own DE: a number met again is taken once.
  for (int k = 0; document.size() < 1'000'000; ++k) {
    document += QStringLiteral("palavra 241%1\r\n").arg(k, 8, 10, QLatin1Char('0'));
  }
  for (auto _ : state) {
    declarationList(form)->clear();
    form.onNumberFieldPasted(document);
  }
  if (declarationList(form)->count() != 27 || recorder.messages.isEmpty()) {
    state.SkipWithError("the paste did not fill the list with one message");
  }
}
BENCHMARK(BM_PasteOfADocument)->Unit(benchmark::kMillisecond);

// A megabyte of what makes the finder look twice: dashes and quotes (whose bytes begin like an
// invisible mark's), figures ending their lines in a hyphen with a digit below, long lines of
// short figures, and cells a spreadsheet might have damaged.
void BM_PasteOfAMegabyteOfLookAlikes(benchmark::State& state) {
  MainWindow form(exportVariant());
  MessageRecorder recorder(form);
  QString text = QStringLiteral("DE\t") + QString(200'000, QChar(0x2014)) + QStringLiteral("\r\n");
  for (int k = 0; text.size() < 600'000; ++k) {
    text += QStringLiteral("%1\t“2345678901-”\r\n").arg(948715160 + k);
  }
  text += QStringLiteral("ref. 2345678901-\n2 ");
  while (text.size() < 1'000'000) text += QStringLiteral("1 2-\n");
  for (auto _ : state) {
    declarationList(form)->clear();
    form.onNumberFieldPasted(text);
  }
  if (declarationList(form)->count() != 1 || recorder.messages.isEmpty()) {
    state.SkipWithError("the paste did not take its one number with one message");
  }
}
BENCHMARK(BM_PasteOfAMegabyteOfLookAlikes)->Unit(benchmark::kMillisecond);

// A megabyte without a separator: one text, put into the field as typed and refused.
void BM_PasteOfOneLongText(benchmark::State& state) {
  MainWindow form(exportVariant());
  MessageRecorder recorder(form);
  const QString text = QString(1'000'000, QLatin1Char('a')) + QStringLiteral("241000000012");
  for (auto _ : state) {
    numberField(form)->clear();
    form.onNumberFieldPasted(text);
  }
  if (!numberField(form)->numberText().isEmpty())
    state.SkipWithError("the long text entered the field");
}
BENCHMARK(BM_PasteOfOneLongText)->Unit(benchmark::kMillisecond);

}  // namespace
