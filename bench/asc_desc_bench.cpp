// The ancestor and descendant searches on the deep pedigree (100,000
// persons over 25 generations, then a small closed family), each beside a
// sequential read of the base file in the same run: the ancestors of a
// person of the last generation over 25 generations in each sort kind (the
// search stops at the 32,000-entry limit), the descendants of a founder over
// 20 generations, and the 65,535 ancestor paths of the small family over 16
// generations without the implex rule.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/grande_base.h"
#include "common/message.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

// The deep pedigree opened on a copy of its own, the work files beside it.
std::string Ouvrir(const std::string& nom) {
  const std::string chemin = grande_base::profonde::Copie(nom);
  Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
  Ouvrir_Base();
  DossierTravail = std::filesystem::path(chemin).parent_path().string();
  NomBase = nom;
  return chemin;
}

void Fermer() {
  Fermer_Base();
  Fermer_Catalogue();
}

void Mesurer(benchmark::State& state, const std::string& nom, int32_t racine, int16_t generations, int16_t tri,
             int16_t implexe, bool descendants) {
  const std::string chemin = Ouvrir(nom);
  const grande_base::Reponses ok(vb::vbOK);  // the limit's message
  PersonneRapport = racine;
  Implexe = implexe;
  int32_t n = 0;
  int64_t occurrences = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    if (descendants) Chercher_Descendants(n, generations, tri);
    else Chercher_Ascendants(n, generations, tri);
    benchmark::DoNotOptimize(n);
  }
  grande_base::Rapporter(state, debut, chemin);
  for (int32_t k = 1; k <= NombreEntrees; ++k) occurrences += Compter_Occurrences(Lire_EntreePersonne(k));
  state.counters["entrees"] = n;
  state.counters["occurrences"] = static_cast<double>(occurrences);
  Fermer();
}

void BM_Ascendants(benchmark::State& state) {
  using grande_base::profonde::Personne;
  Mesurer(state, "asc", Personne(grande_base::profonde::kGenerations, 1777), 25,
          static_cast<int16_t>(state.range(0)), 1, false);
}
BENCHMARK(BM_Ascendants)->ArgName("tri")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Descendants(benchmark::State& state) {
  Mesurer(state, "desc", grande_base::profonde::Personne(1, 1001), 20, static_cast<int16_t>(state.range(0)), 1,
          true);
}
BENCHMARK(BM_Descendants)->ArgName("tri")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AscendantsSansImplexe(benchmark::State& state) {
  Mesurer(state, "implexe", grande_base::profonde::Petite_Famille(grande_base::profonde::kGenerations, 1), 16, 0, 0,
          false);
}
BENCHMARK(BM_AscendantsSansImplexe)->Unit(benchmark::kMillisecond);

}  // namespace
