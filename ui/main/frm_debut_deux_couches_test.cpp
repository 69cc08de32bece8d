// The family chart over both record layers: one family written through the
// layer into the current edition's base and into the earlier edition's
// columns is drawn with the same boxes, in the same places and colours,
// with the same texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "legacy/testing_couche_tvd.h"
#include "ui/main/chart_canvas.h"
#include "ui/main/chart_layout.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"

namespace {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

struct Boite {
  std::string tag, texte;
  double gauche, haut;
  int32_t fond, police;
  bool visible;
  bool operator==(const Boite&) const = default;
};

class CarteDeuxCouches : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    TypePresentation = 2;
    Generations_Niveau(2);
    lignes_ = NombreCasesNiveau[2];
    NombreCasesNiveau[2] = 32;
    frame_.Toolbar1.Add(-1, "Historique", "", vb::tbrDropdown);
    frame_.Show();
  }
  void TearDown() override {
    if (chart_.Loaded()) chart_.Unload(vb::vbFormCode);
    frame_.Unload();
    PersonneAffichee = 0;
    PersonneCourante = 0;
    NombreMnuIndividu = 0;
    NombreCasesNiveau[2] = lignes_;
    BaseTest::TearDown();
  }
  // Grandfather, parents, the person with two wives (one child of each),
  // a brother (not on the chart); the chart drawn on the person; its boxes
  // and its title.
  std::vector<Boite> Famille_Dessinee() {
    NumeroMaxPersonne = NbPersonnesTriees = NumeroMaxMariage = 0;
    const int32_t grandPere = Personne_Essai("DURAND;Louis", "H", "1770");
    const int32_t pere = Personne_Essai("DURAND;Pierre", "H", "1795", grandPere);
    const int32_t mere = Personne_Essai("MOREL;Anne", "F", "1798");
    Union_Essai(pere, mere, "1819");
    const int32_t n = Personne_Essai("DURAND;Jean;Marie;12/3;", "H", "1820", pere, mere);
    Ecrire_AnneeDeces(n, "1880");
    Personne_Essai("DURAND;Paul", "H", "1823", pere, mere);
    const int32_t a = Personne_Essai("ROUX;Claire", "F", "1822"), b = Personne_Essai("VIAL;Rose", "F", "1830");
    Union_Essai(n, a, "1845", "1850");
    Union_Essai(n, b, "1852");
    Personne_Essai("DURAND;Luc", "H", "1846", n, a);
    Personne_Essai("DURAND;Lise", "F", "1855", n, b);
    chart_.Show();
    chart_.Move(0, 0, 9000, 6000);
    PersonneAffichee = n;
    chart_.Afficher_Famille();
    EXPECT_EQ(DonneesModifiees, "0");
    std::vector<Boite> boites;
    for (int i = 0; i <= NumeroCase; ++i) {
      const CaseFamille& c = chart_.Circle1(i);
      boites.push_back({c.Tag(), c.Caption(), c.Left(), c.Top(), c.BackColor(), c.ForeColor(), c.Visible()});
    }
    boites.push_back({"titre", chart_.Caption(), 0, 0, 0, 0, true});
    return boites;
  }
  int16_t lignes_ = 0;
  Principale frame_;
  FrmDébut chart_;
};

TEST_F(CarteDeuxCouches, TheSameFamilyGivesTheSameBoxesAndTextsOverBothLayers) {
  const std::vector<Boite> tv2 = Famille_Dessinee();
  std::vector<Boite> tvd;
  {
    testing_support::CoucheTvd couche;
    tvd = Famille_Dessinee();
  }
  ASSERT_EQ(tv2.size(), tvd.size());
  for (size_t i = 0; i < tv2.size(); ++i) {
    EXPECT_EQ(tv2[i].tag, tvd[i].tag) << i;
    EXPECT_EQ(tv2[i].texte, tvd[i].texte) << i;
    EXPECT_TRUE(tv2[i] == tvd[i]) << i;
  }
  // The chart says something: the person, its parents, wives and children.
  ASSERT_GE(tv2.size(), 9u);
  EXPECT_EQ(tv2[0].tag, "4");
  std::string textes;
  for (const Boite& b : tv2) textes += b.texte + "|";
  for (const char* nom : {"Louis", "Pierre", "Anne", "Claire", "Rose", "Luc", "Lise", "(1820-1880)"})
    EXPECT_NE(textes.find(nom), std::string::npos) << nom << " in " << textes;
}

}  // namespace
