// The demo base, with what it lacks for a full GEDCOM export (rich-text
// notes, a christening keyword, documents, the base's own document, a
// one-spouse union, a remarriage), written by the export window's writer
// with its events and documents and read back by the import.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "base/documents.h"
#include "base/event_creation.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/message.h"
#include "common/rtf_text.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/gedcom/exporter_gedcom.h"
#include "exchange/gedcom/import_test_support.h"
#include "exchange/selection_export.h"
#include "platform/rtf.h"
#include "platform/strings.h"
#include "tools/base_demo.h"

namespace {

using namespace testing_support;

// What the comparison looks at; persons and documents by their place in
// their orders (the import numbers them anew), events by what they say (the
// undated ones share a place in the event order).
struct Personne {
  std::string identite, sexe, naissance, deces, lieux, notes;
  std::map<std::string, std::string> motsCles;  // code: day and month, year, value
  int32_t pere = 0, mere = 0;
  std::vector<std::string> liens, evenements, documents;
  bool operator==(const Personne&) const = default;
};
struct Evenement {
  std::string type, libelle, lieu, commentaire;
  int32_t jour = 0;
  std::vector<std::string> participants, documents;
  bool operator==(const Evenement&) const = default;
};
struct Document {
  std::string titre, fichier, type, commentaire;
  bool operator==(const Document&) const = default;
};
struct Vue {
  std::vector<Personne> personnes;
  std::vector<std::string> unions;  // sorted
  std::vector<Evenement> evenements;
  std::vector<Document> documents;
  std::string titre;  // the base's own document
};

void PrintTo(const Personne& p, std::ostream* os) {
  *os << p.identite << " " << p.sexe << " " << p.naissance << " " << p.deces << " " << p.lieux << " p" << p.pere
      << " m" << p.mere << " notes[" << p.notes << "]";
  for (const auto& [c, v] : p.motsCles) *os << " " << c << "=" << v;
  for (const auto* l : {&p.liens, &p.evenements, &p.documents}) *os << " " << testing::PrintToString(*l);
}
void PrintTo(const Evenement& e, std::ostream* os) {
  *os << e.type << " " << e.jour << " " << e.lieu << " [" << e.libelle << "] [" << e.commentaire << "] "
      << testing::PrintToString(e.participants) << testing::PrintToString(e.documents);
}
void PrintTo(const Document& d, std::ostream* os) {
  *os << d.titre << " " << d.fichier << " " << d.type << " [" << d.commentaire << "]";
}

// A rich text's words, as the export writes them.
std::string Texte(const std::string& t) { return vb::Trim(Convertir_RtfTexte(t)); }

Vue Lire_Vue() {
  Vue v;
  std::map<int32_t, int32_t> personne;
  std::map<int32_t, std::string> document, evenement;
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) personne[Personne_Triee(i)] = i;
  for (int32_t i = 1; i <= NombreEvenements; ++i) {
    const int32_t e = Evenement_Trie(i);
    evenement[e] = Lire_TypeEvenement(e) + " " + Lire_LibelleEvenement(e);
  }
  for (int32_t i = 1; i <= NumeroMaxDocument; ++i) document[i] = Lire_TitreDocument(i);
  auto rang = [&](int32_t p) { return p ? personne[p] : 0; };
  TableMotsCles table;
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    const int32_t p = Personne_Triee(i);
    Personne d;
    d.identite = Lire_Nom(p) + ";" + Lire_Prenom(p) + ";" + Lire_AutresPrenoms(p);
    d.sexe = Lire_Sexe(p);
    d.naissance = Lire_JourNaissance(p) + " " + vb::Trim(Lire_AnneeNaissance(p));
    d.deces = Lire_JourDeces(p) + " " + vb::Trim(Lire_AnneeDeces(p));
    d.lieux = Lire_LieuNaissance(p) + ";" + Lire_LieuDeces(p);
    d.notes = Texte(Lire_NotesPersonne(p));
    Lire_MotsClesPersonne(p, table);
    for (size_t k = 1; k < table.size() && k <= 10; ++k)
      if (!table[k][1].empty() || !table[k][2].empty() || !table[k][3].empty())
        d.motsCles[LibellesDonneesIndividu[k]] = table[k][1] + ";" + table[k][2] + ";" + table[k][3];
    d.pere = rang(Lire_Pere(p));
    d.mere = rang(Lire_Mere(p));
    for (int k = 1; Lien_Personne(p, k) != 0; ++k)
      d.liens.push_back(std::to_string(rang(Lien_Personne(p, k))) + " " + Lire_CodeLien(p, k));
    for (int k = 1; Evenement_Personne(p, k) != 0; ++k)
      d.evenements.push_back(evenement[Evenement_Personne(p, k)] + ": " + Libelle_RoleEvenement(p, k));
    for (int k = 1; Document_Personne(p, k) != 0; ++k) d.documents.push_back(document[Document_Personne(p, k)]);
    std::sort(d.evenements.begin(), d.evenements.end());
    v.personnes.push_back(d);
  }
  for (int32_t u = 1; u <= NumeroMaxMariage; ++u)
    v.unions.push_back(std::to_string(rang(Lire_Epoux(u))) + "+" + std::to_string(rang(Lire_Epouse(u))) + " " +
                       Lire_JourMariage(u) + " " + vb::Trim(Lire_AnneeDebutMariage(u)) + " " + Lire_LieuMariage(u));
  std::sort(v.unions.begin(), v.unions.end());
  for (int32_t i = 1; i <= NombreEvenements; ++i) {
    const int32_t e = Evenement_Trie(i);
    Evenement d{Lire_TypeEvenement(e), Lire_LibelleEvenement(e), Lire_LieuEvenement(e),
                Texte(Lire_CommentaireEvenement(e)), Lire_DateEvenement(e), {}, {}};
    // Undated, whatever day number stands for it.
    if (!Jour_Connu(d.jour)) d.jour = 0;
    for (int k = 1; Lien_Evenement(e, k) != 0; ++k) {
      const int32_t p = Lien_Evenement(e, k);
      for (int j = 1; Evenement_Personne(p, j) != 0; ++j)
        if (Evenement_Personne(p, j) == e)
          d.participants.push_back(std::to_string(rang(p)) + " " + Libelle_RoleEvenement(p, j));
    }
    std::sort(d.participants.begin(), d.participants.end());
    for (int k = 1; Document_Evenement(e, k) != 0; ++k) d.documents.push_back(document[Document_Evenement(e, k)]);
    v.evenements.push_back(d);
  }
  std::sort(v.evenements.begin(), v.evenements.end(),
            [](const Evenement& a, const Evenement& b) { return std::tie(a.jour, a.type, a.libelle) < std::tie(b.jour, b.type, b.libelle); });
  for (int32_t i = 1; i <= NombreDocuments; ++i) {
    const int32_t d = Document_Trie(i);
    if (d == DocumentTitre) continue;
    v.documents.push_back({Lire_TitreDocument(d), Lire_FichierDocument(d), Lire_TypeDocument(d),
                           Texte(Lire_CommentaireDocument(d))});
  }
  if (DocumentTitre != 0) v.titre = Lire_TitreDocument(DocumentTitre) + " [" + Texte(Lire_CommentaireDocument(DocumentTitre)) + "]";
  return v;
}

