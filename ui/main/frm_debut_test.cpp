#include "ui/main/frm_debut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "common/packed.h"
#include "platform/ui/form.h"
#include "testing/scripted_messages.h"
#include "ui/main/chart_layout.h"
#include "ui/texts/traduire_feuille.h"

using persons_test::BaseTest;

namespace {

class ChartWindowTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    TypePresentation = 2;
    Generations_Niveau(2);
    frame_.Show();
  }
  void TearDown() override {
    if (chart_.Loaded()) chart_.Unload(vb::vbFormCode);
    frame_.Unload();
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    PersonneAffichee = 0;
    BaseTest::TearDown();
  }
  int32_t Creer(const std::string& identite, const std::string& sexe) {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    Ecrire_Sexe(n, sexe);
    return n;
  }
  // Unions of n with these partners (0: a partner not recorded).
  void Unions(int32_t n, const std::vector<int32_t>& partenaires, bool homme) {
    std::string liste;
    for (int32_t p : partenaires) {
      const int32_t m = Nouveau_Mariage();
      Ecrire_Epoux(m, homme ? n : p);
      Ecrire_Epouse(m, homme ? p : n);
      liste += Coder_Long(m);
    }
    Ecrire_UnionsPersonne(n, liste);
  }
  void Dessiner(int32_t n) {
    chart_.Show();
    chart_.Move(0, 0, 9000, 6000);
    PersonneAffichee = n;
    chart_.Afficher_Famille();
    ASSERT_EQ(DonneesModifiees, "0");
  }
  vb::MDIForm frame_{"MDIForm1"};
  FrmDébut chart_;
};

TEST_F(ChartWindowTest, AMansSpousesInTheWomensColoursAndAnUnrecordedPartnerAsQuestionMark) {
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  Ecrire_Pere(n, pere);
  const int32_t epouse = Creer("Morel;Anne", "F");
  const int32_t autre = Creer("Roux;Claude", "H");  // recorded as a man
  Unions(n, {epouse, 0, autre}, true);
  Dessiner(n);
  EXPECT_EQ(chart_.Circle1(0).Tag(), std::to_string(n));
  EXPECT_EQ(chart_.Circle1(0).BackColor(), CouleurCadreHomme);
  EXPECT_EQ(chart_.Caption(), Nom_DatesVie(n));
  // Box 1 is the father, 2 to 4 the spouses in union order.
  ASSERT_EQ(NumeroCase, 4);
  EXPECT_EQ(chart_.Circle1(1).Tag(), std::to_string(pere));
  const std::vector<int32_t> conjoints{epouse, 0, autre};
  for (int i = 0; i < 3; ++i) {
    const vb::Label& c = chart_.Circle1(2 + i);
    EXPECT_EQ(c.Tag(), std::to_string(conjoints[i])) << i;
    EXPECT_EQ(c.ForeColor(), CouleurPoliceFemme) << i;
    EXPECT_EQ(c.BackColor(), CouleurCadreFemme) << i;
    EXPECT_TRUE(c.Visible()) << i;
    EXPECT_EQ(Lire_PersonneCase(2 + i, PersonneAffichee), conjoints[i]) << i;
  }
  EXPECT_EQ(chart_.Circle1(3).Caption(), "?");
  EXPECT_EQ(chart_.Circle1(2).Caption(), Nom_Personne(epouse));
  // A woman's spouses are in the men's colours.
  PersonneAffichee = epouse;
  Unions(epouse, {n}, false);
  chart_.Afficher_Famille();
  EXPECT_EQ(chart_.Circle1(NumeroCase).BackColor(), CouleurCadreHomme);
  EXPECT_EQ(chart_.Circle1(NumeroCase).Tag(), std::to_string(n));
}

TEST_F(ChartWindowTest, AtMostTwoHundredUnionsAreShown) {
  const int32_t n = Creer("Martin;Jean", "H");
  std::vector<int32_t> partenaires(205, 0);
  Unions(n, partenaires, true);
  Dessiner(n);
  EXPECT_EQ(NumeroCase, 200);
  EXPECT_EQ(Nombre_Numeros(ListeCases), 200);
}

