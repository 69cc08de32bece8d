// The link repair of the generated base, sound: every union and every person of
// the order read, nothing changed. Counters: the ratio to a sequential read
// of the file, the base writes made (0) and the repair list's size (0).
#include <benchmark/benchmark.h>

#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/grande_base.h"
#include "testing/recording_desktop.h"
#include "maintenance/depannage.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace {

void BM_Depanner(benchmark::State& state) {
  grande_base::Application();
  const std::string chemin = grande_base::Copie(static_cast<int32_t>(state.range(0)), "Depanner");
  Ouvrir_Base();
  const std::string dossier = chemin.substr(0, chemin.rfind('/'));
  DossierTravail = dossier;
  NomBase = "Depanner";
  testing_support::RecordingDesktop bureau;  // the list written is not opened
  grande_base::Reponses non(vb::vbNo);
  int64_t ecritures = 0;
  const int64_t avant = Statistiques_Base().ecritures;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) R_REORG::Depanner_Base();
  ecritures = Statistiques_Base().ecritures - avant;
  grande_base::Rapporter(state, debut, chemin);
  state.counters["ecritures"] = static_cast<double>(ecritures);
  state.counters["lignes_octets"] = static_cast<double>(vb::FileLen(R_REORG::Chemin_ListeDepannage()));
  Fermer_Base();
}

}  // namespace

BENCHMARK(BM_Depanner)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond)->Iterations(3);
