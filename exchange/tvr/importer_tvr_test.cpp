#include "exchange/tvr/importer_tvr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "base/chemins.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/stored_text.h"
#include "base/testing_espion_debordement.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/packed.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/selection_export.h"
#include "exchange/tvr/exporter_tvr.h"
#include "exchange/tvr/fichier_tvr.h"
#include "exchange/tvr/integrer_tvr.h"
#include "legacy/format.h"
#include "legacy/testing_couche_tvd.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "tools/base_demo.h"

namespace {

using Lignes = std::vector<std::string>;
using testing_support::ReadFile;
using testing_support::WriteFile;

std::string Joindre(const Lignes& l) {
  std::string t;
  for (const std::string& x : l) t += x + "\r\n";
  return t;
}

Lignes Couper(const std::string& octets) {
  Lignes l;
  size_t debut = 0;
  for (size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
    l.push_back(octets.substr(debut, fin - debut));
  return l;
}

// The line number (from 1) of the first line equal to `ligne`, after `apres`.
int64_t Ligne(const Lignes& l, const std::string& ligne, int64_t apres = 0) {
  for (size_t i = static_cast<size_t>(apres); i < l.size(); ++i)
    if (l[i] == ligne) return static_cast<int64_t>(i) + 1;
  ADD_FAILURE() << "no line " << ligne;
  return 0;
}

class ImportTvr : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    Auteur.clear();
    Adresse = {};
    DeCujus1 = DeCujus2 = 0;
    PersonneAffichee = 0;
    TypesDocument = {"", "Acte", "Photo"};
    MotCleNom = "1";
    MotClePrenom = "0";
    Degrade = "1";
    echange = dossier.File("Echange.tvr");
    neuve = dossier.File("Neuve.tv2");
    messages.AllowAnyMsgBox(vb::vbOK);
  }
  void TearDown() override {
    Liberer_SelectionExport();
    DemandeArret = false;
    TypesDocument.assign(1, {});
    DocumentTitre = 0;
    BaseTest::TearDown();
  }
  static int32_t P(const std::string& identite, const std::string& sexe = "H", const std::string& naissance = "",
                   const std::string& texte = "") {
    return testing_support::Personne_Base(identite, texte, sexe, naissance);
  }
  static void Ev(int32_t e, int32_t jour, const std::string& type, const std::string& libelle,
                 const std::string& commentaire = "") {
    Evenement(e, jour, type, libelle);
    Placer_TriEvenements(e, e);
    if (!commentaire.empty()) Ecrire_CommentaireEvenement(e, commentaire);
  }
  static void Doc(int32_t d, const std::string& titre, const std::string& commentaire = "") {
    if (NumeroMaxDocument < d) NumeroMaxDocument = d;
    NombreDocuments = NumeroMaxDocument;
    int32_t position = 0;
    if (!commentaire.empty()) {
      position = FinBase + 1;
      Ecrire_TexteBase(position, "\r\n" + commentaire + "\r\n");
    }
    Ecrire_Document(d, Construire_FicheDocument(position, titre, titre + ".jpg", ""));
    Placer_TriDocuments(d, d);
  }
  // A small family with something of every kind the file carries, its
  // persons in the order they were made.
  void Famille() {
    ModeTri = "0";
    const int32_t pere = P("Martin;Jean;Pierre;12/03;", "H", "1850", "|Martin ¶Jean\r\nLaboureur à Lyon");
    const int32_t mere = P("Durand;Marie;;;", "F", "1855", "|Durand ¶Marie");
    const int32_t fils = P("Martin;Paul;;;", "H", "1880");
    const int32_t fille = P("Martin;Anne;;;", "F", "1878");
    const int32_t veuve = P("Blanc;Rose;;;", "F", "", "|Blanc");
    testing_support::Enfant_Base(fils, pere, mere);
    testing_support::Enfant_Base(fille, pere, mere);
    testing_support::Union_Base(pere, mere, "Mariés à Lyon\r\n", "1875");
    testing_support::Union_Base(0, veuve, "Veuve d'un inconnu");
    Maj_LiensPersonne(pere, fils, "Parrain", "A");
    Doc(1, "Acte de naissance", "Trouvé\r\naux archives");
    Doc(2, "Notre famille");
    DocumentTitre = 2;
    Maj_DocumentsPersonne(fils, 1, "A");
    Ev(1, 29000, "BIRT", "Naissance", "Acte\r\ntrouvé");
    Maj_EvenementsPersonne(fils, 1, "P", "A");
    Maj_EvenementsPersonne(pere, 1, "T", "A");
    Maj_LiensEvenement(1, fils, "A");
    Maj_LiensEvenement(1, pere, "A");
    Maj_DocumentsEvenement(1, 1, "A");
    Ev(2, -1000000, "MARR", "Mariage");
    Maj_EvenementsPersonne(pere, 2, "P", "A");
    Maj_LiensEvenement(2, pere, "A");
    Auteur = "Jean Martin";
    DeCujus1 = fils;
    PersonneAffichee = fille;
  }
  // Something of every kind the file carries: texts whose notes hold "\\",
  // "@", "$", RTF and lone line breaks, the letter "\xFF" (byte 255) in
  // names and texts, keyword lines, unions (one without
  // husband), events with roles, documents of each type and one deleted as
  // the document list deletes one, a link, and the person order by name.
  void Tout() {
    const int32_t blanc = P("Blanc;Rose;;;", "F", "1880", "|Blanc \xB6Rose\r\n{\\rtf1\\ansi Veuve \\'e0 Lyon\\par}");
    const int32_t durand = P("Durand;Marie;;12/05;", "F", "1855",
                             "|Durand \xB6Marie @Lyon\r\nOCCU 1875 \\Couturi\xE8re\r\nmarie@durand.fr, 12 $\nsuite\rfin");
    const int32_t jean = P("Martin;Jean;Pierre;12/03;3/4", "H", "1850", "|Martin \xB6Jean\r\nLaboureur \\ meunier");
    const int32_t paul = P("Martin;Paul;;;", "H", "1880");
    const int32_t luc = P("Roux;Luc;Ha\xFF;;", "I", "1900", "|Roux\r\nN\xE9 \xE0 L'Ha\xFF-les-Roses");
    testing_support::Enfant_Base(paul, jean, durand);
    testing_support::Union_Base(jean, durand, "@Lyon\r\nContrat : a\\b @ c", "1875");
    testing_support::Union_Base(0, blanc, "\r\nMari inconnu, venu d'A\xFF");
    Maj_LiensPersonne(luc, paul, "Parrain d'A\xFF", "A");
    const auto doc = [](int32_t d, const std::string& titre, const std::string& type, const std::string& commentaire) {
      NumeroMaxDocument = NombreDocuments = d;
      int32_t position = 0;
      if (!commentaire.empty()) {
        position = FinBase + 1;
        Ecrire_TexteBase(position, commentaire);
      }
      Ecrire_Document(d, Construire_FicheDocument(position, titre, titre + ".jpg", type));
      Placer_TriDocuments(d, d);
    };
    doc(1, "Acte de naissance", "Acte", "Trouv\xE9\raux archives");
    doc(2, "Notre famille", "", "");
    doc(3, "Portrait", "Photo", "");
    doc(4, "Brouillon", "Acte", "");
    DocumentTitre = 2;
    Maj_DocumentsPersonne(paul, 1, "A");
    Maj_DocumentsPersonne(paul, 4, "A");
    Ev(1, 29000, "BIRT", "Naissance", "Acte\ntrouv\xE9");
    Maj_EvenementsPersonne(paul, 1, "P", "A");
    Maj_EvenementsPersonne(jean, 1, "T", "A");
    Maj_LiensEvenement(1, paul, "A");
    Maj_LiensEvenement(1, jean, "A");
    Maj_DocumentsEvenement(1, 4, "A");
    Maj_DocumentsEvenement(1, 1, "A");
    Ev(2, -1000000, "MARR", "Mariage");
    for (int32_t p : {jean, durand}) {
      Maj_EvenementsPersonne(p, 2, p == jean ? "HUSB" : "WIFE", "A");
      Maj_LiensEvenement(2, p, "A");
    }
    Maj_DocumentsEvenement(2, 3, "A");
    // Document 4 deleted.
    Ecrire_Document(4, "");
    Oter_DocumentDesListes(4);
    TriDocuments.resize(3 * static_cast<size_t>(Taille_NumeroListe()));
    NombreDocuments = 3;
    // By name.
    ModeTri = "2";
    std::vector<int32_t> ordre = {blanc, durand, jean, paul, luc};
    std::sort(ordre.begin(), ordre.end(), [](int32_t a, int32_t b) { return Cle_NomPersonne(a) < Cle_NomPersonne(b); });
    for (size_t i = 0; i < ordre.size(); ++i) Placer_TriPersonnes(static_cast<int32_t>(i + 1), ordre[i]);
    Indexer("|");
    TriDocumentsModifie = TriEvenementsModifie = TriPersonnesModifie = "1";
    ASSERT_TRUE(testing_support::CoucheTvd::Rouvrir());
  }
  // Tout() through the file into a new base, read back after a save.
  void Aller_Retour() {
    Tout();
    const std::string avant = Instantane();
    ASSERT_NE(avant.find("tri 2"), std::string::npos);
    Exporter();
    ASSERT_TRUE(Importer(ReadFile(echange))) << testing::PrintToString(messages.MsgBoxPrompts());
    EXPECT_TRUE(messages.MsgBoxPrompts().empty()) << testing::PrintToString(messages.MsgBoxPrompts());
    ASSERT_TRUE(testing_support::CoucheTvd::Rouvrir());
    EXPECT_EQ(Instantane(), avant);
    EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte", "Photo"}));
  }
  Lignes Exporter() {
    Dimensionner_SelectionExport();
    CasesSelectionExport.complet = true;
    CasesSelectionExport.sans1900 = false;
    Marquer_Tout('3');
    messages.ExpectSaveFile(echange);
    EXPECT_EQ(Exporter_FichierExport(), FinExport::Complete);
    Liberer_SelectionExport();
    return Couper(ReadFile(echange));
  }
  // The open base is closed; the file becomes the new base at `neuve`.
  bool Importer(const std::string& octets) {
    WriteFile(echange, octets);
    return Importer_Echange();
  }
  // The same with the file already at `echange`.
  bool Importer_Echange() {
    if (BaseOuverte == "1") Fermer_Base();
    FichierBase().Close();
    BaseOuverte.clear();
    CheminExport = echange;
    CheminBase = neuve;
    CheminJournal = Ouverture::Chemin_Journal(neuve);
    return Importer_FichierExport();
  }
  bool Importer(const Lignes& l) { return Importer(Joindre(l)); }