TEST_F(ChartWindowTest, ADeletedDisplayedPersonGivesWayToTheNextOneWithWrapping) {
  const int32_t a = Creer("Martin;Jean", "H");
  const int32_t b = Creer("Morel;Anne", "F");
  const int32_t c = Creer("Roux;Paul", "H");
  RangDansOrdre = [&](int32_t n) { return n == a ? 1 : 0; };  // b and c deleted
  Dessiner(a);
  PersonneAffichee = b;
  chart_.Afficher_Famille();
  EXPECT_EQ(PersonneAffichee, a);  // c deleted too: wraps to a
  EXPECT_EQ(RangPersonneAffichee, 1);
  EXPECT_EQ(chart_.Circle1(0).Tag(), std::to_string(a));
  // Nobody left in the order: the drawing does nothing and never shows 0.
  RangDansOrdre = [](int32_t) { return 0; };
  PersonneAffichee = c;
  chart_.Afficher_Famille();
  EXPECT_EQ(PersonneAffichee, c);
}

TEST_F(ChartWindowTest, ClicksRecentreOnRealPersonsOnly) {
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  Ecrire_Pere(n, pere);
  Unions(n, {0}, true);
  Dessiner(n);
  std::vector<int32_t> fiches;
  chart_.Ouvrir_Fiche = [&](int32_t p) { fiches.push_back(p); };
  // The "?" spouse box (box 2) names nobody: nothing happens.
  chart_.Circle1_Click(2);
  EXPECT_EQ(PersonneAffichee, n);
  // A double click on the father's box recentres once, on the father.
  chart_.Circle1_Click(1);
  chart_.Circle1_DblClick(1);
  EXPECT_EQ(PersonneAffichee, pere);
  EXPECT_EQ(chart_.Circle1(0).Tag(), std::to_string(pere));
  // The central box opens the person window; Enter does the same.
  chart_.Circle1_Click(0);
  int enter = 13;
  chart_.Form_KeyPress(enter);
  EXPECT_EQ(fiches, (std::vector<int32_t>{pere, pere}));
  // Pop-up items and tags that name no person are ignored.
  for (const char* tag : {"0", "abc", "", "99", "-3", "1.5"})
    chart_.MnuIndividu_Click({"x", true, tag}, 3);
  EXPECT_EQ(PersonneAffichee, pere);
  chart_.MnuIndividu_Click({"x", true, std::to_string(n)}, 3);
  EXPECT_EQ(PersonneAffichee, n);
}

TEST_F(ChartWindowTest, FamilyPopupListsTheRelativesUnderTheirHeadings) {
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  const int32_t epouse = Creer("Morel;Anne", "F");
  Ecrire_Pere(n, pere);
  Unions(n, {epouse}, true);
  std::vector<std::string> captions;
  for (const ElementFamille& e : Elements_Famille(n)) captions.push_back(e.caption + "|" + e.tag);
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "M23 &1 &2|" + std::to_string(n), "-|", Nom_DatesVie(n) + "|" + std::to_string(n),
                          "&M592 &1 &2|", "* " + Nom_DatesVie(pere) + "|" + std::to_string(pere),
                          "&M579 &1 &2|", "* " + Nom_DatesVie(epouse) + "|" + std::to_string(epouse)}));
}

TEST_F(ChartWindowTest, ItsTextTableFitsAndTheUserCannotCloseIt) {
  const int32_t n = Creer("Martin;Jean", "H");
  Dessiner(n);
  EXPECT_EQ(textes::Verifier_Table(chart_), std::vector<std::string>{});
  EXPECT_FALSE(chart_.Unload(vb::vbFormControlMenu));
  EXPECT_TRUE(chart_.Loaded());
  EXPECT_TRUE(chart_.Unload(vb::vbFormCode));
}

}  // namespace
