/*
 * Runs the chart layout on small families held in memory and checks the trees, boxes and bars it
 * yields. A test first sets the level, which fixes the generation windows and the box sizes, then
 * calls Placer_Famille to fill the two trees, then Dimensionner_Cadre and Placer_Cases to turn
 * leaf counts into positions. Trees, counters and sizes are globals, so this order matters, and a
 * new placement replaces the last one.
 */
#include "ui/main/chart_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "common/chart_geometry.h"
#include "common/packed.h"

namespace {

// A small family held in memory: father and mother by person, children lists.
class Famille final : public SourceFamille {
 public:
  std::map<int32_t, std::pair<int32_t, int32_t>> parents;
  std::map<int32_t, std::vector<int32_t>> enfants;
  int32_t Pere(int32_t n) const override {
    auto it = parents.find(n);
    return it == parents.end() ? 0 : it->second.first;
  }
  int32_t Mere(int32_t n) const override {
    auto it = parents.find(n);
    return it == parents.end() ? 0 : it->second.second;
  }
  // The children keep the order of the vector, since the descendant pass numbers its boxes in the
  // stored order; a person without an entry gives the empty list.
  std::string Enfants(int32_t n) const override {
    std::string liste;
    auto it = enfants.find(n);
    if (it != enfants.end())
      for (int32_t e : it->second) liste += Coder_Long(e);
    return liste;
  }
};

struct Place {
  std::vector<std::pair<int32_t, int32_t>> cases;  // (box, person) as filled
  // The callback holds `this`, so the Place must stay alive and in place until the pass has ended.
  RemplirCase Remplir() {
    return [this](int32_t index, int32_t personne) { cases.push_back({index, personne}); };
  }
};

// Slots count from 1. Asking for one more than the tree holds shows the 0 returned past the end,
// as with 7 on a tree of 6.
std::vector<int32_t> Colonne(int32_t (*lire)(int32_t), int32_t n) {
  std::vector<int32_t> v;
  for (int32_t k = 1; k <= n; ++k) v.push_back(lire(k));
  return v;
}

// Level 1 on a 300 x 400 window: boxes 100 wide and 100 high, the centre at
// 100, ancestors at 50 and 0, children at 200.
void Niveau1() {
  // A failed ASSERT in here leaves this helper alone; the test that called it goes on.
  Generations_Niveau(1);
  ASSERT_TRUE(Calculer_Cases(1, 300, 300, 400, 4));
  ASSERT_EQ(LargeurCase, 100);
  ASSERT_FLOAT_EQ(HauteurCase, 100);
}

Famille QuatreGrandsParents() {
  Famille f;
  f.parents[1] = {2, 5};
  f.parents[2] = {3, 4};
  f.parents[5] = {6, 7};
  f.parents[3] = {8, 9};  // beyond level 1
  return f;
}

TEST(ChartLayout, FourGrandparentsAtLevelOne) {
  Niveau1();
  Place place;
  Placer_Famille(QuatreGrandsParents(), 1, place.Remplir());
  EXPECT_EQ(NombreEntreesAsc, 6);
  EXPECT_EQ(NombreFeuillesAsc, 4);
  // Pre-order: 2 and his parents come before 5 and hers. A link is the slot of the child, 0 for
  // the displayed person: person 6, in slot 5, links to slot 4, which holds 5. A slot without
  // parents above it counts 0 leaves.
  EXPECT_EQ(Colonne(Lire_PersonneAsc, 7), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(Colonne(Lire_FeuillesAsc, 6), (std::vector<int32_t>{2, 0, 0, 2, 0, 0}));
  EXPECT_EQ(Colonne(Lire_LienAsc, 6), (std::vector<int32_t>{0, 1, 1, 0, 4, 4}));
  EXPECT_EQ(Colonne(Lire_GenerationAsc, 6), (std::vector<int32_t>{1, 2, 2, 1, 2, 2}));
  EXPECT_EQ(place.cases, (std::vector<std::pair<int32_t, int32_t>>{
                             {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}));
  EXPECT_EQ(NumeroCase, 6);
  for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(Lire_PersonneCase(i, 1), place.cases[i - 1].second);
  EXPECT_EQ(Lire_PersonneCase(0, 1), 1);
  EXPECT_EQ(Lire_PersonneCase(7, 1), 0);
  // No children: the displayed person is the one descendant leaf.
  EXPECT_EQ(NombreEntreesDesc, 0);
  EXPECT_EQ(NombreFeuillesDesc, 1);
}

TEST(ChartLayout, FourGrandparentsStandInTheirRowsWithBarsToTheirChild) {
  Niveau1();
  Placer_Famille(QuatreGrandsParents(), 1, nullptr);
  // 8 ancestor rows against 4 of the level: the canvas is 8 rows tall and
  // the descendant side is centred on it.
  const BandesCadre b = Dimensionner_Cadre(NombreFeuillesAsc, NombreFeuillesDesc, 4, HauteurCase);
  EXPECT_EQ(b.hauteur, 800);
  EXPECT_EQ(b.ta, 0);
  EXPECT_EQ(b.ba, 800);
  EXPECT_EQ(b.td, 200);
  EXPECT_EQ(b.bd, 600);
  const PlanFamille plan = Placer_Cases(b, b.hauteur, 0, NumeroCase + 1);
  EXPECT_EQ(plan.centre.y, 350);
  EXPECT_EQ(plan.centre.x, 100);
  EXPECT_EQ(plan.centre.largeur, 99);
  struct Attendu {
    int32_t index, x, y, barreX, barreY, barreLongueur;
  };
  // Tops run from 0 to 700, the canvas of 800 less a box of 100. The father stands at a quarter of
  // that, 175, and his father at an eighth, 87.5. The father's bar goes from his bottom edge, 275,
  // to the displayed person's, 450, both ends counted: 176.
  const std::vector<Attendu> attendus{
      {1, 50, 175, 144, 275, 176},  // father above the displayed person
      {2, 0, 88, 94, 188, 88},      // 87.5 rounds to the even 88
      {3, 0, 262, 94, 175, 88},     // below his child: from the child's top
      {4, 50, 525, 144, 350, 176},
      {5, 0, 438, 94, 538, 88},
      {6, 0, 612, 94, 525, 88},
  };
  ASSERT_EQ(plan.cases.size(), attendus.size());
  ASSERT_EQ(plan.barres.size(), attendus.size());
  for (size_t i = 0; i < attendus.size(); ++i) {
    const Attendu& a = attendus[i];
    EXPECT_EQ(plan.cases[i].index, a.index);
    EXPECT_EQ(plan.cases[i].x, a.x) << a.index;
    EXPECT_EQ(plan.cases[i].y, a.y) << a.index;
    EXPECT_EQ(plan.cases[i].largeur, 98) << a.index;
    EXPECT_EQ(plan.barres[i].x, a.barreX) << a.index;
    EXPECT_EQ(plan.barres[i].y, a.barreY) << a.index;
    EXPECT_EQ(plan.barres[i].longueur, a.barreLongueur) << a.index;
  }
}

// One known parent opens both slots, so the unknown mother still takes her share: two leaves, four
// rows, a canvas of 400. Tops run from 0 to 300 and the father stands at a quarter, 75.
TEST(ChartLayout, FatherOnlyLeavesTheMothersSlotALeafWithoutABox) {
  Niveau1();
  Famille f;
  f.parents[1] = {2, 0};
  Place place;
  Placer_Famille(f, 1, place.Remplir());
  EXPECT_EQ(Colonne(Lire_PersonneAsc, 2), (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(NombreFeuillesAsc, 2);
  EXPECT_EQ(place.cases, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
  const BandesCadre b = Dimensionner_Cadre(NombreFeuillesAsc, NombreFeuillesDesc, 4, HauteurCase);
  EXPECT_EQ(b.hauteur, 400);
  const PlanFamille plan = Placer_Cases(b, b.hauteur, 0, 2);
  ASSERT_EQ(plan.cases.size(), 1u);
  EXPECT_EQ(plan.cases[0].y, 75);  // upper half of the two rows
  ASSERT_EQ(plan.barres.size(), 1u);
  EXPECT_EQ(plan.barres[0].y, 175);
  EXPECT_EQ(plan.barres[0].longueur, 76);
}

// The windows are changed after Niveau1, which would set them again. With 4 ancestor generations,
// 8 and 9 join the 6 slots of level 1, giving 8.
TEST(ChartLayout, GenerationWindowOfZeroPlacesNothingOnThatSide) {
  Niveau1();
  Famille f = QuatreGrandsParents();
  f.enfants[1] = {10, 11};
  GenerationsAscendantes = 0;
  GenerationsDescendantes = 2;
  Placer_Famille(f, 1, nullptr);
  EXPECT_EQ(NombreEntreesAsc, 0);
  EXPECT_EQ(NombreFeuillesAsc, 1);
  EXPECT_EQ(NombreEntreesDesc, 2);
  GenerationsAscendantes = 4;
  GenerationsDescendantes = 0;
  Placer_Famille(f, 1, nullptr);
  EXPECT_EQ(NombreEntreesDesc, 0);
  EXPECT_EQ(NombreFeuillesDesc, 1);
  EXPECT_EQ(NombreEntreesAsc, 8);
}

// The slot of person 1 has no box, so slot and box numbers part from there on: box 2 belongs to
// slot 3 or a later one. The plan must hold one place for each box, not for each slot.
TEST(ChartLayout, DisplayedPersonAmongHisAncestorsGetsASlotButNoBoxAndTheBoxesStayInStep) {
  Generations_Niveau(2);  // 4 ancestor generations
  ASSERT_TRUE(Calculer_Cases(2, 500, 500, 400, 4));
  Famille f;
  f.parents[1] = {2, 3};
  f.parents[2] = {1, 0};  // damaged data: 1 is his own grandfather
  Place place;
  Placer_Famille(f, 1, place.Remplir());
  // Slots: 2, 1 (no box), 2 again (1's father, generation 3), 3 (gen 4), 0 ...
  ASSERT_GE(NombreEntreesAsc, 3);
  EXPECT_EQ(Lire_PersonneAsc(2), 1);
  for (const auto& [index, personne] : place.cases) EXPECT_NE(personne, 1);
  EXPECT_EQ(ArbreAscendants.cases[1], 0);
  // Every slot with a box names the box that shows its person.
  for (int32_t e = 1; e <= NombreEntreesAsc; ++e) {
    if (ArbreAscendants.cases[e - 1] != 0) {
      EXPECT_EQ(Lire_PersonneCase(ArbreAscendants.cases[e - 1], 1), Lire_PersonneAsc(e)) << e;
    }
  }
  const BandesCadre b = Dimensionner_Cadre(NombreFeuillesAsc, NombreFeuillesDesc, 4, HauteurCase);
  const PlanFamille plan = Placer_Cases(b, b.hauteur, 0, NumeroCase + 1);
  EXPECT_EQ(static_cast<int32_t>(plan.cases.size()), NumeroCase);
}

// Ancestor 2 takes box 1, so the descendants start at box 2. The children of 20 come before 10,
// his younger entry in the list. The leaves are 21, 22 and 10, although 21 has a child beyond the
// window.
TEST(ChartLayout, DescendantsInTheStoredOrderOfEachChildListAfterTheAncestors) {
  Generations_Niveau(2);  // 2 descendant generations
  ASSERT_TRUE(Calculer_Cases(2, 500, 500, 400, 4));
  Famille f;
  f.parents[1] = {2, 0};
  f.enfants[1] = {20, 10};
  f.enfants[20] = {21, 22};
  f.enfants[21] = {23};  // third generation: not shown
  Place place;
  Placer_Famille(f, 1, place.Remplir());
  EXPECT_EQ(Colonne(Lire_PersonneDesc, 4), (std::vector<int32_t>{20, 21, 22, 10}));
  EXPECT_EQ(Colonne(Lire_LienDesc, 4), (std::vector<int32_t>{0, 1, 1, 0}));
  EXPECT_EQ(Colonne(Lire_GenerationDesc, 4), (std::vector<int32_t>{1, 2, 2, 1}));
  EXPECT_EQ(Colonne(Lire_FeuillesDesc, 4), (std::vector<int32_t>{2, 0, 0, 0}));
  EXPECT_EQ(NombreFeuillesDesc, 3);
  EXPECT_EQ(place.cases, (std::vector<std::pair<int32_t, int32_t>>{
                             {1, 2}, {2, 20}, {3, 21}, {4, 22}, {5, 10}}));
}

// Two leaves put the children's tops at 75 and 225, a quarter and three quarters of 300. Unlike an
// ancestor's bar, a child's joins the middles of two boxes: from 125 to 200 is 76 with both ends
// counted.
TEST(ChartLayout, ChildrenJoinTheMiddleOfTheirParentAndSpousesStackAtTheTop) {
  Niveau1();
  Famille f;
  f.enfants[1] = {10, 11};
  Placer_Famille(f, 1, nullptr);
  const BandesCadre b = Dimensionner_Cadre(NombreFeuillesAsc, NombreFeuillesDesc, 4, HauteurCase);
  EXPECT_EQ(b.hauteur, 400);
  const PlanFamille plan = Placer_Cases(b, b.hauteur, 2, NumeroCase + 1);
  ASSERT_EQ(plan.cases.size(), 4u);
  EXPECT_EQ(plan.cases[0].index, 1);
  EXPECT_EQ(plan.cases[0].x, 200);
  EXPECT_EQ(plan.cases[0].y, 75);
  EXPECT_EQ(plan.cases[0].largeur, 99);
  EXPECT_EQ(plan.cases[1].y, 225);
  ASSERT_EQ(plan.barres.size(), 2u);
  EXPECT_EQ(plan.barres[0].x, 194);
  EXPECT_EQ(plan.barres[0].y, 125);
  EXPECT_EQ(plan.barres[0].longueur, 76);
  EXPECT_EQ(plan.barres[1].y, 200);
  EXPECT_EQ(plan.barres[1].longueur, 76);
  // Spouse boxes 3 and 4.
  EXPECT_EQ(plan.cases[2].index, 3);
  EXPECT_EQ(plan.cases[2].x, 99);
  EXPECT_EQ(plan.cases[2].y, 3);
  EXPECT_EQ(plan.cases[3].y, 103);
  EXPECT_EQ(plan.cases[3].largeur, 98);
}

// A side gets its own rows, but not fewer than the level's. For 3, 5 and 4 the ancestors need 6
// rows, 600, and the descendants 5, 500, which lie from 50 to 550.
TEST(ChartLayout, CanvasIsAsTallAsTheLargestSideWithTheOtherCentred) {
  struct Cas {
    int32_t na, nd, n;
    BandesCadre attendu;
  };
  for (const Cas& c : std::vector<Cas>{
           {1, 1, 4, {400, 0, 400, 0, 400}},
           {3, 1, 4, {600, 0, 600, 100, 500}},
           {3, 5, 4, {600, 0, 600, 50, 550}},  // the descendants' 5 rows beat the level's 4
           {1, 9, 4, {900, 250, 650, 0, 900}},
           {3, 9, 4, {900, 150, 750, 0, 900}},
           {2, 2, 4, {400, 0, 400, 0, 400}},
       }) {
    const BandesCadre b = Dimensionner_Cadre(c.na, c.nd, c.n, 100);
    EXPECT_EQ(b.hauteur, c.attendu.hauteur) << c.na << " " << c.nd;
    EXPECT_EQ(b.ta, c.attendu.ta) << c.na << " " << c.nd;
    EXPECT_EQ(b.ba, c.attendu.ba) << c.na << " " << c.nd;
    EXPECT_EQ(b.td, c.attendu.td) << c.na << " " << c.nd;
    EXPECT_EQ(b.bd, c.attendu.bd) << c.na << " " << c.nd;
  }
}

// From 4 the search meets 5, also without a rank, then starts again at 1. A person who still has a
// rank is kept, as 3 is.
TEST(ChartLayout, APersonNoLongerInTheOrderGivesWayToTheNextWithWrapping) {
  // Persons 2, 4 and 5 are deleted out of 5.
  const std::vector<int32_t> rangs{0, 1, 0, 2, 0, 0};
  auto chercher = [&](int32_t n) { return n >= 1 && n <= 5 ? rangs[n] : 0; };
  struct Cas {
    int32_t affichee, attendue, rang;
  };
  for (const Cas& c : std::vector<Cas>{{1, 1, 1}, {2, 3, 1}, {4, 1, 1}, {5, 1, 1}, {3, 3, 1}}) {
    int32_t rang = -1;
    EXPECT_EQ(Personne_DansOrdre(c.affichee, 5, chercher, rang), c.attendue) << c.affichee;
    EXPECT_EQ(rang, chercher(c.attendue)) << c.affichee;
  }
  // Counts that disagree with the order: one pass, then nobody.
  int calls = 0;
  int32_t rang = -1;
  EXPECT_EQ(Personne_DansOrdre(2, 5, [&](int32_t) { ++calls; return 0; }, rang), 0);
  EXPECT_EQ(rang, 0);
  EXPECT_LE(calls, 6);
}

}  // namespace