  // Everything the file carries, read back through the record layer.
  static std::string Instantane() {
    std::string s;
    const auto ligne = [&](const std::string& t) { s += t + "\n"; };
    const auto liste = [](const std::string& paquet) {
      std::string t;
      for (size_t i = 0; i + 4 <= paquet.size(); i += 4) t += std::to_string(Decoder_Long(std::string_view(paquet).substr(i, 4))) + ",";
      return t;
    };
    for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
      const int32_t p = Personne_Triee(i);
      ligne("P" + std::to_string(p) + " " + Lire_Nom(p) + ";" + Lire_Prenom(p) + ";" + Lire_AutresPrenoms(p) + ";" +
            Lire_JourNaissanceCode(p) + ";" + Lire_JourDecesCode(p) + " " + Lire_Sexe(p) + " [" +
            Lire_AnneeNaissance(p) + "][" + Lire_AnneeDeces(p) + "] " + std::to_string(Lire_Pere(p)) + " " +
            std::to_string(Lire_Mere(p)));
      ligne(" texte [" + Lire_TextePersonne(p) + "]");
      ligne(" unions " + liste(Lire_UnionsPersonne(p)) + " enfants " + liste(Lire_EnfantsPersonne(p)) +
            " documents " + liste(Lire_DocumentsPersonne(p)));
      for (int32_t k = 1; Lien_Personne(p, k) != 0; ++k)
        ligne(" lien " + std::to_string(Lien_Personne(p, k)) + " " + Lire_CodeLien(p, k));
      for (int32_t k = 1; Evenement_Personne(p, k) != 0; ++k)
        ligne(" evenement " + std::to_string(Evenement_Personne(p, k)) + " " + Lire_RoleEvenement(p, k));
    }
    for (int32_t m = 1; m <= NumeroMaxMariage; ++m)
      ligne("U" + std::to_string(m) + " " + std::to_string(Lire_Epoux(m)) + " " + std::to_string(Lire_Epouse(m)) +
            " [" + Lire_AnneeDebutMariage(m) + "][" + Lire_AnneeFinMariage(m) + "] [" + Lire_TexteMariage(m) + "]");
    for (int32_t i = 1; i <= NombreDocuments; ++i) {
      const int32_t d = Document_Trie(i);
      ligne("D" + std::to_string(d) + " " + Lire_TitreDocument(d) + " | " + Lire_FichierDocument(d) + " <" +
            Lire_TypeDocument(d) + "> [" + Lire_CommentaireDocument(d) + "]");
    }
    for (int32_t i = 1; i <= NombreEvenements; ++i) {
      const int32_t e = Evenement_Trie(i);
      ligne("E" + std::to_string(e) + " " + std::to_string(Lire_DateEvenement(e)) + " " + Lire_LieuEvenement(e) + "|" +
            Lire_TypeEvenement(e) + "|" + Lire_LibelleEvenement(e) + " personnes " + liste(Lire_LiensEvenement(e)) +
            " documents " + liste(Lire_DocumentsEvenement(e)) + " [" + Lire_CommentaireEvenement(e) + "]");
    }
    for (int16_t k = 1; k <= NombreMotsCles; ++k)
      ligne("M" + std::to_string(k) + " " + Lire_Indice(k) + (Lire_PositionIndice(k) != 0 ? " indexé" : ""));
    for (int k = 1; k <= 10 && CodesDonneesIndividu[k] != " "; ++k)
      ligne("DI" + std::to_string(k) + " " + CodesDonneesIndividu[k] + AffichageDonneesIndividu[k]);
    for (int k = 1; k <= 10 && CodesDonneesMariage[k] != " "; ++k)
      ligne("DM" + std::to_string(k) + " " + CodesDonneesMariage[k] + AffichageDonneesMariage[k]);
    ligne("titre " + std::to_string(DocumentTitre) + " nom " + MotCleNom + " prenom " + MotClePrenom + " tri " +
          ModeTri);
    return s;
  }

  testing_support::ScriptedMessages messages;
  std::string echange, neuve;
};

