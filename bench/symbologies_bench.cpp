// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Encoder speed: declaration numbers in Code 128 set A, and one symbol of each other symbology.
#include <benchmark/benchmark.h>

#include <string_view>

#include "symbologies/code128.h"
#include "symbologies/code39.h"
#include "symbologies/ean.h"
#include "symbologies/interleaved2of5.h"

namespace {

// Eleven digits, an odd count, which matters to the symbologies below that code digits in pairs.
// It is shared by several benchmarks, so their times compare on one text.
constexpr std::string_view kExportNumber = "12345678901";
constexpr std::string_view kImportNumber = "2101234567";

void BM_Code128A_ExportNumber(benchmark::State& state) {
  // DoNotOptimize keeps each result observable; without it the compiler could drop an encoding
  // whose symbol nobody reads.
  for (auto _ : state) benchmark::DoNotOptimize(encodeCode128(kExportNumber, 'A'));
}
BENCHMARK(BM_Code128A_ExportNumber);

void BM_Code128A_ImportNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(encodeCode128(kImportNumber, 'A'));
}
BENCHMARK(BM_Code128A_ImportNumber);

void BM_Code128B(benchmark::State& state) {
  // Letters and a blank before the digits: set C has no characters for them.
  for (auto _ : state) benchmark::DoNotOptimize(encodeCode128("DE 12345678901", 'B'));
}
BENCHMARK(BM_Code128B);

void BM_Code128C(benchmark::State& state) {
  // Set C packs two digits into one symbol character, so eleven digits leave one without a
  // partner.
  for (auto _ : state) benchmark::DoNotOptimize(encodeCode128(kExportNumber, 'C'));
}
BENCHMARK(BM_Code128C);

// The labels of Rotulex DU-E and DUIMP: the shortest Code 128, found anew on every repaint.
void BM_Code128Shortest_DuE(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(encodeCode128Shortest("24BR0000170788"));
}
BENCHMARK(BM_Code128Shortest_DuE);

void BM_Code128Shortest_Duimp(benchmark::State& state) {
  // The digits after "BR" number eleven here against ten in the DU-E text, so this run cannot be
  // split wholly into set C pairs.
  for (auto _ : state) benchmark::DoNotOptimize(encodeCode128Shortest("26BR00012791360"));
}
BENCHMARK(BM_Code128Shortest_Duimp);

void BM_Code39(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(encodeCode39(kExportNumber));
}
BENCHMARK(BM_Code39);

void BM_EAN13(benchmark::State& state) {
  // Twelve data digits, without the thirteenth, the check digit.
  for (auto _ : state) benchmark::DoNotOptimize(encodeEAN13Text("789786260021"));
}
BENCHMARK(BM_EAN13);

void BM_EAN8(benchmark::State& state) {
  // Seven data digits, without the eighth.
  for (auto _ : state) benchmark::DoNotOptimize(encodeEAN8Text("9638507"));
}
BENCHMARK(BM_EAN8);

void BM_UPCA(benchmark::State& state) {
  // Eleven data digits, without the twelfth.
  for (auto _ : state) benchmark::DoNotOptimize(encodeUPCAText("03600029145"));
}
BENCHMARK(BM_UPCA);

void BM_Interleaved2of5(benchmark::State& state) {
  // This symbology also codes digits in pairs, and the number's count is odd.
  for (auto _ : state) benchmark::DoNotOptimize(encodeInterleaved2of5Text(kExportNumber));
}
BENCHMARK(BM_Interleaved2of5);

}  // namespace
