// An earlier-edition base of 64,000 persons (sex, parents, years, identity
// and text of each) is opened, one person is changed and the base is saved;
// beside the plain sequential read of its file in the same run. The open
// reads the parameter area only, the save writes a handful of blocks:
// "x_ouverture" and "x_enregistrement" are each their CPU time over the
// read's (the target: within a tenth of it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "common/edition.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "legacy/base_tvd.h"
#include "legacy/record_layer_tvd.h"
#include "platform/files.h"

namespace {

void Generer(int32_t personnes) {
  ::Nouvelle_Base();
  const std::string sexes[2] = {"F", "H"};
  for (int32_t n = 1; n <= personnes; ++n) {
    ++NbPersonnesTriees;
    const int32_t ancien = NumeroMaxPersonne++;
    Maj_DebordementPersonnes(ancien);
    Ecrire_Sexe(n, sexes[n % 2]);
    Ecrire_Pere(n, n / 2);
    Ecrire_Mere(n, n / 3);
    Ecrire_AnneeNaissance(n, std::to_string(1500 + n % 400));
    Ecrire_Identite(n, "NOM" + std::to_string(n % 977) + ";Pr\xE9nom" + std::to_string(n % 101) + ";;3/4;");
    Ecrire_TextePersonne(n, "$Lieu" + std::to_string(n % 313) + "\r\nNotes de la personne " + std::to_string(n));
  }
  ::Fermer_Base();
}

void BM_BaseTvdOuvrirEtEnregistrer(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = (std::filesystem::temp_directory_path() / "telvora_base_bench.tvd").string();
  RecordLayer* avant = InstallRecordLayer(&legacy::Tvd_RecordLayer());
  Choisir_Edition(Edition::Telvora99);
  CheminBase = chemin;
  CheminJournal = legacy::Chemin_Journal(chemin);
  std::filesystem::remove(chemin);
  Generer(personnes);
  double ouverture = 0, enregistrement = 0, ouvertureMur = 0, enregistrementMur = 0;
  int64_t octetsEcrits = 0;
  for (auto _ : state) {
    const grande_base::Depart d0 = grande_base::Maintenant();
    ::Ouvrir_Base();
    const grande_base::Depart d1 = grande_base::Maintenant();
    Ecrire_AnneeNaissance(personnes / 2, std::to_string(1700 + state.iterations() % 200));
    Statistiques_Base() = {};
    ::Enregistrer_Base();
    const grande_base::Depart d2 = grande_base::Maintenant();
    octetsEcrits = Statistiques_Base().octetsEcrits;
    FichierBase().Close();
    BaseOuverte.clear();
    ouverture += d1.cpu - d0.cpu;
    enregistrement += d2.cpu - d1.cpu;
    ouvertureMur += std::chrono::duration<double>(d1.mur - d0.mur).count();
    enregistrementMur += std::chrono::duration<double>(d2.mur - d1.mur).count();
  }
  if (state.iterations() == 0) return;
  const double n = static_cast<double>(state.iterations());
  const grande_base::Duree lecture = grande_base::Lecture_Sequentielle(chemin);
  state.counters["taille_mo"] = static_cast<double>(vb::FileLen(chemin)) / 1e6;
  state.counters["lecture_ms"] = lecture.cpu * 1000;
  state.counters["ouverture_ms"] = ouverture / n * 1000;
  state.counters["enregistrement_ms"] = enregistrement / n * 1000;
  state.counters["x_ouverture"] = ouverture / n / lecture.cpu;
  state.counters["x_enregistrement"] = enregistrement / n / lecture.cpu;
  state.counters["x_ouverture_mur"] = ouvertureMur / n / lecture.mur;
  state.counters["x_enregistrement_mur"] = enregistrementMur / n / lecture.mur;
  state.counters["octets_ecrits"] = static_cast<double>(octetsEcrits);
  std::filesystem::remove(chemin);
  InstallRecordLayer(avant);
  Choisir_Edition(Edition::Telvora2001);
}
BENCHMARK(BM_BaseTvdOuvrirEtEnregistrer)->Arg(64000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
