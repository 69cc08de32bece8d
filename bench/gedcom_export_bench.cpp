// The whole-base GEDCOM export of the generated base (bench/grande_base.h)
// at 10,000 and 100,000 persons, beside a sequential read of the base file
// (the ratios of grande_base::Rapporter) and a line-by-line write of a file
// of the GEDCOM's size.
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
#include "exchange/gedcom/exporter_geneanet.h"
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
BENCHMARK(BM_ExporterGeneanet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_EcritureLignesGedcom)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
