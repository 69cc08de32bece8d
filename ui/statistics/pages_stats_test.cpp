/*
 * Checks how a StatistiquesBase filled by hand becomes grid rows and chart points; no person is
 * read and no count is run. Each test starts on a window whose grids are already set up, puts a
 * few tallies in place, calls Remplir and reads the cells, values and labels back. The catalogue
 * has to be open before the window is made, since the expected headings are texts of the form M660
 * &1 &2. A test that fills twice takes a new window in between.
 */
#include "ui/statistics/pages_stats.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/message.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/graph.h"
#include "testing/test_folder.h"

namespace {

using statistiques::StatistiquesBase;

// The grids and charts of the pages, on a window of their own.
class Pages : public ::testing::Test {
 protected:
  // The controls register on this form, and pages_ keeps plain pointers to them, so those pointers
  // are good only while f_ holds this window.
  struct Fenetre : vb::Form {
    Fenetre() : vb::Form("FrmPagesEssai") {}
    vb::ControlArray<vb::MSFlexGrid> Grille{*this, "Grille"};
    vb::Graph Graph1{*this, "Graph1", -1, vb::gphBars, 1};
    vb::Graph Graph2{*this, "Graph2", -1, vb::gphPie};
    vb::Graph Graph3{*this, "Graph3", -1, vb::gphPie};
    vb::Graph Graph4{*this, "Graph4", -1, vb::gphStackedBars, 2};
    vb::Graph Graph5{*this, "Graph5", -1, vb::gphStackedBars, 2};
    vb::Graph Graph6{*this, "Graph6", -1, vb::gphLines, 1};
    vb::Graph Graph7{*this, "Graph7", -1, vb::gphLines, 1};
    vb::Graph Graph8{*this, "Graph8", -1, vb::gphLines, 1};
    vb::Graph Graph9{*this, "Graph9", -1, vb::gphLines, 1};
    // Three charts share the name Graph10 and differ by the index 0, 1 or 2, where the charts
    // above pass -1.
    vb::Graph Graph10a{*this, "Graph10", 0, vb::gphBars};
    vb::Graph Graph10b{*this, "Graph10", 1, vb::gphBars};
    vb::Graph Graph10c{*this, "Graph10", 2, vb::gphBars};
  };
  void SetUp() override {
    // A failure here ends SetUp before any window exists; TearDown still runs, and its reset of an
    // empty f_ does nothing.
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath()));
    Nouvelle_Fenetre();
  }
  // A window as designed, its grids set up.
  void Nouvelle_Fenetre() {
    // Replacing f_ destroys the previous window, which leaves every pointer in pages_ dangling
    // until the lines below set it again. A control added to PagesStats must be wired here too.
    f_ = std::make_unique<Fenetre>();
    for (int i = 0; i < 8; ++i) pages_.Grille[static_cast<size_t>(i)] = &f_->Grille.Add(i);
    pages_.Graph1 = &f_->Graph1;
    pages_.Graph2 = &f_->Graph2;
    pages_.Graph3 = &f_->Graph3;
    pages_.Graph4 = &f_->Graph4;
    pages_.Graph5 = &f_->Graph5;
    pages_.Graph6 = &f_->Graph6;
    pages_.Graph7 = &f_->Graph7;
    pages_.Graph8 = &f_->Graph8;
    pages_.Graph9 = &f_->Graph9;
    pages_.Graph10 = {&f_->Graph10a, &f_->Graph10b, &f_->Graph10c};
    for (vb::Graph* g : pages_.Graph10) g->SetNumPoints(12);
    // The text measure is simply 100 per character, so expected widths can be worked out by hand:
    // the 11 characters of M2410 &1 &2 give 1100.
    statistiques::Preparer_Grilles(pages_, [](const std::string& t) { return 100.0 * static_cast<double>(t.size()); });
  }
  void TearDown() override {
    // The window goes before the catalogue is closed. The default locale belongs to the whole
    // process, so the change made by the month test is undone here for the tests that follow.
    f_.reset();
    QLocale::setDefault(QLocale::c());
    Fermer_Catalogue();
  }
  void Remplir(const StatistiquesBase& s) { statistiques::Remplir_Pages(pages_, s); }
  // Sets and points both count from 1, so the vector's element 0 is point 1.
  static std::vector<double> Valeurs(const vb::Graph& g, int set = 1) {
    std::vector<double> v;
    for (int p = 1; p <= g.NumPoints(); ++p) v.push_back(g.Value(set, p));
    return v;
  }
  static std::vector<std::string> Etiquettes(const vb::Graph& g) {
    std::vector<std::string> v;
    for (int p = 1; p <= g.NumPoints(); ++p) v.push_back(g.Label(p));
    return v;
  }
  std::vector<std::string> Ligne(int grille, int r) const {
    std::vector<std::string> v;
    const vb::MSFlexGrid& g = *pages_.Grille[static_cast<size_t>(grille)];
    for (int c = 0; c < g.Cols(); ++c) v.push_back(g.TextMatrix(r, c));
    return v;
  }

  testing_support::TestFolder dossier_;
  std::unique_ptr<Fenetre> f_;
  statistiques::PagesStats pages_;
};

