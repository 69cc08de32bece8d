#include "exchange/selection_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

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

// The descendant walk one person at a time through the readers, as the
// marks are described: what the export's walk must leave.
void Descendants_UnAUn(std::string& marques, int32_t p, int32_t g, int32_t limite) {
  if (marques[p] == '1') return;
  marques[p] = '1';
  for (int32_t k = 1; Union_Personne(p, k) != 0; ++k) {
    const int32_t m = Union_Personne(p, k);
    const int32_t c = Lire_Sexe(p) == "H" ? Lire_Epouse(m) : Lire_Epoux(m);
    if (marques[c] != '1') marques[c] = '3';
  }
  const auto collateral = [&marques](int32_t q) {
    if (q != 0 && marques[q] != '1' && marques[q] != '3') marques[q] = '2';
  };
  collateral(Lire_Pere(p));
  collateral(Lire_Mere(p));
  for (int32_t k = 1; Lien_Personne(p, k) != 0; ++k) collateral(Lien_Personne(p, k));
  if (g > limite) return;
  std::vector<int32_t> enfants;
  for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) enfants.push_back(Enfant_Personne(p, k));
  for (int32_t c : enfants) Descendants_UnAUn(marques, c, g + 1, limite);
}

// A pedigree of 12 generations whose persons are numbered in no family
// order over 26 blocks, more than the cache holds, read from the file:
// children of two walked parents, some of whom the walk reaches at two
// generations, a few second unions, links and unions without husband.
TEST_F(SelectionExportTest, TheDescendantWalkOfALargeBaseMarksAsOneByOne) {
  constexpr int32_t kParGeneration = 216, kGenerations = 12, kPersonnes = kParGeneration * kGenerations;
  std::vector<int32_t> numero(kPersonnes);
  for (int32_t i = 0; i < kPersonnes; ++i) numero[i] = static_cast<int32_t>((int64_t{i} * 1597) % kPersonnes) + 1;
  for (int32_t i = 0; i < kPersonnes; ++i) P();
  const auto personne = [&numero](int32_t generation, int32_t rang) { return numero[generation * kParGeneration + rang]; };
  for (int32_t g = 0; g < kGenerations; ++g) {
    for (int32_t r = 0; r < kParGeneration; r += 2) {
      const int32_t mari = personne(g, r), femme = personne(g, r + 1);
      Ecrire_Sexe(femme, "F");
      Couple(mari, femme);
      if (r % 34 == 0) Couple(mari, personne(g, (r + 51) % kParGeneration | 1));
      if (r % 46 == 0) Couple(0, femme);
      if (r % 38 == 0) Lien(mari, personne((g + 5) % kGenerations, r));
      if (g == 0) continue;
      // Children of a couple of the generation before: the one beside its
      // own pair for one in two, any for the others; one in ten has its
      // mother a generation further back, so that the walk reaches it at
      // two generations.
      for (int32_t e : {r, r + 1}) {
        const int32_t paire = (e % 4 < 2 ? r / 2 + 1 : r * 7 + e * 13 + g) % (kParGeneration / 2);
        const int32_t mere = e % 10 == 3 && g >= 2 ? g - 2 : g - 1;
        Enfant(personne(g, e), personne(g - 1, 2 * paire), personne(mere, 2 * paire + 1));
      }
    }
  }
  Rouvrir();
  struct Cas {
    int32_t depart, limite;
  } const cas[] = {{personne(0, 4), 30}, {personne(0, 5), 3}, {personne(0, 6), 5}, {personne(1, 7), 30}};
  for (const Cas& c : cas) {
    std::string attendu(static_cast<size_t>(NumeroMaxPersonne) + 1, '\0');
    Descendants_UnAUn(attendu, c.depart, 0, c.limite);
    Dimensionner_SelectionExport();
    Marquer_Descendants(c.depart, 0, c.limite);
    EXPECT_EQ(SelectionExport, attendu) << c.depart << " " << c.limite;
    int32_t n = 0, nc = 0;
    Normaliser_SelectionExport(n, nc);
    EXPECT_EQ(n, std::count(attendu.begin() + 1, attendu.end(), '1') + std::count(attendu.begin() + 1, attendu.end(), '3'));
    EXPECT_EQ(nc, n + std::count(attendu.begin() + 1, attendu.end(), '2'));
    EXPECT_GT(n, 40) << "a walk through much of the base";
  }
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