TEST_F(ImportTvr, AnExportedBaseComesBackWholeAndExportsToTheSameBytes) {
  Famille();
  const std::string avant = Instantane();
  Exporter();
  const std::string octets = ReadFile(echange);
  ASSERT_TRUE(Importer(octets));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, neuve);
  EXPECT_FALSE(vb::FileExists(neuve + ".import"));
  EXPECT_EQ(Instantane(), avant);
  // Saved and opened again, it is still the same base.
  Rouvrir();
  EXPECT_EQ(Instantane(), avant);
  EXPECT_EQ(Auteur, "Jean Martin");
  EXPECT_EQ(PersonneAffichee, 4);
  EXPECT_EQ(DeCujus1, 3);
  EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte", "Photo"}));
  const std::string premier = dossier.File("Premier.tvr");
  vb::FileCopy(echange, premier);
  Exporter();
  EXPECT_EQ(ReadFile(echange), ReadFile(premier));
}

TEST_F(ImportTvr, EveryKindOfRecordComesBackFieldByField) { Aller_Retour(); }

TEST_F(ImportTvr, EveryKindOfRecordComesBackFieldByFieldInTheEarlierEdition) {
  testing_support::CoucheTvd tvd;
  ASSERT_TRUE(tvd.Creee());
  neuve = dossier.File("Neuve.tvd");
  Aller_Retour();
}

// The new base takes the file's numbers: each person raises the highest
// number to its own and tells the record layer.
TEST_F(ImportTvr, EachPersonTellsTheRecordLayerItRaisedTheHighestNumber) {
  Famille();
  Exporter();
  testing_support::EspionDebordement espion(Tv2RecordLayer());
  testing_support::PoseCouche pose(&espion);
  ASSERT_TRUE(Importer(ReadFile(echange)));
  EXPECT_EQ(espion.appels, (testing_support::AppelsDebordement{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}));
}

// The demo base, with what it lacks of what the file carries: documents
// (one describing the base), an RTF note, a data keyword, a second index, a
// union without husband and events with participants and documents.
TEST_F(ImportTvr, TheDemoBaseMakesTheRoundTrip) {
  Remplir_BaseDemo();
  ASSERT_EQ(NumeroMaxPersonne, 40);
  // Its persons in the order they were made.
  ModeTri = "0";
  Ecrire_TextePersonne(7, Lire_TextePersonne(7) + "\r\n{\\rtf1\\ansi Mobilis\\'e9 en {\\b 1914}\\par}");
  const int k = testing_support::Donnee_Base("&", "EDUC");
  ASSERT_GE(k, 1);
  Ecrire_TextePersonne(13, Lire_TextePersonne(13) + "\r\nEDUC &Certificat.d'\xE9tudes");
  Indexer("$");
  Doc(1, "Livret de famille", "Livret des MARTIN\r\nretrouv\xE9 en 1990");
  Doc(2, "Histoire de la famille MARTIN");
  Doc(3, "Photo du mariage");
  DocumentTitre = 2;
  Maj_DocumentsPersonne(5, 1, "A");
  Maj_DocumentsPersonne(5, 3, "A");
  const int32_t veuve = P("VEUVE;Louise;;;", "F", "1850", "|VEUVE \xB6Louise");
  const int32_t sansEpoux = testing_support::Union_Base(0, veuve, "\r\nMari inconnu", "1870");
  const int32_t e = NumeroMaxEvenement + 1;
  Ev(e, 25000, "CENS", "Recensement de 1868", "Liste nominative");
  for (int32_t p : {1, 2, 5, veuve}) {
    Maj_EvenementsPersonne(p, e, p == veuve ? "WITN" : "HEAD", "A");
    Maj_LiensEvenement(e, p, "A");
  }
  Maj_DocumentsEvenement(e, 3, "A");
  Maj_DocumentsEvenement(e, 1, "A");
  DeCujus1 = 39;
  PersonneAffichee = 39;
  // Saved with its orders, as the windows leave them.
  TriDocumentsModifie = TriEvenementsModifie = TriPersonnesModifie = "1";
  Rouvrir();
  ASSERT_EQ(NombreDocuments, 3);

  const std::string avant = Instantane();
  Exporter();
  const std::string premier = dossier.File("Premier.tvr");
  vb::FileCopy(echange, premier);
  ASSERT_TRUE(Importer(ReadFile(premier))) << testing::PrintToString(messages.MsgBoxPrompts());
  EXPECT_EQ(NumeroMaxMariage, sansEpoux);
  EXPECT_EQ(Lire_Epoux(sansEpoux), 0);
  Rouvrir();
  EXPECT_EQ(Instantane(), avant);
  EXPECT_EQ(PersonneAffichee, 39);
  EXPECT_EQ(DeCujus1, 39);
  EXPECT_EQ(Lire_TitreDocument(DocumentTitre), "Histoire de la famille MARTIN");
  Exporter();
  EXPECT_TRUE(ReadFile(echange) == ReadFile(premier));
}

TEST_F(ImportTvr, TextsReadBackAsWrittenAndAFatherLineZeroGivesNoChild) {
  Famille();
  ASSERT_TRUE(Importer(Exporter()));
  EXPECT_EQ(Lire_TextePersonne(1), "|Martin ¶Jean\r\nLaboureur à Lyon");
  EXPECT_EQ(Lire_TextePersonne(3), "");
  EXPECT_EQ(Lire_TexteMariage(1), "Mariés à Lyon\r\n");
  EXPECT_EQ(Lire_CommentaireDocument(2), "");
  EXPECT_EQ(Lire_CommentaireEvenement(2), "");
  EXPECT_EQ(Lire_CommentaireEvenement(1), "Acte\r\ntrouvé");
  // Rose has no parents: nobody has her as a child; Anne (1878) comes before Paul.
  EXPECT_EQ(Lire_Pere(5), 0);
  for (int32_t p = 1; p <= 5; ++p) {
    for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) EXPECT_NE(Enfant_Personne(p, k), 5);
  }
  EXPECT_EQ(Enfant_Personne(1, 1), 4);
  EXPECT_EQ(Enfant_Personne(1, 2), 3);
  // The union without husband comes back with its wife and its text.
  EXPECT_EQ(Lire_Epoux(2), 0);
  EXPECT_EQ(Lire_Epouse(2), 5);
  EXPECT_EQ(Union_Personne(5, 1), 2);
}

