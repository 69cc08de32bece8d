#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/frm_nom.h"

namespace {

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// A window that stands for the ancestor and descendant lists.
class Liste : public vb::Form {
 public:
  explicit Liste(std::string nom) : Form(std::move(nom), true) {}
  void Form_Activate() override { ++activations; }
  static inline int activations = 0;
};

// Persons 1 to 5 in the person order 3, 1, 4, 2, 5; person 6 left the order
// (deleted). The person window and the real chooser, as the program has them.
class NavigationFiche : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    for (const char* identite :
         {"MARTIN;Jean;;;", "MARTIN;Pierre;;;", "DURAND;Anne;;;", "LEROY;Paul;;;", "PETIT;Marie;;;", "BLANC;Luc;;;"}) {
      const int32_t n = Nouvelle_Personne();
      Ecrire_Identite(n, identite);
      Ecrire_Sexe(n, "H");
    }
    TriPersonnes.clear();
    for (int32_t p : {3, 1, 4, 2, 5}) TriPersonnes += Coder_NumeroListe(p);
    NbPersonnesTriees = 5;
    ModeTri = "0";
    RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
    Vider_HistoriquePersonnes();
    Installer_FrmMisajour();
    // The chooser notes the person it is preset on (it takes it when it loads).
    vb::RegisterForm("FrmNom", [this] {
      ouverte_ = PersonneChoisie;
      return new FrmNom();
    });
    principale_.Show();
    Liste::activations = 0;
  }
  void TearDown() override {
    if (FrmMisajour* f = FicheChargee()) f->Unload();
    for (const char* nom : {"FrmAscendants", "FrmDescendants"}) {
      if (vb::Form* f = vb::FindForm(nom)) f->Unload();
      vb::UnregisterForm(nom);
    }
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmNom");
    principale_.Unload();
    SaisieEnCours = SaisieMariageEnCours = 0;
    PersonneCourante = 0;
    Ouvrir_FusionUnions = nullptr;
    Vider_HistoriquePersonnes();
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    BaseTest::TearDown();
  }
  FrmMisajour& Ouvrir(int32_t n) {
    Ouvrir_FichePersonne(n);
    FrmMisajour* f = FicheChargee();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // The chooser, answered: the row clicked (-1: Escape). The five persons
  // fit on its first page: row r shows position r.
  std::unique_ptr<vb::ModalHook> Chooser(int ligne) {
    ouverte_ = -1;
    return std::make_unique<vb::ModalHook>("FrmNom", [ligne](vb::Form& fenetre) {
      auto& f = static_cast<FrmNom&>(fenetre);
      if (ligne < 0) {
        int echap = vb::vbKeyEscape;
        f.Form_KeyPress(echap);
      } else {
        f.Grille1.SetRow(ligne);
        f.Grille1_Click();
      }
    });
  }
  static void Entree(FrmMisajour& f, const std::string& texte) {
    f.TxtIndice.SetText(texte);
    int touche = vb::vbKeyReturn;
    f.TxtIndice.KeyPress(touche);
  }
  static vb::DragSource Glisse(const std::string& tag) {
    vb::DragSource s;
    s.Tag = tag;
    return s;
  }

  Principale principale_;
  int32_t ouverte_ = -1;
};

TEST_F(NavigationFiche, PreviousAndNextFollowTheOrderAndStopSilentlyAtBothEnds) {
  testing_support::ScriptedMessages messages;  // no question expected
  FrmMisajour& f = Ouvrir(1);
  EXPECT_EQ(f.RangTri, 2);
  f.StatusBar1_PanelClick(1);
  EXPECT_EQ(PersonneCourante, 3);
  EXPECT_EQ(f.TxtIndice.Text(), "3");
  // The first person: an edit pending is neither asked about nor dropped.
  SaisieEnCours = -1;
  f.StatusBar1_PanelClick(1);
  EXPECT_EQ(PersonneCourante, 3);
  EXPECT_EQ(SaisieEnCours, -1);
  SaisieEnCours = 0;
  std::vector<int32_t> vus;
  for (int i = 0; i < 5; ++i) {
    f.StatusBar1_PanelClick(2);
    vus.push_back(PersonneCourante);
  }
  EXPECT_EQ(vus, (std::vector<int32_t>{1, 4, 2, 5, 5}));
  SaisieEnCours = -1;
  f.Afficher_Suivant();
  EXPECT_EQ(SaisieEnCours, -1);
  SaisieEnCours = 0;
  // The person left the order (the last one was deleted): previous does nothing.
  f.RangTri = 0;
  f.Afficher_Precedent();
  EXPECT_EQ(PersonneCourante, 5);
  EXPECT_EQ(f.TxtIndice.Text(), "5");
}

