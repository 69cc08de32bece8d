// The label lines of a search-result list, on a small base.
#include "reports/etiquette_recherche.h"

#include <gtest/gtest.h>

#include "base/persons_test_support.h"
#include "common/code_table.h"
#include "testing/test_folder.h"

namespace {

using Lignes = std::vector<std::string>;

class EtiquetteRecherche : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // One person keyword, the occupation ("\"), and one union keyword, the
    // divorce ("¤").
    for (int i = 1; i <= 10; ++i) CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
    CodesDonneesIndividu[1] = "\\";
    LibellesDonneesIndividu[1] = "OCCU";
    AffichageDonneesIndividu[1] = "1";
    CodesDonneesMariage[1] = "\xA4";
    LibellesDonneesMariage[1] = "DIV";
  }
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }

  // A person: its identity text ("SURNAME;First;;birth day;death day"), its
  // birth and death years and its person text.
  static int32_t Personne(const std::string& identite, const std::string& naissance = "",
                          const std::string& deces = "", const std::string& texte = "") {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    Ecrire_Sexe(n, "H");
    Ecrire_AnneeNaissance(n, naissance);
    Ecrire_AnneeDeces(n, deces);
    if (!texte.empty()) Ecrire_TextePersonne(n, texte);
    return n;
  }
  static int32_t Union(int32_t p, const std::string& texte, const std::string& annee = "") {
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, p);
    Ecrire_TexteMariage(m, texte);
    Ecrire_AnneeDebutMariage(m, annee);
    Maj_UnionsPersonne(p, m, "A");
    return m;
  }
  static std::string M(int n) { return Lire_Message(n); }
};

TEST_F(EtiquetteRecherche, BirthAndDeathLinesFollowTheMarkerAndNeedADayAYearOrAPlace) {
  const int32_t complet = Personne("MARTIN;Jean;;12 MAR;1 APR", "1850", "1910", "$Saint.Malo ~Brest");
  const int32_t anneeSeule = Personne("MARTIN;Paul;;;", "1852", "1910");
  const int32_t rien = Personne("MARTIN;Yves;;;");
  const int32_t sansAnnee = Personne("MARTIN;Luc;;3 JUN;", "", "", "$Rennes ~Brest");
  const std::string naissance = M(754) + " : 12 mars 1850 Saint Malo";
  const std::string deces = M(755) + " : 1er avril 1910 Brest";
  struct Cas {
    int32_t p;
    std::string marque;
    Lignes attendu;
  };
  for (const Cas& c : {
           Cas{complet, "|", {naissance, deces}},
           Cas{complet, "\xB6", {naissance, deces}},
           Cas{complet, "$", {naissance}},
           Cas{complet, "~", {deces}},
           Cas{complet, "", {}},
           // A year alone is a birth line; nothing known, no line.
           Cas{anneeSeule, "|", {M(754) + " : 1852", M(755) + " : 1910"}},
           Cas{rien, "|", {}},
           // No year between the day and the place leaves two blanks.
           Cas{sansAnnee, "|", {M(754) + " : 3 juin  Rennes", M(755) + " : Brest"}},
       })
    EXPECT_EQ(Lignes_Recherche(c.p, c.marque, "", ""), c.attendu) << c.p << " " << c.marque;
}

TEST_F(EtiquetteRecherche, AMarriagePlaceSearchGivesALineForEachUnionWithAPlaceADayOrAYearInUnionOrder) {
  const int32_t p = Personne("MARTIN;Jean;;;");
  Union(p, "12 JUN @Dinan\r\n");
  Union(p, "");
  Union(p, "", "1890");
  EXPECT_EQ(Lignes_Recherche(p, "@", "", ""),
            (Lignes{M(642) + " : 12 juin  Dinan", M(642) + " : 1890"}));
}

TEST_F(EtiquetteRecherche, AKeywordGivesThePersonLineThenTheUnionLines) {
  const int32_t p = Personne("MARTIN;Jean;;;", "", "", "\\Marin\r\nOCCU 12/3 1880 \\Marin.p\xEA" "cheur\r\n");
  const int32_t m = Union(p, "\r\nDIV 1901 \xA4Rennes\r\n");
  const std::string metier = Convertir_CodeLibelle("OCCU") + " : 12 mars 1880 Marin p\xEA" "cheur";
  EXPECT_EQ(Lignes_Recherche(p, "\\", "", ""), Lignes{metier});
  EXPECT_EQ(Lignes_Recherche(p, "\xA4", "", ""), Lignes{Convertir_CodeLibelle("DIV") + " :  1901 Rennes"});
  // A person keyword that holds nothing leaves an empty first line under
  // which the union's line comes.
  const int32_t sansMetier = Personne("MARTIN;Luc;;;");
  Ecrire_Epoux(m, sansMetier);
  Maj_UnionsPersonne(sansMetier, m, "A");
  CodesDonneesIndividu[2] = "\xA4";
  LibellesDonneesIndividu[2] = "DIV";
  EXPECT_EQ(Lignes_Recherche(sansMetier, "\xA4", "", ""), (Lignes{"", Convertir_CodeLibelle("DIV") + " :  1901 Rennes"}));
}

TEST_F(EtiquetteRecherche, WithoutKeywordDataTheLastNotesLineHoldingTheMarkerAndTheTextIsTheLabel) {
  // "%" is not among the ten data keywords.
  const int32_t p = Personne("MARTIN;Jean;;;", "", "", "|Martin\r\nRESI %PARIS rue.Haute\r\nautre ligne\r\nRESI %PARIS.quai\r\nfin");
  EXPECT_EQ(Lignes_Recherche(p, "%", "RESI", "PARIS"), Lignes{"PARIS quai"});
  // The keyword label finds its code too; without a match nothing.
  EXPECT_EQ(Lignes_Recherche(p, "%", Convertir_CodeLibelle("RESI"), "PARIS"), Lignes{"PARIS quai"});
  EXPECT_EQ(Lignes_Recherche(p, "%", "RESI", "LYON"), Lignes{});
  // A keyword of the ten that holds nothing gives way to the notes too.
  const int32_t q = Personne("MARTIN;Paul;;;", "", "", "|Martin\r\nNotes : \\CORDONNIER \xE0 Lyon");
  EXPECT_EQ(Lignes_Recherche(q, "\\", "OCCU", "CORDONNIER"), Lignes{"Notes : CORDONNIER \xE0 Lyon"});
}

TEST_F(EtiquetteRecherche, ARichTextNoteIsMatchedByItsPlainText) {
  const int32_t p = Personne("MARTIN;Jean;;;", "", "", "|Martin\r\n{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Vu \\b %ROUEN\\b0  en 1850\\par }");
  const Lignes l = Lignes_Recherche(p, "%", "", "ROUEN");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], "Vu ROUEN en 1850");
}

}  // namespace
