// The persons of every surname as an HTML site, from the value picker's
// menu, for the generated base of 10,000 and of 100,000 persons (about
// 5,000 indexed surnames), into a temporary folder. Beside it, in the same
// run: a plain write of as many files holding the same bytes
// ("ecriture_ms", "x_ecriture" the command's wall time over it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/ui/form.h"
#include "reports/html_rtf/r_html.h"
#include "ui/keywords/fenetres_mots_cles.h"
#include "ui/keywords/frm_l_mot_cle.h"
#include "ui/main/choix_valeur.h"
#include "ui/reports/frm_printer1.h"

namespace {

namespace fs = std::filesystem;
using Ms = std::chrono::duration<double, std::milli>;

DossierTemporaire& Dossier() {
  static DossierTemporaire d("telvora-valeurs");
  return d;
}

// The contents written again into `dossier` as files of their own; in ms.
double Ecriture_ms(const std::vector<std::string>& contenus, const std::string& dossier) {
  fs::create_directories(dossier);
  const auto debut = std::chrono::steady_clock::now();
  for (size_t k = 0; k < contenus.size(); ++k) {
    std::FILE* f = std::fopen((dossier + "/f" + std::to_string(k) + ".htm").c_str(), "wb");
    std::fwrite(contenus[k].data(), 1, contenus[k].size(), f);
    std::fclose(f);
  }
  const double ms = Ms(std::chrono::steady_clock::now() - debut).count();
  fs::remove_all(dossier);
  return ms;
}

void BM_PersonnesChaqueValeur(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  grande_base::Application();
  const grande_base::Reponses reponses(vb::vbNo);
  const std::string chemin = grande_base::Copie(personnes, "Valeurs");
  if (!Ouvrir_Base()) {
    state.SkipWithError("base");
    return;
  }
  Enregistrer_FenetresMotsCles();
  FichesConjoints = FichesEvenements = FichesDocuments = 0;
  DossierTravail = Dossier().chemin;
  NomBase = "Valeurs" + std::to_string(personnes);
  // The options window answers "HTML pages", sheets in full.
  vb::ModalHook options("FrmPrinter1", [](vb::Form& f) {
    auto& o = static_cast<FrmPrinter1&>(f);
    o.OptFormat(3).SetValue(true);
    o.Chx_Liste(1).SetValue(true);
    o.MnuValider.Choose();
  });
  int64_t valeurs = 0;
  vb::ModalHook picker("FrmLMotClé", [&](vb::Form& f) {
    auto& l = static_cast<FrmLMotClé&>(f);
    valeurs = l.NombreValeurs;
    l.MnuEnsemble.Choose();
    l.MnuFin.Choose();
  });
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    MarqueDonnee = "|";
    ValeurChoisie.clear();
    TexteDepart.clear();
    Afficher_ChoixValeur();
    vb::CollectUnloaded();
  }
  const double mur = Ms(grande_base::Horloge::now() - debut.mur).count() / static_cast<double>(state.iterations());
  grande_base::Rapporter(state, debut, chemin);
  if (!vb::FileExists(Dossier_Site() + "homepage.htm")) state.SkipWithError("site");
  std::vector<std::string> contenus;
  double octets = 0;
  for (const auto& e : fs::directory_iterator(Dossier_Site())) {
    contenus.push_back(vb::ReadAll(e.path().string()));
    octets += static_cast<double>(contenus.back().size());
  }
  const double ecriture = Ecriture_ms(contenus, Dossier().chemin + "/copie");
  state.counters["valeurs"] = static_cast<double>(valeurs);
  state.counters["fichiers"] = static_cast<double>(contenus.size());
  state.counters["octets"] = octets;
  state.counters["ecriture_ms"] = ecriture;
  state.counters["x_ecriture"] = mur / ecriture;
  fs::remove_all(Dossier_Site());
  ModeSite = 0;
  Fermer_Base();
}
BENCHMARK(BM_PersonnesChaqueValeur)->Apply(grande_base::Tailles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