TEST_F(ImportTvr, BirthYearKeysInOrderGiveTheBirthYearOrderAndNamesInOrderTheNameOrder) {
  struct Cas {
    std::vector<const char*> annees;
    bool parNom;  // the first names in file order are in name order
    const char* modeTri;
  } cas[] = {{{"1850", "1850", "", "1900"}, false, "0"},
             {{"", "1850", "1850", "1900"}, false, "1"},
             {{"1901", "1900"}, false, "0"},
             {{"1901", "1900", "1850"}, true, "2"}};
  for (const Cas& c : cas) {
    Lignes l = {"[Telvora Version 2001.0]", "[INDIVIDUS]"};
    int n = 0;
    for (const char* a : c.annees) {
      ++n;
      const int prenom = c.parNom ? n : 10 - n;
      for (const std::string& x : Lignes{" " + std::to_string(n) + " ", "Nom;P" + std::to_string(prenom) + ";;;", "H", a, "",
                                         " 0 ", " 0 ", "#", "#", "#"})
        l.push_back(x);
    }
    l.insert(l.end(), {"[FIN INDIVIDUS]", "[FIN]"});
    ASSERT_TRUE(Importer(l));
    EXPECT_EQ(ModeTri, c.modeTri) << c.annees.size();
    EXPECT_EQ(NbPersonnesTriees, n);
    for (int32_t i = 1; i <= n; ++i) EXPECT_EQ(Personne_Triee(i), i);
  }
}

TEST_F(ImportTvr, WithoutIndexSectionOnlyTheSurnameKeywordIsIndexed) {
  Famille();
  Lignes l = Exporter();
  // The writer indexes what the base has indexed: the surname keyword here.
  const int64_t debut = Ligne(l, "[INDEX]");
  ASSERT_EQ(l[static_cast<size_t>(debut)], "|");
  l.erase(l.begin() + debut - 1, l.begin() + debut + 2);
  ASSERT_EQ(l[static_cast<size_t>(debut) - 1], "[FIN]");
  ASSERT_TRUE(Importer(l));
  ASSERT_GE(NombreMotsCles, 2);
  EXPECT_EQ(Lire_Indice(1), "|BIRN");
  EXPECT_NE(Lire_PositionIndice(1), 0);
  for (int16_t k = 2; k <= NombreMotsCles; ++k) EXPECT_EQ(Lire_PositionIndice(k), 0) << Lire_Indice(k);
  // The index holds the surnames of the texts.
  EXPECT_GT(NombreEntreesIndex, 0);
}

TEST_F(ImportTvr, IndexSectionMarkersAreIndexedAndTheOthersNot) {
  Famille();
  Lignes l = Exporter();
  const int64_t debut = Ligne(l, "[INDEX]");
  l[static_cast<size_t>(debut)] = "¶";
  ASSERT_TRUE(Importer(l));
  EXPECT_EQ(Lire_Indice(2), "¶FNAM");
  EXPECT_NE(Lire_PositionIndice(2), 0);
  EXPECT_EQ(Lire_PositionIndice(1), 0);
}

TEST_F(ImportTvr, IniValuesGoToTheNewBaseAndOtherKeysAreIgnored) {
  Famille();
  Lignes l = Exporter();
  const int64_t fin = Ligne(l, "[FIN INI]");
  l.insert(l.begin() + fin - 1, {"Dossier Travail=/ailleurs", "  Auteur  =  Paul Roux  ", "Nom Image=x.bmp"});
  // The person shown is one the new base lacks: its first person is shown.
  for (std::string& x : l)
    if (x.starts_with("Personne en cours=")) x = "Personne en cours=99";
  const std::string travail = vb::GetSetting(kAppReglages, kSectionDefaut, "Dossier Travail");
  ASSERT_TRUE(Importer(l));
  EXPECT_EQ(vb::GetSetting(kAppReglages, kSectionDefaut, "Dossier Travail"), travail);
  EXPECT_EQ(vb::GetSetting(kAppReglages, neuve, "Dossier Travail"), "");
  EXPECT_EQ(vb::GetSetting(kAppReglages, neuve, "Nom Image"), "");
  EXPECT_EQ(vb::GetSetting(kAppReglages, neuve, "Auteur"), "Paul Roux");
  EXPECT_EQ(vb::GetSetting(kAppReglages, neuve, "Type Document 2"), "Photo");
  EXPECT_EQ(Auteur, "Paul Roux");
  EXPECT_EQ(PersonneAffichee, Personne_Triee(1));
}

// Each damaged file is refused with its line named; the base the import
// would have replaced stays to the byte and no work file is left.
TEST_F(ImportTvr, AFileThatFailsACheckIsRefusedAndNothingIsReplaced) {
  Famille();
  const Lignes bon = Exporter();
  ASSERT_TRUE(Importer(bon));
  Fermer_Base();
  FichierBase().Close();
  BaseOuverte.clear();
  const std::string avant = ReadFile(neuve);

  const int64_t individus = Ligne(bon, "[INDIVIDUS]");
  const int64_t motsCles = Ligne(bon, "[MOTS CLES]");
  const int64_t evenements = Ligne(bon, "[EVENEMENTS]");
  struct Cas {
    const char* nom;
    Lignes fichier;
    int64_t ligne;
    int32_t cause;
  };
  std::vector<Cas> cas;
  {
    Lignes l = bon;
    l.pop_back();
    cas.push_back({"no [FIN]", l, static_cast<int64_t>(l.size()) + 1, 2957});
  }
  {
    // Cut inside the first person record, after its sex line.
    Lignes l(bon.begin(), bon.begin() + individus + 3);
    cas.push_back({"cut record", l, individus + 4, 2957});
  }
  {
    Lignes l = bon;
    Lignes definitions;
    for (int k = 0; k < 51; ++k) definitions.insert(definitions.end(), {std::string(1, static_cast<char>('A' + k % 26)), "OTHR"});
    const int64_t fin = Ligne(l, "[FIN MOTS CLES]");
    l.erase(l.begin() + motsCles, l.begin() + fin - 1);
    l.insert(l.begin() + motsCles, definitions.begin(), definitions.end());
    cas.push_back({"51 definitions", l, motsCles + 101, 2963});
  }
  {
    Lignes l = bon;
    l[static_cast<size_t>(individus)] = " 0 ";
    cas.push_back({"person 0", l, individus + 1, 2960});
  }
  {
    Lignes l = bon;
    // The second person takes the first one's number.
    const int64_t deuxieme = Ligne(l, " 2 ", individus);
    l[static_cast<size_t>(deuxieme) - 1] = " 1 ";
    cas.push_back({"person twice", l, deuxieme, 2961});
  }
  {
    Lignes l = bon;
    l[static_cast<size_t>(evenements) + 5] = "3;1";
    cas.push_back({"no final ;", l, evenements + 6, 2970});
  }
  {
    Lignes l = bon;
    l[0] = "0 HEAD";
    cas.push_back({"not an exchange file", l, 1, 2956});
  }
  {
    Lignes l = bon;
    l[Ligne(l, "[INI]")] = "Couleur Fond";
    cas.push_back({"no =", l, Ligne(bon, "[INI]") + 1, 2965});
  }
  {
    Lignes l = bon;
    const int64_t images = Ligne(l, "[IMAGES]");
    const int64_t finImages = Ligne(l, "[FIN IMAGES]");
    Lignes section(l.begin() + images - 1, l.begin() + finImages);
    l.erase(l.begin() + images - 1, l.begin() + finImages);
    const int64_t fin = Ligne(l, "[FIN EVENEMENTS]");
    l.insert(l.begin() + fin, section.begin(), section.end());
    cas.push_back({"sections out of order", l, fin + 1, 2958});
  }
  {
    Lignes l = bon;
    Lignes paires;
    for (int k = 0; k < 11; ++k) paires.insert(paires.end(), {"\\", "1"});
    const int64_t d = Ligne(l, "[DONNEES INDIVIDUS]");
    const int64_t f = Ligne(l, "[FIN DONNEES INDIVIDUS]");
    l.erase(l.begin() + d, l.begin() + f - 1);
    l.insert(l.begin() + d, paires.begin(), paires.end());
    cas.push_back({"eleven data keywords", l, d + 21, 2964});
  }
  {
    Lignes l = bon;
    l[static_cast<size_t>(motsCles)] = "#";
    cas.push_back({"a # marker", l, motsCles + 1, 2968});
  }
  for (const Cas& c : cas) {
    messages.ExpectMsgBox(Message_Refus(echange, c.ligne, Lire_Message(c.cause)));
    EXPECT_FALSE(Importer(c.fichier)) << c.nom;
    EXPECT_TRUE(messages.AllUsed()) << c.nom << ": " << (messages.asked().empty() ? "" : messages.asked().back().prompt);
    EXPECT_TRUE(ReadFile(neuve) == avant) << c.nom;
    EXPECT_FALSE(vb::FileExists(neuve + ".import")) << c.nom;
    EXPECT_NE(BaseOuverte, "1") << c.nom;
    EXPECT_EQ(CheminBase, neuve) << c.nom;
  }
}

