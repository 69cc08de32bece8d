// Prints a report made of person sheets into a PDF file, to look at the
// printed pages, as the report command will print it to the printer: the
// ancestors ("asc") or descendants ("desc") of a person over 10 generations
// by generation, or the persons of the base that share its surname
// ("recherche", a surname search), or the individual sheet report of the
// person with its spouses' sheets ("fiche") or with its couple sheets
// ("couples"), the person given a second union with person 12 in the copy;
// full sheets, the spouses' sheets and the marked events at the end. The
// base is copied first and the copy opened.
// Usage: rapport_pdf <base.tv2> <person> <asc|desc|recherche|fiche|couples> <out.pdf>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/draw/printer.h"
#include "reports/print/r1fiche.h"
#include "reports/print/rapports_personnes.h"
#include "tools/copie_base.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: rapport_pdf <base.tv2> <person> <asc|desc|recherche|fiche|couples> <out.pdf>\n");
    return 2;
  }
  // The printer measures and draws with Qt's fonts.
  QGuiApplication application(argc, argv);
  const std::string sorte = argv[3], sortie = argv[4];
  const std::string copie = sortie + ".tv2";
  if (!Ouvrir_CopieBase(argv[1], copie)) return 1;
  DossierTravail = std::filesystem::absolute(sortie).parent_path().string();
  NomBase = "rapport_pdf";
  ListeRapide = 0;
  ImprParents = ImprEnfants = ImprConjoints = ImprTexte = ImprLiens = ImprDocuments = ImprEvenements =
      ImprFratrie = 1;
  FichesConjoints = FichesEvenements = 1;
  FichesDocuments = 0;
  NomPolice = "DejaVu Sans";
  vb::SetPrinter({vb::PdfPrinterName(), vb::vbPRORPortrait, vb::vbPRPSA4});
  vb::Printer().SetOutputFile(sortie);
  PersonneRapport = std::atoi(argv[2]);
  if (sorte == "asc") {
    Impression_Ascendants(kTriGeneration, 10, NomPolice);
  } else if (sorte == "desc") {
    Impression_Descendants(kTriGeneration, 10, NomPolice);
  } else if (sorte == "fiche" || sorte == "couples") {
    const int32_t m = ++NumeroMaxMariage;
    const bool homme = Lire_Sexe(PersonneRapport) == "H";
    Ecrire_Epoux(m, homme ? PersonneRapport : 12);
    Ecrire_Epouse(m, homme ? 12 : PersonneRapport);
    Ecrire_AnneeDebutMariage(m, "1910");
    Maj_UnionsPersonne(PersonneRapport, m, "A");
    Maj_UnionsPersonne(12, m, "A");
    FichesCouples = sorte == "couples" ? 1 : 0;
    Impression_FicheIndividuelle(PersonneRapport, NomPolice);
  } else {
    const std::string nom = Normaliser_Majuscules(Lire_Nom(PersonneRapport));
    std::string liste;
    for (int32_t p = 1; p <= NumeroMaxPersonne; ++p)
      if (Normaliser_Majuscules(Lire_Nom(p)) == nom) liste += Coder_NumeroListe(p);
    MarqueDonnee = "|";
    Impression_ListeRecherche(liste, "Nom", nom);
  }
  Terminer_Impression();
  Fermer_CopieBase(copie);
  return 0;
}
