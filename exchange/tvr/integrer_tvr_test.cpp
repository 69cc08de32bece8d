#include "exchange/tvr/integrer_tvr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/stored_text.h"
#include "base/testing_espion_debordement.h"
#include "common/edition.h"
#include "common/folding.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/selection_export.h"
#include "exchange/tvr/exporter_tvr.h"
#include "legacy/testing_couche_tvd.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"

namespace {

using Lignes = std::vector<std::string>;
using testing_support::ReadFile;
using testing_support::WriteFile;

std::string Joindre(const Lignes& l) {
  std::string t;
  for (const std::string& x : l) t += x + "\r\n";
  return t;
}

// A file of the persons given as (number, identity, text) records, each
// with its own lines, and what else the test puts around them.
struct FichierEssai {
  std::string nom = "1", prenom = "0";
  Lignes motsCles = {"|", "BIRN", "\xB6", "FNAM"};
  Lignes donnees;
  Lignes personnes, unions, documents, evenements;
  std::string description;
  std::string Texte() const {
    Lignes l = {"[Telvora Version 2001.0]", "[PARAMETRES]", nom, prenom, "[FIN PARAMETRES]", "[INI]", "[FIN INI]"};
    if (!description.empty()) l.insert(l.end(), {"[DESCRIPTION]", description, "[FIN DESCRIPTION]"});
    l.push_back("[MOTS CLES]");
    l.insert(l.end(), motsCles.begin(), motsCles.end());
    l.insert(l.end(), {"[FIN MOTS CLES]", "[DONNEES INDIVIDUS]"});
    l.insert(l.end(), donnees.begin(), donnees.end());
    l.insert(l.end(), {"[FIN DONNEES INDIVIDUS]", "[DONNEES MARIAGES]", "[FIN DONNEES MARIAGES]", "[INDIVIDUS]"});
    l.insert(l.end(), personnes.begin(), personnes.end());
    l.insert(l.end(), {"[FIN INDIVIDUS]", "[MARIAGES]"});
    l.insert(l.end(), unions.begin(), unions.end());
    l.insert(l.end(), {"[FIN MARIAGES]", "[IMAGES]"});
    l.insert(l.end(), documents.begin(), documents.end());
    l.insert(l.end(), {"[FIN IMAGES]", "[EVENEMENTS]"});
    l.insert(l.end(), evenements.begin(), evenements.end());
    l.insert(l.end(), {"[FIN EVENEMENTS]", "[INDEX]", "[FIN INDEX]", "[FIN]"});
    return Joindre(l);
  }
  void Personne(int n, const std::string& identite, const std::string& texte, const Lignes& suite = {"#", "#"},
                const std::string& pere = " 0 ", const std::string& mere = " 0 ") {
    personnes.insert(personnes.end(), {" " + std::to_string(n) + " ", identite, "H", "1850", "", pere, mere});
    if (!texte.empty()) personnes.push_back(texte);
    personnes.push_back("#");
    personnes.insert(personnes.end(), suite.begin(), suite.end());
  }
};

class IntegrationTvr : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    MotCleNom = "1";
    MotClePrenom = "0";
    Degrade = "1";
    DeCujus1 = DeCujus2 = 0;
    TypesDocument = {"", "Acte"};
    NomFichier = dossier.File("Echange.tvr");
    messages.AllowAnyMsgBox(vb::vbOK);
  }
  void TearDown() override {
    AvantPersonneIntegree = nullptr;
    IntegrationPasAPas = false;
    Liberer_SelectionExport();
    TypesDocument.assign(1, {});
    DocumentTitre = 0;
    BaseTest::TearDown();
  }
  static int32_t P(const std::string& identite, const std::string& sexe = "H", const std::string& naissance = "",
                   const std::string& texte = "") {
    return testing_support::Personne_Base(identite, texte, sexe, naissance);
  }
  // A small family of the open base, exported whole to NomFichier.
  void Famille() {
    const int32_t pere = P("Martin;Jean;;;", "H", "1850", "|MARTIN \xB6Jean $Lyon");
    const int32_t mere = P("Durand;Marie;;;", "F", "1855", "|DURAND \xB6Marie");
    const int32_t fils = P("Martin;Paul;;;", "H", "1880", "|MARTIN \xB6Paul");
    testing_support::Enfant_Base(fils, pere, mere);
    testing_support::Union_Base(pere, mere, "Mariés $Lyon", "1875");
    Doc(1, "Acte");
    Maj_DocumentsPersonne(fils, 1, "A");
    Evenement(1, 30000, "BIRT", "Naissance de Paul");
    Placer_TriEvenements(1, 1);
    Maj_EvenementsPersonne(fils, 1, "P", "A");
    Maj_LiensEvenement(1, fils, "A");
    Maj_DocumentsEvenement(1, 1, "A");
    Indexer("|");
    Dimensionner_SelectionExport();
    CasesSelectionExport.complet = true;
    CasesSelectionExport.sans1900 = false;
    Marquer_Tout('3');
    messages.ExpectSaveFile(NomFichier);
    ASSERT_EQ(Exporter_FichierExport(), FinExport::Complete);
    Liberer_SelectionExport();
  }
  static void Doc(int32_t d, const std::string& titre) {
    Document(d, titre, "");
    Placer_TriDocuments(d, d);
  }
  // A new, empty base in place of the open one.
  void Base_Vide(const std::string& nom = "Vide.tv2") {
    Fermer_Base();
    FichierBase().Close();
    CheminBase = dossier.File(nom);
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    ASSERT_TRUE(Ouverture::Nouvelle_Base());
    MotCleNom = "1";
    MotClePrenom = "0";
    Indexer("|");
    Rouvrir();
  }
  static int16_t Definition(char marqueur) {
    for (int16_t k = 1; k <= NombreMotsCles; ++k)
      if (!Lire_Indice(k).empty() && Lire_Indice(k)[0] == marqueur) return k;
    return 0;
  }
  bool Integrer(UnionsIntegrees* u = nullptr) { return Integrer_FichierExport(u); }

  testing_support::ScriptedMessages messages;
};