// In the earlier edition a record numbered past what its base holds
// refuses the file at the record's line, before any base is made; a record
// at the limit is taken.
TEST_F(ImportTvr, InTheEarlierEditionARecordNumberPastItsLimitIsRefusedAtItsLine) {
  testing_support::CoucheTvd tvd;
  ASSERT_TRUE(tvd.Creee());
  neuve = dossier.File("Neuve.tvd");
  Famille();
  const Lignes bon = Exporter();
  ASSERT_TRUE(Importer(bon));
  Fermer_Base();
  FichierBase().Close();
  BaseOuverte.clear();
  const std::string avant = ReadFile(neuve);

  // The number line of the first record of each section.
  const int64_t individus = Ligne(bon, "[INDIVIDUS]") + 1;
  const int64_t images = Ligne(bon, "[IMAGES]") + 1;
  const int64_t evenements = Ligne(bon, "[EVENEMENTS]") + 1;
  struct Cas {
    const char* nom;
    int64_t ligne;
    int32_t numero;
  } const cas[] = {
      {"person", individus, legacy::kMaxPersonnes + 1},
      {"document", images, legacy::kMaxDocuments + 1},
      {"event", evenements, legacy::kMaxEvenements + 1},
      // Past what the edition's lists hold (65,535).
      {"person past the lists", individus, 100000},
      {"document past the lists", images, 100000},
      {"event past the lists", evenements, 100000},
  };
  for (const Cas& c : cas) {
    Lignes l = bon;
    l[static_cast<size_t>(c.ligne) - 1] = " " + std::to_string(c.numero) + " ";
    messages.ExpectMsgBox(Message_Refus(echange, c.ligne, Lire_Message(2960)));
    EXPECT_FALSE(Importer(l)) << c.nom;
    EXPECT_TRUE(messages.AllUsed()) << c.nom << ": " << (messages.asked().empty() ? "" : messages.asked().back().prompt);
    EXPECT_TRUE(ReadFile(neuve) == avant) << c.nom;
    EXPECT_FALSE(vb::FileExists(neuve + ".import")) << c.nom;
    EXPECT_NE(BaseOuverte, "1") << c.nom;
  }
  for (const Cas& c : {cas[0], cas[1], cas[2]}) {
    Lignes l = bon;
    l[static_cast<size_t>(c.ligne) - 1] = " " + std::to_string(c.numero - 1) + " ";
    EXPECT_TRUE(Importer(l)) << c.nom;
  }
  EXPECT_EQ(NumeroMaxEvenement, legacy::kMaxEvenements);
}

// A negative presentation type in "[INI]" gives the default: the earlier
// edition's header, written as the import ends, holds none.
TEST_F(ImportTvr, InTheEarlierEditionANegativePresentationTypeGivesTheDefault) {
  testing_support::CoucheTvd tvd;
  ASSERT_TRUE(tvd.Creee());
  neuve = dossier.File("Neuve.tvd");
  Famille();
  Lignes l = Exporter();
  const auto type = std::find(l.begin(), l.end(), "Type Pr\xE9sentation=2");
  ASSERT_NE(type, l.end());
  for (const char* valeur : {"-1", "-32768"}) {
    *type = std::string("Type Pr\xE9sentation=") + valeur;
    const size_t dits = messages.MsgBoxPrompts().size();
    ASSERT_TRUE(Importer(l)) << valeur << ": " << testing::PrintToString(messages.MsgBoxPrompts());
    EXPECT_EQ(messages.MsgBoxPrompts().size(), dits) << valeur;
    EXPECT_EQ(TypePresentation, 2) << valeur;
    ASSERT_TRUE(testing_support::CoucheTvd::Rouvrir()) << valeur;
    EXPECT_EQ(TypePresentation, 2) << valeur;
  }
}

// A document deleted while persons and events still cite it (as bases
// kept it before deletions took it out of the lists): the whole-base export
// names it nowhere, and the file imports and merges without a word.
TEST_F(ImportTvr, TheExportOfABaseWithADeletedDocumentImportsAndMerges) {
  Famille();
  Maj_DocumentsPersonne(5, 1, "A");
  Ecrire_Document(1, "");
  TriDocuments = Coder_NumeroListe(2);
  NombreDocuments = 1;
  const Lignes l = Exporter();
  const Lignes documents(l.begin() + Ligne(l, "[IMAGES]"), l.begin() + Ligne(l, "[FIN IMAGES]") - 1);
  EXPECT_EQ(documents, (Lignes{" 2 ", "Notre famille", "Notre famille.jpg", "", "#"}));
  EXPECT_EQ(l[static_cast<size_t>(Ligne(l, "[EVENEMENTS]")) + 6], "");
  ASSERT_TRUE(Importer(l));
  EXPECT_EQ(Document_Personne(3, 1), 0);
  EXPECT_EQ(Document_Personne(5, 1), 0);
  EXPECT_EQ(Document_Evenement(1, 1), 0);
  NomFichier = echange;
  ASSERT_TRUE(Integrer_FichierExport());
  EXPECT_EQ(NumeroMaxPersonne, 10);
  EXPECT_TRUE(messages.MsgBoxPrompts().empty()) << testing::PrintToString(messages.MsgBoxPrompts());
}

