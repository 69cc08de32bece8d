/*
 * Checks the chart's sizes, column edges, shifts, colours and zoom factors against values worked
 * out by hand. The geometry lives in globals that no test restores, so each test that reads them
 * first sets the generation window, directly or through Generations_Niveau, and then calls the
 * function under test. The tests therefore do not depend on the order in which they run.
 */
#include "common/chart_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/surface.h"

namespace {

struct Fenetre {
  int16_t asc, desc;
};

TEST(ChartGeometry, ColumnsFillTheCanvasWidth) {
  GenerationsAscendantes = 8;
  GenerationsDescendantes = 4;
  // Nine columns on 9000 give 1000 each, and 8 half boxes put the centre at 4000. The height is
  // 9000 x 6000 / 9000 / 20 = 300.
  ASSERT_TRUE(Calculer_Cases(4, 9000, 9000, 6000, 20));
  EXPECT_EQ(LargeurCase, 1000);
  EXPECT_EQ(AbscisseCentre, 4000);
  EXPECT_FLOAT_EQ(HauteurCase, 300);
  EXPECT_EQ(NombreLignes, 20);
  // The farthest ascendant column lands at 0, and the farthest descendant one starts at 8000 and
  // ends at the canvas edge, 9000.
  for (int j = 0; j <= 8; ++j) EXPECT_FLOAT_EQ(AbscissesAscendants[j], 4000 - 500 * j) << j;
  for (int j = 0; j <= 4; ++j) EXPECT_FLOAT_EQ(AbscissesDescendants[j], 4000 + 1000 * j) << j;
}

TEST(ChartGeometry, RoundedWidthAndCentreFromTheUnroundedWidth) {
  struct Cas {
    int niveau;
    double largeur;
    int16_t asc, desc;
    int32_t largeurCase, centre;
  };
  for (const Cas& c : std::vector<Cas>{
           {1, 1000, 2, 1, 333, 333},    // 333.33 x 2 / 2
           {2, 1000, 4, 2, 200, 400},
           {3, 1000, 6, 3, 143, 429},    // 142.86 x 3 = 428.57
           {3, 1000, 10, 1, 143, 714},   // after two shifts right
           {2, 1002.5, 4, 2, 200, 401},  // 200.5 rounds to the even 200; 401 from 200.5 x 2
       }) {
    // Set directly rather than by level, so that a shifted window such as 10 and 1 can be tried
    // without the shifts.
    GenerationsAscendantes = c.asc;
    GenerationsDescendantes = c.desc;
    ASSERT_TRUE(Calculer_Cases(c.niveau, c.largeur, 1000, 800, 10));
    EXPECT_EQ(LargeurCase, c.largeurCase) << c.niveau << " " << c.largeur;
    EXPECT_EQ(AbscisseCentre, c.centre) << c.niveau << " " << c.largeur;
  }
}

TEST(ChartGeometry, ZoomedCanvasScalesTheBoxHeightToo) {
  Generations_Niveau(2);
  ASSERT_TRUE(Calculer_Cases(2, 1000, 1000, 800, 10));
  EXPECT_FLOAT_EQ(HauteurCase, 80);
  // The window is unchanged and the canvas twice as wide, so the height doubles with it: 2000 x
  // 800 / 1000 / 10 = 160.
  ASSERT_TRUE(Calculer_Cases(2, 2000, 1000, 800, 10));
  EXPECT_FLOAT_EQ(HauteurCase, 160);
  EXPECT_EQ(LargeurCase, 400);
}

TEST(ChartGeometry, NoRowsOrNoWindowKeepThePreviousHeightAndAnUnknownLevelChangesNothing) {
  Generations_Niveau(1);
  ASSERT_TRUE(Calculer_Cases(1, 900, 900, 600, 10));
  EXPECT_FLOAT_EQ(HauteurCase, 60);
  EXPECT_TRUE(Calculer_Cases(1, 900, 900, 600, 0));
  EXPECT_FLOAT_EQ(HauteurCase, 60);
  // A zero window width holds back only the height: the box width is still recomputed for level 4,
  // 900 / 9 = 100.
  EXPECT_TRUE(Calculer_Cases(4, 900, 0, 600, 10));
  EXPECT_FLOAT_EQ(HauteurCase, 60);
  EXPECT_EQ(LargeurCase, 100);
  // A canvas of 5000 would alter the width if it were used, so the 100 checked below proves that
  // nothing was stored.
  EXPECT_FALSE(Calculer_Cases(5, 5000, 900, 600, 10));
  EXPECT_FALSE(Calculer_Cases(0, 5000, 900, 600, 10));
  EXPECT_EQ(LargeurCase, 100);
}

TEST(ChartGeometry, ShiftsKeepTheWindowWithinTheLevel) {
  // Level 1 starts at 2 and 1.
  struct Cas {
    bool droite;
    Fenetre avant, apres;
    bool fait;
  };
  for (const Cas& c : std::vector<Cas>{
           {true, {2, 1}, {4, 0}, true},
           {true, {4, 0}, {4, 0}, false},
           {false, {2, 1}, {0, 2}, true},
           {false, {0, 2}, {0, 2}, false},
           {false, {16, 0}, {14, 1}, true},
       }) {
    GenerationsAscendantes = c.avant.asc;
    GenerationsDescendantes = c.avant.desc;
    // The window is compared after a refused shift as well, where both counts must be what they
    // were.
    EXPECT_EQ(c.droite ? Decaler_Droite() : Decaler_Gauche(), c.fait);
    EXPECT_EQ(GenerationsAscendantes, c.apres.asc);
    EXPECT_EQ(GenerationsDescendantes, c.apres.desc);
  }
}

TEST(ChartGeometry, ShiftedWindowStillFillsTheCanvas) {
  for (int niveau = 1; niveau <= 4; ++niveau) {
    Generations_Niveau(niveau);
    // Runs until the shift refuses, which leaves no descendant generation and 4k ascendant ones at
    // level k.
    while (Decaler_Droite()) {
    }
    // A multiple of the column count makes each box exactly 900 wide, so rounding does not blur
    // the edges.
    const double largeur = 900.0 * Colonnes_Niveau(niveau);
    ASSERT_TRUE(Calculer_Cases(niveau, largeur, largeur, 600, 10));
    EXPECT_NEAR(AbscissesAscendants[GenerationsAscendantes], 0, 1) << niveau;
    // Goes from one end of the range to the other: no ascendants, so the centre is at 0, and 2k
    // descendant columns whose last box ends at the canvas width.
    while (Decaler_Gauche()) {
    }
    ASSERT_TRUE(Calculer_Cases(niveau, largeur, largeur, 600, 10));
    EXPECT_EQ(AbscisseCentre, 0);
    EXPECT_NEAR(AbscissesDescendants[GenerationsDescendantes] + LargeurCase, largeur, 1) << niveau;
  }
}

TEST(ChartGeometry, ReliefColoursFromTheBackground) {
  struct Cas {
    int32_t fond, t1, t2, t3;
  };
  // The halves show the rounding to even: 127.5 becomes 128, 254.5 becomes 254 and 252.5 becomes
  // 252.
  for (const Cas& c : std::vector<Cas>{
           {vb::RGB(128, 0, 255), vb::RGB(191, 255, 128), vb::RGB(127, 255, 0), vb::RGB(64, 128, 0)},
           {vb::RGB(0, 0, 0), vb::RGB(255, 255, 255), vb::RGB(255, 255, 255), vb::RGB(128, 128, 128)},
           {vb::RGB(255, 255, 255), vb::RGB(128, 128, 128), vb::RGB(0, 0, 0), vb::RGB(0, 0, 0)},
           {vb::RGB(1, 3, 5), vb::RGB(254, 254, 252), vb::RGB(254, 252, 250), vb::RGB(127, 126, 125)},
       }) {
    const CouleursRelief r = Couleurs_Relief(c.fond);
    EXPECT_EQ(r.trait1, c.t1) << c.fond;
    EXPECT_EQ(r.trait2, c.t2) << c.fond;
    EXPECT_EQ(r.trait3, c.t3) << c.fond;
  }
}

TEST(ChartGeometry, ZoomFactors) {
  EXPECT_DOUBLE_EQ(Facteur_Agrandir(20000, 15000), 1.5);  // 30000 x 22500
  // 25000 x 1.5 would be 37500, so the factor is 32000 / 25000 = 1.28; the next case reaches the
  // same limit through the height.
  EXPECT_DOUBLE_EQ(Facteur_Agrandir(25000, 15000), 1.28);
  EXPECT_DOUBLE_EQ(Facteur_Agrandir(10000, 25000), 1.28);
  // One dimension at the limit is enough to stop the zoom, even though the other could still grow.
  EXPECT_EQ(Facteur_Agrandir(32000, 10000), 0);
  EXPECT_EQ(Facteur_Agrandir(10000, 32000), 0);
  EXPECT_DOUBLE_EQ(Facteur_Diminuer(1200, 1000), 1.2);
  EXPECT_DOUBLE_EQ(Facteur_Diminuer(3000, 1000), 1.5);
  EXPECT_EQ(Facteur_Diminuer(1000, 1000), 0);
  EXPECT_EQ(Facteur_Diminuer(800, 1000), 0);
}

}  // namespace
