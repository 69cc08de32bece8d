// The whole-base HTML site of the generated base of 10,000 and of 100,000
// persons (with a document cited by one person and one event in ten), into
// a temporary folder. Beside it, in the same run: a plain write of as many
// files holding the same bytes ("ecriture_ms", "x_ecriture" the site's wall
// time over it) and, for scale, of one file of the site's size
// ("un_fichier_ms").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/edition.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "reports/html_rtf/htm_site.h"
#include "reports/html_rtf/r_html.h"

namespace {

namespace fs = std::filesystem;
using Ms = std::chrono::duration<double, std::milli>;

DossierTemporaire& Dossier() {
  static DossierTemporaire d("telvora-site");
  return d;
}

// The contents written again into `dossier` as files of their own, or as
// one file; in ms.
double Ecriture_ms(const std::vector<std::string>& contenus, const std::string& dossier, bool unFichier) {
  fs::create_directories(dossier);
  const auto debut = std::chrono::steady_clock::now();
  std::FILE* f = nullptr;
  for (size_t k = 0; k < contenus.size(); ++k) {
    if (!f) f = std::fopen((dossier + "/f" + std::to_string(k) + ".htm").c_str(), "wb");
    std::fwrite(contenus[k].data(), 1, contenus[k].size(), f);
    if (!unFichier) {
      std::fclose(f);
      f = nullptr;
    }
  }
  if (f) std::fclose(f);
  const double ms = Ms(std::chrono::steady_clock::now() - debut).count();
  fs::remove_all(dossier);
  return ms;
}

void BM_SiteHtml(benchmark::State& state) {
  const int32_t personnes = static_cast<int32_t>(state.range(0));
  grande_base::Application();
  const grande_base::Reponses reponses(vb::vbNo);
  const std::string chemin = grande_base::Copie(personnes, "Site");
  if (!Ouvrir_Base()) {
    state.SkipWithError("base");
    return;
  }
  if (Nombre_NumerosListe(TriEvenements) < NombreEvenements) TriEvenements = grande_base::Ordre_Numeros(NumeroMaxEvenement);
  const int32_t d = ++NumeroMaxDocument;
  Ecrire_Document(d, Construire_FicheDocument(0, "Registre paroissial", "", "Registre"));
  ++NombreDocuments;
  TriDocuments += Coder_NumeroListe(d);
  for (int32_t p = 1; p <= NumeroMaxPersonne; p += 10) Maj_DocumentsPersonne(p, d, "A");
  for (int32_t e = 5; e <= NumeroMaxEvenement; e += 10) Maj_DocumentsEvenement(e, d, "A");
  CouleurCadreHomme = 16776960;
  CouleurCadreFemme = 65535;
  CouleurCadreIndetermine = 12632256;
  ListeRapide = 0;
  FichesConjoints = FichesEvenements = FichesDocuments = 0;
  DossierTravail = Dossier().chemin;
  NomBase = "Site" + std::to_string(personnes);
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    if (HTM_Site("Telvora 2001") != FinSite::Ecrit) state.SkipWithError("site");
  }
  const double mur = Ms(grande_base::Horloge::now() - debut.mur).count() / static_cast<double>(state.iterations());
  grande_base::Rapporter(state, debut, chemin);
  std::vector<std::string> contenus;
  double octets = 0;
  for (const auto& e : fs::directory_iterator(Dossier_Site())) {
    contenus.push_back(vb::ReadAll(e.path().string()));
    octets += static_cast<double>(contenus.back().size());
  }
  const double ecriture = Ecriture_ms(contenus, Dossier().chemin + "/copie", false);
  state.counters["fichiers"] = static_cast<double>(contenus.size());
  state.counters["octets"] = octets;
  state.counters["ecriture_ms"] = ecriture;
  state.counters["un_fichier_ms"] = Ecriture_ms(contenus, Dossier().chemin + "/un", true);
  state.counters["x_ecriture"] = mur / ecriture;
  fs::remove_all(Dossier_Site());
  ModeSite = 0;
  Fermer_Base();
}
BENCHMARK(BM_SiteHtml)->Apply(grande_base::Tailles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
