// The merge of an exchange file (.tvr) of 1,000, 10,000 and 100,000 persons
// (the whole generated base of that size, exported complete) into a copy of
// the 100,000-person base (bench/grande_base.h), beside a sequential read of the
// base file and a line read of the exchange file, in the same run. Each
// iteration merges into a fresh copy; only the merge and its save are timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/dates.h"
#include "common/message.h"
#include "exchange/selection_export.h"
#include "exchange/tvr/exporter_tvr.h"
#include "exchange/tvr/integrer_tvr.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

const int32_t kBase = grande_base::Taille_Unique();

const std::string& Dossier() {
  static const DossierTemporaire temporaire("telvora-bench-integrer");
  static const std::string dossier = [] {
    Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
    OrdreDate = "dd/mm/yyyy";
    return temporaire.chemin;
  }();
  return dossier;
}

// The file dialog names the file; every other question is cancelled.
class Fichier : public grande_base::Reponses {
 public:
  explicit Fichier(std::string chemin) : Reponses(vb::vbOK), chemin_(std::move(chemin)) {}
  std::string GetSaveFileName(const vb::FileDialogRequest&) override { return chemin_; }

 private:
  std::string chemin_;
};

// The whole base of that many persons as an exchange file, written once.
std::string Fichier_Echange(int32_t personnes) {
  const std::string tvr = Dossier() + "/echange" + std::to_string(personnes) + ".tvr";
  if (vb::FileExists(tvr)) return tvr;
  grande_base::Copie(personnes, "Echange");
  if (!Ouvrir_Base()) return {};
  const Fichier reponses(tvr);
  NomBase = "Echange";
  DossierTravail = Dossier();
  Dimensionner_SelectionExport();
  CasesSelectionExport.complet = true;
  Marquer_Tout('3');
  const bool ok = Exporter_FichierExport() == FinExport::Complete;
  Liberer_SelectionExport();
  Fermer_Base();
  return ok ? tvr : std::string();
}

double Lecture_Lignes(const std::string& chemin) {
  double meilleure = 1e9;
  for (int essai = 0; essai < 3; ++essai) {
    const grande_base::Depart debut = grande_base::Maintenant();
    vb::LineReader lecteur(chemin);
    std::string ligne;
    int64_t n = 0;
    while (lecteur.ReadLine(ligne)) n += static_cast<int64_t>(ligne.size());
    benchmark::DoNotOptimize(n);
    meilleure = std::min(meilleure, grande_base::Maintenant().cpu - debut.cpu);
  }
  return meilleure;
}

void BM_IntegrerTvr(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  Dossier();
  const std::string tvr = Fichier_Echange(personnes);
  if (tvr.empty()) {
    state.SkipWithError("export failed");
    return;
  }
  const grande_base::Reponses reponses(vb::vbOK);
  // TELVORA_PAS_A_PAS=1: the orders take the records one by one, for the
  // figures of the one-pass merge beside those of the insertions.
  const char* pasAPas = std::getenv("TELVORA_PAS_A_PAS");
  IntegrationPasAPas = pasAPas != nullptr && std::string(pasAPas) == "1";
  std::string chemin;
  double cpu = 0, mur = 0;
  for (auto _ : state) {
    state.PauseTiming();
    chemin = grande_base::Copie(kBase, "Integration");
    if (!Ouvrir_Base()) {
      state.SkipWithError("base not opened");
      break;
    }
    BaseOuverte = "1";
    // The large base's person order is by name: the merged persons go into
    // it by name, as in a base sorted by name (mode "2").
    ModeTri = "2";
    NomFichier = tvr;
    state.ResumeTiming();
    const grande_base::Depart debut = grande_base::Maintenant();
    UnionsIntegrees unions;
    const bool ok = Integrer_FichierExport(&unions);
    const grande_base::Depart fin = grande_base::Maintenant();
    state.PauseTiming();
    cpu += fin.cpu - debut.cpu;
    mur += std::chrono::duration<double>(fin.mur - debut.mur).count();
    if (!ok) state.SkipWithError("merge failed");
    Fermer_Base();
    state.ResumeTiming();
  }
  IntegrationPasAPas = false;
  if (state.iterations() == 0 || chemin.empty()) return;
  const double n = static_cast<double>(state.iterations());
  const grande_base::Duree lecture = grande_base::Lecture_Sequentielle(chemin);
  const double lignes = Lecture_Lignes(tvr);
  state.counters["cpu_ms"] = cpu / n * 1000;
  state.counters["mur_ms"] = mur / n * 1000;
  state.counters["x_lecture"] = cpu / n / lecture.cpu;
  state.counters["x_lecture_mur"] = mur / n / lecture.mur;
  state.counters["lecture_ms"] = lecture.cpu * 1000;
  state.counters["x_lignes_tvr"] = cpu / n / lignes;
  state.counters["us_par_personne"] = cpu / n / personnes * 1e6;
  state.counters["octets_tvr"] = static_cast<double>(vb::FileLen(tvr));
}
BENCHMARK(BM_IntegrerTvr)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
