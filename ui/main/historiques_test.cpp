#include "ui/main/historiques.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "platform/ui/menu.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

class HistoriqueGraphique : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (const char* identite : {"DUPONT Jean", "MARTIN Anne", "DURAND Paul"}) {
      const int32_t n = Nouvelle_Personne();
      Ecrire_Identite(n, identite);
    }
    // The chart history hangs on button 1, so the toolbar needs one before a person is added; its
    // drop-down starts empty.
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
  // Person 1 is added twice: the list goes I1, then I3 I1, then I1 I3, since the older entry is
  // removed.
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

// ---- the edit history ----

using Cases = std::array<int32_t, 11>;

Cases Lire_Cases() {
  Cases c;
  for (int i = 0; i <= 10; ++i) c[i] = HistoriquePersonnes[i];
  return c;
}
void Ecrire_Cases(const Cases& c) {
  for (int i = 0; i <= 10; ++i) HistoriquePersonnes[i] = c[i];
}

TEST(HistoriquePersonnes, LaPersonneMontreeVaEnTeteSansDoublon) {
  struct Cas {
    const char* quoi;
    Cases avant;
    int32_t p;
    Cases apres;
  };
  // Slots that a row leaves out are 0, hence empty. When 14 leaves slot 4, slots 0 to 3 move to 1
  // to 4 and slots 5 to 10 stay; with 30, found nowhere, all slots move and the 20 of slot 10
  // drops out. Number 0 must leave the list as it is, or it would put an empty slot at the head.
  const Cas cas[] = {
      {"liste vide", {}, 5, {5}},
      {"une de plus", {5, 7}, 9, {9, 5, 7}},
      {"déjà en case 4", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 14,
       {14, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20}},
      {"déjà en tête", {5, 7, 9}, 5, {5, 7, 9}},
      {"liste pleine", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 30,
       {30, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"la dernière case", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 20,
       {20, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"nouvelle fiche", {5, 7}, 0, {5, 7}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Ecrire_Cases(c.avant);
    Ajouter_HistoriquePersonnes(c.p);
    EXPECT_EQ(Lire_Cases(), c.apres);
  }
  Vider_HistoriquePersonnes();
}

// The main window without its start-up, with the person window standing in.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};
class Fiche : public vb::Form {
 public:
  Fiche() : vb::Form("FrmMisajour", true) {}
  // Records the person shown on each activation, so a choice from the menu reorders the slots. The
  // count tells a new activation from none.
  void Form_Activate() override {
    ++activations;
    Ajouter_HistoriquePersonnes(PersonneCourante);
  }
  int activations = 0;
};

class HistoriqueFiches : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 12; ++i) Ecrire_Identite(Nouvelle_Personne(), "NOM" + std::to_string(i) + ";Prénom;;;");
    // The rank stands for existence here: persons 1 to 12 get their number as rank, while 7 gets 0
    // and so counts as deleted although its record was made.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne && n != 7 ? n : 0; };
    Vider_HistoriquePersonnes();
    PersonneCourante = 0;
    SaisieEnCours = SaisieMariageEnCours = 0;
    principale_.Show();
    // Loads the window on first demand, so a test can begin with it not loaded. The lambda holds
    // this, so TearDown must drop it before the fixture goes.
    FenetreFiche = [this]() -> vb::Form* {
      if (!fiche_.Loaded()) fiche_.Load();
      return &fiche_;
    };
  }
  void TearDown() override {
    FenetreFiche = nullptr;
    EnregistrerFicheEnCours = nullptr;
    SaisieEnCours = SaisieMariageEnCours = 0;
    if (fiche_.Loaded()) fiche_.Unload();
    // The main window leaves the list of windows when it is destroyed.
    Vider_HistoriquePersonnes();
    // Puts back a rule without the exception for 7, which would otherwise reach the tests that run
    // later.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    BaseTest::TearDown();
  }
  // The items that the pop-up shows, as "tag caption".
  std::vector<std::string> Elements() const {
    std::vector<std::string> e;
    for (int k = 1; k <= 10; ++k) {
      vb::Menu& item = principale_.MnuEdit()(k);
      if (item.Visible()) e.push_back(item.Tag() + " " + item.Caption());
    }
    return e;
  }
  Principale principale_;
  Fiche fiche_;
};

