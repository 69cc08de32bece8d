// The collection of a box chart's trees on the deep pedigree, each beside a
// plain loop that reads the same persons' parents (children) once, in the
// same run (the ratio x_boucle of the best runs, in CPU time): the ancestors of a person of the last generation over 12
// generations with the choice without implex (up to 8,190 entries), and
// some 5,000 descendants of a founder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "charts/collecte_arbres.h"
#include "charts/r_graphe.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/paths.h"

namespace {

// Seconds of thread CPU time of the fastest of a few runs of `f` (steady
// when the machine is busy).
template <typename F>
double Meilleur(F f) {
  double meilleur = 1e9;
  for (int essai = 0; essai < 10; ++essai) {
    const double debut = grande_base::Maintenant().cpu;
    f();
    meilleur = std::min(meilleur, grande_base::Maintenant().cpu - debut);
  }
  return meilleur;
}

void Mesurer(benchmark::State& state, const std::string& nom, int32_t racine, int32_t generations, bool descendants) {
  grande_base::profonde::Copie(nom);
  Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
  Ouvrir_Base();
  GrapheSansImplexe = 1;
  GrapheCouple = false;
  vb::Jobs().Begin("Graphe");  // the collection yields as in a chart
  auto collecter = [&] {
    R_GRAPHE::GenerationAtteinte = 0;
    if (descendants) {
      R_GRAPHE::Vider_ArbreDescendants();
      R_GRAPHE::NbGenerationsDesc = generations;
      R_GRAPHE::Collecter_Descendants(racine, 0, 0);
    } else {
      R_GRAPHE::Vider_ArbreAscendants();
      R_GRAPHE::NbGenerationsAsc = generations;
      R_GRAPHE::Collecter_Ascendants(racine, 0, 0, "0");
    }
  };
  for (auto _ : state) collecter();
  const double collecte = Meilleur(collecter);

  // The persons whose parents (children) the walk read: the root and every
  // entry that has entries hanging from it, each once.
  const int32_t entrees = descendants ? R_GRAPHE::NbEntreesDesc : R_GRAPHE::NbEntreesAsc;
  std::vector<char> lu(static_cast<size_t>(entrees) + 1, 0);
  for (int32_t e = 1; e <= entrees; ++e) lu[static_cast<size_t>(descendants ? R_GRAPHE::Lire_PersonneAsc(e) : R_GRAPHE::Lire_LienAsc(e))] = 1;
  std::vector<int32_t> personnes{racine};
  std::vector<char> deja(static_cast<size_t>(NumeroMaxPersonne) + 1, 0);
  for (int32_t e = 1; e <= entrees; ++e) {
    if (!lu[static_cast<size_t>(e)]) continue;
    const int32_t p = descendants ? R_GRAPHE::Lire_LienAsc(e) : R_GRAPHE::Lire_PersonneAsc(e);
    if (!deja[static_cast<size_t>(p)]) personnes.push_back(p);
    deja[static_cast<size_t>(p)] = 1;
  }
  int64_t somme = 0;
  const double boucle = Meilleur([&] {
    for (int32_t p : personnes) {
      if (descendants) somme += static_cast<int64_t>(Lire_EnfantsPersonne(p).size());
      else somme += Lire_Pere(p) + Lire_Mere(p);
    }
  });
  benchmark::DoNotOptimize(somme);
  vb::Jobs().End();
  state.counters["entrees"] = entrees;
  state.counters["feuilles"] = descendants ? R_GRAPHE::NbFeuillesDesc : R_GRAPHE::NbFeuillesAsc;
  state.counters["personnes_lues"] = static_cast<double>(personnes.size());
  state.counters["x_boucle"] = collecte / boucle;
  Fermer_Base();
  Fermer_Catalogue();
}

void BM_GrapheAscendants(benchmark::State& state) {
  using grande_base::profonde::Personne;
  Mesurer(state, "graphe_asc", Personne(grande_base::profonde::kGenerations, 1777), 12, false);
}
BENCHMARK(BM_GrapheAscendants)->Unit(benchmark::kMillisecond);

void BM_GrapheDescendants(benchmark::State& state) {
  Mesurer(state, "graphe_desc", grande_base::profonde::Personne(1, 1001), static_cast<int32_t>(state.range(0)), true);
}
BENCHMARK(BM_GrapheDescendants)->ArgName("generations")->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
