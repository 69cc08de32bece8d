// Prints a person sheet with every data item, a long note, and a quick list
// of the base's first persons into a PDF file, to look at the printed page;
// then the sheets of the person's events (the birth with three documents and
// a long comment) and of the documents, as the end of a job prints them, and
// the quick lists of the base's first events and of the documents.
// The base is copied first; the additions are written into the copy only.
// Usage: fiche_pdf <base.tv2> <person number> <out.pdf>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/base_file.h"
#include "base/events.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "reports/print/marques_impression.h"
#include "reports/print/r1fiche.h"
#include "tools/copie_base.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fiche_pdf <base.tv2> <person number> <out.pdf>\n");
    return 2;
  }
  // The printer measures and draws with Qt's fonts.
  QGuiApplication application(argc, argv);
  const std::string sortie = argv[3];
  const std::string copie = sortie + ".tv2";
  if (!Ouvrir_CopieBase(argv[1], copie)) return 1;
  const int32_t personne = std::atoi(argv[2]);
  // A second union and two children outside it, to show the union letters
  // and the child marks.
  Ajouter_Union(personne, 12, "1910");
  const struct {
    const char* identite;
    int32_t mere;
  } autres[] = {{"MARTIN;Lucien;;3/4;", 10}, {"MARTIN;Noël;;25/12;", 0}};
  for (const auto& a : autres) {
    const int32_t n = ++NumeroMaxPersonne;
    Ecrire_Identite(n, a.identite);
    Ecrire_Sexe(n, "H");
    Ecrire_AnneeNaissance(n, "1905");
    Ecrire_Pere(n, personne);
    Ecrire_Mere(n, a.mere);
    Maj_EnfantsPersonne(personne, n, "A");
  }
  std::string note;
  for (int k = 1; k <= 40; ++k)
    note += "Paragraphe " + std::to_string(k) +
            " : d'après les registres paroissiaux de Saint-Étienne, la famille possédait une métairie près du "
            "bourg, où naquirent ses enfants ; le curé note leur baptême à l'église Notre-Dame.\r\n";
  Ecrire_TextePersonne(personne, Lire_TextePersonne(personne) + "\r\n" + note);

  // Three documents on the person's birth, the first with a comment, and a
  // long comment in rich text on the birth.
  Ajouter_DocumentsEvenement(Evenement_Personne(personne, 1));

  ListeRapide = 0;
  FichesEvenements = FichesDocuments = 1;
  ImprParents = ImprEnfants = ImprConjoints = ImprTexte = ImprLiens = ImprDocuments = ImprEvenements =
      ImprFratrie = 1;
  vb::SetPrinter({vb::PdfPrinterName(), vb::vbPRORPortrait, vb::vbPRPSA4});
  vb::Printer().SetOutputFile(sortie);
  PoliceImpression = "DejaVu Sans";
  SurfaceImpression().SetFontName(PoliceImpression);
  Preparer_Impression("Fiche individuelle");
  Impression_EntetePage(TitreImpression);
  std::string legende = "Sosa 2#Père du sujet#";
  Impression_Personne(personne, legende);

  ListeRapide = 1;
  for (int32_t n = 1; n <= 12 && n <= NumeroMaxPersonne; ++n) {
    std::string l = n % 3 == 0 ? "Génération " + std::to_string(n / 3) + "#Branche paternelle#" : "";
    Impression_Personne(n, l);
  }
  // The end of the job: the person's events, then the documents.
  ListeRapide = 0;
  SurfaceImpression().SetFontSize(kPoliceBloc);
  for (int32_t d = 1; d <= NumeroMaxDocument; ++d) Marquer_Impression(MarquesDocumentsImpr, d);
  Imprimer_FichesMarquees();

  ListeRapide = 1;
  for (int32_t e = 1; e <= 12 && e <= NumeroMaxEvenement; ++e) Impression_Evenement(e);
  for (int32_t d = 1; d <= NumeroMaxDocument; ++d) Impression_Document(d);
  SurfaceImpression().EndDoc();
  Fermer_CopieBase(copie);
  return 0;
}
