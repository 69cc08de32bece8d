// The duplicate merge window's load: 50,000 candidate pairs of the large
// base read from the list file, each checked against the person order, and
// the grid filled with the two names of every pair.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "maintenance/liste_doublons.h"
#include "platform/ui/form_ways.h"
#include "ui/maintenance/frm_fusion.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();
constexpr int32_t kPaires = 50000;

void BM_Fusion_ChargerListe(benchmark::State& state) {
  grande_base::Application();
  const std::string chemin = grande_base::Copie(kPersonnes, "Fusion");
  Ouvrir_Base();
  RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
  // Pairs spread over the base, each person in two of them.
  std::vector<std::pair<int32_t, int32_t>> paires;
  for (int64_t k = 0; k < kPaires; ++k)
    paires.emplace_back(static_cast<int32_t>(1 + k * 7919 % kPersonnes),
                        static_cast<int32_t>(1 + (k * 104729 + 13) % kPersonnes));
  Ecrire_ListeDoublons(Chemin_ListeDoublons(), paires);
  Enregistrer_FenetreFusion();
  int lignes = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    auto* f = static_cast<FrmFusion*>(vb::DefaultForm("FrmFusion"));
    lignes = f->GrdFusion.Rows();
    // The close writes the list back.
    f->Unload();
    vb::CollectUnloaded();
  }
  state.counters["lignes"] = lignes;
  grande_base::Rapporter(state, debut, chemin);
  Fermer_Base();
}

}  // namespace

BENCHMARK(BM_Fusion_ChargerListe)->Unit(benchmark::kMillisecond);
