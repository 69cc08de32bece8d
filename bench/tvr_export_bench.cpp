// The whole-base export of the exchange file (.tvr) of the generated base
// (bench/grande_base.h) at 10,000 and 100,000 persons, beside a sequential
// read of the base file (the ratios of grande_base::Rapporter) and a
// line-by-line write of a file of the same lines; then the import of that
// file into a new base, beside a line-by-line read of it.
#include <benchmark/benchmark.h>
#include <malloc.h>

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
#include "exchange/tvr/importer_tvr.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

const std::string& Dossier() {
  static const DossierTemporaire temporaire("telvora-bench-tvr");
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

// Each run starts as the first of a session does: the memory that the run
// before freed goes back to the system, out of the timing. Else a run of the
// 10,000-person base reuses the pages of the run before, while the buffers
// of the 100,000-person base, beyond the allocator's mapping threshold,
// always come fresh from the system: the two sizes were not measured alike.
void Memoire_Rendue(benchmark::State& state) {
  state.PauseTiming();
  ::malloc_trim(0);
  state.ResumeTiming();
}

std::string Sortie(int32_t personnes) { return Dossier() + "/export" + std::to_string(personnes) + ".tvr"; }

bool Exporter(const std::string& tvr) {
  const Fichier reponses(tvr);
  NomBase = "Export";
  DossierTravail = Dossier();
  Dimensionner_SelectionExport();
  CasesSelectionExport.complet = true;
  Marquer_Tout('3');
  const bool ok = Exporter_FichierExport() == FinExport::Complete;
  Liberer_SelectionExport();
  return ok;
}

void BM_ExporterTvr(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string tvr = Sortie(personnes);
  Dossier();
  const std::string chemin = grande_base::Copie(personnes, "Export");
  if (!Ouvrir_Base()) {
    state.SkipWithError("base not opened");
    return;
  }
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    Memoire_Rendue(state);
    if (!Exporter(tvr)) state.SkipWithError("export failed");
  }
  grande_base::Rapporter(state, debut, chemin);
  state.counters["octets_tvr"] = static_cast<double>(vb::FileLen(tvr));
  Fermer_Base();
}
BENCHMARK(BM_ExporterTvr)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

// The reference: the lines of that file written one by one.
void BM_EcritureLignesTvr(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string tvr = Sortie(personnes);
  if (!vb::FileExists(tvr)) {
    grande_base::Copie(personnes, "Export");
    if (!Ouvrir_Base() || !Exporter(tvr)) {
      state.SkipWithError("export failed");
      return;
    }
    Fermer_Base();
  }
  grande_base::Ecrire_Lignes(state, tvr, Dossier() + "/lignes.txt");
}
BENCHMARK(BM_EcritureLignesTvr)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

// The file of the whole base of that many persons, written once.
bool Preparer(int32_t personnes, const std::string& tvr) {
  if (vb::FileExists(tvr)) return true;
  Dossier();
  grande_base::Copie(personnes, "Export");
  const bool ok = Ouvrir_Base() && Exporter(tvr);
  Fermer_Base();
  return ok;
}

void BM_ImporterTvr(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string tvr = Sortie(personnes);
  if (!Preparer(personnes, tvr)) {
    state.SkipWithError("export failed");
    return;
  }
  const grande_base::Reponses reponses(vb::vbOK);
  for (auto _ : state) {
    Memoire_Rendue(state);
    CheminExport = tvr;
    CheminBase = Dossier() + "/import.tv2";
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    NomBase = "import";
    if (!Importer_FichierExport()) state.SkipWithError("import failed");
    Ouverture::Fermer_Fichiers();
    FichierBase().Close();
    BaseOuverte.clear();
  }
  state.SetItemsProcessed(state.iterations() * personnes);
  state.counters["octets_tvr"] = static_cast<double>(vb::FileLen(tvr));
}
BENCHMARK(BM_ImporterTvr)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

// The reference of the import: the same file read line by line.
void BM_LectureLignesTvr(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string tvr = Sortie(personnes);
  if (!Preparer(personnes, tvr)) {
    state.SkipWithError("export failed");
    return;
  }
  for (auto _ : state) {
    vb::LineReader lecteur(tvr);
    std::string ligne;
    int64_t n = 0;
    while (lecteur.ReadLine(ligne)) n += static_cast<int64_t>(ligne.size());
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * personnes);
}
BENCHMARK(BM_LectureLignesTvr)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

}  // namespace
