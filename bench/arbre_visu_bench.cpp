// The tree viewer's loading pass on the deep pedigree, both against a
// sequential read of the base in the same run:
// - the window opened on the 32,000 ancestors of a person of the last
//   generation (25 generations), tracing over the openers' 10 generations,
//   which ends on the refusal of more than 254 boxes;
// - the working data alone on a kinship result of 50 persons, as the
//   kinship result window hands it over: a couple of generation 15 and 48
//   of their descendants of the last generation, tracing over 30
//   generations in the ancestors' arrangement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/grande_base.h"
#include "bench/session_profonde.h"
#include "charts/arbre_visu.h"
#include "common/message.h"
#include "common/packed.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/charts/frm_parente_visu.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/search/resultats.h"

namespace {

namespace pf = grande_base::profonde;

struct Session : grande_base::SessionProfonde {
  explicit Session(const std::string& nom) : SessionProfonde(nom, Enregistrer_FenetreParenteVisu, {"FrmParentéVisu"}) {}
};

// The distinct ancestors of p over 25 generations, in entry order.
std::vector<int32_t> Ascendants(int32_t p) {
  PersonneRapport = p;
  Implexe = 1;
  int32_t n = 0;
  Chercher_Ascendants(n, pf::kGenerations, kTriAucun);
  std::vector<int32_t> v;
  std::set<int32_t> vus;
  for (int32_t k = 1; k <= n; ++k)
    if (const int32_t q = Lire_EntreePersonne(k); vus.insert(q).second) v.push_back(q);
  return v;
}

void BM_ArbreVisuListeAscendants(benchmark::State& state) {
  Session session("VisuAsc");
  std::string ensemble;
  for (int32_t p : Ascendants(pf::Personne(pf::kGenerations, 1777))) ensemble += Coder_Long(p);
  MaximumRechercheParente = 10;
  int32_t cases = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    recherche::Ouvrir_Arbre(ensemble, "A");
    auto* f = dynamic_cast<FrmParentéVisu*>(vb::Forms().back());
    cases = f->Arbre().NombreCases;
    f->Unload();
    vb::CollectUnloaded();
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["personnes"] = static_cast<double>(ensemble.size() / 4);
  state.counters["cases"] = cases;
}
BENCHMARK(BM_ArbreVisuListeAscendants)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArbreVisuParente(benchmark::State& state) {
  Session session("VisuParente");
  const int32_t pere = pf::Personne(15, 1001), mere = pf::Personne(15, 1002);
  PersonneRapport = pere;
  Implexe = 1;
  int32_t n = 0;
  Chercher_Descendants(n, 11, kTriAucun);
  std::vector<int32_t> derniers;
  for (int32_t k = 1; k <= n; ++k)
    if (Lire_EntreeGeneration(k) == 11) derniers.push_back(Lire_EntreePersonne(k));
  std::sort(derniers.begin(), derniers.end());
  derniers.erase(std::unique(derniers.begin(), derniers.end()), derniers.end());
  std::vector<int32_t> ensemble{pere, mere};
  for (size_t i = 0; i < 48 && !derniers.empty(); ++i) ensemble.push_back(derniers[i * derniers.size() / 48]);
  int32_t cases = 0, generations = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    ArbreVisu arbre;
    arbre.EnsembleInitial = ensemble;
    arbre.ModeArbre.push_back('A');
    arbre.GenerationsRecherche = 30;
    arbre.Charger_Ensemble(arbre.EnsembleInitial);
    cases = arbre.NombreCases;
    generations = arbre.NombreGenerations;
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["personnes"] = static_cast<double>(ensemble.size());
  state.counters["cases"] = cases;
  state.counters["rangees"] = generations;
}
BENCHMARK(BM_ArbreVisuParente)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
