#include "exchange/selection_export.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/persons_test_support.h"
#include "exchange/gedcom/export_test_support.h"

namespace {

class SelectionExportTest : public persons_test::BaseTest {
 protected:
  void TearDown() override {
    Liberer_SelectionExport();
    BaseTest::TearDown();
  }
  static int32_t P(const std::string& sexe = "H") { return testing_support::Personne_Base("X;Y;;;", "", sexe); }
  static int32_t Couple(int32_t h, int32_t w) { return testing_support::Union_Base(h, w); }
  static void Enfant(int32_t c, int32_t pere, int32_t mere) { testing_support::Enfant_Base(c, pere, mere); }
  static void Lien(int32_t p, int32_t autre) { Maj_LiensPersonne(p, autre, "voisin", "A"); }
  // The marks of these persons, one character each, '.' for none.
  static std::string Marques(std::initializer_list<int32_t> personnes) {
    std::string s;
    for (int32_t p : personnes) {
      const char m = static_cast<size_t>(p) < SelectionExport.size() ? SelectionExport[p] : '\0';
      s += m == '\0' ? '.' : m;
    }
    return s;
  }
};

TEST_F(SelectionExportTest, AnAncestorOfTwoLinesIsWalkedOnceAndASpouseWhoIsAnAncestorEndsSelected) {
  // X is the father of G, the father's father, and of the mother M: reached
  // at generation 3 through the father first, then at 2 through the mother.
  const int32_t s = P(), f = P(), m = P("F"), g = P(), x = P(), y = P(), autre = P("F");
  Enfant(s, f, m);
  Enfant(f, g, 0);
  Enfant(g, x, 0);
  Enfant(m, x, 0);
  Enfant(x, y, 0);
  Couple(f, m);
  Enfant(autre, x, 0);
  Dimensionner_SelectionExport();
  Marquer_Ascendants(s, 0, 2);
  // Walked once, at generation 3: past the limit, so its father is not
  // reached even though the mother's line comes to it at generation 2.
  EXPECT_EQ(Marques({s, f, m, g, x, y, autre}), "11111.2");
  int32_t n = 0, nc = 0;
  Normaliser_SelectionExport(n, nc);
  EXPECT_EQ(Marques({s, f, m, g, x, y, autre}), "33333.4");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(nc, 6);
}

TEST_F(SelectionExportTest, WithNoGenerationTheParentsAreTheLastWalked) {
  const int32_t s = P(), femme = P("F"), fils = P(), f = P(), m = P("F"), seconde = P("F"), soeur = P("F"),
                beaufrere = P(), voisin = P(), voisinPere = P(), grandpere = P();
  Couple(s, femme);
  Enfant(fils, s, femme);
  Enfant(s, f, m);
  Enfant(soeur, f, m);
  Couple(f, m);
  Couple(f, seconde);
  Couple(beaufrere, soeur);
  Lien(s, voisin);
  Lien(f, voisinPere);
  Enfant(f, grandpere, 0);
  Dimensionner_SelectionExport();
  Marquer_Ascendants(s, 0, 0);
  EXPECT_EQ(Marques({s, femme, fils, f, m, seconde, soeur, beaufrere, voisin, voisinPere, grandpere}), "1321132222.");
}

TEST_F(SelectionExportTest, TheSpouseIsChosenByTheSexOfTheWalkedPerson) {
  struct Cas {
    const char* sexe;
    bool epouseVue;  // the wife of a union where the person is the husband
    bool epouxVu;    // the husband of a union where the person is the wife
  } const cas[] = {{"H", true, false}, {"F", false, true}, {"I", false, true}};
  for (const Cas& c : cas) {
    const int32_t p = P(c.sexe), epouse = P("F"), epoux = P();
    Couple(p, epouse);
    Couple(epoux, p);
    Dimensionner_SelectionExport();
    Marquer_Descendants(p, 0, 30);
    EXPECT_EQ(SelectionExport[epouse] == '3', c.epouseVue) << c.sexe;
    EXPECT_EQ(SelectionExport[epoux] == '3', c.epouxVu) << c.sexe;
    EXPECT_EQ(SelectionExport[p], '1') << c.sexe;
  }
}

TEST_F(SelectionExportTest, AChildAlreadySelectedKeepsItsMarkAndItsSpousesAreNotReachedThroughIt) {
  // The start person married a daughter of its father: she is "3" when the
  // father's children are marked.
  const int32_t s = P(), f = P(), fille = P("F"), gendre = P(), frere = P(), belleSoeur = P("F");
  Enfant(s, f, 0);
  Enfant(fille, f, 0);
  Enfant(frere, f, 0);
  Couple(s, fille);
  Couple(gendre, fille);
  Couple(frere, belleSoeur);
  Dimensionner_SelectionExport();
  Marquer_Ascendants(s, 0, 30);
  EXPECT_EQ(Marques({s, f, fille, gendre, frere, belleSoeur}), "113.22");
}

TEST_F(SelectionExportTest, TheDescendantWalkMarksParentsOfDescendantsAndStopsAfterTheLimit) {
  const int32_t s = P(), femme = P("F"), fils = P(), bru = P("F"), petit = P(), arriere = P(), ami = P(), pere = P();
  Enfant(s, pere, 0);
  Couple(s, femme);
  Enfant(fils, s, femme);
  Couple(fils, bru);
  Enfant(petit, fils, bru);
  Enfant(arriere, petit, 0);
  Lien(petit, ami);
  Dimensionner_SelectionExport();
  Marquer_Descendants(s, 0, 1);
  // Generations 0 to 2 walked; the great-grandchild is left.
  EXPECT_EQ(Marques({s, femme, fils, bru, petit, arriere, ami, pere}), "13131.22");
}

TEST_F(SelectionExportTest, AUnionWithoutSpouseMarksSlotZeroWhichNormalisationLeaves) {
  const int32_t s = P();
  Couple(s, 0);
  Dimensionner_SelectionExport();
  Marquer_Descendants(s, 0, 30);
  EXPECT_EQ(SelectionExport[0], '3');
  SelectionExport[0] = '2';
  int32_t n = 0, nc = 0;
  Normaliser_SelectionExport(n, nc);
  EXPECT_EQ(SelectionExport[0], '2');
  EXPECT_EQ(n, 1);
  EXPECT_EQ(nc, 1);
}

TEST_F(SelectionExportTest, ExportedPersonsFollowTheMarkAndTheCollateralsBox) {
  struct Cas {
    char marque;
    bool sans, avec;  // exported without and with the collaterals
  } const cas[] = {{'\0', false, false}, {' ', false, false}, {'1', false, true},
                   {'2', false, true},   {'3', true, true},    {'4', false, true}};
  const int32_t p = P();
  Dimensionner_SelectionExport();
  for (const Cas& c : cas) {
    SelectionExport[p] = c.marque;
    CasesSelectionExport.collateraux = false;
    EXPECT_EQ(Personne_Exportee(p), c.sans) << int(c.marque);
    CasesSelectionExport.collateraux = true;
    EXPECT_EQ(Personne_Exportee(p), c.avec) << int(c.marque);
  }
  EXPECT_FALSE(Personne_Exportee(p + 1));
  Liberer_SelectionExport();
  EXPECT_FALSE(Personne_Exportee(p));
  EXPECT_FALSE(CasesSelectionExport.collateraux);
}

TEST_F(SelectionExportTest, APersonCreatedAfterTheSizingGetsAnEmptyMarkAndOthersKeepTheirs) {
  const int32_t a = P(), b = P();
  Dimensionner_SelectionExport();
  ASSERT_EQ(SelectionExport.size(), 3u);
  SelectionExport[a] = '1';
  SelectionExport[b] = '2';
  const int32_t nouvelle = P();
  EXPECT_FALSE(Personne_Exportee(nouvelle));
  int32_t n = 0, nc = 0;
  Normaliser_SelectionExport(n, nc);
  ASSERT_EQ(SelectionExport.size(), 4u);
  EXPECT_EQ(Marques({a, b, nouvelle}), "34.");
  CasesSelectionExport.collateraux = true;
  EXPECT_FALSE(Personne_Exportee(nouvelle));
  // A walk reaches it once it is somebody's child.
  Enfant(nouvelle, a, 0);
  SelectionExport[a] = '\0';
  Marquer_Ascendants(nouvelle, 0, 30);
  EXPECT_EQ(Marques({a, b, nouvelle}), "141");
  // No number beyond the base is ever made room for.
  Etendre_SelectionExport(NumeroMaxPersonne + 10);
  EXPECT_EQ(SelectionExport.size(), 4u);
}

TEST_F(SelectionExportTest, TheWholeBaseMarksEveryNumberAndSlotZero) {
  P();
  P();
  ++NumeroMaxPersonne;  // a deleted number
  Dimensionner_SelectionExport();
  Marquer_Tout('3');
  EXPECT_EQ(SelectionExport, "3333");
  Marquer_Tout(' ');
  EXPECT_EQ(SelectionExport, "    ");
}

}  // namespace
