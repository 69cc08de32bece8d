// The export window's descendant walk from a founder of the deep pedigree
// (100,000 persons over 25 generations), over every generation (the window's
// design value, 30) and followed by the normalisation and its two counts,
// beside a sequential read of the base file in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "exchange/selection_export.h"

namespace {

void BM_SelectionDescendants(benchmark::State& state) {
  const std::string chemin = grande_base::profonde::Copie("selection");
  if (!Ouvrir_Base()) {
    state.SkipWithError("base not opened");
    return;
  }
  const int32_t fondateur = grande_base::profonde::Personne(1, 1001);
  int32_t selection = 0, collateraux = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    Dimensionner_SelectionExport();
    Marquer_Descendants(fondateur, 0, 30);
    Normaliser_SelectionExport(selection, collateraux);
    benchmark::DoNotOptimize(selection);
  }
  grande_base::Rapporter(state, debut, chemin);
  state.counters["selection"] = selection;
  state.counters["collateraux"] = collateraux;
  Liberer_SelectionExport();
  Fermer_Base();
}
BENCHMARK(BM_SelectionDescendants)->Unit(benchmark::kMillisecond);

}  // namespace
