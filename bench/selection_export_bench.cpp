// The export window's descendant walk from a founder of the deep pedigree
// (100,000 persons over 25 generations), over every generation (the window's
// design value, 30) and followed by the normalisation and its two counts,
// beside a sequential read of the base file in the same run; the same with
// the processor's caches emptied before each walk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "exchange/selection_export.h"

namespace {

// The walk and its counts; with `vider`, the processor's caches are emptied
// before each iteration, as at the first walk after the base is opened (a
// small base is then not read from the processor's cache, where the walk
// before left it). Only the walk is timed.
void Selection(benchmark::State& state, bool vider) {
  const std::string chemin = grande_base::profonde::Copie(vider ? "selection-froide" : "selection");
  if (!Ouvrir_Base()) {
    state.SkipWithError("base not opened");
    return;
  }
  const int32_t fondateur = grande_base::profonde::Personne(1, 1001);
  int32_t selection = 0, collateraux = 0;
  double cpu = 0, mur = 0;
  for (auto _ : state) {
    if (vider) {
      state.PauseTiming();
      grande_base::Vider_CachesProcesseur();
      state.ResumeTiming();
    }
    const grande_base::Depart debut = grande_base::Maintenant();
    Dimensionner_SelectionExport();
    Marquer_Descendants(fondateur, 0, 30);
    Normaliser_SelectionExport(selection, collateraux);
    benchmark::DoNotOptimize(selection);
    const grande_base::Depart fin = grande_base::Maintenant();
    cpu += fin.cpu - debut.cpu;
    mur += std::chrono::duration<double>(fin.mur - debut.mur).count();
  }
  grande_base::Rapporter(state, cpu, mur, chemin);
  state.counters["selection"] = selection;
  state.counters["collateraux"] = collateraux;
  Liberer_SelectionExport();
  Fermer_Base();
}

void BM_SelectionDescendants(benchmark::State& state) { Selection(state, false); }
BENCHMARK(BM_SelectionDescendants)->Unit(benchmark::kMillisecond);
void BM_SelectionDescendantsCachesVides(benchmark::State& state) { Selection(state, true); }
BENCHMARK(BM_SelectionDescendantsCachesVides)->Unit(benchmark::kMillisecond);

}  // namespace
