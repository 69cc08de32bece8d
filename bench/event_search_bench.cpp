// The event search window on the large base (150,000 events): a search by
// type and place (the births of a large town, a few hundred hits), a search
// by years alone (about 4,000 and 40,000 hits, with the same walk without the
// grid to show the grid's share), and each criterion list filled. Each
// beside a sequential read of the base file, in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/events.h"
#include "base/orders.h"
#include "bench/grande_base.h"
#include "bench/session_fenetres.h"
#include "common/code_table.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "ui/events/frm_rech_evt.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();

FrmRechEvt& Recherche() { return dynamic_cast<FrmRechEvt&>(*vb::BringForward("FrmRechEvt")); }

void BM_RechercheTypeEtLieu(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "RechercheTypeLieu");
  FrmRechEvt& f = Recherche();
  f.CboType.SetText(Convertir_CodeLibelle("BIRT"));
  f.CboLieu.SetText(grande_base::Lieu(0));
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f.C_Recherche_Click();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["resultats"] = f.Grid1.Rows();
}
BENCHMARK(BM_RechercheTypeEtLieu)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument: the number of years, from 1800.
void BM_RechercheAnnees(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "RechercheAnnees");
  FrmRechEvt& f = Recherche();
  f.TxtDébut.SetText("1800");
  f.TxtFin.SetText(std::to_string(1800 + state.range(0) - 1));
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f.C_Recherche_Click();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["resultats"] = f.Grid1.Rows();
}
BENCHMARK(BM_RechercheAnnees)->Arg(10)->Arg(105)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same walk and the same texts as the years-only search, without the
// grid: what the search costs apart from filling its rows.
void BM_ParcoursAnneesSansGrille(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "ParcoursAnnees");
  const int32_t debutAnnees = vb::DayNumber(1800, 1, 1), fin = vb::DayNumber(1800 + static_cast<int>(state.range(0)) - 1, 12, 31);
  int64_t trouves = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    trouves = 0;
    size_t octets = 0;
    for (int32_t p = 1; p <= NombreEvenements; ++p) {
      const int32_t e = Evenement_Trie(p);
      const int32_t jour = Lire_DateEvenement(e);
      if (jour < debutAnnees || jour > fin) continue;
      octets += Libelle_TypeEvenement(e).size() + Lire_LieuEvenement(e).size() + Lire_LibelleEvenement(e).size();
      ++trouves;
    }
    benchmark::DoNotOptimize(octets);
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["resultats"] = static_cast<double>(trouves);
}
BENCHMARK(BM_ParcoursAnneesSansGrille)->Arg(10)->Arg(105)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: 0 the type list, 1 the place list; a new window each time.
void BM_ListeCritere(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "ListeCritere");
  int valeurs = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    state.PauseTiming();
    FrmRechEvt& f = Recherche();
    state.ResumeTiming();
    if (state.range(0) == 0) {
      f.CboType_DropDown();
      valeurs = f.CboType.ListCount();
    } else {
      f.CboLieu_DropDown();
      valeurs = f.CboLieu.ListCount();
    }
    state.PauseTiming();
    f.Unload();
    vb::CollectUnloaded();
    state.ResumeTiming();
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["valeurs"] = valeurs;
}
BENCHMARK(BM_ListeCritere)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
