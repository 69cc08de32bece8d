// Re-sorts of the person order and the rebuild of the surname index over a
// base of 100,000 persons (names from a pool of 5,000 surnames and 60 first
// names, birth years over four centuries).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/index.h"
#include "base/index_sources.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "common/packed.h"

namespace {

constexpr int32_t kPersonnes = 100000;

class Noms : public SourcesIndex {
 public:
  Noms() {
    for (int32_t n = 0; n <= kPersonnes; ++n) {
      nom.push_back("Nom" + std::to_string(n * 7919 % 5000));
      prenom.push_back("Prénom" + std::to_string(n * 31 % 60));
    }
  }
  std::string Lire_Nom(const int32_t& p) override { return nom[static_cast<size_t>(p)]; }
  std::string Lire_Prenom(const int32_t& p) override { return prenom[static_cast<size_t>(p)]; }
  std::string Lire_TexteComplet(const int32_t& p) override {
    return "|" + nom[static_cast<size_t>(p)] + " ¶" + prenom[static_cast<size_t>(p)] + "\r\nOCCU \\Cultivateur";
  }
  std::vector<std::string> nom, prenom;
};

struct Base {
  Base() {
    std::string modele = (std::filesystem::temp_directory_path() / "telvora-bench-XXXXXX").string();
    chemin = ::mkdtemp(modele.data());
    ::setenv("TELVORA_CONFIG_DIR", chemin.c_str(), 1);
    CheminBase = chemin + "/Index.tv2";
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    InstallRecordLayer(&Tv2RecordLayer());
    InstallerSources(&noms);
    Nouvelle_Base();
    for (int32_t n = 1; n <= kPersonnes; ++n) {
      ++NumeroMaxPersonne;
      ++NbPersonnesTriees;
      Ecrire_Sexe(n, n % 2 ? "H" : "F");
      Ecrire_AnneeNaissance(n, std::to_string(1500 + n * 13 % 400));
      TriPersonnes += Coder_Long(n);
    }
    TriPersonnesModifie = "1";
    Enregistrer_Base();
  }
  ~Base() {
    Fermer_Base();
    InstallerSources(nullptr);
    std::filesystem::remove_all(chemin);
  }
  std::string chemin;
  Noms noms;
};

Base& La_Base() {
  static Base b;
  return b;
}

void BM_TrierParNom(benchmark::State& state) {
  La_Base();
  for (auto _ : state) {
    std::string liste = TriPersonnes;
    Trier_Personnes(liste);
    benchmark::DoNotOptimize(liste);
  }
}

void BM_TrierParAnneeEtNom(benchmark::State& state) {
  La_Base();
  for (auto _ : state) {
    std::string liste = TriPersonnes;
    Trier_PersonnesAnnee(liste);
    benchmark::DoNotOptimize(liste);
  }
}

void BM_ConstruireIndexNoms(benchmark::State& state) {
  La_Base();
  for (auto _ : state) {
    std::string code = "BIRN";
    Ecrire_Indice(1, "|", code, FinBase + 41);
    Construire_Index("|");
  }
  state.counters["entrees"] = static_cast<double>(Nombre_Numeros(Lire_ListeIndice(1)));
}

}  // namespace

BENCHMARK(BM_TrierParNom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrierParAnneeEtNom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstruireIndexNoms)->Unit(benchmark::kMillisecond);