TEST_F(IntegrationTvr, IntoAnEmptyBaseTheFileKeepsItsNumbers) {
  Famille();
  Base_Vide();
  UnionsIntegrees u;
  ASSERT_TRUE(Integrer(&u));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(NumeroMaxPersonne, 3);
  EXPECT_EQ(NbPersonnesTriees, 3);
  EXPECT_EQ(Lire_Prenom(3), "Paul");
  EXPECT_EQ(Lire_Pere(3), 1);
  EXPECT_EQ(Lire_Mere(3), 2);
  EXPECT_EQ(Enfant_Personne(1, 1), 3);
  EXPECT_EQ(Union_Personne(1, 1), 1);
  EXPECT_EQ(Lire_Epouse(1), 2);
  EXPECT_EQ(Lire_TexteMariage(1), "Mariés $Lyon");
  EXPECT_EQ(Lire_TitreDocument(1), "Acte");
  EXPECT_EQ(Document_Personne(3, 1), 1);
  EXPECT_EQ(Lire_LibelleEvenement(1), "Naissance de Paul");
  EXPECT_EQ(Lien_Evenement(1, 1), 3);
  EXPECT_EQ(Document_Evenement(1, 1), 1);
  EXPECT_EQ(Evenement_Personne(3, 1), 1);
  EXPECT_EQ(Lire_RoleEvenement(3, 1), "P");
  EXPECT_EQ(u.premiere, 1);
  EXPECT_EQ(u.derniere, 1);
  // Saved: the base opens again as it was left.
  Rouvrir();
  EXPECT_EQ(NumeroMaxPersonne, 3);
  EXPECT_EQ(Lire_TextePersonne(3), "|MARTIN \xB6Paul");
  // The surnames of the merged persons are in the index.
  EXPECT_NE(Lire_PositionIndice(Definition('|')), 0);
}

TEST_F(IntegrationTvr, EachPersonAboveTheHighestNumberTellsTheRecordLayer) {
  Famille();
  Base_Vide();
  testing_support::EspionDebordement espion(Tv2RecordLayer());
  testing_support::PoseCouche pose(&espion);
  ASSERT_TRUE(Integrer());
  // A second integration numbers its persons after those of the first.
  ASSERT_TRUE(Integrer());
  EXPECT_EQ(espion.appels, (testing_support::AppelsDebordement{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}));
}