TEST_F(Pages, TheGridsHeadingsAndWidths) {
  EXPECT_EQ(Ligne(0, 0), (std::vector<std::string>{"M2410 &1 &2", "M686 &1 &2", "M660 &1 &2", "M662 &1 &2"}));
  // Column 1's own heading has 10 characters and would measure 1000; the expected width is that of
  // the longer first heading.
  EXPECT_NEAR(pages_.Grille[0]->ColWidth(1), 1100, 15);
  EXPECT_EQ(Ligne(3, 0), (std::vector<std::string>{"M2410 &1 &2", "M686 &1 &2", "", "M660 &1 &2", "", "M662 &1 &2", ""}));
  EXPECT_NEAR(pages_.Grille[3]->ColWidth(0), 1100, 15);
  // The columns with an empty heading measure 0, yet are expected to keep a width of 300.
  EXPECT_NEAR(pages_.Grille[3]->ColWidth(2), 300, 15);
  EXPECT_EQ(pages_.Grille[1]->TextMatrix(0, 0), "");
  EXPECT_EQ(pages_.Grille[6]->Cols(), 7);
  EXPECT_EQ(pages_.Grille[3]->ColAlignment(1), vb::flexAlignLeftBottom);
  // One heading row and three tallies make 4 rows; a column of names and twelve months make 13
  // columns, so a month's number is its column.
  const vb::MSFlexGrid& mois = *pages_.Grille[7];
  EXPECT_EQ(mois.Rows(), 4);
  EXPECT_EQ(mois.Cols(), 13);
  EXPECT_EQ(mois.TextMatrix(3, 0), "M642 &1 &2");
  EXPECT_EQ(mois.TextMatrix(0, 12), "M741 &1 &2");
  EXPECT_EQ(mois.FixedAlignment(5), vb::flexAlignLeftBottom);
}

TEST_F(Pages, DecadeTexts) {
  EXPECT_EQ(statistiques::Texte_Decennie(185), "1850");
  // A window covers its own decade and the next: 185 runs from 1850 to 1869.
  EXPECT_EQ(statistiques::Texte_Fenetre(185), "1850/1869");
  // Labels are years, a dozen at most whatever the span.
  for (auto [points, pas] : {std::pair{2, 1}, {11, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 5}, {60, 5}, {61, 10},
                             {101, 10}, {210, 20}})
    EXPECT_EQ(statistiques::Pas_Etiquettes(points), pas) << points;
  // With a step of 2, an even decade number gets its year and an odd one an empty text: 178 gives
  // 1780, 179 nothing.
  std::vector<std::string> etiquettes;
  for (int d = 178; d <= 191; ++d) etiquettes.push_back(statistiques::Etiquette_Decennie(d, 2));
  EXPECT_EQ(etiquettes, (std::vector<std::string>{"1780", "", "1800", "", "1820", "", "1840", "", "1860", "", "1880",
                                                  "", "1900", ""}));
  // The step is matched against the decade number itself, not the place in the chart: 10 is no
  // multiple of 20, while 20 is and gives the year 200.
  EXPECT_EQ(statistiques::Etiquette_Decennie(10, 20), "");
  EXPECT_EQ(statistiques::Etiquette_Decennie(20, 20), "200");
  EXPECT_EQ(statistiques::Etiquette_Decennie(200, 20), "2000");
}