TEST_F(NavigationFiche, MovingWithAnEditPendingAsksFirst) {
  FrmMisajour& f = Ouvrir(1);
  testing_support::ScriptedMessages messages;
  SaisieEnCours = -1;
  messages.ExpectMsgBox("M847", vb::vbNo);
  f.StatusBar1_PanelClick(2);
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_EQ(SaisieEnCours, 0);
  // A save that its checks refuse keeps the person and the edit.
  EnregistrerFicheEnCours = [] { return false; };
  SaisieEnCours = -1;
  messages.ExpectMsgBox("M847", vb::vbYes);
  f.StatusBar1_PanelClick(1);
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_EQ(SaisieEnCours, -1);
  messages.ExpectMsgBox("M847", vb::vbYes);
  Entree(f, "5");
  EXPECT_EQ(PersonneCourante, 4);
  messages.ExpectMsgBox("M847", vb::vbYes);
  f.Picture3.DropFrom(Glisse("5"), 0, 0);
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_EQ(f.E_Indice.Caption(), " 4");
}

TEST_F(NavigationFiche, TheTypedNumberShowsItsPersonAnythingElseOpensTheChooserOnThePersonShown) {
  struct Cas {
    std::string saisi;
    int32_t montree;  // 0: the chooser opens (and is left with Escape)
  } const cas[] = {{"1", 0},  {"abc", 0}, {"0", 0},   {"", 0},  {"7", 0}, {"-5", 0},
                   {"2.5", 0}, {"6", 0},   {" 4 ", 4}, {"4", 4}, {"01", 0}};
  for (const Cas& c : cas) {
    FrmMisajour& f = Ouvrir(1);
    auto choix = Chooser(-1);
    Entree(f, c.saisi);
    if (c.montree != 0) {
      EXPECT_EQ(choix->Calls(), 0) << c.saisi;
      EXPECT_EQ(PersonneCourante, c.montree) << c.saisi;
      EXPECT_EQ(f.TxtIndice.Text(), std::to_string(c.montree));
    } else {
      EXPECT_EQ(choix->Calls(), 1) << c.saisi;
      EXPECT_EQ(ouverte_, 1) << c.saisi;
      EXPECT_EQ(PersonneCourante, 1) << c.saisi;
      EXPECT_EQ(f.TxtIndice.Text(), "1") << c.saisi;
    }
    f.Unload();
    vb::CollectUnloaded();
  }
}

TEST_F(NavigationFiche, ThePersonChosenIsShownAfterThePendingEditIsAsked) {
  FrmMisajour& f = Ouvrir(1);
  testing_support::ScriptedMessages messages;
  {
    // Row 3, position 3: person 4.
    auto choix = Chooser(3);
    f.C_Nom.Click();
    EXPECT_EQ(choix->Calls(), 1);
  }
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_EQ(f.E_Indice.Caption(), " 4");
  // Left without a choice: the edit stays pending, nothing asked.
  SaisieEnCours = -1;
  {
    auto choix = Chooser(-1);
    f.C_Nom.Click();
  }
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_EQ(SaisieEnCours, -1);
  // Another valid number with the edit pending: asked before it is shown.
  messages.ExpectMsgBox("M847", vb::vbNo);
  Entree(f, "5");
  EXPECT_EQ(PersonneCourante, 5);
  EXPECT_EQ(SaisieEnCours, 0);
}

TEST_F(NavigationFiche, TheHistoryShowsNothingUntilASecondPersonWasShown) {
  FrmMisajour& f = Ouvrir(1);
  vb::ModalHook menu("MnuHistorique", [](vb::Menu&) {});
  f.CmdHisto.Click();
  EXPECT_EQ(menu.Calls(), 0);
  f.Afficher_Suivant();
  f.CmdHisto.Click();
  EXPECT_EQ(menu.Calls(), 1);
  EXPECT_TRUE(principale_.MnuEdit()(1).Visible());
  EXPECT_EQ(principale_.MnuEdit()(1).Tag(), "1");
  EXPECT_FALSE(principale_.MnuEdit()(2).Visible());
}

