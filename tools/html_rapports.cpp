// Writes an HTML report of a person of a base as a single page and as a
// report site, as the report command does with its options all on, to look
// at them in a browser. The base is copied into the output folder.
// Usage: html_rapports <base.tv2> <output folder> <person> <asc|desc|famille|fiche>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "base/chemins.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"
#include "tools/copie_base.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: html_rapports <base.tv2> <output folder> <person> <asc|desc|famille|fiche>\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const std::string dossier = argv[2], sorte = argv[4];
  if (!vb::DirExists(dossier)) vb::MkDir(dossier);
  if (!Ouvrir_CopieBase(argv[1], vb::JoinPath(dossier, "Demo.tv2"))) return 1;
  // The frame colours of the settings' defaults (no settings are read).
  CouleurCadreHomme = 16776960;
  CouleurCadreFemme = 65535;
  CouleurCadreIndetermine = 12632256;
  for (int16_t* f : {&ImprParents, &ImprConjoints, &ImprEnfants, &ImprFratrie, &ImprLiens, &ImprEvenements,
                     &ImprDocuments, &ImprTexte, &FichesEvenements, &FichesDocuments, &FichesConjoints})
    *f = 1;
  Implexe = 1;
  ListeRapide = 0;
  DossierTravail = dossier;
  NomBase = "Demo";
  PersonneRapport = std::stoi(argv[3]);
  const auto ecrire = [&] {
    if (sorte == "asc") HTM_Ascendants(0, 10);
    else if (sorte == "desc") HTM_Descendants(0, 10);
    else if (sorte == "famille") HTM_Famille(PersonneRapport);
    else HTM_FicheIndividuelle(PersonneRapport);
  };
  ModeSite = 0;
  const std::string page = vb::JoinPath(dossier, sorte + ".htm");
  if (Preparer_SortieHtml(page) != PreparationHtml::Prete) return 1;
  ecrire();
  ModeSite = 1;
  if (Preparer_SortieHtml("") != PreparationHtml::Prete) return 1;
  ecrire();
  std::printf("%s\n%s\n", page.c_str(), CheminSortie.c_str());
  return 0;
}
