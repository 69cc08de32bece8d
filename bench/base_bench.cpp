// The generated base (bench/grande_base.h) built, saved, opened and read
// person by person in record order: the fixed fields, the names, the
// display names; beside the plain sequential read of the same file.
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "platform/files.h"

namespace {

// The path is declared outside the loop because the size counter still needs it once the last pass
// has closed the base.
void BM_ConstruireEtEnregistrer(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  std::string chemin;
  for (auto _ : state) {
    // The copy is wanted for its path: the file is deleted at once, so the build starts with no
    // base there.
    chemin = grande_base::Copie(personnes, "Construite");
    vb::Kill(chemin);
    Nouvelle_Base();
    grande_base::Remplir(personnes);
    Fermer_Base();
  }
  state.counters["octets"] = static_cast<double>(vb::FileLen(chemin));
}

// Opens the base and reads what `lire` reads of every person, then closes it.
template <class Lire>
void Ouvrir_Et_Lire(benchmark::State& state, const char* nom, Lire lire) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = grande_base::Copie(personnes, nom);
  int64_t lectures = 0;
  // Taken after the copy is made, so the figures reported from this start leave the copying out.
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    // Reset before the opening, so the count takes in the reads made by Ouvrir_Base as well as
    // those of the loop.
    Statistiques_Base() = {};
    Ouvrir_Base();
    int64_t somme = 0;
    // Person numbers run from 1 to NumeroMaxPersonne inclusive, and the bound is read only once
    // the base is open.
    for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) somme += lire(n);
    benchmark::DoNotOptimize(somme);
    // Read before Fermer_Base, so closing adds nothing; each pass overwrites the value, and the
    // counter shows one pass, not a total.
    lectures = Statistiques_Base().lectures;
    Fermer_Base();
  }
  grande_base::Rapporter(state, debut, chemin);
  state.counters["lectures"] = static_cast<double>(lectures);
}

void BM_OuvrirEtLireTout(benchmark::State& state) {
  Ouvrir_Et_Lire(state, "Champs", [](int32_t n) {
    // Numbers and text lengths are summed only so that every accessor's result is used.
    return static_cast<int64_t>(Lire_Pere(n) + Lire_Mere(n) + Lire_Sexe(n).size() + Lire_AnneeNaissance(n).size());
  });
}

void BM_OuvrirEtLireNoms(benchmark::State& state) {
  Ouvrir_Et_Lire(state, "Noms", [](int32_t n) { return static_cast<int64_t>(Lire_Nom(n).size() + Lire_Prenom(n).size()); });
}

void BM_OuvrirEtNommer(benchmark::State& state) {
  Ouvrir_Et_Lire(state, "Nommer", [](int32_t n) { return static_cast<int64_t>(Nom_Personne(n).size()); });
}

void BM_LectureSequentielle(benchmark::State& state) {
  const std::string& chemin = grande_base::Modele(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(grande_base::Lecture_Sequentielle(chemin));
  // Decimal megabytes: a file of 25,000,000 bytes shows as 25.
  state.counters["Mo"] = static_cast<double>(vb::FileLen(chemin)) / 1e6;
}

}  // namespace

// Fixed at one pass per size, while the benchmarks below let the library choose their count.
BENCHMARK(BM_ConstruireEtEnregistrer)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OuvrirEtLireTout)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvrirEtLireNoms)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvrirEtNommer)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureSequentielle)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);