TEST_F(IntegrationTvr, TheSameFileTwiceGivesTwoCopiesNumberedAfterTheFirst) {
  Famille();
  const int16_t definitions = NombreMotsCles;
  UnionsIntegrees u;
  ASSERT_TRUE(Integrer(&u));
  ASSERT_TRUE(Integrer(&u));
  EXPECT_EQ(NumeroMaxPersonne, 9);
  EXPECT_EQ(NbPersonnesTriees, 9);
  EXPECT_EQ(NumeroMaxMariage, 3);
  EXPECT_EQ(NumeroMaxDocument, 3);
  EXPECT_EQ(NumeroMaxEvenement, 3);
  EXPECT_EQ(NombreDocuments, 3);
  EXPECT_EQ(NombreEvenements, 3);
  EXPECT_EQ(NombreMotsCles, definitions);
  EXPECT_EQ(u.premiere, 3);
  EXPECT_EQ(u.derniere, 3);
  // The second copy of Paul: parents, union, event and document of the second set.
  EXPECT_EQ(Lire_Prenom(9), "Paul");
  EXPECT_EQ(Lire_Pere(9), 7);
  EXPECT_EQ(Lire_Mere(9), 8);
  EXPECT_EQ(Enfant_Personne(7, 1), 9);
  EXPECT_EQ(Enfant_Personne(1, 2), 0);
  EXPECT_EQ(Union_Personne(7, 1), 3);
  EXPECT_EQ(Lire_Epoux(3), 7);
  EXPECT_EQ(Document_Personne(9, 1), 3);
  EXPECT_EQ(Evenement_Personne(9, 1), 3);
  EXPECT_EQ(Lien_Evenement(3, 1), 9);
  EXPECT_EQ(Document_Evenement(3, 1), 3);
  // The documents in title order.
  for (int32_t i = 2; i <= NombreDocuments; ++i)
    EXPECT_LE(Cle_Document(Document_Trie(i - 1)), Cle_Document(Document_Trie(i)));
}

TEST_F(IntegrationTvr, KeywordsAreMatchedByCodeAndTheirMarkersRewritten) {
  FichierEssai f;
  // "µ" is the base's "$" (birth place); "$" is a keyword the base has not.
  f.motsCles = {"|", "BIRN", "\xB6", "FNAM", "\xB5", "BIRT", "$", "EDUC"};
  f.donnees = {"\xB5", "1", "$", "1"};
  f.Personne(1, "Roux;Luc;;;", "|ROUX \xB6Luc \xB5" "Dijon $Brevet");
  f.unions = {" 1 ", " 0 ", "", "", "\xB5" "Dijon $Licence", "#"};
  f.Personne(2, "Roux;Eve;;;", "", {"#", "{Mariages}", "1", "#"});
  WriteFile(NomFichier, f.Texte());
  const int16_t avant = NombreMotsCles;
  ASSERT_TRUE(Integrer());
  // One definition made, with the first spare marker the base does not use.
  ASSERT_EQ(NombreMotsCles, avant + 1);
  EXPECT_EQ(Lire_Indice(NombreMotsCles), "\xB5" "EDUC");
  EXPECT_EQ(Lire_TextePersonne(1), "|ROUX \xB6Luc $Dijon \xB5" "Brevet");
  EXPECT_EQ(Lire_TexteMariage(1), "$Dijon \xB5Licence");
  EXPECT_EQ(Lire_Epouse(1), 0);
  // The data keywords follow the markers: "µ" of the file is the base's "$".
  const auto slot = [](const char* code) {
    for (int k = 1; k <= 10; ++k)
      if (CodesDonneesIndividu[k] == code) return k;
    return 0;
  };
  ASSERT_NE(slot("$"), 0);
  ASSERT_NE(slot("\xB5"), 0);
  EXPECT_EQ(LibellesDonneesIndividu[slot("$")], "BIRT");
  EXPECT_EQ(LibellesDonneesIndividu[slot("\xB5")], "EDUC");
  EXPECT_EQ(AffichageDonneesIndividu[slot("\xB5")], "1");
}