int32_t Nouveau_Document(const std::string& titre, const std::string& fichier, const std::string& type,
                         const std::string& commentaire) {
  const int32_t d = ++NumeroMaxDocument;
  int32_t position = 0;
  if (!commentaire.empty()) {
    position = FinBase + 1;
    Ecrire_TexteBase(position, commentaire);
  }
  Ecrire_Document(d, Construire_FicheDocument(position, titre, fichier, type));
  // The titles below come in alphabetical order.
  Placer_TriDocuments(++NombreDocuments, d);
  return d;
}

std::string Rtf(const std::string& texte) { return rtf::Write(rtf::FromPlainText(texte)); }

const std::string kMotLong(70, 'x');

// What the demo base lacks for the round trip.
void Completer_Demo() {
  // Person 2: a christening keyword, notes in rich text of two paragraphs.
  Ecrire_TextePersonne(2, Lire_TextePersonne(2) + "\r\nCHR 3/5 1842 °Besançon\r\n" +
                              Rtf("Baptisée à Saint-Jean.\r\nMarraine : sa tante Louise."));
  // Person 3: a word longer than a GEDCOM line in its notes.
  Ecrire_TextePersonne(3, Lire_TextePersonne(3) + "\r\nRéférence " + kMotLong + " fin");
  // A remarriage of both widowers, and a union of Yvonne CHEVALIER alone.
  Union_Base(11, 12, "4/9 @Mâcon", "1921");
  Union_Base(0, 22, "@Dijon", "1950");
  // Documents: one of a person and of its birth event, one of a person only,
  // and the base's own document.
  const int32_t acte = Nouveau_Document("Acte de naissance de Louis", "actes\\louis.jpg", "Image",
                                        Rtf("Registre paroissial, folio 12."));
  const int32_t base = Nouveau_Document("Famille MARTIN", "", "", Rtf("Cinq générations\r\nde la famille."));
  const int32_t photo = Nouveau_Document("Photographie du mariage", "", "Photo", "");
  DocumentTitre = base;
  Maj_DocumentsPersonne(5, acte, "A");
  Maj_DocumentsPersonne(13, photo, "A");
  for (int k = 1; Evenement_Personne(5, k) != 0; ++k) {
    const int32_t e = Evenement_Personne(5, k);
    if (Lire_TypeEvenement(e) != "BIRT") continue;
    Maj_DocumentsEvenement(e, acte, "A");
    Ecrire_CommentaireEvenement(e, Rtf("Né à la ferme des Granges."));
    break;  // his own, the first
  }
}

