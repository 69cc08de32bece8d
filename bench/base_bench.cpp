// A base of 100,000 persons built through the accessors, saved, reopened and
// read person by person in record order, beside a plain sequential read of
// the same file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "platform/files.h"

namespace {

constexpr int32_t kPersonnes = 100000;

struct Dossier {
  Dossier() {
    std::string modele = (std::filesystem::temp_directory_path() / "telvora-bench-XXXXXX").string();
    chemin = ::mkdtemp(modele.data());
    ::setenv("TELVORA_CONFIG_DIR", chemin.c_str(), 1);
    CheminBase = chemin + "/Grande.tv2";
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    InstallRecordLayer(&Tv2RecordLayer());
  }
  ~Dossier() { std::filesystem::remove_all(chemin); }
  std::string chemin;
};

Dossier& Le_Dossier() {
  static Dossier d;
  return d;
}

void Construire() {
  Nouvelle_Base();
  for (int32_t n = 1; n <= kPersonnes; ++n) {
    ++NumeroMaxPersonne;
    ++NbPersonnesTriees;
    Ecrire_Sexe(n, n % 2 ? "H" : "F");
    Ecrire_Pere(n, n / 2);
    Ecrire_Mere(n, n / 3);
    Ecrire_AnneeNaissance(n, std::to_string(1500 + n % 400));
  }
}

void BM_ConstruireEtEnregistrer(benchmark::State& state) {
  Le_Dossier();
  for (auto _ : state) {
    Construire();
    Fermer_Base();
  }
  state.counters["octets"] = static_cast<double>(vb::FileLen(CheminBase));
}

void BM_OuvrirEtLireTout(benchmark::State& state) {
  Le_Dossier();
  Construire();
  Fermer_Base();
  int64_t lectures = 0, lecturesOuverture = 0;
  for (auto _ : state) {
    Statistiques_Base() = {};
    Ouvrir_Base();
    lecturesOuverture = Statistiques_Base().lectures;
    int64_t somme = 0;
    for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) {
      somme += Lire_Pere(n) + Lire_Mere(n);
      benchmark::DoNotOptimize(Lire_Sexe(n));
      benchmark::DoNotOptimize(Lire_AnneeNaissance(n));
    }
    benchmark::DoNotOptimize(somme);
    lectures = Statistiques_Base().lectures;
    Fermer_Base();
  }
  state.counters["lectures_ouverture"] = static_cast<double>(lecturesOuverture);
  state.counters["lectures"] = static_cast<double>(lectures);
  state.counters["personnes_par_lecture"] = static_cast<double>(kPersonnes) / static_cast<double>(lectures - lecturesOuverture);
}

void BM_LectureSequentielle(benchmark::State& state) {
  Le_Dossier();
  Construire();
  Fermer_Base();
  for (auto _ : state) {
    vb::BinaryFile f;
    f.Open(CheminBase, vb::BinaryFile::Mode::ReadOnly);
    int64_t taille = f.Lof(), somme = 0;
    for (int64_t p = 1; p <= taille; p += 6000) somme += static_cast<unsigned char>(f.GetAvailable(p, 6000)[0]);
    benchmark::DoNotOptimize(somme);
  }
}

}  // namespace

BENCHMARK(BM_ConstruireEtEnregistrer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OuvrirEtLireTout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureSequentielle)->Unit(benchmark::kMillisecond);