// Only the typed values change markers: the words of line 1 and the values
// of the keyword lines. A note keeps every character, its RTF and an e-mail
// address among them.
TEST_F(IntegrationTvr, TranslatedMarkersLeaveTheNotesAsTheyAre) {
  FichierEssai f;
  // The file's "\\" is PROF, which the base has not while its "\\" is
  // OCCU; the file's "@" is the base's "$" (BIRT).
  f.motsCles = {"|", "BIRN", "\xB6", "FNAM", "\\", "PROF", "@", "BIRT"};
  f.donnees = {"\\", "1", "@", "1"};
  const std::string note = "{\\rtf1\\ansi Contact : luc@roux.fr, 12 $ \\par}";
  f.Personne(1, "Roux;Luc;;;", "|ROUX \\Menuisier @Dijon\r\nPROF 1850 \\Menuisier\r\nBIRT @Dijon\r\n" + note);
  f.unions = {" 1 ", " 0 ", "", "", "@Dijon", "Contrat : \\ et @", "#"};
  f.Personne(2, "Roux;Eve;;;", "", {"#", "{Mariages}", "1", "#"});
  WriteFile(NomFichier, f.Texte());
  ASSERT_TRUE(Integrer());
  ASSERT_EQ(Lire_Indice(NombreMotsCles), "\xB5PROF");
  EXPECT_EQ(Lire_TextePersonne(1), "|ROUX \xB5Menuisier $Dijon\r\nPROF 1850 \xB5Menuisier\r\nBIRT $Dijon\r\n" + note);
  EXPECT_EQ(Lire_TexteMariage(1), "$Dijon\r\nContrat : \\ et @");
}

TEST_F(IntegrationTvr, OtherSurnameSettingsRewriteTheFirstLine) {
  struct Cas {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"Cultivateur", "|ROUX Cultivateur"},
      {"|Roux-Old \xB6Luc Meunier\r\nsuite", "|ROUX \xB6Luc Meunier\r\nsuite"},
      {"", "|ROUX "},
  };
  int n = 0;
  FichierEssai f;
  f.nom = "0";
  for (const Cas& c : cas) f.Personne(++n, "Roux;Luc;;;", c.texte);
  WriteFile(NomFichier, f.Texte());
  ASSERT_TRUE(Integrer());
  const std::string cle = Calculer_CleNom("Roux");
  for (int32_t p = 1; p <= n; ++p) {
    std::string attendu = cas[p - 1].attendu;
    attendu.replace(1, 4, cle);
    EXPECT_EQ(Lire_TextePersonne(p), attendu) << p;
  }
}

TEST_F(IntegrationTvr, TheFilesDescriptionIsTakenOnlyWhenTheBaseHasNone) {
  FichierEssai f;
  f.description = " 1 ";
  f.documents = {" 1 ", "Histoire", "", "", "#"};
  WriteFile(NomFichier, f.Texte());
  ASSERT_TRUE(Integrer());
  EXPECT_EQ(DocumentTitre, 1);
  ASSERT_TRUE(Integrer());
  EXPECT_EQ(DocumentTitre, 1);
  EXPECT_EQ(NumeroMaxDocument, 2);
}

// At 50 definitions a new keyword of the file is not made: its marker leaves
// the merged texts, its values staying as plain words.
TEST_F(IntegrationTvr, AFiftyFirstKeywordIsNotMadeAndItsMarkerLeavesTheTexts) {
  while (NombreMotsCles < kMaxMotsCles) {
    ++NombreMotsCles;
    std::string code = "X" + std::to_string(NombreMotsCles);
    Ecrire_Indice(NombreMotsCles, std::string(1, static_cast<char>('A' + NombreMotsCles - 12)), code, 0);
  }
  FichierEssai f;
  f.motsCles = {"|", "BIRN", "\xB6", "FNAM", "!", "EDUC"};
  f.Personne(1, "Roux;Luc;;;", "|ROUX !Brevet");
  WriteFile(NomFichier, f.Texte());
  ASSERT_TRUE(Integrer());
  EXPECT_EQ(NombreMotsCles, kMaxMotsCles);
  EXPECT_EQ(Lire_TextePersonne(1), "|ROUX Brevet");
}

