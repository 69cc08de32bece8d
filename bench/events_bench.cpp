// Walks over all the events of the generated base (one birth event a
// person), as the reports, the writers and the link repair make them: the
// directory blocks, headers, main texts and link lists read in number order.
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/events.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"

namespace {

void BM_ParcoursEvenements(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = grande_base::Copie(personnes, "Evenements");
  Ouvrir_Base();
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    Initialiser_Evenements();
    int64_t somme = 0;
    for (int32_t e = 1; e <= NumeroMaxEvenement; ++e) {
      somme += Lire_DateEvenement(e);
      somme += static_cast<int64_t>(Lire_TypeEvenement(e).size());
      for (int32_t k = 1; Lien_Evenement(e, k) != 0; ++k) ++somme;
    }
    benchmark::DoNotOptimize(somme);
  }
  grande_base::Rapporter(state, debut, chemin);
  state.SetItemsProcessed(state.iterations() * NumeroMaxEvenement);
  Fermer_Base();
}
BENCHMARK(BM_ParcoursEvenements)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

}  // namespace
