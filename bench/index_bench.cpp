// Re-sorts of the person order and the rebuild of the surname index: over
// readers held in memory (the cost of the sorts and of the index itself),
// and through the store's readers over the generated base, the persons
// taken in record order or in name order (the reads then jump across the
// file).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/index.h"
#include "base/index_sources.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "common/packed.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();

class Noms : public SourcesIndex {
 public:
  Noms() {
    for (int32_t n = 0; n <= kPersonnes; ++n) {
      nom.push_back(grande_base::Nom(n));
      prenom.push_back(grande_base::Prenom(n));
    }
  }
  std::string Lire_Nom(const int32_t& p) override { return nom[static_cast<size_t>(p)]; }
  std::string Lire_Prenom(const int32_t& p) override { return prenom[static_cast<size_t>(p)]; }
  std::string Lire_TexteComplet(const int32_t& p) override {
    return "|" + nom[static_cast<size_t>(p)] + " ¶" + prenom[static_cast<size_t>(p)] + "\r\nOCCU \\Cultivateur";
  }
  std::vector<std::string> nom, prenom;
};

// The generated base opened on a copy of its own, with the given readers
// installed while it lives.
struct Base_Ouverte {
  Base_Ouverte(int32_t personnes, const char* nom, SourcesIndex* sources)
      : chemin(grande_base::Copie(personnes, nom)) {
    Ouvrir_Base();
    avant = InstallerSources(sources);
  }
  ~Base_Ouverte() {
    InstallerSources(avant);
    Fermer_Base();
  }
  std::string chemin;
  SourcesIndex* avant = nullptr;
};

std::string Ordre(int64_t parNom, int32_t personnes) {
  return parNom ? grande_base::Ordre_Noms(personnes) : grande_base::Ordre_Numeros(personnes);
}

void BM_TrierParNom(benchmark::State& state) {
  Noms noms;
  Base_Ouverte base(kPersonnes, "TriMemoire", &noms);
  for (auto _ : state) {
    std::string liste = TriPersonnes;
    Trier_Personnes(liste);
    benchmark::DoNotOptimize(liste);
  }
}

void BM_TrierParAnneeEtNom(benchmark::State& state) {
  Noms noms;
  Base_Ouverte base(kPersonnes, "TriAnnee", &noms);
  for (auto _ : state) {
    std::string liste = TriPersonnes;
    Trier_PersonnesAnnee(liste);
    benchmark::DoNotOptimize(liste);
  }
}

void Construire_IndexNoms() {
  std::string code = "BIRN";
  Ecrire_Indice(1, "|", code, FinBase + 41);
  Construire_Index("|");
}

void BM_ConstruireIndexNoms(benchmark::State& state) {
  Noms noms;
  Base_Ouverte base(kPersonnes, "IndexMemoire", &noms);
  for (auto _ : state) Construire_IndexNoms();
  state.counters["entrees"] = static_cast<double>(Nombre_Numeros(Lire_ListeIndice(1)));
}

// Arguments: persons, then 0 for record order or 1 for name order.
void BM_TrierParNomBase(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  Base_Ouverte base(personnes, "Tri", nullptr);
  const std::string ordre = Ordre(state.range(1), personnes);
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    std::string liste = ordre;
    Trier_Personnes(liste);
    benchmark::DoNotOptimize(liste);
  }
  grande_base::Rapporter(state, debut, base.chemin);
}

void BM_ConstruireIndexNomsBase(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  Base_Ouverte base(personnes, "Index", nullptr);
  TriPersonnes = Ordre(state.range(1), personnes);
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) Construire_IndexNoms();
  grande_base::Rapporter(state, debut, base.chemin);
  state.counters["entrees"] = static_cast<double>(Nombre_Numeros(Lire_ListeIndice(1)));
}

}  // namespace

BENCHMARK(BM_TrierParNom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrierParAnneeEtNom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstruireIndexNoms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrierParNomBase)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstruireIndexNomsBase)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
