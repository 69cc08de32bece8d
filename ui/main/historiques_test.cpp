#include "ui/main/historiques.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/persons_test_support.h"
#include "ui/main/mdi_form1.h"

namespace {

class HistoriqueGraphique : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (const char* identite : {"DUPONT Jean", "MARTIN Anne", "DURAND Paul"}) {
      const int32_t n = Nouvelle_Personne();
      Ecrire_Identite(n, identite);
    }
    fenetre_.Toolbar1.Add(-1, "Historique", "", vb::tbrDropdown);
  }
  std::vector<std::string> Cles() const {
    std::vector<std::string> cles;
    vb::Button& b = fenetre_.Toolbar1.Buttons(1);
    for (int i = 1; i <= b.MenuCount(); ++i) cles.push_back(b.Menu(i).Key());
    return cles;
  }
  MDIForm1 fenetre_;
};

TEST_F(HistoriqueGraphique, LaDernierePersonneMontreeEnTeteSansDoublon) {
  for (int32_t p : {1, 3, 1}) Ajouter_HistoriqueGraphique(p);
  EXPECT_EQ(Cles(), (std::vector<std::string>{"I1", "I3"}));
  EXPECT_NE(fenetre_.Toolbar1.Buttons(1).Menu("I3").Text().find("DURAND"), std::string::npos);
  Ajouter_HistoriqueGraphique(2);
  EXPECT_EQ(Cles(), (std::vector<std::string>{"I2", "I1", "I3"}));
}

TEST_F(HistoriqueGraphique, ViderOteTout) {
  Ajouter_HistoriqueGraphique(1);
  Ajouter_HistoriqueGraphique(2);
  Vider_HistoriqueGraphique();
  EXPECT_TRUE(Cles().empty());
}

TEST_F(HistoriqueGraphique, SansBoutonRienNArrive) {
  fenetre_.Toolbar1.Clear();
  Ajouter_HistoriqueGraphique(1);
  Vider_HistoriqueGraphique();
  EXPECT_EQ(fenetre_.Toolbar1.Count(), 0);
}

}  // namespace