// A reference to a record the file lacks goes, counted in the end message;
// the record that made it comes in with the rest of its lines.
TEST_F(ImportTvr, AReferenceToARecordTheFileLacksIsDroppedAndCounted) {
  Famille();
  Lignes l = Exporter();
  const std::string attendu = [&] {
    EXPECT_TRUE(Importer(l));
    return Instantane();
  }();
  const int64_t individus = Ligne(l, "[INDIVIDUS]");
  const int64_t evenements = Ligne(l, "[EVENEMENTS]");
  // Rose gets a father, Paul a document, a link, a union and an event that
  // the file lacks; the first event a participant and a document; the
  // description a document; the index a keyword.
  l[static_cast<size_t>(Ligne(l, "Blanc;Rose;;;", individus)) + 3] = " 66 ";
  const int64_t paul = Ligne(l, "Martin;Paul;;;", individus) - 1;
  const int64_t documents = Ligne(l, "#", paul + 7);
  l.insert(l.begin() + documents, {" 9 ", "Oncle", "{Mariages}", "7"});
  l.insert(l.begin() + documents - 1, " 9 ");
  l.insert(l.begin() + Ligne(l, "{Evénements}", paul), "99;P");
  l[static_cast<size_t>(Ligne(l, " 1 ", evenements)) + 4] += "77;";
  l[static_cast<size_t>(Ligne(l, " 1 ", evenements)) + 5] += "8;";
  l[static_cast<size_t>(Ligne(l, "[DESCRIPTION]"))] = "12";
  l.insert(l.begin() + Ligne(l, "[FIN INDEX]") - 1, "Z");
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2952), "9"));
  ASSERT_TRUE(Importer(l)) << testing::PrintToString(messages.MsgBoxPrompts());
  EXPECT_TRUE(messages.AllUsed());
  // What remains is the base of the file without them, its description too.
  EXPECT_EQ(DocumentTitre, 0);
  DocumentTitre = 2;
  EXPECT_EQ(Instantane(), attendu);
}

TEST_F(ImportTvr, HashesBecomeStarsAndByte255OnlyInTheFieldsItWouldSplit) {
  const Lignes l = {"[Telvora Version 97.2]", "[INDIVIDUS]", " 1 ", "Mar#tin;Jean;;;", "H", "1850", "", " 0 ", " 0 ",
                    "ligne\xFF un", "#", "#", "#", "[FIN INDIVIDUS]", "[IMAGES]", " 4 ", "Acte #2", "a\xFF" "b.jpg\xFF" "c", "",
                    "#", "[FIN IMAGES]", "[FIN]"};
  ASSERT_TRUE(Importer(l));
  EXPECT_EQ(Lire_Nom(1), "Mar*tin");
  EXPECT_EQ(Lire_TextePersonne(1), "ligne\xFF un");
  EXPECT_EQ(Lire_TitreDocument(4), "Acte *2");
  // The first byte 255 of a document's file line begins its type.
  EXPECT_EQ(Lire_FichierDocument(4), "a");
  EXPECT_EQ(Lire_TypeDocument(4), "b.jpg*c");
  EXPECT_EQ(NumeroMaxDocument, 4);
  EXPECT_EQ(NombreDocuments, 1);
  EXPECT_EQ(Document_Trie(1), 4);
}

}  // namespace

// The import writes the person records in the order of their numbers; the
// file's order jumps from block to block. Both orders give the same base: a
// generated family of more persons than the record cache holds, in a person
// order far from the numbers, with texts, keywords, parents, unions, links,
// documents and events with roles.
TEST_F(ImportTvr, PersonsWrittenInNumberOrderGiveTheBaseOfTheFileOrder) {
  constexpr int32_t kPersonnes = 2600;
  std::mt19937 hasard(20011);
  const auto tirer = [&](int32_t n) { return static_cast<int32_t>(hasard() % static_cast<uint32_t>(n)); };
  const char* const relations[] = {"Parrain", "Marraine", "Témoin"};
  const char* const roles[] = {"HEAD", "WITN", "P"};
  Doc(1, "Acte de naissance", "Trouvé\r\naux archives");
  Doc(2, "Photo de famille");
  for (int32_t i = 1; i <= kPersonnes; ++i) {
    const std::string nom = "NOM" + std::to_string(tirer(40));
    const std::string prenom = "Prénom" + std::to_string(i);
    const std::string annee = i % 7 == 0 ? "" : std::to_string(1700 + tirer(250));
    std::string texte = "|" + nom + " ¶" + prenom;
    if (i % 3 == 0) texte += "\r\nNé à Lyon\r\ncultivateur";
    P(nom + ";" + prenom + ";;" + (i % 5 == 0 ? "12/03" : "") + ";", i % 2 == 0 ? "H" : "F", annee, texte);
    if (i > 10 && i % 4 != 0) {
      const int32_t pere = 2 * (1 + tirer((i - 1) / 2)), mere = 2 * tirer((i - 1) / 2) + 1;
      testing_support::Enfant_Base(i, pere < i ? pere : 0, mere);
    }
    if (i % 9 == 0) Maj_LiensPersonne(i, 1 + tirer(kPersonnes), relations[tirer(3)], "A");
    if (i % 11 == 0) Maj_DocumentsPersonne(i, 1 + tirer(2), "A");
  }
  for (int32_t k = 0; k < 400; ++k) testing_support::Union_Base(k % 50 == 0 ? 0 : 2 * (1 + tirer(1300)), 2 * tirer(1300) + 1);
  for (int32_t e = 1; e <= 60; ++e) {
    Ev(e, 20000 + e, "BIRT", "Naissance " + std::to_string(e));
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t p = 1 + tirer(kPersonnes);
      Maj_EvenementsPersonne(p, e, roles[j], "A");
      Maj_LiensEvenement(e, p, "A");
    }
  }
  std::vector<int32_t> ordre(kPersonnes);
  for (int32_t i = 0; i < kPersonnes; ++i) ordre[static_cast<size_t>(i)] = i + 1;
  std::shuffle(ordre.begin(), ordre.end(), hasard);
  for (int32_t i = 1; i <= kPersonnes; ++i) Placer_TriPersonnes(i, ordre[static_cast<size_t>(i) - 1]);
  TriPersonnesModifie = "1";
  const std::string octets = Joindre(Exporter());

  const auto base = [&] {
    std::string s = Instantane() + "tri " + ModeTri + " max " + std::to_string(NumeroMaxPersonne) + "\n";
    for (int32_t k = 1; k <= NombreEntreesIndex; ++k) {
      s += "I" + std::to_string(k) + " " + Lire_CleIndex(k) + ":";
      const std::string liste = Lire_ListeIndex(k);
      for (size_t i = 0; i + 4 <= liste.size(); i += 4)
        s += " " + std::to_string(Decoder_Long(std::string_view(liste).substr(i, 4)));
      s += "\n";
    }
    return s;
  };
  std::string lue[2], rouverte[2];
  int64_t taille[2];
  for (const OrdrePersonnes o : {OrdrePersonnes::Fichier, OrdrePersonnes::Numeros}) {
    const auto k = static_cast<size_t>(o == OrdrePersonnes::Numeros);
    OrdreEcriturePersonnes = o;
    const bool importe = Importer(octets);
    OrdreEcriturePersonnes = OrdrePersonnes::Numeros;
    ASSERT_TRUE(importe);
    lue[k] = base();
    Rouvrir();
    rouverte[k] = base();
    taille[k] = vb::FileLen(neuve);
  }
  EXPECT_EQ(NombreEntreesIndex, 40);  // every surname
  EXPECT_EQ(lue[0], rouverte[0]);
  EXPECT_TRUE(lue[1] == lue[0]);
  EXPECT_TRUE(rouverte[1] == rouverte[0]);
  // The same records, placed elsewhere.
  EXPECT_EQ(taille[1], taille[0]);
}