TEST_F(HistoriqueFiches, LeMenuListeLesDixPersonnesAvantLaCourante) {
  // Twelve persons for eleven slots: 1, the first added, drops out and 7, the last, takes slot 0,
  // which the menu does not list.
  for (int32_t p : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 7}) Ajouter_HistoriquePersonnes(p);
  EXPECT_EQ(Lire_Cases(), (Cases{7, 12, 11, 10, 9, 8, 6, 5, 4, 3, 2}));
  vb::ModalHook menu("MnuHistorique", [](vb::Menu&) {});
  Montrer_HistoriquePersonnes();
  EXPECT_EQ(menu.Calls(), 1);
  std::vector<std::string> attendu;
  for (int32_t p : {12, 11, 10, 9, 8, 6, 5, 4, 3, 2}) attendu.push_back(std::to_string(p) + " " + Nom_DatesVie(p));
  EXPECT_EQ(Elements(), attendu);

  // A person deleted since is left out.
  Ajouter_HistoriquePersonnes(1);
  Montrer_HistoriquePersonnes();
  EXPECT_EQ(Lire_Cases(), (Cases{1, 7, 12, 11, 10, 9, 8, 6, 5, 4, 3}));
  ASSERT_EQ(Elements().size(), 9u);
  EXPECT_EQ(Elements().front(), "12 " + Nom_DatesVie(12));
}

TEST_F(HistoriqueFiches, SansCaseUnLeBoutonNeFaitRien) {
  vb::ModalHook menu("MnuHistorique", [](vb::Menu&) {});
  Montrer_HistoriquePersonnes();
  Ajouter_HistoriquePersonnes(4);
  Montrer_HistoriquePersonnes();
  // Slot 1 holds only a deleted person: nothing to offer either.
  Ajouter_HistoriquePersonnes(7);
  // Leaves 4 in slot 0 and 7 in slot 1, so slot 1 is filled but no item can be shown.
  Ajouter_HistoriquePersonnes(4);
  Montrer_HistoriquePersonnes();
  EXPECT_EQ(menu.Calls(), 0);
}

TEST_F(HistoriqueFiches, ChoisirUnElementMontreLaPersonneDansLaFiche) {
  for (int32_t p : {3, 5}) Ajouter_HistoriquePersonnes(p);
  int choisi = 0;
  // Chooses the first item, slot 1, each time the pop-up opens; since the choice then moves to
  // slot 0, repeated calls swap persons 3 and 5.
  vb::ModalHook menu("MnuHistorique", [&](vb::Menu& m) { m.Items().at(choisi)->Choose(); });

  // The person window not loaded yet: loaded, shown on person 3.
  Montrer_HistoriquePersonnes();
  EXPECT_TRUE(fiche_.Visible());
  EXPECT_EQ(PersonneCourante, 3);
  EXPECT_EQ(fiche_.activations, 1);
  EXPECT_EQ(Lire_Cases(), (Cases{3, 5}));

  // Already the active window: activated again.
  Montrer_HistoriquePersonnes();
  EXPECT_EQ(PersonneCourante, 5);
  EXPECT_EQ(fiche_.activations, 2);
  EXPECT_EQ(Lire_Cases(), (Cases{5, 3}));

  // An edit pending: asked first; a save refused keeps the person shown.
  testing_support::ScriptedMessages messages;
  bool accepte = false;
  // Reads accepte by reference, so the same hook first refuses the save, then accepts it once the
  // flag is set.
  EnregistrerFicheEnCours = [&] { return accepte; };
  SaisieEnCours = -1;
  messages.ExpectMsgBox("M847", vb::vbYes);
  Montrer_HistoriquePersonnes();
  EXPECT_EQ(PersonneCourante, 5);
  EXPECT_EQ(fiche_.activations, 2);
  accepte = true;
  messages.ExpectMsgBox("M847", vb::vbYes);
  Montrer_HistoriquePersonnes();
  EXPECT_EQ(PersonneCourante, 3);
  EXPECT_EQ(SaisieEnCours, 0);
  EXPECT_EQ(fiche_.activations, 3);
}

TEST_F(HistoriqueFiches, LOuvertureDUneBaseVideLHistorique) {
  for (int32_t p : {3, 5, 8}) Ajouter_HistoriquePersonnes(p);
  // The notification is raised by hand, without opening a base; slots 0 to 2 hold 8, 5 and 3
  // before it.
  Notifications().PersonHistoryCleared();
  EXPECT_EQ(Lire_Cases(), Cases{});
}

}  // namespace
