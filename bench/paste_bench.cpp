// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes into the number field of the main window: what a clipboard holding a whole document
// costs, split into texts or as one long text.
#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QString>

#include "mainwindow/main_window.h"
#include "mainwindow/number_field.h"
#include "tests/support/message_recorder.h"
#include "variants/variant.h"

namespace {

// About a megabyte of words and numbers: 27 numbers added, the rest refused in one message.
void BM_PasteOfADocument(benchmark::State& state) {
  MainWindow form(exportVariant());
  MessageRecorder recorder(form);
  QString document;
  while (document.size() < 1'000'000) document += QStringLiteral("palavra 24100000001\r\n");
  for (auto _ : state) {
    form.declarationList->clear();
    form.onNumberFieldPasted(document);
  }
  if (form.declarationList->count() != 27 || recorder.messages.isEmpty()) {
    state.SkipWithError("the paste did not fill the list with one message");
  }
}
BENCHMARK(BM_PasteOfADocument)->Unit(benchmark::kMillisecond);

// A megabyte without a separator: one text, put into the field as typed and refused.
void BM_PasteOfOneLongText(benchmark::State& state) {
  MainWindow form(exportVariant());
  MessageRecorder recorder(form);
  const QString text = QString(1'000'000, QLatin1Char('a')) + QStringLiteral("241000000012");
  for (auto _ : state) {
    form.numberField->clear();
    form.onNumberFieldPasted(text);
  }
  if (!form.numberField->numberText().isEmpty())
    state.SkipWithError("the long text entered the field");
}
BENCHMARK(BM_PasteOfOneLongText)->Unit(benchmark::kMillisecond);

}  // namespace