// The line ends of the file do not matter: a text block reads back with its
// lines joined by CR LF, a "#" in any of its lines made "*".
TEST_F(ImportTvr, TextBlocksReadTheSameWhateverTheLineEnds) {
  const Lignes l = {"[Telvora Version 2001.0]", "[INDIVIDUS]", " 1 ", "Martin;Jean;;;", "H", "1850", "", " 0 ", " 0 ",
                    "|Martin", "Laboureur", "", "à Lyon", "#", "#", "#", " 2 ", "Roux;Anne;;;", "F", "", "", " 0 ",
                    " 0 ", "une", "ligne \xFF deux #3", "#", "#", "#", "[FIN INDIVIDUS]", "[FIN]"};
  for (const char* fin : {"\r\n", "\n", "\r", "\n\r"}) {
    std::string octets;
    for (const std::string& x : l) octets += x + fin;
    ASSERT_TRUE(Importer(octets)) << testing::PrintToString(fin);
    EXPECT_EQ(Lire_TextePersonne(1), "|Martin\r\nLaboureur\r\n\r\nà Lyon") << testing::PrintToString(fin);
    EXPECT_EQ(Lire_TextePersonne(2), "une\r\nligne \xFF deux *3") << testing::PrintToString(fin);
  }
}

namespace {

// A text of 40,000 characters, without "#".
std::string Longue() {
  std::string t;
  for (int k = 0; t.size() < 40000; ++k) t += "Saint-\xC9tienne " + std::to_string(k) + " ";
  return t.substr(0, 40000);
}

// A field the base keeps whole comes back as written; one it could not read
// back comes back cut at its end, to what it reads.
void Lu_Comme(const std::string& lu, const std::string& ecrit, const char* champ) {
  if (ecrit.size() <= kLongueurTexteLisible) {
    EXPECT_EQ(lu, ecrit) << champ;
  } else {
    EXPECT_TRUE(ecrit.starts_with(lu)) << champ;
    EXPECT_GE(lu.size(), 31000u) << champ;
  }
}

class ImportTvrLongs : public ImportTvr {
 protected:
  // The title, document comment, place or event comment of a file longer
  // than the base reads back: each is cut to what it reads back, the lines
  // of their records are told at the end, and the base reads, saved and
  // opened again, without an incident.
  void Textes_Longs() {
    const std::string longue = Longue();
    const std::string limite(kLongueurTexteLisible, 'a');
    struct Cas {
      const char* nom;
      std::string titre, commentaireDocument, lieu, commentaireEvenement, lignes;
    } const cas[] = {
        {"title", longue, "", "Lyon", "", "3"},
        {"document comment", "Acte", longue, "Lyon", "", "3"},
        {"place", "Acte", "", longue, "", "10"},
        {"event comment", "Acte", "", "Lyon", longue, "10"},
        {"all of them", longue, longue, longue, longue, "3, 10"},
        {"comments at the limit", "Acte", limite, "Lyon", limite, ""},
    };
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.nom);
      const Lignes l = {"[Telvora Version 2001.0]", "[IMAGES]", " 1 ", c.titre, "acte.jpg", c.commentaireDocument, "#",
                        "[FIN IMAGES]", "[EVENEMENTS]", " 1 ", "30000", c.lieu, "BIRT", "Naissance", "", "1;",
                        c.commentaireEvenement, "#", "[FIN EVENEMENTS]", "[FIN]"};
      testing_support::ScriptedMessages reponses;
      reponses.AllowAnyMsgBox(vb::vbOK);
      ASSERT_TRUE(Importer(l));
      const auto lire = [&] {
        Lu_Comme(Lire_TitreDocument(1), c.titre, "title");
        Lu_Comme(Lire_CommentaireDocument(1), c.commentaireDocument, "document comment");
        Lu_Comme(Lire_LieuEvenement(1), c.lieu, "place");
        Lu_Comme(Lire_CommentaireEvenement(1), c.commentaireEvenement, "event comment");
        EXPECT_EQ(Lire_FichierDocument(1), "acte.jpg");
        EXPECT_EQ(Lire_LibelleEvenement(1), "Naissance");
        EXPECT_EQ(Lire_TypeEvenement(1), "BIRT");
        EXPECT_EQ(Document_Evenement(1, 1), 1);
      };
      lire();
      const std::vector<std::string> dits =
          c.lignes.empty() ? std::vector<std::string>{}
                           : std::vector<std::string>{Remplacer_Param1(Lire_Message(2953), c.lignes)};
      EXPECT_EQ(reponses.MsgBoxPrompts(), dits);
      ASSERT_TRUE(testing_support::CoucheTvd::Rouvrir());
      lire();
      EXPECT_EQ(reponses.MsgBoxPrompts(), dits);
    }
    // An identity longer than the base keeps, which it cuts as it writes it,
    // is told the same way.
    const std::string nom(2000, 'N');
    const Lignes l = {"[Telvora Version 2001.0]", "[INDIVIDUS]", " 1 ", "Roux;Anne;;;", "F", "", "", " 0 ", " 0 ",
                      "#", "#", "#", " 2 ", nom + ";Jean;;;", "H", "1850", "", " 0 ", " 0 ", "|Martin", "#", "#", "#",
                      "[FIN INDIVIDUS]", "[FIN]"};
    testing_support::ScriptedMessages reponses;
    reponses.AllowAnyMsgBox(vb::vbOK);
    ASSERT_TRUE(Importer(l));
    EXPECT_EQ(reponses.MsgBoxPrompts(), std::vector<std::string>{Remplacer_Param1(Lire_Message(2953), "13")});
    ASSERT_TRUE(testing_support::CoucheTvd::Rouvrir());
    EXPECT_TRUE(nom.starts_with(Lire_Nom(2)));
    EXPECT_GE(Lire_Nom(2).size(), 1000u);
    EXPECT_EQ(Lire_Prenom(2), "Jean");
    EXPECT_EQ(Lire_Nom(1), "Roux");
  }
};

TEST_F(ImportTvrLongs, TextsLongerThanTheBaseReadsBackAreCutAndTold) { Textes_Longs(); }

TEST_F(ImportTvrLongs, TextsLongerThanTheBaseReadsBackAreCutAndToldInTheEarlierEdition) {
  testing_support::CoucheTvd tvd;
  ASSERT_TRUE(tvd.Creee());
  neuve = dossier.File("Neuve.tvd");
  Textes_Longs();
}

