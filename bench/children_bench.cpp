// Every child of a person with a very long child list read back one at a
// time, as the chart and the reports read them, beside the plain sequential
// read of the same base file: linear in the length of the list.
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "common/packed.h"

namespace {

// The generated base of 10,000 persons whose person 1 has `enfants` children.
std::string Base_AvecEnfants(int32_t enfants) {
  const std::string chemin = grande_base::Copie(10000, "Enfants" + std::to_string(enfants));
  Ouvrir_Base();
  std::string liste;
  liste.reserve(static_cast<size_t>(enfants) * 4);
  for (int32_t k = 0; k < enfants; ++k) liste += Coder_Long(2 + k % 9999);
  Ecrire_EnfantsPersonne(1, liste);
  Fermer_Base();
  return chemin;
}

void BM_LireChaqueEnfant(benchmark::State& state) {
  const auto enfants = static_cast<int32_t>(state.range(0));
  const std::string chemin = Base_AvecEnfants(enfants);
  Ouvrir_Base();
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    // The list is read from the file at each turn, then entry by entry.
    Personne::Vider_CachesListes();
    int64_t somme = 0;
    int32_t k = 1;
    for (int32_t e; (e = Enfant_Personne(1, k)) != 0; ++k) somme += e;
    benchmark::DoNotOptimize(somme);
    if (k - 1 != enfants) state.SkipWithError("the list does not read back whole");
  }
  grande_base::Rapporter(state, debut, chemin);
  state.SetItemsProcessed(state.iterations() * enfants);
  Fermer_Base();
}

}  // namespace

BENCHMARK(BM_LireChaqueEnfant)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

