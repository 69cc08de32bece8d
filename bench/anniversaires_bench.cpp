// The anniversary window's table of the year over the large base (100,000
// persons, 40,000 unions, 150,000 events, the occupation keyword shown):
// the collection pass with the table's cells written (the window's load and
// first showing around it are not counted; "fenetre_ms" gives them), beside
// a sequential read of the base file in the same run; "grille_part" is the
// share of the pass spent writing the table's cells.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "base/base_file.h"
#include "bench/grande_base.h"
#include "bench/session_fenetres.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/statistics/frm_anniv.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();

void BM_TableAnniversaires(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "Anniversaires");
  for (int k = 1; k <= 10; ++k)
    if (LibellesDonneesIndividu[k] == "OCCU") AffichageDonneesIndividu[k] = "1";
  Enregistrer_FenetreAnniv();
  double total = 0, grille = 0, fenetre = 0;
  for (auto _ : state) {
    const auto debut = std::chrono::steady_clock::now();
    auto* f = dynamic_cast<FrmAnniv*>(vb::BringForward("FrmAnniv"));
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    const double passe = f ? f->DureePasse : s;
    state.SetIterationTime(passe);
    total += passe;
    fenetre += s - passe;
    if (f) {
      grille += f->DureeEcritureTable;
      f->Unload();
    }
    vb::CollectUnloaded();
  }
  vb::UnregisterForm("FrmAnniv");
  if (state.iterations() == 0) return;
  const double moyenne = total / static_cast<double>(state.iterations());
  const grande_base::Duree lecture = grande_base::Lecture_Sequentielle(session.chemin);
  state.counters["ms"] = moyenne * 1000;
  state.counters["x_lecture_mur"] = moyenne / lecture.mur;
  state.counters["lecture_ms"] = lecture.mur * 1000;
  state.counters["grille_part"] = total > 0 ? grille / total : 0;
  state.counters["fenetre_ms"] = fenetre / static_cast<double>(state.iterations()) * 1000;
}
BENCHMARK(BM_TableAnniversaires)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