TEST_F(NavigationFiche, APersonDroppedOnTheNamesBoxIsShownDocumentsEventsAndOtherNumbersAreNot) {
  FrmMisajour& f = Ouvrir(1);
  testing_support::ScriptedMessages messages;
  const int32_t repos = f.Picture3.BackColor();
  // Feedback for persons only.
  f.Picture3_DragOver(Glisse("E3"), vb::vbEnter);
  EXPECT_EQ(f.Picture3.BackColor(), repos);
  f.Picture3_DragOver(Glisse("4"), vb::vbEnter);
  EXPECT_EQ(f.Picture3.BackColor(), vb::SystemColor(13));
  f.Picture3_DragOver(Glisse("4"), vb::vbOver);
  EXPECT_EQ(f.Picture3.BackColor(), vb::SystemColor(13));
  f.Picture3_DragOver(Glisse("4"), vb::vbLeave);
  EXPECT_EQ(f.Picture3.BackColor(), vb::SystemColor(15));
  // Nothing for a document, an event, or a number that is no person of the base.
  for (const char* tag : {"I3", "E3", "", "0", "7", "6", "-2", "2.5", "x"}) {
    f.Picture3.DropFrom(Glisse(tag), 0, 0);
    EXPECT_EQ(PersonneCourante, 1) << tag;
    EXPECT_EQ(f.E_Indice.Caption(), " 1") << tag;
  }
  // A person, after the pending edit is asked about.
  SaisieEnCours = -1;
  f.Picture3_DragOver(Glisse("4"), vb::vbEnter);
  messages.ExpectMsgBox("M847", vb::vbNo);
  f.Picture3.DropFrom(Glisse("4"), 0, 0);
  EXPECT_EQ(PersonneCourante, 4);
  EXPECT_EQ(f.E_Indice.Caption(), " 4");
  EXPECT_EQ(f.Picture3.BackColor(), vb::SystemColor(15));
}

TEST_F(NavigationFiche, TheBarHandsThePersonShownToTheListsTheChartAndTheMerge) {
  std::vector<int32_t> dessins;
  principale_.Afficher_Famille = [&] { dessins.push_back(PersonneAffichee); };
  std::vector<std::pair<int32_t, int32_t>> fusions;
  Ouvrir_FusionUnions = [&](int32_t a, int32_t b) { fusions.emplace_back(a, b); };
  FrmMisajour& f = Ouvrir(4);

  // The lists take their root and recompute flag; no window yet, nothing opens.
  RacineAscendants = RacineDescendants = 0;
  RecalculAscendants = RecalculDescendants = false;
  f.StatusBar1_PanelClick(5);
  f.StatusBar1_PanelClick(6);
  EXPECT_EQ(RacineAscendants, 4);
  EXPECT_EQ(RacineDescendants, 4);
  EXPECT_TRUE(RecalculAscendants);
  EXPECT_TRUE(RecalculDescendants);
  for (const char* nom : {"FrmAscendants", "FrmDescendants"})
    vb::RegisterForm(nom, [nom] { return new Liste(nom); });
  f.StatusBar1_PanelClick(5);
  f.StatusBar1_PanelClick(6);
  EXPECT_EQ(Liste::activations, 2);
  ASSERT_NE(vb::FindForm("FrmAscendants"), nullptr);
  EXPECT_TRUE(vb::FindForm("FrmAscendants")->Visible());

  // The chart.
  PersonneAffichee = 1;
  DonneesModifiees = "";
  f.StatusBar1_PanelClick(8);
  EXPECT_EQ(PersonneAffichee, 4);
  EXPECT_EQ(DonneesModifiees, "1");
  EXPECT_EQ(dessins, std::vector<int32_t>{4});

  // The merge: nothing without a union, the selected union's range with one.
  f.StatusBar1_PanelClick(9);
  EXPECT_TRUE(fusions.empty());
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, 4);
  Ecrire_Epouse(m, 5);
  Maj_UnionsPersonne(4, m, "A");
  Maj_UnionsPersonne(5, m, "A");
  f.Afficher_Personne();
  ASSERT_EQ(f.L_Conjoint.Rows(), 1);
  f.StatusBar1_PanelClick(9);
  EXPECT_EQ(fusions, (std::vector<std::pair<int32_t, int32_t>>{{m, m}}));
}

}  // namespace
