/*
 * Drives the settings window's three list editors the way a user would, by selecting entries and
 * pressing enabled buttons, and checks the resulting lists, button states and stored settings. The
 * fixture fills the global settings first; opening the window loads the lists from them, the
 * clicks alter the lists alone, and choosing the validation menu writes them back, which is where
 * the tests compare the globals. Toolbar lists are compared mostly by item data, names and
 * particles by text. A test that closes the window itself must clear the fixture's pointer to it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/main/barre_outils.h"
#include "ui/main/mdi_form1.h"
#include "ui/pickers/frm_texte.h"
#include "ui/settings/frm_parametre.h"

using testing_support::ScriptedMessages;

namespace {

// Repeats the editor's kSeparateur, which sits in an unnamed namespace of its source file and
// cannot be reached from here; the two values must change together.
constexpr int kSep = 99;

// A main window without its start-up: its bars and toolbar only.
struct Principale : MDIForm1 {
  void Form_Load() override {}
};

// The three list editors, over a base so that validation runs whole.
class Listes : public persons_test::BaseTest {
 protected:
  // These settings must be in place before Ouvrir, because the window reads them as it loads. They
  // give a bar of four entries (0, 1, separator, 22), three displayed parts out of six, and two
  // particles.
  void SetUp() override {
    BaseTest::SetUp();
    // The hook captures this fixture, so TearDown has to remove it before the object goes away.
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
    ListePolices = {"Alpha"};
    BarreMenus = "";
    ModeTri = "1";
    TypePresentation = 2;
    DossierTravail = dossier.File("travail");
    if (!vb::DirExists(DossierTravail)) vb::MkDir(DossierTravail);
    Icones = "0,1,99,22";
    AffichageNom = {};
    // The displayed parts start at index 1; index 0 is not a slot.
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
    AffichageNom[3] = "NUMB";
    // With no keyword tag set, the offered name parts are just OFNM, FATN and MOTN, a count the
    // tests below rely on.
    for (std::string& l : LibellesDonneesIndividu) l.clear();
    // Three parallel lists: text, surname flag, first-name flag. Entry 0 is a blank placeholder,
    // so "de" with 1 and 1 shows as "de (NP)" and "van" with 1 and 0 as "van (N)".
    Definir_Particules({"", "de", "van"}, {0, 1, 1}, {0, 1, 0});
  }
  // The window is unloaded while the settings and the hook it may use still exist; the base
  // fixture is torn down last.
  void TearDown() override {
    if (fenetre_) fenetre_->Unload();
    vb::CollectUnloaded();
    vb::SetHelpLineHook(nullptr);
    ListePolices.clear();
    BaseTest::TearDown();
  }
  // The pointer is kept so that TearDown can unload the window even when an assertion ends the
  // test early.
  FrmParametre& Ouvrir() {
    fenetre_ = &vb::NewForm<FrmParametre>();
    return *fenetre_;
  }
  // Clicks entry i of a list, as the user does.
  static void Cliquer(vb::ListBox& l, int i) {
    // A failed ASSERT leaves this helper but not the calling test. An index of -1 from Position,
    // meaning not found, is caught here.
    ASSERT_GE(i, 0);
    ASSERT_LT(i, l.ListCount());
    // Selecting from code has to raise Click, since the Click handlers are what enable the buttons
    // pressed next.
    l.SetListIndex(i);
  }
  // Presses a button the user can press.
  static void Appuyer(vb::CommandButton& b) {
    // A disabled button is reported by name and not pressed, so the tests also prove that the
    // preceding click enabled it.
    ASSERT_TRUE(b.Enabled()) << b.Name();
    b.SetValue(true);
  }
  static std::vector<int32_t> Donnees(const vb::ListBox& l) {
    std::vector<int32_t> d;
    for (int i = 0; i < l.ListCount(); ++i) d.push_back(l.ItemData(i));
    return d;
  }
  static std::vector<std::string> Entrees(const vb::ListBox& l) {
    std::vector<std::string> e;
    for (int i = 0; i < l.ListCount(); ++i) e.push_back(l.List(i));
    return e;
  }
  // Returns the first match; the bar may hold several separators with the same item data.
  static int Position(const vb::ListBox& l, int32_t donnee) {
    for (int i = 0; i < l.ListCount(); ++i)
      if (l.ItemData(i) == donnee) return i;
    return -1;
  }
  static int Position(const vb::ListBox& l, const std::string& texte) {
    for (int i = 0; i < l.ListCount(); ++i)
      if (l.List(i) == texte) return i;
    return -1;
  }
  // The enabled state of buttons, as a text of 0 and 1.
  static std::string Actifs(std::initializer_list<const vb::CommandButton*> boutons) {
    // One digit per button in the order given: "101" for remove, up, down means that up alone is
    // disabled.
    std::string t;
    for (const vb::CommandButton* b : boutons) t.push_back(b->Enabled() ? '1' : '0');
    return t;
  }
  // The event is sent straight to the widget and handled before sendEvent returns. If the control
  // writes no line, the previous text comes back, so callers clear aide_ first.
  std::string Survoler(vb::Control& c) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return aide_;
  }

  std::string aide_;
  // Null once a test has closed the window itself, which keeps TearDown from unloading it again.
  FrmParametre* fenetre_ = nullptr;
};

// ---- toolbar ----

TEST_F(Listes, TheSeparatorGoesOnTheBarAsOftenAsAddedAndStaysOffered) {
  FrmParametre& f = Ouvrir();
  EXPECT_EQ(Actifs({&f.CmdAjoutBarre, &f.CmdSuppBarre, &f.CmdBarreUp, &f.CmdBarreDown}), "0000");
  const int offerts = f.LstIcones.ListCount();
  for (int fois = 0; fois < 2; ++fois) {
    // The separator is the last offered entry and is not removed when added, so the same
    // expression finds it on both rounds.
    Cliquer(f.LstIcones, f.LstIcones.ListCount() - 1);
    Appuyer(f.CmdAjoutBarre);
    EXPECT_EQ(f.LstIcones.ListIndex(), -1);
    EXPECT_FALSE(f.CmdAjoutBarre.Enabled());
  }
  // The opening bar 0, 1, separator, 22 with two more separators at its end.
  EXPECT_EQ(Donnees(f.LstBarre), (std::vector<int32_t>{0, 1, kSep, 22, kSep, kSep}));
  EXPECT_EQ(f.LstBarre.List(5), "_____________");
  EXPECT_EQ(f.LstIcones.ListCount(), offerts);
  EXPECT_EQ(f.LstIcones.ItemData(offerts - 1), kSep);
}

TEST_F(Listes, AButtonAddedLeavesTheOfferedListAndTheAddWaitsForAnotherClick) {
  FrmParametre& f = Ouvrir();
  const int offerts = f.LstIcones.ListCount();
  // Button 5 is offered because the opening bar does not hold it.
  const int i = Position(f.LstIcones, 5);
  const std::string texte = f.LstIcones.List(i);
  Cliquer(f.LstIcones, i);
  Appuyer(f.CmdAjoutBarre);
  EXPECT_EQ(Donnees(f.LstBarre), (std::vector<int32_t>{0, 1, kSep, 22, 5}));
  EXPECT_EQ(f.LstBarre.List(4), texte);
  EXPECT_EQ(Position(f.LstIcones, 5), -1);
  EXPECT_EQ(f.LstIcones.ListCount(), offerts - 1);
  EXPECT_EQ(f.LstIcones.ListIndex(), -1);
  // Still disabled for the entry now at that place, until it is clicked.
  EXPECT_FALSE(f.CmdAjoutBarre.Enabled());
  // After the removal, index i names the entry that followed button 5; there is one, as the
  // separator ends the list.
  Cliquer(f.LstIcones, i);
  EXPECT_TRUE(f.CmdAjoutBarre.Enabled());
}

TEST_F(Listes, TakenOffTheBarAButtonGoesAfterTheSeparatorAndASeparatorGoes) {
  FrmParametre& f = Ouvrir();
  const std::string un = f.LstBarre.List(1);
  // The cases run in turn on one window, so each entry index refers to the bar left by the case
  // before.
  struct Cas {
    int entree;
    std::vector<int32_t> barre;
    int32_t ajoute;  // the entry that ends LstIcones, after the separator
  };
  // From 0, 1, separator, 22: entry 2 is the separator, leaving 0, 1, 22; entry 1 is then button
  // 1, leaving 0, 22; entry 0 is button 0, leaving 22.
  const Cas cas[] = {{2, {0, 1, 22}, kSep}, {1, {0, 22}, 1}, {0, {22}, 0}};
  for (const Cas& c : cas) {
    const int offerts = f.LstIcones.ListCount();
    Cliquer(f.LstBarre, c.entree);
    EXPECT_TRUE(f.CmdSuppBarre.Enabled());
    Appuyer(f.CmdSuppBarre);
    EXPECT_EQ(Donnees(f.LstBarre), c.barre);
    // A removed separator is not copied back, so the offered list grows only for a button.
    EXPECT_EQ(f.LstIcones.ListCount(), offerts + (c.ajoute == kSep ? 0 : 1));
    EXPECT_EQ(f.LstIcones.ItemData(f.LstIcones.ListCount() - 1), c.ajoute);
    EXPECT_EQ(f.LstBarre.ListIndex(), -1);
    EXPECT_EQ(Actifs({&f.CmdSuppBarre, &f.CmdBarreUp, &f.CmdBarreDown}), "000");
  }
  // The button taken off has its own text again, and comes back from there.
  const int i = Position(f.LstIcones, 1);
  EXPECT_EQ(f.LstIcones.List(i), un);
  Cliquer(f.LstIcones, i);
  Appuyer(f.CmdAjoutBarre);
  EXPECT_EQ(Donnees(f.LstBarre), (std::vector<int32_t>{22, 1}));
}

TEST_F(Listes, MovesKeepTheEntrySelectedAndTheButtonsFollowItsPlace) {
  FrmParametre& f = Ouvrir();
  Cliquer(f.LstBarre, 0);
  EXPECT_EQ(Actifs({&f.CmdSuppBarre, &f.CmdBarreUp, &f.CmdBarreDown}), "101");
  const std::vector<std::string> avant = Entrees(f.LstBarre);
  Appuyer(f.CmdBarreDown);
  // Item data and text must travel together; data alone would leave the right number under the
  // wrong label, hence the text check that follows.
  EXPECT_EQ(Donnees(f.LstBarre), (std::vector<int32_t>{1, 0, kSep, 22}));
  EXPECT_EQ(f.LstBarre.List(1), avant[0]);
  EXPECT_EQ(f.LstBarre.ListIndex(), 1);
  EXPECT_EQ(Actifs({&f.CmdSuppBarre, &f.CmdBarreUp, &f.CmdBarreDown}), "111");
  Appuyer(f.CmdBarreUp);
  EXPECT_EQ(Entrees(f.LstBarre), avant);
  EXPECT_EQ(Donnees(f.LstBarre), (std::vector<int32_t>{0, 1, kSep, 22}));
  EXPECT_EQ(f.LstBarre.ListIndex(), 0);
  EXPECT_EQ(Actifs({&f.CmdSuppBarre, &f.CmdBarreUp, &f.CmdBarreDown}), "101");
  // Down to the last place: down is no longer possible.
  for (int k = 0; k < 3; ++k) Appuyer(f.CmdBarreDown);
  // Each press exchanges the entry with its neighbour: 1, 0, 99, 22, then 1, 99, 0, 22, then 1,
  // 99, 22, 0. The others keep their order.
  EXPECT_EQ(Donnees(f.LstBarre), (std::vector<int32_t>{1, kSep, 22, 0}));
  EXPECT_EQ(Actifs({&f.CmdSuppBarre, &f.CmdBarreUp, &f.CmdBarreDown}), "110");
  // One entry alone moves neither way.
  for (int k = 0; k < 3; ++k) {
    // Three removals at the top of 1, 99, 22, 0 leave button 0 alone.
    Cliquer(f.LstBarre, 0);
    Appuyer(f.CmdSuppBarre);
  }
  Cliquer(f.LstBarre, 0);
  EXPECT_EQ(Actifs({&f.CmdSuppBarre, &f.CmdBarreUp, &f.CmdBarreDown}), "100");
}

TEST_F(Listes, TheMainWindowsToolbarTakesTheValidatedBarAndAnEmptyBarStoresNothing) {
  // The main window is never handed to the settings window; validation has to reach it by itself
  // and rebuild its toolbar. Its image catalogue is loaded before the bar is built.
  Principale principale;
  barre::Charger_Catalogue(principale.ImageList1);
  principale.Construire_BarreOutils();
  FrmParametre& f = Ouvrir();
  // 22 first, then a separator, button 5 and two separators.
  Cliquer(f.LstBarre, 3);
  // Entry 22 climbs from place 3 to place 0, giving 22, 0, 1, separator.
  for (int k = 0; k < 3; ++k) Appuyer(f.CmdBarreUp);
  // Positions are looked up again before each click because adding a button shifts the entries
  // after it.
  Cliquer(f.LstIcones, Position(f.LstIcones, kSep));
  Appuyer(f.CmdAjoutBarre);
  Cliquer(f.LstIcones, Position(f.LstIcones, 5));
  Appuyer(f.CmdAjoutBarre);
  for (int k = 0; k < 2; ++k) {
    Cliquer(f.LstIcones, Position(f.LstIcones, kSep));
    Appuyer(f.CmdAjoutBarre);
  }
  f.MnuValider.Choose();
  // The moved bar 22, 0, 1, 99 followed by the four additions 99, 5, 99, 99, in list order.
  EXPECT_EQ(Icones, "22,0,1,99,99,5,99,99");
  // The bar after its fixed first button: the list's entries in order.
  std::vector<std::string> barre;
  // Toolbar buttons count from 1 and the first is fixed, so the configurable ones begin at 2.
  for (int i = 2; i <= principale.Toolbar1.Count(); ++i) {
    const vb::Button& b = principale.Toolbar1.Buttons(i);
    // A separator is given the text the list shows for it, so that both sides can be compared as
    // strings.
    barre.push_back(b.Style() == vb::tbrSeparator ? "_____________" : b.ToolTipText());
  }
  EXPECT_EQ(barre, Entrees(f.LstBarre));

  while (f.LstBarre.ListCount() > 0) {
    Cliquer(f.LstBarre, f.LstBarre.ListCount() - 1);
    Appuyer(f.CmdSuppBarre);
  }
  f.MnuValider.Choose();
  EXPECT_EQ(Icones, "");
  EXPECT_EQ(principale.Toolbar1.Count(), 1);
  // Every button is offered again, each once, and one separator.
  EXPECT_EQ(f.LstIcones.ListCount(), 35);
  // Closed here, before the local main window is destroyed at the end of the test; TearDown would
  // run after that.
  f.Unload();
  fenetre_ = nullptr;
}

// ---- displayed name ----

TEST_F(Listes, APartAddedLeavesTheOfferedListAndComesBackInItsAlphabeticalPlace) {
  FrmParametre& f = Ouvrir();
  EXPECT_EQ(Actifs({&f.CmdAjtNom, &f.CmdSupNom, &f.CmdNomUp, &f.CmdNomDown}), "0000");
  const std::string autres = Convertir_CodeLibelle("OFNM");
  const std::vector<std::string> offertes = Entrees(f.LstNomDisp);
  ASSERT_EQ(offertes.size(), 3u);  // OFNM, FATN, MOTN, by label
  Cliquer(f.LstNomDisp, Position(f.LstNomDisp, autres));
  Appuyer(f.CmdAjtNom);
  // A part is appended after those already displayed, whatever its alphabetical place.
  EXPECT_EQ(Entrees(f.LstNomAff), (std::vector<std::string>{Convertir_CodeLibelle("FNAM"), Convertir_CodeLibelle("BIRN"),
                                                            Convertir_CodeLibelle("NUMB"), autres}));
  EXPECT_EQ(Position(f.LstNomDisp, autres), -1);
  EXPECT_EQ(f.LstNomDisp.ListIndex(), -1);
  EXPECT_FALSE(f.CmdAjtNom.Enabled());

  // Put after the first name, then validated.
  Cliquer(f.LstNomAff, 3);
  // Place 3 is the last of four: up is possible, down is not.
  EXPECT_EQ(Actifs({&f.CmdSupNom, &f.CmdNomUp, &f.CmdNomDown}), "110");
  // Two presses take the part from place 3 to 2 to 1, just behind FNAM.
  Appuyer(f.CmdNomUp);
  Appuyer(f.CmdNomUp);
  EXPECT_EQ(f.LstNomAff.ListIndex(), 1);
  f.MnuValider.Choose();
  const std::string ordre[] = {"FNAM", "OFNM", "BIRN", "NUMB"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(AffichageNom[i + 1], ordre[i]);
  // The slot after the last displayed part is stored empty.
  EXPECT_EQ(AffichageNom[5], "");

  // Taken off: back in the sorted list, and no button until a click.
  Cliquer(f.LstNomAff, 1);
  Appuyer(f.CmdSupNom);
  EXPECT_EQ(Entrees(f.LstNomDisp), offertes);
  EXPECT_EQ(f.LstNomAff.ListIndex(), -1);
  EXPECT_EQ(Actifs({&f.CmdSupNom, &f.CmdNomUp, &f.CmdNomDown}), "000");
}

TEST_F(Listes, DownOnTheSecondToLastPartMakesItLastAndRemovingEveryPartStoresAnEmptyOrder) {
  FrmParametre& f = Ouvrir();
  Cliquer(f.LstNomAff, 1);
  Appuyer(f.CmdNomDown);
  EXPECT_EQ(f.LstNomAff.ListIndex(), 2);
  EXPECT_EQ(f.LstNomAff.List(2), Convertir_CodeLibelle("BIRN"));
  EXPECT_EQ(Actifs({&f.CmdSupNom, &f.CmdNomUp, &f.CmdNomDown}), "110");
  while (f.LstNomAff.ListCount() > 0) {
    Cliquer(f.LstNomAff, 0);
    Appuyer(f.CmdSupNom);
  }
  // The three parts taken off join the three offered from the start.
  EXPECT_EQ(f.LstNomDisp.ListCount(), 6);
  f.MnuValider.Choose();
  // All ten slots are checked, so no part of the former order may survive a shorter list.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(AffichageNom[i], "") << i;
}

TEST_F(Listes, TheDisplayedNameTakesNoEleventhPart) {
  // Nine parts, and the seven keyword tags offered beside OFNM to FATN.
  const char* neuf[] = {"FNAM", "BIRN", "NUMB", "MOTN", "NICK", "SURN", "TITL", "NPFX", "NSFX"};
  for (int i = 0; i < 9; ++i) AffichageNom[i + 1] = neuf[i];
  const char* mots[] = {"NICK", "SURN", "TITL", "NPFX", "NSFX", "SPFX", "GIVN"};
  for (int i = 0; i < 7; ++i) LibellesDonneesIndividu[i + 1] = mots[i];
  FrmParametre& f = Ouvrir();
  // Six standard parts and seven keyword tags make thirteen; nine are displayed, so OFNM, FATN,
  // SPFX and GIVN remain.
  ASSERT_EQ(f.LstNomDisp.ListCount(), 4);
  Cliquer(f.LstNomDisp, 0);
  Appuyer(f.CmdAjtNom);
  EXPECT_EQ(f.LstNomAff.ListCount(), 10);
  // With ten parts displayed, selecting an offered part must not enable the button. The loop
  // leaves the last one selected for the step below.
  for (int i = 0; i < f.LstNomDisp.ListCount(); ++i) {
    Cliquer(f.LstNomDisp, i);
    EXPECT_FALSE(f.CmdAjtNom.Enabled()) << f.LstNomDisp.List(i);
  }
  // A slot freed, the part still selected can go in.
  Cliquer(f.LstNomAff, 0);
  // CmdSupNom_Click finds a part still selected in the offered list and calls LstNomDisp_Click,
  // which enables the add without a new click.
  Appuyer(f.CmdSupNom);
  EXPECT_TRUE(f.CmdAjtNom.Enabled());
  Appuyer(f.CmdAjtNom);
  f.MnuValider.Choose();
  // FNAM was removed from the first slot, so BIRN moved up to it. The tenth part depends on the
  // order of the labels and is merely checked to be present.
  EXPECT_EQ(AffichageNom[1], "BIRN");
  EXPECT_NE(AffichageNom[10], "");
}

// ---- particles ----

TEST_F(Listes, AParticleIsAddedTrimmedAtItsSortedPlaceWithItsFlags) {
  FrmParametre& f = Ouvrir();
  EXPECT_EQ(Actifs({&f.CmdAjtParticule, &f.CmdSupParticule}), "00");
  // Both boxes start ticked: a particle typed and added applies to both.
  EXPECT_EQ(f.ChkPartNom.Value(), vb::vbChecked);
  EXPECT_EQ(f.ChkPartPrénom.Value(), vb::vbChecked);
  // The cases accumulate: each expected list contains the particles added before it.
  struct Cas {
    const char* texte;
    bool nom, prenom;
    std::vector<std::string> liste;
  };
  const Cas cas[] = {
      {"  zu ", true, false, {"de (NP)", "van (N)", "zu (N)"}},
      {"zu", true, false, {"de (NP)", "van (N)", "zu (N)", "zu (N)"}},
      {"de la", false, true, {"de (NP)", "de la (P)", "van (N)", "zu (N)", "zu (N)"}},
      {"   ", true, true, {" (NP)", "de (NP)", "de la (P)", "van (N)", "zu (N)", "zu (N)"}},
  };
  for (const Cas& c : cas) {
    f.TxtParticule.SetText(c.texte);
    // The button follows the raw text, so three blanks enable it; trimming happens on the press
    // and gives the entry " (NP)".
    EXPECT_TRUE(f.CmdAjtParticule.Enabled()) << c.texte;
    // Set anew for each case, as a successful add ticks both boxes again.
    f.ChkPartNom.SetValue(c.nom ? vb::vbChecked : vb::vbUnchecked);
    f.ChkPartPrénom.SetValue(c.prenom ? vb::vbChecked : vb::vbUnchecked);
    Appuyer(f.CmdAjtParticule);
    EXPECT_EQ(Entrees(f.LstParticule), c.liste) << c.texte;
    EXPECT_EQ(f.TxtParticule.Text(), "");
    EXPECT_FALSE(f.CmdAjtParticule.Enabled());
    EXPECT_EQ(f.ChkPartNom.Value(), vb::vbChecked);
    EXPECT_EQ(f.ChkPartPrénom.Value(), vb::vbChecked);
    EXPECT_EQ(f.LstParticule.ListIndex(), -1);
  }
  // Validation reads "de la" back whole, with its flag.
  f.MnuValider.Choose();
  // The blank placeholder at 0 plus six entries. They follow the sorted list: the empty particle
  // at 1, "de" at 2, "de la" at 3, "van" at 4 and the two "zu" at 5 and 6.
  ASSERT_EQ(Particules.size(), 7u);
  EXPECT_EQ(Particules[1], "");
  EXPECT_EQ(Particules[3], "de la");
  EXPECT_EQ(ParticulesNom[3], 0);
  EXPECT_EQ(ParticulesPrenom[3], 1);
  EXPECT_EQ(Particules[6], "zu");
}

TEST_F(Listes, AParticleWithNeitherBoxTickedGives927AndChangesNothing) {
  FrmParametre& f = Ouvrir();
  ScriptedMessages script;
  // The answer is queued before the press, which opens the message box.
  script.ExpectMsgBox(Lire_Message(927), vb::vbOK);
  f.TxtParticule.SetText("zu");
  f.ChkPartNom.SetValue(vb::vbUnchecked);
  f.ChkPartPrénom.SetValue(vb::vbUnchecked);
  Appuyer(f.CmdAjtParticule);
  EXPECT_EQ(Entrees(f.LstParticule), (std::vector<std::string>{"de (NP)", "van (N)"}));
  // The handler returns before its reset, so the typed text and the boxes stay for the user to
  // correct.
  EXPECT_EQ(f.TxtParticule.Text(), "zu");
  EXPECT_EQ(f.ChkPartNom.Value(), vb::vbUnchecked);
  EXPECT_TRUE(f.CmdAjtParticule.Enabled());
  EXPECT_TRUE(script.AllUsed());
  // The text emptied by the user disables the button again.
  f.TxtParticule.SetText("");
  EXPECT_FALSE(f.CmdAjtParticule.Enabled());
}

TEST_F(Listes, AParticleGoesWithoutQuestionAndWithNothingSelectedNothingHappens) {
  FrmParametre& f = Ouvrir();
  Cliquer(f.LstParticule, 0);
  EXPECT_TRUE(f.CmdSupParticule.Enabled());
  Appuyer(f.CmdSupParticule);
  EXPECT_EQ(Entrees(f.LstParticule), (std::vector<std::string>{"van (N)"}));
  EXPECT_EQ(f.LstParticule.ListIndex(), -1);
  // Removing the entry raises no Click that would disable the button. The second press therefore
  // reaches the handler with nothing selected, and its index test makes it return.
  EXPECT_TRUE(f.CmdSupParticule.Enabled());
  Appuyer(f.CmdSupParticule);
  EXPECT_EQ(Entrees(f.LstParticule), (std::vector<std::string>{"van (N)"}));
  f.MnuValider.Choose();
  ASSERT_EQ(Particules.size(), 2u);
  EXPECT_EQ(Particules[1], "van");
}

// ---- closing without validation ----

TEST_F(Listes, QuittingAfterTheEditsLeavesTheToolbarTheNameOrderAndTheParticles) {
  // Taken before the window opens, as the reference for the order after quitting.
  const std::string affichage = JoindreAffichageNom();
  FrmParametre& f = Ouvrir();
  Cliquer(f.LstBarre, 0);
  Appuyer(f.CmdBarreDown);
  Cliquer(f.LstIcones, 0);
  Appuyer(f.CmdAjoutBarre);
  Cliquer(f.LstNomAff, 0);
  Appuyer(f.CmdSupNom);
  Cliquer(f.LstNomDisp, 0);
  Appuyer(f.CmdAjtNom);
  f.TxtParticule.SetText("zu");
  Appuyer(f.CmdAjtParticule);
  Cliquer(f.LstParticule, 0);
  Appuyer(f.CmdSupParticule);
  f.MnuQuitter.Choose();
  // Quitting has unloaded the window, so the pointer is cleared before the unloaded forms are
  // collected.
  fenetre_ = nullptr;
  vb::CollectUnloaded();
  // The literals are those of SetUp: edits on all three lists must leave the globals as they were.
  EXPECT_EQ(Icones, "0,1,99,22");
  EXPECT_EQ(JoindreAffichageNom(), affichage);
  EXPECT_EQ(Particules, (std::vector<std::string>{"", "de", "van"}));
  EXPECT_EQ(ParticulesNom, (std::vector<int16_t>{0, 1, 1}));
  EXPECT_EQ(ParticulesPrenom, (std::vector<int16_t>{0, 1, 0}));
}

// ---- help lines ----

TEST_F(Listes, EachCaseConversionAndFirstNameKeywordOptionWritesItsOwnHelpLine) {
  FrmParametre& f = Ouvrir();
  struct Cas {
    vb::ControlArray<vb::OptionButton>* groupe;
    std::vector<int32_t> messages;
  };
  // The message numbers are written out again instead of shared with the editor, so a change on
  // one side alone fails here.
  const Cas cas[] = {{&f.ChkCnvNom, {1228, 1229, 1230}},
                     {&f.ChkCnvPrénom, {1225, 1226, 1227}},
                     {&f.OptMPrénom, {1235, 1236}}};
  for (const Cas& c : cas) {
    // Fatal, because the loop below uses the control index to read the messages.
    ASSERT_EQ(c.groupe->Count(), static_cast<int>(c.messages.size()));
    for (int i = 0; i < c.groupe->Count(); ++i) {
      // Without this, a silent control would return the line of the one before.
      aide_.clear();
      EXPECT_EQ(Survoler((*c.groupe)(i)), Lire_Message(c.messages[i])) << c.groupe->Name() << "(" << i << ")";
    }
  }
}

}  // namespace
