// Walks over all the events of a large base, as the reports, the writers
// and the link repair make them: the directory blocks, headers, main texts
// and link lists read in number order.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/events.h"
#include "base/ouverture.h"
#include "common/packed.h"

namespace {

constexpr int32_t kEvenements = 100000;

// A base of 100,000 events with a main text and three links each, saved and
// opened again, in a folder of its own.
void Preparer_Base() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  std::string modele = (std::filesystem::temp_directory_path() / "telvora-bench-XXXXXX").string();
  const std::string dossier = ::mkdtemp(modele.data());
  CheminBase = dossier + "/Evenements.tv2";
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  Ouverture::Nouvelle_Base();
  for (int32_t e = 1; e <= kEvenements; ++e) {
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(e % 40000, 0, 0, 0, 0));
    Ecrire_TexteEvenement(e, std::string("Lyon") + '\0' + "Naissance " + std::to_string(e) + '\0' + "BIRT");
    Ecrire_LiensEvenement(e, Coder_Long(e) + Coder_Long(e + 1) + Coder_Long(e + 2));
  }
  NumeroMaxEvenement = NombreEvenements = kEvenements;
  Ouverture::Fermer_Fichiers();
  Ouverture::Ouvrir_Fichiers();
}

void BM_ParcoursEvenements(benchmark::State& state) {
  Preparer_Base();
  for (auto _ : state) {
    Initialiser_Evenements();
    int64_t somme = 0;
    for (int32_t e = 1; e <= kEvenements; ++e) {
      somme += Lire_DateEvenement(e);
      somme += static_cast<int64_t>(Lire_TypeEvenement(e).size());
      for (int32_t k = 1; Lien_Evenement(e, k) != 0; ++k) ++somme;
    }
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(state.iterations() * kEvenements);
}
BENCHMARK(BM_ParcoursEvenements)->Unit(benchmark::kMillisecond);

}  // namespace
