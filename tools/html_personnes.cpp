// Writes a single HTML page and a report site of three persons of the demo
// base (Émile MARTIN, Céline DUBOIS and their son René) with their events
// and documents, to look at them in a browser. The base is copied into the
// output folder; in the copy Céline gets a formatted note, a link and two
// documents. Usage: html_personnes <demo base.tv2> <output folder>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/rtf.h"
#include "reports/html_rtf/htm_personne.h"
#include "reports/html_rtf/r_html.h"
#include "tools/copie_base.h"

namespace {

constexpr int32_t kEmile = 7, kCeline = 8, kRene = 17, kFrancois = 9;

int32_t Ajouter_Document(const std::string& titre, const std::string& fichier, const std::string& type) {
  const int32_t d = ++NumeroMaxDocument;
  NombreDocuments = d;
  Ecrire_Document(d, Construire_FicheDocument(0, titre, fichier, type));
  Placer_TriDocuments(d, d);
  return d;
}

// A note: a centred bold title, then a paragraph with a bold word.
std::string Note() {
  rtf::Document doc;
  rtf::Paragraph titre;
  titre.alignment = rtf::Alignment::Center;
  titre.runs = {{"Souvenirs de famille", rtf::Format(true)}};
  rtf::Paragraph texte;
  texte.runs = {{"Céline tenait l'épicerie de la place ; elle était ", {}},
                {"très", rtf::Format(true)},
                {" estimée au village.", {}}};
  doc.paragraphs = {titre, texte};
  return rtf::Write(doc);
}

void Ecrire(const std::string& titre) {
  HTM_InitMarques();
  for (int32_t p : {kEmile, kCeline, kRene}) {
    Marquer_Htm(MarquesPersonnesHtm, p, '1');
    HTM_MarquerEvenements(p);
    HTM_MarquerDocuments(p);
  }
  Htm88().Open(CheminSortie);
  TitreRapport = titre;
  HTM_EnteteIndex(titre);
  HTM_Personne(kEmile, std::string("P&egrave;re") + '\0');
  HTM_Personne(kCeline, std::string("M&egrave;re") + '\0');
  HTM_Personne(kRene, std::string("Fils") + '\0' + "n&eacute; en 1896" + '\0');
  HTM_PiedPage();
  Htm88().Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: html_personnes <demo base.tv2> <output folder>\n");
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
  Ecrire_TextePersonne(kCeline, Lire_TextePersonne(kCeline) + "\r\n" + Note());
  Maj_LiensPersonne(kCeline, kFrancois, "Témoin", "A");
  Maj_DocumentsPersonne(kCeline, Ajouter_Document("Acte de mariage", "actes/mariage_1895.txt", "Acte"), "A");
  Maj_DocumentsPersonne(kCeline, Ajouter_Document("Portrait de Céline", "photos/celine.jpg", "Photo"), "A");

  for (int16_t* f : {&ImprParents, &ImprConjoints, &ImprEnfants, &ImprFratrie, &ImprLiens, &ImprEvenements,
                     &ImprDocuments, &ImprTexte, &FichesEvenements, &FichesDocuments})
    *f = 1;
  ListeRapide = 0;
  ModeSite = 0;
  Preparer_SortieHtml(vb::JoinPath(dossier, "page.htm"));
  Ecrire("Famille d'Émile MARTIN");

  ModeSite = 1;
  DossierTravail = dossier;
  NomBase = "Demo";
  Preparer_SortieHtml("");
  Ecrire("Famille d'Émile MARTIN");
  std::printf("%s\n%s\n", vb::JoinPath(dossier, "page.htm").c_str(), CheminSortie.c_str());
  return 0;
}
