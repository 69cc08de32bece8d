/*
 * Checks the exact lines that the Ajouter functions put in the list's file. The fixture sets the
 * four header values before a test and clears them after it. A test writes records, then reads the
 * file back through Lignes, header included, or Enregistrements, without it, and compares whole
 * lines. Where a test loops over cases, setting NbEnregistrements to 0 starts a new list for each
 * of them.
 */
#include "charts/liste_affichage.h"

#include <gtest/gtest.h>

#include <functional>

#include "charts/liste_affichage_test_support.h"

namespace R_GRAPHE {
namespace {

using liste_affichage_test::Enregistrements;
using liste_affichage_test::Lignes;

class ListeAffichage : public ::testing::Test {
 protected:
  void SetUp() override {
    FeuilletsVerticaux = 1;
    FeuilletsHorizontaux = 2;
    HauteurGraphe = 16838;
    LargeurGraphe = 23811;
  }
  void TearDown() override {
    FeuilletsVerticaux = FeuilletsHorizontaux = 0;
    HauteurGraphe = LargeurGraphe = 0;
  }
  liste_affichage_test::DossierListe dossier;
};

TEST_F(ListeAffichage, TheFirstRecordOfAnyKindOpensTheListWithItsHeader) {
  const struct {
    const char* genre;
    std::function<void()> ecrire;
    const char* ligne;
  } cas[] = {
      {"box", [] { Ajouter_Case(100, -50, 40, 20, 2, -1); }, "\"C\",100,-50,40,20,2,-1"},
      {"line", [] { Ajouter_Ligne(0, 0, 10, 10, 0); }, "\"L\",0,0,10,10,0"},
      {"text", [] { Ajouter_Texte("Jean", 5, 6, 8); }, "\"T\",\"Jean\",5,6,8"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.genre);
    // A list left over from an earlier chart is emptied by the first record.
    NbEnregistrements = 0;
    c.ecrire();
    EXPECT_EQ(NbEnregistrements, 1);
    EXPECT_EQ(NomFichier, dossier.Dossier().File("Essai.tvp"));
    // Exactly two lines: from the second case on, a longer file would mean that the earlier list
    // was not emptied.
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"1,2,16838,23811", c.ligne}));
  }
}

TEST_F(ListeAffichage, RecordsAreAppendedInOrderUnderOneHeader) {
  Ajouter_Ligne(-30, 7, 12000, -1, -1);
  // The header keeps the values of the first record even when they change.
  HauteurGraphe = 99;
  // The colour is written in decimal: 0x00FF80 is 255 * 256 + 128 = 65408.
  Ajouter_Case(1, 2, 3, 4, 5, 0x00FF80);
  Ajouter_Texte("b", 0, 0, 12.25f);
  EXPECT_EQ(NbEnregistrements, 3);
  const std::vector<std::string> lignes = Lignes();
  // One line more than the count, for the header.
  ASSERT_EQ(lignes.size(), static_cast<size_t>(NbEnregistrements) + 1);
  EXPECT_EQ(lignes[0], "1,2,16838,23811");
  EXPECT_EQ(lignes[1], "\"L\",-30,7,12000,-1,-1");
  EXPECT_EQ(lignes[2], "\"C\",1,2,3,4,5,65408");
  EXPECT_EQ(lignes[3], "\"T\",\"b\",0,0,12.25");
}

TEST_F(ListeAffichage, TextsAreWrittenOnOneLineWithoutStraightQuotes) {
  // The first expected text is cut in two after \x94 because the B that follows is a hex digit and
  // would join the escape.
  const struct {
    std::string texte;
    float taille;
    std::string ligne;
  } cas[] = {
      {"A\"B\"", 7.5f, "\"T\",\"A\x94" "B\x94\",5,6,7.5"},
      {"Né à \"Saint-Malo\"", 8, "\"T\",\"Né à \x94Saint-Malo\x94\",5,6,8"},
      {"Jean\r\nMartin\nParis\r", 0.6f, "\"T\",\"Jean#Martin#Paris#\",5,6,0.6"},
      {"", 10, "\"T\",\"\",5,6,10"},
      // The shortest text of the Single, not that of the double it widens to.
      {"x", 7.3f, "\"T\",\"x\",5,6,7.3"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne);
    NbEnregistrements = 0;
    // Kept to show that the replacements are made on a copy and not in the caller's text.
    const std::string avant = c.texte;
    Ajouter_Texte(c.texte, 5, 6, c.taille);
    EXPECT_EQ(c.texte, avant);
    EXPECT_EQ(Enregistrements(), std::vector<std::string>{c.ligne});
  }
}

TEST_F(ListeAffichage, ABoxOffEveryPageStillBecomesTheCurrentBox) {
  Ajouter_Case(500, 600, 10, 10, 2, -1);
  // Ajouter_Case does not compare coordinates with the page, so the centre takes these values as
  // they are.
  Ajouter_Case(-4000, 9000000, 10, 10, 2, -1);
  EXPECT_EQ(CentreCaseX, -4000);
  EXPECT_EQ(CentreCaseY, 9000000);
  // Lines and texts leave the centre alone.
  Ajouter_Ligne(1, 1, 2, 2, -1);
  Ajouter_Texte("t", 3, 3, 9);
  EXPECT_EQ(CentreCaseX, -4000);
  EXPECT_EQ(CentreCaseY, 9000000);
}

TEST_F(ListeAffichage, AChartOfMoreThan32767RecordsKeepsOneFileAndATrueCount) {
  // Just past 32767, the largest signed 16-bit value.
  constexpr int32_t kRecords = 32770;
  for (int32_t i = 1; i <= kRecords; ++i) Ajouter_Ligne(i, 0, i, 10, -1);
  EXPECT_EQ(NbEnregistrements, kRecords);
  const std::vector<std::string> lignes = Lignes();
  ASSERT_EQ(lignes.size(), static_cast<size_t>(kRecords) + 1);
  EXPECT_EQ(lignes[0], "1,2,16838,23811");
  EXPECT_EQ(lignes[1], "\"L\",1,0,1,10,-1");
  // The header has index 0, so record i stands at index i; this is the first record past 32767.
  EXPECT_EQ(lignes[32768], "\"L\",32768,0,32768,10,-1");
  EXPECT_EQ(lignes.back(), "\"L\",32770,0,32770,10,-1");
}

}  // namespace
}  // namespace R_GRAPHE