// A file that fails its checks and a failure in the middle of the merge
// each leave the base file as it was saved last.
TEST_F(IntegrationTvr, ARefusedFileOrAFailureLeavesTheBaseAtItsLastSave) {
  Famille();
  Rouvrir();
  const std::string avant = ReadFile(CheminBase);
  const std::string fichier = ReadFile(NomFichier);
  WriteFile(NomFichier, fichier.substr(0, fichier.size() / 2));
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2986), NomFichier).substr(0, 30));
  EXPECT_FALSE(Integrer());
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(NumeroMaxPersonne, 3);
  Rouvrir();
  EXPECT_TRUE(ReadFile(CheminBase) == avant);

  WriteFile(NomFichier, fichier);
  AvantPersonneIntegree = [](int32_t rang) {
    if (rang == 2) vb::Raise(61, "Disque plein");
  };
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2987), "Disque plein"));
  EXPECT_FALSE(Integrer());
  AvantPersonneIntegree = nullptr;
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(NumeroMaxPersonne, 3);
  EXPECT_EQ(NbPersonnesTriees, 3);
  EXPECT_EQ(Lire_Prenom(3), "Paul");
  Fermer_Base();
  FichierBase().Close();
  BaseOuverte.clear();
  const std::string apres = ReadFile(CheminBase);
  EXPECT_EQ(apres.size(), avant.size());
  EXPECT_TRUE(apres.substr(0, avant.size()) == avant);
}

// Numbered on from the open base's records, a record of the file beyond
// what a base holds would leave a base that no longer opens: the file is
// refused at that record's line before anything is touched.
TEST_F(IntegrationTvr, ARecordPastTheLimitOnceNumberedOnIsRefusedAndTheBaseIsUntouched) {
  Famille();
  Rouvrir();
  const std::string avant = ReadFile(CheminBase);
  const std::string max = " " + std::to_string(kMaxEnregistrements) + " ";
  struct Cas {
    const char* nom;
    std::function<void(FichierEssai&)> remplir;
  } const cas[] = {
      {"person", [&](FichierEssai& f) { f.Personne(kMaxEnregistrements, "Roux;Luc;;;", ""); }},
      {"document", [&](FichierEssai& f) { f.documents = {max, "Acte", "", "", "#"}; }},
      {"event", [&](FichierEssai& f) { f.evenements = {max, "30000", "", "BIRT", "", "", "", "", "#"}; }},
  };
  for (const Cas& c : cas) {
    FichierEssai f;
    f.Personne(1, "Roux;Eve;;;", "");
    c.remplir(f);
    WriteFile(NomFichier, f.Texte());
    // The line of the record refused.
    const Lignes lignes = [&] {
      Lignes l;
      const std::string t = f.Texte();
      for (size_t d = 0, e; (e = t.find("\r\n", d)) != std::string::npos; d = e + 2) l.push_back(t.substr(d, e - d));
      return l;
    }();
    const size_t ligne = static_cast<size_t>(std::find(lignes.begin(), lignes.end(), max) - lignes.begin()) + 1;
    messages.ExpectMsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(2986), NomFichier), std::to_string(ligne)) +
                          "\n" + Lire_Message(2951));
    EXPECT_FALSE(Integrer()) << c.nom;
    EXPECT_TRUE(messages.AllUsed()) << c.nom;
    EXPECT_EQ(BaseOuverte, "1") << c.nom;
    EXPECT_EQ(NumeroMaxPersonne, 3) << c.nom;
    EXPECT_EQ(NumeroMaxDocument, 1) << c.nom;
    EXPECT_EQ(NumeroMaxEvenement, 1) << c.nom;
    EXPECT_TRUE(ReadFile(CheminBase) == avant) << c.nom;
  }
  // Within the limit once numbered on, the same kind of file is merged.
  FichierEssai f;
  f.Personne(1, "Roux;Eve;;;", "");
  f.documents = {" 5 ", "Acte", "", "", "#"};
  WriteFile(NomFichier, f.Texte());
  EXPECT_TRUE(Integrer());
  EXPECT_EQ(NumeroMaxPersonne, 4);
  EXPECT_EQ(NumeroMaxDocument, 6);
}

