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
#include "base/documents.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/event_types.h"
#include "base/person_lists.h"
#include "base/personne.h"
#include "base/marriages.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/dates.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "reports/print/marques_impression.h"
#include "reports/print/r1fiche.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fiche_pdf <base.tv2> <person number> <out.pdf>\n");
    return 2;
  }
  // The printer measures and draws with Qt's fonts.
  QGuiApplication application(argc, argv);
  const std::string sortie = argv[3];
  const std::string copie = sortie + ".tv2";
  vb::FileCopy(argv[1], copie);
  InstallRecordLayer(&Tv2RecordLayer());
  CheminBase = copie;
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  if (!Ouvrir_Catalogue(vb::ProgramFolder() + "/Français.mes") || !Ouvrir_Base()) {
    std::fprintf(stderr, "fiche_pdf: cannot open the catalogue or the base\n");
    return 1;
  }
  Lire_ListeEvenements();
  Detecter_OrdreDate();
  if (OrdreDate.empty()) OrdreDate = "dd/mm/yyyy";
  const int32_t personne = std::atoi(argv[2]);
  // A second union and two children outside it, to show the union letters
  // and the child marks.
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, personne);
  Ecrire_Epouse(m, 12);
  Ecrire_AnneeDebutMariage(m, "1910");
  Maj_UnionsPersonne(personne, m, "A");
  Maj_UnionsPersonne(12, m, "A");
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
  const int32_t naissance = Evenement_Personne(personne, 1);
  const struct {
    const char* titre;
    const char* fichier;
    const char* type;
    const char* commentaire;
  } documents[] = {
      {"Acte de naissance", "actes/naissance_1871.jpg", "Acte d'état civil",
       "Copie intégrale délivrée par la mairie, signée du maire et de deux témoins."},
      {"Registre paroissial de Saint-Étienne", "", "", ""},
      {"Carte postale de la maison natale", "https://archives.exemple.fr/cp/1204", "Photographie", ""},
  };
  for (const auto& d : documents) {
    const int32_t n = ++NumeroMaxDocument;
    ++NombreDocuments;
    int32_t commentaire = 0;
    if (*d.commentaire) {
      commentaire = FinBase + 1;
      Ecrire_TexteBase(commentaire, d.commentaire);
    }
    Ecrire_Document(n, Construire_FicheDocument(commentaire, d.titre, d.fichier, d.type));
    Placer_TriDocuments(NombreDocuments, n);
    Maj_DocumentsEvenement(naissance, n, "A");
  }
  std::string commentaire = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ";
  for (int k = 1; k <= 12; ++k)
    commentaire += "Baptis\\'e9 le lendemain \\'e0 l'\\'e9glise Saint-Pierre ; parrain son oncle Jean-Baptiste, "
                   "marraine sa tante Marie, qui signent avec le curé. Note " +
                   std::to_string(k) + ".\\par ";
  Ecrire_CommentaireEvenement(naissance, commentaire + "}");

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
  Ouverture::Fermer_Fichiers();
  FichierBase().Close();
  vb::Kill(copie);
  return 0;
}