// The base an import would replace, with settings of its own (one the file
// does not give), closed; the file to import, at `echange`, gives others.
// In either edition (true: the earlier one).
class ImportTvrEchec : public ImportTvr, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ImportTvr::SetUp();
    if (!GetParam()) return;
    tvd_.emplace();
    ASSERT_TRUE(tvd_->Creee());
    neuve = dossier.File("Neuve.tvd");
  }
  void TearDown() override {
    tvd_.reset();
    ImportTvr::TearDown();
  }
  void Preparer(int personnesEnPlus = 0) {
    Famille();
    Lignes l = Exporter();
    ASSERT_TRUE(Importer(l));
    Auteur = "Ancien auteur";
    Fermer_Base();
    vb::SaveSetting(kAppReglages, neuve, "Nom Image", "ancienne.bmp");
    base = ReadFile(neuve);
    reglages = ReadFile(FichierReglages());
    for (std::string& x : l)
      if (x.starts_with("Auteur=")) x = "Auteur=Paul Roux";
    const int64_t fin = Ligne(l, "[FIN INDIVIDUS]");
    Lignes autres;
    for (int k = 1; k <= personnesEnPlus; ++k)
      autres.insert(autres.end(), {" " + std::to_string(100 + k) + " ", "Roux;Luc" + std::to_string(k) + ";;;", "H",
                                   "1900", "", " 0 ", " 0 ", "|Roux " + std::string(300, 'x'), "#", "#", "#"});
    l.insert(l.begin() + fin - 1, autres.begin(), autres.end());
    WriteFile(echange, Joindre(l));
  }
  static std::string FichierReglages() { return vb::ConfigFolder() + "/settings.json"; }
  // After a failure: the base and its settings as they were, no work file.
  void Inchangee() const {
    EXPECT_TRUE(ReadFile(neuve) == base);
    EXPECT_TRUE(ReadFile(FichierReglages()) == reglages);
    EXPECT_EQ(vb::GetSetting(kAppReglages, neuve, "Auteur"), "Ancien auteur");
    EXPECT_FALSE(vb::FileExists(neuve + ".import"));
    EXPECT_NE(BaseOuverte, "1");
    EXPECT_EQ(CheminBase, neuve);
  }
  // After a success: the file's base whole, with its index, and the file's
  // settings and none other.
  void Neuve() {
    ASSERT_EQ(BaseOuverte, "1");
    ASSERT_TRUE(testing_support::CoucheTvd::Rouvrir());
    EXPECT_EQ(NumeroMaxDocument, 2);
    EXPECT_NE(Chercher_EntreeIndex(1, "MARTIN"), 0);
    EXPECT_EQ(vb::GetSetting(kAppReglages, neuve, "Auteur"), "Paul Roux");
    EXPECT_EQ(vb::GetSetting(kAppReglages, neuve, "Nom Image"), "");
    EXPECT_FALSE(vb::FileExists(neuve + ".import"));
  }
  std::string base, reglages;

 private:
  std::optional<testing_support::CoucheTvd> tvd_;
};

INSTANTIATE_TEST_SUITE_P(DeuxEditions, ImportTvrEchec, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Telvora99" : "Telvora2001"; });

// A disk that fills up at any write of the import, in turn: either the
// import says no base was replaced and the base and its settings are as
// they were, or the new base is in place whole, with the file's settings.
int g_ecritures = 0, g_echecA = 0;

TEST_P(ImportTvrEchec, AFullDiskAtAnyWriteKeepsTheBaseAndItsSettingsOrGivesTheNewOneWhole) {
  Preparer();
  AvantEcritureDisque = [] {
    if (++g_ecritures == g_echecA) vb::Raise(vb::ErrDiskFull);
  };
  bool remplacee = false;
  for (g_echecA = 1; !remplacee && g_echecA < 5000 && !HasFailure(); ++g_echecA) {
    g_ecritures = 0;
    SCOPED_TRACE(g_echecA);
    testing_support::ScriptedMessages reponses;
    reponses.AllowAnyMsgBox();
    remplacee = Importer_Echange();
    if (!remplacee) {
      EXPECT_EQ(reponses.MsgBoxPrompts(),
                std::vector<std::string>{Remplacer_Param1(Lire_Message(2930), vb::ErrorDescription(vb::ErrDiskFull))});
      Inchangee();
      continue;
    }
    EXPECT_TRUE(reponses.MsgBoxPrompts().empty());
    AvantEcritureDisque = nullptr;
    Neuve();
  }
  AvantEcritureDisque = nullptr;
  EXPECT_TRUE(remplacee);
  EXPECT_GT(g_echecA, 5);
}

// A real full disk: a child process whose files may not grow past a limit,
// for limits from below the settings file's size to near the new base's.
// The import fails, saying so, and the base and the settings file stay to
// the byte.
TEST_P(ImportTvrEchec, AFullDiskKeepsTheBaseAndTheSettingsFileToTheByte) {
  Preparer(400);
  const std::string echec = Lire_Message(2930);
  const std::string avantCause = echec.substr(0, echec.find("&1")), apresCause = echec.substr(echec.find("&1") + 2);
  const auto enfant = [&](int64_t limite) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::optional<testing_support::FileSizeLimit> plein;
      if (limite > 0) plein.emplace(limite);
      testing_support::ScriptedMessages reponses;
      reponses.AllowAnyMsgBox();
      const bool fait = Importer_Echange();
      const std::vector<std::string> dits = reponses.MsgBoxPrompts();
      const bool dit = dits.size() == 1 && dits[0].starts_with(avantCause) && dits[0].ends_with(apresCause);
      ::_exit(fait ? 1 : dit ? 0 : 2);
    }
    int statut = -1;
    ::waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  };
  // The size of the new base, from an import without a limit.
  ASSERT_EQ(enfant(0), 1);
  const int64_t reglagesTaille = static_cast<int64_t>(reglages.size());
  const int64_t neuveTaille = vb::FileLen(neuve);
  WriteFile(neuve, base);
  WriteFile(FichierReglages(), reglages);
  vb::ReloadSettingsStore();
  ASSERT_GT(neuveTaille, reglagesTaille + 20000);
  for (const int64_t limite :
       {reglagesTaille / 2, reglagesTaille + 1000, (reglagesTaille + neuveTaille) / 2, neuveTaille - 2000}) {
    SCOPED_TRACE(limite);
    EXPECT_EQ(enfant(limite), 0);
    vb::ReloadSettingsStore();
    Inchangee();
  }
}

// A failure once the new base has taken the old one's place (the close that
// saves its settings there): the import says the new base is in place but
// could not be opened, and the base that opens is the new one, whole.
TEST_P(ImportTvrEchec, AFailureAfterTheNewBaseIsInPlaceIsToldAsWhatHappened) {
  Preparer(3);
  testing_support::EspionDebordement espion(Records());
  testing_support::PoseCouche pose(&espion);
  espion.avantFermerBase = [] { vb::Raise(vb::ErrDiskFull); };
  testing_support::ScriptedMessages reponses;
  reponses.ExpectMsgBox(Remplacer_Param1(Lire_Message(2843), vb::ErrorDescription(vb::ErrDiskFull)));
  EXPECT_FALSE(Importer_Echange());
  espion.avantFermerBase = nullptr;
  EXPECT_TRUE(reponses.AllUsed());
  EXPECT_NE(BaseOuverte, "1");
  EXPECT_EQ(CheminBase, neuve);
  EXPECT_FALSE(vb::FileExists(neuve + ".import"));
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Prenom(103), "Luc3");
  EXPECT_NE(Chercher_EntreeIndex(1, "ROUX"), 0);
}

}  // namespace