TEST_F(Pages, BirthsByDecade) {
  StatistiquesBase s;
  s.Naissances(185) = 4;
  s.NaissancesHommes(185) = 3;
  s.NaissancesFemmes(185) = 1;
  Remplir(s);
  // One decade only: nothing.
  EXPECT_EQ(pages_.Grille[0]->Rows(), 1);
  EXPECT_EQ(f_->Graph1.DrawMode(), vb::gphNoDraw);
  // A second decade with births opens a span from 185 to 187, and the empty decade between them
  // keeps its point and its row.
  s.Naissances(187) = 2;
  // On a new window the grid holds its heading alone, so the 4 rows expected below are that
  // heading and the three decades of this fill.
  Nouvelle_Fenetre();
  Remplir(s);
  EXPECT_EQ(Valeurs(f_->Graph1), (std::vector<double>{4, 0, 2}));
  EXPECT_EQ(Etiquettes(f_->Graph1), (std::vector<std::string>{"1850", "1860", "1870"}));
  ASSERT_EQ(pages_.Grille[0]->Rows(), 4);
  EXPECT_EQ(Ligne(0, 1), (std::vector<std::string>{"1850", "4", "3", "1"}));
  EXPECT_EQ(Ligne(0, 2), (std::vector<std::string>{"1860", "0", "0", "0"}));
  EXPECT_EQ(f_->Graph1.DrawMode(), vb::gphDraw);
}

TEST_F(Pages, SexesAndParents) {
  StatistiquesBase s;
  s.NombreHommes = 5;
  s.NombreFemmes = 7;
  s.DeuxParents = 3;
  s.MereSeule = 2;
  Remplir(s);
  // The points are men, women and others, in that order; a zero keeps its point.
  EXPECT_EQ(Valeurs(f_->Graph2), (std::vector<double>{5, 7, 0}));
  // A point worth 0 loses its label, while the title below still names it with its 0.
  EXPECT_EQ(Etiquettes(f_->Graph2), (std::vector<std::string>{"M660 &1 &2", "M662 &1 &2", ""}));
  EXPECT_EQ(f_->Graph2.BottomTitle(), "M660 &1 &2 5  M662 &1 &2 7  M925 &1 &2 0");
  EXPECT_EQ(Valeurs(f_->Graph3), (std::vector<double>{3, 0, 0, 2}));
  EXPECT_EQ(Etiquettes(f_->Graph3), (std::vector<std::string>{"M680 &1 &2", "", "", "M683 &1 &2"}));
  // The title does not follow the order of the points: MereSeule is the fourth point but is named
  // third, with M683 ahead of M682.
  EXPECT_EQ(f_->Graph3.BottomTitle(), "M680 &1 &2 3  M681 &1 &2 0  M683 &1 &2 2  M682 &1 &2 0");
}

TEST_F(Pages, ChildrenAndUnions) {
  StatistiquesBase s;
  // The index is the number of children, so these are 4 men and 6 women with none.
  s.EnfantsHommes[0] = 4;
  s.EnfantsFemmes[0] = 6;
  s.UnionsHommes[1] = 2;
  s.UnionsFemmes[3] = 1;
  Remplir(s);
  // Nobody has children: two points, one row.
  EXPECT_EQ(f_->Graph4.NumPoints(), 2);
  // Men go into set 1 negated and women into set 2 as they are, which puts them on opposite sides
  // of zero. The second point is there only to make two, and has no label.
  EXPECT_EQ(Valeurs(f_->Graph4, 1), (std::vector<double>{-4, 0}));
  EXPECT_EQ(Valeurs(f_->Graph4, 2), (std::vector<double>{6, 0}));
  EXPECT_EQ(Etiquettes(f_->Graph4), (std::vector<std::string>{"0", ""}));
  ASSERT_EQ(pages_.Grille[1]->Rows(), 2);
  // The grid shows plain counts: the number of children, the total 4 + 6, then men and women.
  EXPECT_EQ(Ligne(1, 1), (std::vector<std::string>{"0", "10", "4", "6"}));
  EXPECT_EQ(Valeurs(f_->Graph5, 1), (std::vector<double>{0, -2, 0, 0}));
  EXPECT_EQ(Valeurs(f_->Graph5, 2), (std::vector<double>{0, 0, 0, 1}));
  EXPECT_EQ(Etiquettes(f_->Graph5), (std::vector<std::string>{"0", "1", "2", "3"}));
  // The highest number of unions held by anyone is 3, so the rows run from 0 to 3 below the
  // heading.
  EXPECT_EQ(pages_.Grille[2]->Rows(), 5);
}

