// Writes the whole-base HTML site of a base, as Outils > Internet > Générer
// HTML does, to look at it in a browser; with --verifier, also checks every
// page (tidy's faults) and every link of the site, and fails on a fault.
// The base is copied into the output folder; in the copy, the first event of
// Émile MARTIN (person 7) gets three documents and a long comment.
// Usage: html_site <base.tv2> <output folder> [--verifier]
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "reports/html_rtf/htm_site.h"
#include "reports/html_rtf/r_html.h"
#include "testing/html_checks.h"
#include "tools/copie_base.h"

int main(int argc, char** argv) {
  const bool verifier = argc == 4 && std::string(argv[3]) == "--verifier";
  if (argc != 3 && !verifier) {
    std::fprintf(stderr, "usage: html_site <base.tv2> <output folder> [--verifier]\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const std::string dossier = argv[2];
  if (!vb::DirExists(dossier)) vb::MkDir(dossier);
  if (!Ouvrir_CopieBase(argv[1], vb::JoinPath(dossier, "Demo.tv2"))) return 1;
  if (const int32_t e = Evenement_Personne(7, 1); e != 0) Ajouter_DocumentsEvenement(e);
  // The frame colours of the settings' defaults (no settings are read).
  CouleurCadreHomme = 16776960;
  CouleurCadreFemme = 65535;
  CouleurCadreIndetermine = 12632256;
  FichesEvenements = FichesDocuments = FichesConjoints = 1;
  ListeRapide = 0;
  DossierTravail = dossier;
  NomBase = "Demo";
  if (HTM_Site("Telvora 2001 - Demo") != FinSite::Ecrit) return 1;
  std::printf("%s\n", CheminSortie.c_str());
  if (!verifier) return 0;
  std::vector<std::string> fichiers;
  for (const auto& e : std::filesystem::directory_iterator(Dossier_Site())) fichiers.push_back(e.path().string());
  int fautes = 0;
  for (const std::string& f : fichiers) {
    if (!f.ends_with(".htm")) continue;
    for (const std::string& faute : testing_support::Fautes_Tidy(f)) {
      std::printf("%s: %s\n", f.c_str(), faute.c_str());
      ++fautes;
    }
  }
  for (const std::string& lien : testing_support::Liens_Casses(fichiers, fichiers)) {
    std::printf("%s\n", lien.c_str());
    ++fautes;
  }
  std::printf("%zu files, %d faults\n", fichiers.size(), fautes);
  return fautes == 0 ? 0 : 1;
}
