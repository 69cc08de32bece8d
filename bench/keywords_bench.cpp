// The value picker on the large base (100,000 persons), opened as its
// callers open it (Afficher_ChoixValeur) and closed at once: the scan of
// every complete text for a type that is not indexed (death places), and an
// indexed type of 30,000 entries read from its index, one page shown. Each
// beside a sequential read of the base file, in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "bench/session_fenetres.h"
#include "platform/ui/form.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/main/choix_valeur.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();

// The picker opened on `marqueur` and closed as soon as it shows its list;
// the counts it found.
void Ouvrir_Choix(const std::string& marqueur, int64_t& valeurs, int64_t& occurrences) {
  MarqueDonnee = marqueur;
  ValeurChoisie.clear();
  TexteDepart.clear();
  vb::ModalHook fermer("FrmLMotClé", [&](vb::Form& f) {
    auto& choix = static_cast<FrmLMotClé&>(f);
    valeurs = choix.NombreValeurs;
    occurrences = choix.NombreOccurrences;
    choix.MnuFin.Choose();
  });
  Afficher_ChoixValeur();
  vb::CollectUnloaded();
}

void BM_ChoixParParcours(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "ChoixParcours");
  int64_t valeurs = 0, occurrences = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) Ouvrir_Choix("~", valeurs, occurrences);
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["valeurs"] = static_cast<double>(valeurs);
  state.counters["occurrences"] = static_cast<double>(occurrences);
}
BENCHMARK(BM_ChoixParParcours)->Unit(benchmark::kMillisecond)->Iterations(3);

// Persons 1 to 30,000 get a value of their own of the "other" type ("²",
// definition 11), which is then indexed.
void Indexer_Autres() {
  for (int32_t n = 1; n <= 30000; ++n) {
    std::string texte = Lire_TextePersonne(n);
    const size_t fin = std::min(texte.find('\r'), texte.size());
    texte.insert(fin, " ²Valeur." + std::to_string(100000 + n));
    Ecrire_TextePersonne(n, texte);
  }
  std::string code = "OTHR";
  Ecrire_Indice(11, "²", code, FinBase + kTailleFicheIndice + 1);
  Construire_Index("²");
}

void BM_ChoixDepuisIndex(benchmark::State& state) {
  grande_base::Session session(kPersonnes, "ChoixIndex");
  Indexer_Autres();
  int64_t valeurs = 0, occurrences = 0, lectures = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    const int64_t avant = Statistiques_Base().lectures;
    Ouvrir_Choix("²", valeurs, occurrences);
    lectures = Statistiques_Base().lectures - avant;
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["valeurs"] = static_cast<double>(valeurs);
  state.counters["lectures"] = static_cast<double>(lectures);
}
BENCHMARK(BM_ChoixDepuisIndex)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
