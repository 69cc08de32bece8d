// Writes a single HTML page and a report site of a few documents, to look at
// them in a browser: the base is copied into the output folder, and the copy
// gets a picture, a web address with a formatted comment and a title
// document. Usage: html_documents <base.tv2> <output folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/rtf.h"
#include "reports/html_rtf/htm_document.h"
#include "reports/html_rtf/r_html.h"

namespace {

// Appends one document under the next free number, d, and returns that number. The comment goes in
// first because the record built afterwards holds its position; position 0 stands for a document
// without a comment.
int32_t Ajouter_Document(const std::string& titre, const std::string& fichier, const std::string& type,
                         const std::string& commentaire) {
  const int32_t d = ++NumeroMaxDocument;
  NombreDocuments = d;
  int32_t position = 0;
  if (!commentaire.empty()) {
    // The new text starts just past the current end of the base, so its position is worked out
    // before the write.
    position = FinBase + 1;
    Ecrire_TexteBase(position, commentaire);
  }
  Ecrire_Document(d, Construire_FicheDocument(position, titre, fichier, type));
  Placer_TriDocuments(d, d);
  return d;
}

std::string Commentaire() {
  rtf::Document doc;
  doc.paragraphs.clear();
  rtf::Paragraph titre;
  titre.alignment = rtf::Alignment::Center;
  // A run carries one format for its whole text, so the title needs one run, while the sentence
  // below is cut in three where its format changes.
  titre.runs = {{"Registre de l'état civil", rtf::Format(true)}};
  rtf::Paragraph texte;
  texte.runs = {{"Acte n° 12, ", {}}, {"copie intégrale", rtf::Format(false, true)}, {" délivrée à Lyon.", {}}};
  doc.paragraphs = {titre, texte};
  return rtf::Write(doc);
}

// Writes one complete output to CheminSortie, so Preparer_SortieHtml is called before it. The
// marks are reset on each call, otherwise those of the single page would still stand when the site
// is written. The documents come out in the order of the list, between the header and the footer.
void Ecrire(const std::string& titre, std::initializer_list<int32_t> documents) {
  HTM_InitMarques();
  Htm88().Open(CheminSortie);
  TitreRapport = titre;
  HTM_EnteteIndex(titre);
  for (int32_t d : documents) HTM_Document(d);
  HTM_PiedPage();
  Htm88().Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: html_documents <base.tv2> <output folder>\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const std::string dossier = argv[2];
  if (!vb::DirExists(dossier)) vb::MkDir(dossier);
  // CheminBase names the copy from here on, and Ouvrir_Base takes no argument, so the documents
  // added later go into the copy. The journal path is derived from CheminBase and has to follow
  // it.
  CheminBase = vb::JoinPath(dossier, "Demo.tv2");
  vb::FileCopy(argv[1], CheminBase);
  InstallRecordLayer(&Tv2RecordLayer());
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  if (!Ouvrir_Catalogue(vb::ProgramFolder() + "/Français.mes") || !Ouvrir_Base()) {
    std::fprintf(stderr, "html_documents: cannot open the catalogue or the base\n");
    return 1;
  }
  if (!vb::DirExists(vb::JoinPath(dossier, "photos"))) vb::MkDir(vb::JoinPath(dossier, "photos"));
  QImage image(640, 400, QImage::Format_RGB32);
  QPainter peintre(&image);
  QLinearGradient degrade(0, 0, 640, 400);
  degrade.setColorAt(0, QColor(200, 170, 120));
  degrade.setColorAt(1, QColor(90, 60, 30));
  peintre.fillRect(image.rect(), degrade);
  peintre.setBrush(QColor(240, 230, 210));
  peintre.drawEllipse(QPoint(320, 200), 120, 150);
  // The painter is still in scope, so it is ended explicitly to let go of the image before the
  // save.
  peintre.end();
  // One name, relative to the output folder, serves both the saved picture and the document
  // record, so the two agree.
  const std::string photo = "photos/Mariage de Chloé & Noël.jpg";
  image.save(cp1252::ToQt(vb::JoinPath(dossier, photo)), "JPG");

  Auteur = "Léa Schröder";
  const int32_t d1 = Ajouter_Document("Mariage de Chloé et Noël", photo, "Photo", "");
  const int32_t d2 = Ajouter_Document("Acte de naissance <Lyon>", "http://archives.exemple.fr/?id=12&p=3",
                                      "Acte", Commentaire());
  DocumentTitre = Ajouter_Document("Famille Schröder", "famille.schroder@exemple.fr", "Généalogie", "");

  ModeSite = 0;
  ListeRapide = 0;
  Preparer_SortieHtml(vb::JoinPath(dossier, "page.htm"));
  Ecrire("Documents de la famille Schröder", {d1, d2, DocumentTitre});

  // These globals steer the preparation and the writing, so they are set before both. The second
  // list leaves out DocumentTitre, which the single page names explicitly.
  ModeSite = 1;
  DossierTravail = dossier;
  NomBase = "Demo";
  Preparer_SortieHtml("");
  Ecrire("Documents de la famille Schröder", {d1, d2});
  std::printf("%s\n%s\n", vb::JoinPath(dossier, "page.htm").c_str(), CheminSortie.c_str());
  return 0;
}
