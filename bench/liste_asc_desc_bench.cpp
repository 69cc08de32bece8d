// The ancestor list window on the deep pedigree: the ancestors of a person of
// the last generation over the window's 20 generations, up to the
// 32,000-entry limit, the grid filled and its columns widened; beside it the
// search alone on the same root, both against a sequential read of the base
// in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/grande_base.h"
#include "bench/session_profonde.h"
#include "common/message.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/genealogy/frm_asc_desc.h"
#include "ui/main/entrees_fenetres.h"

namespace {

constexpr int16_t kGenerations = 20;

struct Session : grande_base::SessionProfonde {
  explicit Session(const std::string& nom) : SessionProfonde(nom, Enregistrer_FenetresAscDesc, {"FrmAscendants"}) {}
};

int32_t Racine() { return grande_base::profonde::Personne(grande_base::profonde::kGenerations, 1777); }

void BM_ListeAscendants(benchmark::State& state) {
  Session session("ListeAsc");
  RacineAscendants = Racine();
  RecalculAscendants = true;
  auto& f = dynamic_cast<FrmListeAscDesc&>(*vb::BringForward("FrmAscendants"));
  f.UpDown1.SetValue(kGenerations);
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f.Rafraichissement();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["lignes"] = f.Grille1.Rows() - 1;
}
BENCHMARK(BM_ListeAscendants)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListeAscendantsRechercheSeule(benchmark::State& state) {
  Session session("ListeAscSeule");
  PersonneRapport = Racine();
  Implexe = 1;
  int32_t n = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    Chercher_Ascendants(n, kGenerations, kTriAucun);
    benchmark::DoNotOptimize(n);
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["entrees"] = n;
}
BENCHMARK(BM_ListeAscendantsRechercheSeule)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
