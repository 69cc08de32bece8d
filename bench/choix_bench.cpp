// The relative choosers' page steps walk the person order; in name order
// no century bound stops them. A father chooser for a child that nobody can
// be the father of walks the whole order backward and forward without
// finding a candidate: beside it, the reading of the birth and death keys
// of every person in the same order.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/frm_pere.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();

// The generated base in name order, its middle person born in year 1: the
// father chooser of that child finds nobody.
struct Base_Noms {
  Base_Noms() : chemin(grande_base::Copie(kPersonnes, "Choix")) {
    Ouvrir_Base();
    TriPersonnes = grande_base::Ordre_Noms(kPersonnes);
    NbPersonnesTriees = kPersonnes;
    ModeTri = std::string(1, '2');
    enfant = Personne_Triee(kPersonnes / 2);
    Ecrire_AnneeNaissance(enfant, "0001");
  }
  ~Base_Noms() { Fermer_Base(); }
  std::string chemin;
  int32_t enfant = 0;
};

void BM_ChoixPere_PageSansCandidat(benchmark::State& state) {
  grande_base::Application();
  Base_Noms base;
  PersonneParents = base.enfant;
  FrmPère choix;
  choix.Load();
  choix.SetTag("H");
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    // The backward page, then the forward one: the whole order once.
    choix.Demarrer();
    choix.Afficher_PageSuivante();
    benchmark::DoNotOptimize(choix.NbCandidats);
  }
  grande_base::Rapporter(state, debut, base.chemin);
  choix.Unload();
}

void BM_ChoixPere_ClesDansOrdre(benchmark::State& state) {
  Base_Noms base;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    size_t somme = 0;
    for (int32_t k = 1; k <= NbPersonnesTriees; ++k) {
      const int32_t p = Personne_Triee(k);
      somme += Cle_AnneeNaissance(p).size() + Cle_AnneeDeces(p).size();
    }
    benchmark::DoNotOptimize(somme);
  }
  grande_base::Rapporter(state, debut, base.chemin);
}

}  // namespace

BENCHMARK(BM_ChoixPere_PageSansCandidat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChoixPere_ClesDansOrdre)->Unit(benchmark::kMillisecond);
