// Imports a generated marriage transcription of 100,000 lines (shuffled
// dates, many of them equal), beside the reference of the same file read
// line by line and a file of the final base's size written out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/message.h"
#include "exchange/registers/importer_mariage.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

constexpr int kLignes = 100000;

const std::string& Dossier() {
  static const DossierTemporaire temporaire("telvora-bench-releve");
  static const std::string dossier = [] {
    const std::string& d = temporaire.chemin;
    setenv("TELVORA_CONFIG_DIR", (d + "/config").c_str(), 1);
    setenv("TELVORA_DATA_DIR", (d + "/data").c_str(), 1);
    static grande_base::Reponses reponses(vb::vbOK);
    InstallRecordLayer(&Tv2RecordLayer());
    Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
    DossierTravail = d;
    return d;
  }();
  return dossier;
}

const std::string& Fichier() {
  static const std::string chemin = [] {
    std::mt19937 hasard(1750);
    std::vector<int> annees(kLignes);
    for (int k = 0; k < kLignes; ++k) annees[static_cast<size_t>(k)] = 1700 + k % 120;
    std::shuffle(annees.begin(), annees.end(), hasard);
    std::string t = "jour;mois;annee;prenom;nom\r\n";
    for (int k = 0; k < kLignes; ++k) {
      const int32_t n = k * 4;
      t.append(std::to_string(1 + k % 28)).append(";").append(std::to_string(1 + k % 12)).append(";");
      t.append(std::to_string(annees[static_cast<size_t>(k)])).append(";");
      t.append(grande_base::Prenom(n)).append(";").append(grande_base::Nom(n)).append(";");
      t.append(grande_base::Prenom(n + 1)).append(";;").append(grande_base::Prenom(n + 2)).append(";");
      t.append(grande_base::Nom(n + 2)).append(";").append(grande_base::Lieu(k % grande_base::NombreLieux()));
      t.append(";;").append(grande_base::Prenom(n + 3)).append(";").append(grande_base::Nom(n + 3));
      t.append(";;;;;").append(grande_base::Lieu((k + 7) % grande_base::NombreLieux())).append(";;;25;22\r\n");
    }
    const std::string c = Dossier() + "/releve.txt";
    vb::AtomicReplace(c, t);
    return c;
  }();
  return chemin;
}

void BM_ImportReleveMariage(benchmark::State& state) {
  const std::string& fichier = Fichier();
  for (auto _ : state) {
    NomFichier = fichier;
    CheminBase = Dossier() + "/releve.tv2";
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    NomBase = "releve";
    if (!Importer_Mariage("Saint Malo")) state.SkipWithError("import failed");
    Ouverture::Fermer_Fichiers();
  }
  state.SetItemsProcessed(state.iterations() * kLignes);
  state.counters["octets_base"] = static_cast<double>(vb::FileLen(Dossier() + "/releve.tv2"));
}
BENCHMARK(BM_ImportReleveMariage)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reference: the file read line by line, and a file of the base's size written.
void BM_ReferenceReleveMariage(benchmark::State& state) {
  const std::string& fichier = Fichier();
  const std::string base = Dossier() + "/releve.tv2";
  const int64_t taille = vb::FileExists(base) ? vb::FileLen(base) : 60 << 20;
  for (auto _ : state) {
    vb::LineReader lecteur(fichier);
    std::string ligne;
    size_t total = 0;
    while (lecteur.ReadLine(ligne)) total += ligne.size();
    benchmark::DoNotOptimize(total);
    vb::AtomicReplace(Dossier() + "/copie.bin", std::string(static_cast<size_t>(taille), 'x'));
  }
}
BENCHMARK(BM_ReferenceReleveMariage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
