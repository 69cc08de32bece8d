// The earlier edition's column base: 64,000 persons written through the
// value columns, the caches written back, then every value read in number
// order; beside the plain sequential read of the file made.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/journal.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "bench/grande_base.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"
#include "legacy/valeurs.h"
#include "platform/files.h"

namespace {

void BM_ColonnesTvdEcrireEtLire(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = (std::filesystem::temp_directory_path() / "telvora_colonnes_bench.tvd").string();
  int64_t lectures = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    std::filesystem::remove(chemin);
    CheminBase = chemin;
    CheminJournal = chemin.substr(0, chemin.size() - 3).append("log");
    FichierBase().Open(chemin);
    FinBase = legacy::kFinBaseNouvelle;
    NumeroMaxPersonne = personnes;
    LongueurJournal = 0;
    legacy::Vider_Cartes();
    legacy::Initialiser_Colonnes();
    for (int32_t n = 1; n <= personnes; ++n) {
      legacy::Ecrire_Sexe(n, n % 2 ? "H" : "F");
      legacy::Ecrire_Pere(n, n / 2);
      legacy::Ecrire_Mere(n, n / 3);
      legacy::Ecrire_AnneeNaissance(n, std::to_string(1500 + n % 400));
      legacy::Ecrire_AnneeDeces(n, std::to_string(1560 + n % 400));
    }
    legacy::Ecrire_Colonnes();
    legacy::Initialiser_Colonnes();
    Statistiques_Base() = {};
    int64_t somme = 0;
    for (int32_t n = 1; n <= personnes; ++n) {
      somme += legacy::Lire_Sexe(n).size() + legacy::Lire_Pere(n) + legacy::Lire_Mere(n);
      somme += legacy::Lire_AnneeNaissance(n).size() + legacy::Lire_AnneeDeces(n).size();
    }
    benchmark::DoNotOptimize(somme);
    lectures = Statistiques_Base().lectures;
    FichierBase().Close();
  }
  grande_base::Rapporter(state, debut, chemin);
  state.counters["lectures"] = static_cast<double>(lectures);
}
BENCHMARK(BM_ColonnesTvdEcrireEtLire)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
