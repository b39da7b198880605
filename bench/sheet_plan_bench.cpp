// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the sheet plan for a full sheet: 9 export declaration numbers, 3 copies each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "declaration_list/sheet_plan.h"
#include "variants/variant.h"

namespace {

void BM_BuildSheetPlan_9Entries3Copies(benchmark::State& state) {
  const Variant& variant = exportVariant();
  std::vector<std::string> entries;
  for (int i = 0; i < 9; ++i) entries.push_back(std::to_string(24100000001 + i));
  if (!buildSheetPlan(entries, "3", "1", variant.firstKindCaption, variant).hasValue()) {
    state.SkipWithError("9 entries with 3 copies must fill the sheet");
    return;
  }
  for (auto _ : state) {
    SheetPlanResult result = buildSheetPlan(entries, "3", "1", variant.firstKindCaption, variant);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_BuildSheetPlan_9Entries3Copies);

}  // namespace
