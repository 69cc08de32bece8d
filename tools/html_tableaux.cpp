// Writes the HTML ancestor and descendant tables of the demo base, to look
// at them in a browser: the ancestors of person 39 over 6 generations, 3 a
// table, in one file and one file per table, then the descendants of person
// 1, plain and detailed. Usage: html_tableaux <demo base.tv2> <output folder>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "reports/html_rtf/htm_tableaux.h"
#include "reports/html_rtf/r_html.h"
#include "tools/copie_base.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: html_tableaux <demo base.tv2> <output folder>\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const std::string dossier = argv[2];
  if (!vb::DirExists(dossier)) vb::MkDir(dossier);
  if (!Ouvrir_CopieBase(argv[1], vb::JoinPath(dossier, "Demo.tv2"))) return 1;
  // The frame colours of the settings' defaults (no settings are read).
  CouleurCadreHomme = 16776960;
  CouleurCadreFemme = 65535;
  CouleurCadreIndetermine = 12632256;
  ModeSite = 0;
  struct Sortie {
    const char* nom;
    bool ascendants;
    int32_t personne;
    int16_t unFichier, detaille;
  } sorties[] = {{"ascendants.htm", true, 39, 0, 0},
                 {"ascendants_fichiers.htm", true, 39, 1, 1},
                 {"descendants.htm", false, 1, 0, 0},
                 {"descendants_detailles.htm", false, 1, 0, 1}};
  for (const Sortie& s : sorties) {
    Preparer_SortieHtml(vb::JoinPath(dossier, s.nom));
    PersonneRapport = s.personne;
    GrapheDetaille = s.detaille;
    ImprDates = 1;
    const int16_t generations = 6, parTableau = 3;
    if (s.ascendants)
      HTM_TableauAscendants(PersonneRapport, generations, parTableau, s.unFichier);
    else
      HTM_TableauDescendants(PersonneRapport, generations, parTableau, s.unFichier);
    std::printf("%s\n", vb::JoinPath(dossier, s.nom).c_str());
  }
  return 0;
}
