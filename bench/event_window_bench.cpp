// The event window's save on the large base (150,000 events): an existing
// event moved from the end of the date order to the front (a date earlier
// than every dated event), and a new event of a person with its roles. Only
// the save (CmdMaj) is timed; opening and closing the window are not. Each
// is reported beside a sequential read of the base file, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "base/events.h"
#include "base/orders.h"
#include "bench/grande_base.h"
#include "bench/session_fenetres.h"
#include "common/code_table.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();

void Fermer(FrmDesEvt& f) {
  f.SetTag("");
  f.Unload();
  vb::CollectUnloaded();
}

// Reports the mean time of one save and its ratio to the sequential read.
void Rapporter(benchmark::State& state, double total, const std::string& chemin) {
  if (state.iterations() == 0) return;
  const double moyenne = total / static_cast<double>(state.iterations());
  const grande_base::Duree lecture = grande_base::Lecture_Sequentielle(chemin);
  state.counters["ms"] = moyenne * 1000;
  state.counters["x_lecture_mur"] = moyenne / lecture.mur;
  state.counters["lecture_ms"] = lecture.mur * 1000;
  state.counters["evenements"] = NombreEvenements;
}

template <class Preparer>
double Chronometrer_Maj(benchmark::State& state, Preparer preparer) {
  double total = 0;
  for (auto _ : state) {
    FrmDesEvt& f = preparer();
    const auto debut = std::chrono::steady_clock::now();
    f.CmdMaj_Click();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    state.SetIterationTime(s);
    total += s;
    Fermer(f);
  }
  return total;
}

void BM_DeplacerEvenementAuDebut(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "DeplacerEvenement");
  const double total = Chronometrer_Maj(state, [] () -> FrmDesEvt& {
    // The latest event of the order, dated before every dated event.
    auto& f = dynamic_cast<FrmDesEvt&>(*Afficher_FenetreEvenement(Evenement_Trie(NombreEvenements)));
    f.TxtDate.SetText("1/1/1500");
    return f;
  });
  Rapporter(state, total, session.chemin);
}
BENCHMARK(BM_DeplacerEvenementAuDebut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CreerEvenement(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "CreerEvenement");
  int32_t personne = 1001;
  const double total = Chronometrer_Maj(state, [&] () -> FrmDesEvt& {
    // A man's death: DEAD, and WIDW for a surviving wife.
    auto& f = dynamic_cast<FrmDesEvt&>(*Nouvelle_FenetreEvenement(personne));
    personne += 2;
    f.CboTypeEvt.SetText(Convertir_CodeLibelle("DEAT"));
    f.TxtDate.SetText("12/5/1850");
    f.TxtLieu.SetText("Lyon");
    return f;
  });
  Rapporter(state, total, session.chemin);
}
BENCHMARK(BM_CreerEvenement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
