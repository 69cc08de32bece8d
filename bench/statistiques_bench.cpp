// The statistics window's load over the large base (100,000 persons, days
// and months in the identity and union texts): the walk with every tally and
// the filling of the eight pages, offscreen, beside a sequential read of the
// base file in the same run. Each iteration opens the base again, so that
// "lectures_par_personne" counts the reads of a first count. Arguments: the
// persons of the base (100,000, or the 50,000 of half the base), and 1 to
// count half of them, handed over as a search hands its list. With
// GARDER_SORTIE set to a folder, what the window shows (every grid cell,
// every chart's title, labels and values) is written there
// (statistiques_<personnes>_<moitie>.txt), to be compared with what
// another build shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/base_file.h"
#include "base/ouverture.h"
#include "bench/grande_base.h"
#include "bench/session_fenetres.h"
#include "common/edition.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/statistics/frm_stats.h"

namespace {

void Garder(FrmStats& f, const std::string& chemin) {
  std::ofstream sortie(chemin, std::ios::binary);
  sortie.precision(17);
  for (int g = 0; g <= 7; ++g)
    for (int r = 0; r < f.Grille(g).Rows(); ++r) {
      for (int c = 0; c < f.Grille(g).Cols(); ++c) sortie << f.Grille(g).TextMatrix(r, c) << '\t';
      sortie << '\n';
    }
  for (int page = 0; page <= 7; ++page)
    for (vb::Graph* graphe : f.Graphiques(page)) {
      sortie << graphe->GraphTitle() << '\n';
      for (int p = 1; p <= graphe->NumPoints(); ++p) {
        sortie << graphe->Label(p);
        for (int s = 1; s <= graphe->NumSets(); ++s) sortie << '\t' << graphe->Value(s, p);
        sortie << '\n';
      }
    }
}

void BM_Statistiques(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  grande_base::Session session(personnes, "Statistiques");
  Enregistrer_FenetreStats();
  const bool moitie = state.range(1) == 1;
  const std::string ensemble =
      moitie ? grande_base::Ordre_Noms(personnes).substr(0, static_cast<size_t>(personnes / 2) * 4) : std::string();
  double cpu = 0, mur = 0;
  int64_t lectures = 0;
  int32_t visites = 0;
  for (auto _ : state) {
    Fermer_Base();
    Ouvrir_Base();
    Statistiques_Base() = {};
    const grande_base::Depart debut = grande_base::Maintenant();
    // The search's command, or the menu's (which empties the set).
    EnsembleVisu = ensemble;
    auto* f = dynamic_cast<FrmStats*>(vb::BringForward("FrmStats"));
    const grande_base::Depart fin = grande_base::Maintenant();
    const double s = std::chrono::duration<double>(fin.mur - debut.mur).count();
    state.SetIterationTime(s);
    mur += s;
    cpu += fin.cpu - debut.cpu;
    lectures = Statistiques_Base().lectures;
    if (f) {
      visites = f->Visites();
      if (const char* garder = std::getenv("GARDER_SORTIE"))
        Garder(*f, std::string(garder).append("/statistiques_").append(std::to_string(personnes)).append("_")
                       .append(std::to_string(state.range(1))).append(".txt"));
      f->Unload();
    }
    vb::CollectUnloaded();
  }
  vb::UnregisterForm("FrmStats");
  EnsembleVisu.clear();
  if (state.iterations() == 0) return;
  const double n = static_cast<double>(state.iterations());
  const grande_base::Duree lecture = grande_base::Lecture_Sequentielle(session.chemin);
  state.counters["personnes"] = visites;
  state.counters["cpu_ms"] = cpu / n * 1000;
  state.counters["x_lecture"] = cpu / n / lecture.cpu;
  state.counters["x_lecture_mur"] = mur / n / lecture.mur;
  state.counters["lecture_ms"] = lecture.mur * 1000;
  state.counters["lectures_par_personne"] = visites ? static_cast<double>(lectures) / visites : 0;
}
BENCHMARK(BM_Statistiques)
    ->Args({100000, 0})
    ->Args({50000, 0})
    ->Args({100000, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