// The merge puts its persons, documents and events into the orders in one
// pass; the orders, and the whole base file, are those of the one-by-one
// insertions, among many equal keys, over a person order of the base that
// is not sorted, and over a document order out of title order.
TEST_F(IntegrationTvr, TheOrdersAreThoseOfTheOneByOneInsertions) {
  struct Cas {
    const char* modeTri;
    bool documentsEnOrdre;
  } cas[] = {{"1", true}, {"2", true}, {"1", false}, {"0", true}};
  const char* const noms[] = {"Roux;Luc;;;", "Roux;Eve;;;", "Abel;Jean;;;"};
  const char* const titres[] = {"Acte", "Registre", "Acte", "Bans"};
  int numero = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.modeTri) + (c.documentsEnOrdre ? "" : " documents out of order"));
    Base_Vide("Ordres" + std::to_string(++numero) + ".tv2");
    for (int i = 0; i < 40; ++i) P(noms[i % 3], i % 2 ? "F" : "H", i % 4 ? "1850" : "1900");
    for (int32_t d = 1; d <= 12; ++d) {
      Document(d, titres[d % 4], "");
      Placer_TriDocuments(d, d);
      if (c.documentsEnOrdre) Maj_TriDocuments(d, 1);
    }
    for (int32_t e = 1; e <= 30; ++e) {
      Evenement(e, 30000 + e % 4, "BIRT", "Naissance");
      Placer_TriEvenements(e, e);
      Maj_TriEvenements(e, 1);
      Maj_EvenementsPersonne(e, e, "P", "A");
      Maj_LiensEvenement(e, e, "A");
    }
    Dimensionner_SelectionExport();
    CasesSelectionExport.complet = true;
    CasesSelectionExport.sans1900 = false;
    Marquer_Tout('3');
    messages.ExpectSaveFile(NomFichier);
    ASSERT_EQ(Exporter_FichierExport(), FinExport::Complete);
    Liberer_SelectionExport();
    ModeTri = c.modeTri;
    BaseModifiee = "1";
    TriPersonnesModifie = TriDocumentsModifie = TriEvenementsModifie = "1";
    Rouvrir();
    ASSERT_EQ(Nombre_NumerosListe(TriPersonnes), 40);
    const std::string journal = Ouverture::Chemin_Journal(CheminBase);
    const std::string base = ReadFile(CheminBase);
    const bool avecJournal = vb::FileExists(journal);
    const std::string journalAvant = avecJournal ? ReadFile(journal) : std::string();

    std::string fichiers[2], ordres[2][3];
    for (int pasAPas = 0; pasAPas < 2; ++pasAPas) {
      IntegrationPasAPas = pasAPas == 1;
      // Twice: the second merge goes into orders that the first made.
      ASSERT_TRUE(Integrer());
      ASSERT_TRUE(Integrer());
      IntegrationPasAPas = false;
      EXPECT_EQ(NbPersonnesTriees, 120);
      EXPECT_EQ(NombreDocuments, 36);
      EXPECT_EQ(NombreEvenements, 90);
      ordres[pasAPas][0] = TriPersonnes;
      ordres[pasAPas][1] = TriDocuments;
      ordres[pasAPas][2] = TriEvenements;
      Fermer_Base();
      FichierBase().Close();
      BaseOuverte.clear();
      fichiers[pasAPas] = ReadFile(CheminBase);
      WriteFile(CheminBase, base);
      if (avecJournal)
        WriteFile(journal, journalAvant);
      else if (vb::FileExists(journal))
        vb::Kill(journal);
      Rouvrir();
      BaseOuverte = "1";
    }
    EXPECT_EQ(ordres[0][0], ordres[1][0]);
    EXPECT_EQ(ordres[0][1], ordres[1][1]);
    EXPECT_EQ(ordres[0][2], ordres[1][2]);
    EXPECT_TRUE(fichiers[0] == fichiers[1]);
    // Out of the sorted modes the merged persons follow the base's.
    if (std::string(c.modeTri) == "0") {
      for (int32_t i = 1; i <= 120; ++i) EXPECT_EQ(Lire_NumeroListe(ordres[0][0], i), i);
    }
  }
}

