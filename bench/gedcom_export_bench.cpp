// The whole-base GEDCOM exports of the generated base (bench/grande_base.h)
// at 10,000 and 100,000 persons, the converter's and the export window's
// (every person, with events and documents), beside a sequential read of the
// base file (the ratios of grande_base::Rapporter) and a line-by-line write
// of the GEDCOM written.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/charsets.h"
#include "common/dates.h"
#include "common/message.h"
#include "exchange/gedcom/exporter_gedcom.h"
#include "exchange/gedcom/exporter_geneanet.h"
#include "exchange/selection_export.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

const std::string& Dossier() {
  static const DossierTemporaire temporaire("telvora-bench-export");
  static const std::string dossier = [] {
    const std::string& d = temporaire.chemin;
    Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
    OrdreDate = "dd/mm/yyyy";
    return d;
  }();
  return dossier;
}

// Exports the copy of the base of `personnes` persons to `gedcom`; false on failure.
bool Exporter(const std::string& gedcom) {
  CheminGedcom = gedcom;
  NomBase = "Export";
  DossierTravail = Dossier();
  JeuCaracteres = "1";
  return Exporter_Geneanet() == FinExport::Complete;
}

std::string Gedcom(int32_t personnes) { return Dossier() + "/export" + std::to_string(personnes) + ".ged"; }

void BM_ExporterGeneanet(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string gedcom = Gedcom(personnes);
  Dossier();
  const std::string chemin = grande_base::Copie(personnes, "Export");
  if (!Ouvrir_Base()) {
    state.SkipWithError("base not opened");
    return;
  }
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state)
    if (!Exporter(gedcom)) state.SkipWithError("export failed");
  grande_base::Rapporter(state, debut, chemin);
  state.counters["unions"] = NumeroMaxMariage;
  state.counters["octets_gedcom"] = static_cast<double>(vb::FileLen(gedcom));
  Fermer_Base();
}
BENCHMARK(BM_ExporterGeneanet)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

// The reference: the lines of that GEDCOM file written one by one.
void BM_EcritureLignesGedcom(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string gedcom = Gedcom(personnes);
  if (!vb::FileExists(gedcom)) {
    grande_base::Copie(personnes, "Export");
    if (!Ouvrir_Base() || !Exporter(gedcom)) {
      state.SkipWithError("export failed");
      return;
    }
    Fermer_Base();
  }
  grande_base::Ecrire_Lignes(state, gedcom, Dossier() + "/lignes.txt");
}
BENCHMARK(BM_EcritureLignesGedcom)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

// The export window's writer over the whole base, its events and documents
// included. "x_lecture_ecriture": CPU time against the read of the base plus
// the line-by-line write of the file written.
void BM_ExporterGedcom(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  Dossier();
  const std::string gedcom = Dossier() + "/selection" + std::to_string(personnes) + ".ged";
  const std::string chemin = grande_base::Copie(personnes, "Selection");
  if (!Ouvrir_Base()) {
    state.SkipWithError("base not opened");
    return;
  }
  const int16_t evenements = ExportEvenements, documents = ExportDocuments;
  ExportEvenements = ExportDocuments = 1;
  CasesSelectionExport = {};
  CasesSelectionExport.complet = true;
  CheminGedcom = gedcom;
  NomBase = "Selection";
  DossierTravail = Dossier();
  JeuCaracteres = "1";
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    // The export window's marks, made before each run as the window does.
    Dimensionner_SelectionExport();
    Marquer_Tout('3');
    if (Exporter_Gedcom() != FinExport::Complete) state.SkipWithError("export failed");
  }
  const double cpu = grande_base::Maintenant().cpu - debut.cpu;
  grande_base::Rapporter(state, debut, chemin);
  ExportEvenements = evenements;
  ExportDocuments = documents;
  CasesSelectionExport = {};
  Liberer_SelectionExport();
  Fermer_Base();
  if (state.iterations() == 0) return;
  // The line write, the best of three.
  std::vector<std::string> lignes;
  {
    vb::LineReader lecteur(gedcom);
    for (std::string l; lecteur.ReadLine(l);) lignes.push_back(l);
  }
  double ecriture = 1e9;
  for (int essai = 0; essai < 3; ++essai) {
    const grande_base::Depart d = grande_base::Maintenant();
    vb::TextWriter w;
    w.Open(Dossier() + "/lignes.txt");
    for (const std::string& l : lignes) w.Print(l);
    w.Close();
    ecriture = std::min(ecriture, grande_base::Maintenant().cpu - d.cpu);
  }
  const double lecture = state.counters["lecture_ms"] / 1000;
  state.counters["ecriture_ms"] = ecriture * 1000;
  state.counters["x_lecture_ecriture"] = cpu / static_cast<double>(state.iterations()) / (lecture + ecriture);
  state.counters["lignes"] = static_cast<double>(lignes.size());
  state.counters["octets_gedcom"] = static_cast<double>(vb::FileLen(gedcom));
}
BENCHMARK(BM_ExporterGedcom)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

}  // namespace