class AllerRetourDemo : public ImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AllerRetourDemo, TheCompletedDemoBaseComesBackWhole) {
  base.Choisir("demo.tv2");
  ASSERT_TRUE(Nouvelle_Base());
  Remplir_BaseDemo();
  Completer_Demo();
  JeuCaracteres = GetParam();
  Vue attendue = Lire_Vue();
  ASSERT_EQ(attendue.personnes.size(), 40u);
  ASSERT_EQ(attendue.evenements.size(), 87u);  // births, deaths, marriages
  // The word over 60 characters comes back cut where the line was cut, with
  // a blank (the import's rule for this program's files).
  std::string& notes = attendue.personnes[static_cast<size_t>(Chercher_RangPersonne(3) - 1)].notes;
  ASSERT_NE(notes.find(kMotLong), std::string::npos) << notes;
  notes.insert(notes.find(kMotLong) + 60, " ");

  const int16_t evenements = ExportEvenements, documents = ExportDocuments, relations = ExportRelations;
  ExportEvenements = ExportDocuments = ExportRelations = 1;
  Dimensionner_SelectionExport();
  Marquer_Tout('3');
  CasesSelectionExport.complet = true;
  CheminGedcom = Fichier("demo.ged");
  NomBase = "demo";
  const FinExport fin = Exporter_Gedcom();
  Liberer_SelectionExport();
  CasesSelectionExport = {};
  ExportEvenements = evenements;
  ExportDocuments = documents;
  ExportRelations = relations;
  ASSERT_EQ(fin, FinExport::Complete);
  Fermer_Base();
  base.Choisir("retour.tv2");
  NomBase = "retour";
  ASSERT_TRUE(Importer_Gedcom());
  const Vue retour = Lire_Vue();

  ASSERT_EQ(retour.personnes.size(), attendue.personnes.size());
  for (size_t i = 0; i < retour.personnes.size(); ++i)
    EXPECT_EQ(retour.personnes[i], attendue.personnes[i]) << "person " << i + 1;
  EXPECT_EQ(retour.unions, attendue.unions);
  ASSERT_EQ(retour.evenements.size(), attendue.evenements.size());
  for (size_t i = 0; i < retour.evenements.size(); ++i)
    EXPECT_EQ(retour.evenements[i], attendue.evenements[i]) << "event " << i + 1;
  EXPECT_EQ(retour.documents, attendue.documents);
  // The base's description begins with the header's source line, as the
  // import reads any header.
  EXPECT_EQ(retour.titre, "Famille MARTIN [" + Lire_Message(894) + " : TELVORA\r\nCinq générations\r\nde la famille.]");
  EXPECT_EQ(attendue.titre, "Famille MARTIN [Cinq générations\r\nde la famille.]");
}

INSTANTIATE_TEST_SUITE_P(Jeux, AllerRetourDemo, ::testing::Values("1", "2", "3"));

}  // namespace