TEST_F(Pages, AverageAgesByTwoDecadeWindows) {
  StatistiquesBase s;
  s.DecesHommes(185) = 2;
  s.SommeAgesDecesHommes(185) = 121;  // 60.5: to the even 60
  s.DecesFemmes(190) = 1;
  s.SommeAgesDecesFemmes(190) = 70;
  // The totals for both sexes are tallies of their own and are not summed from the two sides, so
  // they are filled in as well.
  s.Deces(185) = 2;
  s.SommeAgesDeces(185) = 121;
  s.Deces(190) = 1;
  s.SommeAgesDeces(190) = 70;
  Remplir(s);
  const vb::Graph& g = f_->Graph6;
  EXPECT_EQ(g.NumSets(), 3);
  // Deaths run from decade 185 to 190. The last window starts at 189 and already takes in 190,
  // hence five windows and not six.
  EXPECT_EQ(g.NumPoints(), 5);
  // Windows 1860/1879 to 1880/1899 count nobody: the last average again.
  EXPECT_EQ(Valeurs(g, 1), (std::vector<double>{60, 60, 60, 60, 60}));
  // Women have no average to carry forward before 1890/1909, so their earlier points are 0.
  EXPECT_EQ(Valeurs(g, 2), (std::vector<double>{0, 0, 0, 0, 70}));
  EXPECT_EQ(Valeurs(g, 3), (std::vector<double>{60, 60, 60, 60, 70}));
  EXPECT_EQ(Etiquettes(g), (std::vector<std::string>{"1850", "1860", "1870", "1880", "1890"}));
  ASSERT_EQ(pages_.Grille[3]->Rows(), 6);
  // The grid puts both sexes first, then men, then women, each as an average and a count; the
  // chart has both sexes last, as set 3.
  EXPECT_EQ(Ligne(3, 1), (std::vector<std::string>{"1850/1869", "60", "2", "60", "2", "0", "0"}));
  // Only the average is carried over an empty window: 60 is repeated, but the count beside it is
  // 0.
  EXPECT_EQ(Ligne(3, 3), (std::vector<std::string>{"1870/1889", "60", "0", "60", "0", "0", "0"}));
  EXPECT_EQ(Ligne(3, 5), (std::vector<std::string>{"1890/1909", "70", "1", "60", "0", "70", "1"}));
  // Births without deaths: the other average pages stay empty.
  EXPECT_EQ(pages_.Grille[4]->Rows(), 1);
  EXPECT_EQ(f_->Graph7.DrawMode(), vb::gphNoDraw);
}

TEST_F(Pages, MonthsWithHalvesInTheUsersDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  StatistiquesBase s;
  s.MoisNaissances[3] = 4;
  s.MoisDeces[12] = 1;
  // A marriage is tallied once from each spouse, so the page shows half: 3 becomes 1.5 and 2
  // becomes 1.
  s.MoisMariages[6] = 3;
  s.MoisMariages[7] = 2;
  Remplir(s);
  const vb::MSFlexGrid& mois = *pages_.Grille[7];
  EXPECT_EQ(mois.TextMatrix(1, 3), "4");
  EXPECT_EQ(mois.TextMatrix(2, 12), "1");
  EXPECT_EQ(mois.TextMatrix(3, 6), "1,5");
  EXPECT_EQ(mois.TextMatrix(3, 7), "1");
  EXPECT_EQ(mois.TextMatrix(3, 1), "0");
  // The chart takes the number itself; only the grid's text follows the locale.
  EXPECT_EQ(f_->Graph10c.Value(1, 6), 1.5);
  EXPECT_EQ(f_->Graph10a.Value(1, 3), 4);
  EXPECT_EQ(f_->Graph10b.NumPoints(), 12);
}

}  // namespace