// The identity, place, title and comments of a file longer than the base
// reads back, merged into a base with records (numbered on) or into a new
// base of the earlier edition: each is cut to what the base reads back, the
// lines of their records are told at the end, and the base reads, saved and
// opened again, without an incident.
class IntegrationTvrLongs : public IntegrationTvr {
 protected:
  void Textes_Longs() {
    std::string longue;
    for (int k = 0; longue.size() < 40000; ++k) longue += "Saint-\xC9tienne " + std::to_string(k) + " ";
    longue.resize(40000);
    const std::string limite(kLongueurTexteLisible, 'a');
    struct Cas {
      const char* nom;
      std::string nomPersonne, titre, commentaireDocument, lieu, commentaireEvenement;
      bool coupe;
    } const cas[] = {
        {"title", "Roux", longue, "", "Lyon", "", true},
        {"place, comments and identity", std::string(2000, 'N'), "Acte", longue, longue, longue, true},
        {"comments at the limit", "Roux", "Acte", limite, "Lyon", limite, false},
    };
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.nom);
      const int32_t p = NumeroMaxPersonne + 1, d = NumeroMaxDocument + 1, e = NumeroMaxEvenement + 1;
      FichierEssai f;
      f.Personne(1, c.nomPersonne + ";Jean;;;", "");
      f.documents = {" 1 ", c.titre, "acte.jpg", c.commentaireDocument, "#"};
      f.evenements = {" 1 ", "30000", c.lieu, "BIRT", "Naissance", "", "1;", c.commentaireEvenement, "#"};
      const std::string texte = f.Texte();
      WriteFile(NomFichier, texte);
      Lignes l;
      for (size_t debut = 0, fin; (fin = texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        l.push_back(texte.substr(debut, fin - debut));
      const auto ligne = [&](const char* section) {
        return std::find(l.begin(), l.end(), section) - l.begin() + 2;
      };
      testing_support::ScriptedMessages reponses;
      reponses.AllowAnyMsgBox(vb::vbOK);
      ASSERT_TRUE(Integrer());
      const auto comme = [](const std::string& lu, const std::string& ecrit, const char* champ) {
        if (ecrit.size() <= kLongueurTexteLisible) {
          EXPECT_EQ(lu, ecrit) << champ;
        } else {
          EXPECT_TRUE(ecrit.starts_with(lu)) << champ;
          EXPECT_GE(lu.size(), 31000u) << champ;
        }
      };
      const auto lire = [&] {
        comme(Lire_TitreDocument(d), c.titre, "title");
        comme(Lire_CommentaireDocument(d), c.commentaireDocument, "document comment");
        comme(Lire_LieuEvenement(e), c.lieu, "place");
        comme(Lire_CommentaireEvenement(e), c.commentaireEvenement, "event comment");
        EXPECT_EQ(Lire_FichierDocument(d), "acte.jpg");
        EXPECT_EQ(Lire_LibelleEvenement(e), "Naissance");
        EXPECT_EQ(Document_Evenement(e, 1), d);
        EXPECT_TRUE(c.nomPersonne.starts_with(Lire_Nom(p)));
        EXPECT_GE(Lire_Nom(p).size(), std::min<size_t>(c.nomPersonne.size(), 1000));
        EXPECT_EQ(Lire_Prenom(p), "Jean");
      };
      lire();
      std::vector<std::string> dits;
      if (c.coupe) {
        const bool tous = c.nomPersonne.size() > 100;
        const std::string lignes = (tous ? std::to_string(ligne("[INDIVIDUS]")) + ", " : "") +
                                   std::to_string(ligne("[IMAGES]")) +
                                   (tous ? ", " + std::to_string(ligne("[EVENEMENTS]")) : "");
        dits.push_back(Remplacer_Param1(Lire_Message(2953), lignes));
      }
      EXPECT_EQ(reponses.MsgBoxPrompts(), dits);
      ASSERT_TRUE(testing_support::CoucheTvd::Rouvrir());
      lire();
      EXPECT_EQ(reponses.MsgBoxPrompts(), dits);
    }
  }
};

TEST_F(IntegrationTvrLongs, TextsLongerThanTheBaseReadsBackAreCutAndTold) {
  Famille();
  Textes_Longs();
}

TEST_F(IntegrationTvrLongs, TextsLongerThanTheBaseReadsBackAreCutAndToldInTheEarlierEdition) {
  testing_support::CoucheTvd tvd;
  ASSERT_TRUE(tvd.Creee());
  Textes_Longs();
}

}  // namespace
