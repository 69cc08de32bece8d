/*
 * Opens the tree viewer on small invented families and checks what it lays out, draws and answers.
 * Most tests create persons, open a viewer on their numbers through the fixture, then compare the
 * box lists, the label positions and colours, or single pixels of the picture. Boxes are numbered
 * from 1 in the tree's lists, while the Descendant array starts at 0, so box 3 is Descendant(2). A
 * second fixture adds the main window and the chart window, for the box menus, scrolling and
 * stretching. The settings and hooks that a test replaces are program-wide and have to be put back
 * before the next one.
 */
#include "ui/charts/frm_parente_visu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "common/packed.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/draw/image_surface.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/genealogy/frm_asc_desc.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/search/resultats.h"
#include "ui/charts/testing_visu.h"

using testing_support::ScriptedMessages;
using visu_test::V;
using visu_test::Visionneuse;
using visu_test::kBlanc;

namespace {

// The input globals are overwritten once both windows are open, and each window is then made to
// draw again. A viewer that still read the globals while drawing would show person c alone, or
// change its mode to "D".
TEST_F(Visionneuse, TwoViewersKeepTheirOwnBoxesWhateverTheInputBecomes) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  const int32_t b = Personne("Durand", "Anne", "F", "1880");
  const int32_t c = Personne("Petit", "Luc", "", "1890");
  FrmParentéVisu& un = Ouvrir({a});
  FrmParentéVisu& deux = Ouvrir({a, b, c}, "A");
  EnsembleVisu = Coder_Long(c);
  ModeVisu = "D";
  un.Form_Resize();
  deux.Form_Resize();
  EXPECT_EQ(Etiquettes(un), (std::vector<std::string>{Nom_Personne(a)}));
  // The persons were given as a, b, c, but the boxes follow the birth years: 1880, 1890, 1900.
  EXPECT_EQ(Etiquettes(deux), (std::vector<std::string>{Nom_Personne(b), Nom_Personne(c), Nom_Personne(a)}));
  EXPECT_EQ(deux.Arbre().ModeArbre, "A");
  EXPECT_EQ(un.Caption(), Lire_Message(860));

  // Each box: name as tag and caption, life dates as tool tip, the sex's colours.
  const vb::Label& femme = deux.Descendant(0);
  EXPECT_EQ(femme.Tag(), Nom_Personne(b));
  EXPECT_EQ(femme.ToolTipText(), Nom_DatesVie(b));
  EXPECT_EQ(femme.BackColor(), CouleurCadreFemme);
  EXPECT_EQ(femme.ForeColor(), CouleurPoliceFemme);
  // Person c was created with an empty sex, which selects the third pair of colours.
  EXPECT_EQ(deux.Descendant(1).BackColor(), CouleurCadreIndetermine);
  EXPECT_EQ(deux.Descendant(2).BackColor(), CouleurCadreHomme);
  EXPECT_EQ(deux.Descendant(2).ForeColor(), CouleurPoliceHomme);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(deux.Descendant(i).Visible());
}

// The grandchild and grandfather are given and the father is found as the link between them. Input
// persons come first, by birth year, and connecting persons are appended: box 1 is the
// grandfather, box 2 the grandchild, box 3 the father. The array order therefore differs from the
// order of the rows.
TEST_F(Visionneuse, InputPersonsHaveABorderConnectingPersonsNone) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  ASSERT_EQ(f.Arbre().NombreCases, 3);
  EXPECT_TRUE(Bordee(f.Descendant(0)));
  EXPECT_TRUE(Bordee(f.Descendant(1)));
  EXPECT_FALSE(Bordee(f.Descendant(2)));
  // Rows 1 (the grandchild) at the top to 3 at the bottom; one line a link.
  const vb::Label &haut = f.Descendant(1), &milieu = f.Descendant(2), &bas = f.Descendant(0);
  EXPECT_LT(haut.Top(), milieu.Top());
  EXPECT_LT(milieu.Top(), bas.Top());
  // Each row holds one box, so the three centres share the same x and both lines are vertical.
  // Each line is probed halfway across the gap between two boxes, where no label covers the
  // picture.
  const double x = haut.Left() + haut.Width() / 2;
  EXPECT_TRUE(Noir(f, x, Milieu(haut.Top() + haut.Height(), milieu.Top())));
  EXPECT_TRUE(Noir(f, x, Milieu(milieu.Top() + milieu.Height(), bas.Top())));
}

// The box size is computed as if there were at least 10 rows and 4 boxes in a row, so a small set
// does not get huge boxes. The slots still divide the real width: with a picture 12000 wide and
// 6000 high, two boxes are 2500 wide and 300 high, centred at x 3000 and 9000.
TEST_F(Visionneuse, BoxesAreSizedForTenRowsAndFourBoxesAtLeast) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  const int32_t b = Personne("Durand", "Anne", "F", "1901");
  FrmParentéVisu& f = Ouvrir({a, b});
  const double W = f.Cadre.Width(), H = f.Cadre.Height();
  ASSERT_EQ(f.Arbre().NombreGenerations, 1);
  for (int i = 0; i < 2; ++i) {
    // The tolerance of 15 is one pixel, since controls are placed in whole pixels.
    EXPECT_NEAR(f.Descendant(i).Height(), std::round(H / 2 / 10), 15);
    EXPECT_NEAR(f.Descendant(i).Width(), std::round(W / 4 / 1.2), 15);
  }
  // Two slots sharing the width, centred in the one band.
  EXPECT_NEAR(f.Descendant(0).Left() + f.Descendant(0).Width() / 2, W / 4, 15);
  EXPECT_NEAR(f.Descendant(1).Left() + f.Descendant(1).Width() / 2, 3 * W / 4, 15);
  EXPECT_NEAR(f.Descendant(0).Top() + f.Descendant(0).Height() / 2, H / 2, 15);
}

// The same family is drawn twice. First the parents, born in 1800 and 1802, are neighbours and
// share a connector; then a man born in 1801 separates them and each parent gets a line of its
// own.
TEST_F(Visionneuse, AdjacentSpousesAreACoupleTheirChildOneLineOtherwiseOneLineAParent) {
  const int32_t pere = Personne("Martin", "Paul", "H", "1800");
  const int32_t mere = Personne("Durand", "Anne", "F", "1802");
  const int32_t enfant = Personne("Martin", "Jean", "H", "1830");
  Parents(enfant, pere, mere);
  // The marriage is recorded on both sides: the spouses in the marriage record, and the marriage
  // in each spouse's list of unions.
  const int32_t m = Nouveau_Mariage();
  Ecrire_Epoux(m, pere);
  Ecrire_Epouse(m, mere);
  Maj_UnionsPersonne(pere, m, "A");
  Maj_UnionsPersonne(mere, m, "A");

  {
    FrmParentéVisu& f = Ouvrir({pere, mere, enfant});
    // The list gives the box numbers row by row from the lowest row up, and from left to right
    // within a row: the parents 1 and 2, then the child 3 above them.
    ASSERT_EQ(f.Arbre().CasesParGeneration, (V{1, 2, 3}));
    ASSERT_EQ(f.CouplesCases().size(), 1u);
    EXPECT_EQ(f.CouplesCases()[0], (std::pair<int32_t, int32_t>{1, 2}));
    const vb::Label &p = f.Descendant(0), &q = f.Descendant(1), &c = f.Descendant(2);
    // The connector along the parents' upper edge, the child's line to its middle.
    EXPECT_TRUE(Noir(f, Milieu(p.Left() + p.Width(), q.Left()), p.Top()));
    // The child stands above its parents, so its line leaves from the middle of its lower edge. It
    // ends at the middle of the connector, and the point probed is halfway along it.
    const double xc = c.Left() + c.Width() / 2, yc = c.Top() + c.Height();
    const double xm = Milieu(p.Left() + p.Width(), q.Left());
    EXPECT_TRUE(Noir(f, Milieu(xc, xm), Milieu(yc, p.Top())));
    f.Unload();
  }
  // A stranger born between them stands between them: no couple, two lines.
  const int32_t autre = Personne("Petit", "Luc", "H", "1801");
  FrmParentéVisu& f = Ouvrir({pere, mere, enfant, autre});
  ASSERT_EQ(f.Arbre().ListeVisu, (V{pere, autre, mere, enfant}));
  ASSERT_EQ(f.Arbre().CasesParGeneration, (V{1, 2, 3, 4}));
  EXPECT_TRUE(f.CouplesCases().empty());
  const vb::Label& c = f.Descendant(3);
  const double xc = c.Left() + c.Width() / 2, yc = c.Top() + c.Height();
  // Indexes 0 and 2 are the father and the mother; index 1 is the stranger, who has no line. Each
  // line ends at the middle of the parent's upper edge.
  for (int i : {0, 2}) {
    const vb::Label& p = f.Descendant(i);
    EXPECT_TRUE(Noir(f, Milieu(xc, p.Left() + p.Width() / 2), Milieu(yc, p.Top()))) << i;
  }
}

TEST_F(Visionneuse, ALongNameIsFittedDownFromTwentyAShortOneStaysAtTwenty) {
  const int32_t court = Personne("Roy", "Léa", "F", "1900");
  const int32_t long_ = Personne("De La Rochefoucauld-Doudeauville Montmorency-Laval", "Marie-Josèphe Anne-Charlotte",
                                 "F", "1901");
  FrmParentéVisu& f = Ouvrir({court, long_});
  // A very large window makes the boxes so high that width alone limits the text. The resize
  // handler is called explicitly so that the boxes are laid out for the new size before they are
  // measured.
  f.Move(0, 0, 24000, 24000);
  f.Form_Resize();
  const vb::Label &a = f.Descendant(0), &b = f.Descendant(1);
  // Checks the setup: if the short name did not fit in height at size 20, the next expectation
  // would be testing the box rather than the upper limit of the font.
  ASSERT_GT(a.Height(), a.TextHeight(a.Caption()));
  EXPECT_DOUBLE_EQ(a.FontSize(), 20);
  EXPECT_EQ(a.FontName(), "DejaVu Sans");
  EXPECT_LT(b.FontSize(), 20);
  EXPECT_LE(b.TextWidth(b.Caption()), b.Width());
  EXPECT_EQ(b.Caption(), Nom_Personne(long_));
  // Smaller boxes: both texts inside them, in width and height.
  f.Move(0, 0, 9000, 3000);
  f.Form_Resize();
  for (const vb::Label* l : {&a, &b}) {
    EXPECT_LT(l->FontSize(), 20);
    EXPECT_LE(l->TextWidth(l->Caption()), l->Width());
    EXPECT_LE(l->TextHeight(l->Caption()), l->Height());
  }
}

// The limit is tested on both sides. With 254 persons every label is created; with 255 the tree
// data is still built, but the drawing is refused with a message that begins with the count.
TEST_F(Visionneuse, TwoHundredFiftyFourBoxesAreDrawnOneMoreIsRefused) {
  V personnes;
  for (int i = 0; i < 255; ++i) personnes.push_back(Personne("N" + std::to_string(i), "P", "H", "1900"));
  {
    ScriptedMessages messages;
    FrmParentéVisu& f = Ouvrir(V(personnes.begin(), personnes.end() - 1));
    EXPECT_EQ(f.Descendant.Count(), 254);
    EXPECT_TRUE(f.Descendant(253).Visible());
    f.Unload();
  }
  ScriptedMessages messages;
  messages.ExpectMsgBox("255" + Lire_Message(589) + "\n" + Lire_Message(590));
  FrmParentéVisu& f = Ouvrir(personnes);
  EXPECT_EQ(f.Arbre().NombreCases, 255);
  // The one label left is the array's own first element, which stays hidden.
  EXPECT_EQ(f.Descendant.Count(), 1);
  EXPECT_FALSE(f.Descendant(0).Visible());
  // Drawn again at the same size: the picture stays as it was.
  messages.ExpectMsgBox("255").ExpectMsgBox("255");
  f.Form_Resize();
  // The picture after the first resize is the reference, because that resize may itself change the
  // size. The second one works at an unchanged size and must leave every pixel alone.
  const QImage avant = f.Cadre.Surface().Image();
  f.Form_Resize();
  EXPECT_EQ(f.Cadre.Surface().Image(), avant);
  EXPECT_TRUE(messages.AllUsed());
}

TEST_F(Visionneuse, AStopDuringLoadingCreatesTheBoxesAndPlacesNone) {
  const auto [gp, pa, en] = Trois_Generations();
  const int32_t autre = Personne("Petit", "Luc", "H", "1870");
  // The stop request is raised the first time the running job lets events through, as if the user
  // had asked for it during loading.
  vb::Jobs().SetEventPump([] { DemandeArret = true; });
  FrmParentéVisu& f = Ouvrir({en, gp, autre});
  // The pump and the stop flag are shared by the whole program. They are reset before the first
  // assertion, so that a failing ASSERT cannot leave them set for later tests.
  vb::Jobs().SetEventPump(nullptr);
  DemandeArret = false;
  EXPECT_EQ(f.Arbre().NombreGenerations, 0);
  // Three labels for the three input persons: the father, who would have joined the grandchild to
  // the grandfather, was not added. Without rows the labels have no places, so all of them stay at
  // the same position.
  ASSERT_EQ(f.Descendant.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(f.Descendant(i).Visible());
    EXPECT_EQ(f.Descendant(i).Left(), f.Descendant(0).Left());
    EXPECT_EQ(f.Descendant(i).Top(), f.Descendant(0).Top());
  }
}

TEST_F(Visionneuse, EscapeAndTheFirstButtonCloseTheViewer) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  // The handler takes the key code by reference, hence a variable. 27 is the code of Escape.
  int touche = 27;
  f.Form_KeyPress(touche);
  // Closed windows are collected explicitly, so that the search by name no longer finds this one.
  vb::CollectUnloaded();
  EXPECT_EQ(vb::FindForm("FrmParentéVisu"), nullptr);
  FrmParentéVisu& g = Ouvrir({a});
  g.Toolbar1.Buttons(1).Press();
  vb::CollectUnloaded();
  EXPECT_EQ(vb::FindForm("FrmParentéVisu"), nullptr);
  // An empty set: no loading pass, an empty picture.
  FrmParentéVisu& vide = Ouvrir({});
  EXPECT_EQ(vide.Arbre().NombreCases, 0);
  EXPECT_FALSE(vide.Descendant(0).Visible());
}

// Both sons belong to p2, and e3 is born before e1, so the boxes are 1 p1, 2 p2, 3 e3, 4 e1. Menu
// entry 1 of button 12 selects mode "A" and entry 2 mode "D"; the order of the sons shows which
// one was applied.
TEST_F(Visionneuse, TheArrangementMenuRecomputesTheRowsOnlyOnAChange) {
  const int32_t p1 = Personne("A", "P1", "H", "1800");
  const int32_t p2 = Personne("B", "P2", "H", "1801");
  const int32_t e1 = Personne("C", "E1", "H", "1840");
  const int32_t e3 = Personne("E", "E3", "H", "1830");
  Parents(e1, p2, 0);
  Parents(e3, p2, 0);
  FrmParentéVisu& f = Ouvrir({p1, p2, e1, e3});
  ASSERT_EQ(f.Arbre().CasesParGeneration, (V{1, 2, 3, 4}));
  const double gauche = f.Descendant(2).Left();
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(12).Menu(1));
  EXPECT_EQ(f.Arbre().ModeArbre, "A");
  // Row 1 (e3, e1) then row 2 under it (p2, then p1), each drawn reversed.
  EXPECT_EQ(f.Arbre().CasesParGeneration, (V{1, 2, 4, 3}));
  EXPECT_GT(f.Descendant(2).Left(), gauche);  // e3 now drawn on the right
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(12).Menu(2));
  EXPECT_EQ(f.Arbre().CasesParGeneration, (V{1, 2, 3, 4}));
  // The arrangement in force again: nothing drawn.
  Marquer(f);
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(12).Menu(2));
  EXPECT_TRUE(Marque(f));
}

// The descendant list's tree button opens a viewer on the listed persons.
TEST_F(Visionneuse, TheDescendantListsTreeButtonOpensAViewerOnItsPersons) {
  // The list window is opened by its name below, which requires its registration first.
  Enregistrer_FenetresAscDesc();
  const int32_t pere = Personne("Martin", "Paul", "H", "1800");
  const int32_t fils = Personne("Martin", "Jean", "H", "1830");
  const int32_t petit = Personne("Martin", "Luc", "H", "1860");
  Parents(fils, pere, 0);
  Parents(petit, fils, 0);
  // The list takes its root person from these globals, and they have to be set before it is
  // opened.
  RacineDescendants = pere;
  RecalculDescendants = true;
  auto& liste = dynamic_cast<FrmListeAscDesc&>(*vb::BringForward("FrmDescendants"));
  ASSERT_TRUE(liste.CmdArbre.Enabled());
  // Setting the button's value to true acts as a click on it.
  liste.CmdArbre.SetValue(true);
  auto* f = dynamic_cast<FrmParentéVisu*>(vb::FindForm("FrmParentéVisu"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Arbre().ListeVisu, (V{pere, fils, petit}));
  EXPECT_EQ(f->Arbre().NombreGenerations, 3);
  EXPECT_EQ(f->Arbre().ModeArbre, "D");
}

// ---- the viewer in the main window: box menus, scrolling, stretching ----

// The main window without its start-up.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// Adds to the base fixture the windows that the box menus work with: the main window owns the
// items of the person menu, and the chart window shows the person chosen there.
class VisionneuseFenetre : public Visionneuse {
 protected:
  void SetUp() override {
    Visionneuse::SetUp();
    principale_.Show();
    graphique_.Show();
    principale_.Move(0, 0, 15000, 10000);
  }
  void TearDown() override {
    while (vb::Form* f = vb::FindForm("FrmParentéVisu")) f->Unload();
    // The viewers go before the chart and main windows, and the base fixture is torn down last,
    // once no window is left that could use its data.
    vb::CollectUnloaded();
    if (graphique_.Loaded()) graphique_.Unload();
    principale_.Unload();
    vb::CollectUnloaded();
    // Puts back the plain rule, by which a number from 1 to the highest person number is its own
    // rank and any other gives 0. A test replaces it to make a person look deleted.
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    // A test sets this to a function that refers to one of its local forms, which no longer exists
    // at this point.
    FenetreFiche = nullptr;
    PersonneAffichee = PersonneCourante = 0;
    NombreMnuIndividu = 0;
    Visionneuse::TearDown();
  }
  // A press and release of `button` on the middle of box index + 1.
  static void Appuyer(const vb::Label& l, Qt::MouseButton button) {
    const QPointF at(l.widget()->width() / 2.0, l.widget()->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // By Qt's convention the button state of a release no longer contains the released button.
      QMouseEvent e(t, at, l.widget()->mapToGlobal(at), button,
                    t == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(l.widget(), &e);
    }
  }
  // What the main window's person menu shows: tag, "off" when disabled, caption.
  std::vector<std::string> Menu_Vu() {
    std::vector<std::string> vus;
    // The bound is included: item 0 is the person himself, so a count of 605 means 606 items.
    for (int k = 0; k <= NombreMnuIndividu; ++k) {
      const vb::Menu& item = principale_.MnuIndividu()(k);
      // A heading has an empty tag and is disabled, so it reads " off " and its caption. A
      // relative reads as his number, a space and his caption.
      if (item.Visible()) vus.push_back(item.Tag() + (item.Enabled() ? " " : " off ") + item.Caption());
    }
    return vus;
  }

  Principale principale_;
  FrmDébut graphique_;
};

// The left-button menu is followed through three presses: with no choice made, with the display
// entry chosen, and on a person who has since been deleted.
TEST_F(VisionneuseFenetre, TheBoxMenuShowsThePersonAndActsOnItUnlessItWasDeleted) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  vb::Form fiche("FrmMisajour", true);
  // An empty form stands in for the person's record window, so that the update command finds one
  // open.
  FenetreFiche = [&] { return &fiche; };
  std::function<void(vb::Menu&)> choix = [](vb::Menu&) {};
  std::string vu;
  // The hook runs in place of the modal menu, while it would be open. It calls whatever choix
  // holds at that moment, so the test changes the choice between presses without a new hook.
  vb::ModalHook menu("MnuPopup", [&](vb::Menu&) {
    vu = f.MnuNom.Caption();
    choix(f.MnuAffichage);
  });
  Appuyer(f.Descendant(2), Qt::LeftButton);  // the father, a connecting person
  EXPECT_EQ(f.PersonneMenu(), pa);
  EXPECT_EQ(vu, Nom_DatesVie(pa));
  EXPECT_EQ(f.MnuNom.Caption(), Nom_DatesVie(pa));
  // The menu is already closed; the command works on the person remembered from the press.
  f.MnuMaj_Click();
  EXPECT_EQ(PersonneCourante, pa);
  choix = [](vb::Menu& m) { m.Choose(); };
  Appuyer(f.Descendant(0), Qt::LeftButton);
  EXPECT_EQ(PersonneAffichee, gp);
  // The grandson deleted since: nothing opens or moves to him.
  RangDansOrdre = [en = en](int32_t n) { return n == en ? 0 : n; };
  Appuyer(f.Descendant(1), Qt::LeftButton);
  EXPECT_EQ(f.PersonneMenu(), en);
  EXPECT_FALSE(f.MnuMaj.Enabled());
  EXPECT_FALSE(f.MnuAffichage.Enabled());
  // The handlers are also called directly, past the disabled entries, to show that they check the
  // person themselves. Both globals must keep the values from the earlier presses.
  f.MnuMaj_Click();
  f.MnuAffichage_Click();
  EXPECT_EQ(PersonneCourante, pa);
  EXPECT_EQ(PersonneAffichee, gp);
}

TEST_F(VisionneuseFenetre, TheOtherButtonsShowTheRelativesTwoHundredOfEachAndNothingLeftOver) {
  const int32_t p = Personne("Martin", "Jean", "H", "1900");
  const int32_t pere = Personne("Martin", "Paul", "H", "1870");
  Parents(p, pere, 0);
  std::string enfants, unions;
  std::vector<int32_t> e;
  // The same 201 women are made children, wives and linked persons of p, so that each of the three
  // groups passes the limit of 200 by one.
  for (int i = 0; i < 201; ++i) {
    e.push_back(Personne("Martin", "E" + std::to_string(i), "F", "1930"));
    enfants += Coder_Long(e.back());
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, p);
    Ecrire_Epouse(m, e.back());
    unions += Coder_Long(m);
    Maj_LiensPersonne(p, e.back(), "", "A");
  }
  // The lists of children and unions are written in one go, as packed numbers joined end to end.
  Ecrire_EnfantsPersonne(p, enfants);
  Ecrire_UnionsPersonne(p, unions);
  FrmParentéVisu& f = Ouvrir({p, pere});
  std::vector<std::string> vus;
  vb::ModalHook menu("MnuFamille", [&](vb::Menu&) { vus = Menu_Vu(); });
  const vb::Label& boite = f.Descendant(1);
  // The father, born in 1870, comes first, so p is box 2.
  ASSERT_EQ(f.Arbre().Lire_Case(2), p);
  Appuyer(boite, Qt::MiddleButton);
  // Item 0 is the person, 1 the parents' heading and 2 the father. Then come three groups of one
  // heading and 200 persons: spouses from 3, children from 204, linked persons from 405. The last
  // index is 2 + 3 * 201 = 605, and the 201st person of each group is left out.
  ASSERT_EQ(vus.size(), 1u + 2 + 3 * 201);
  EXPECT_EQ(vus[0], std::to_string(p) + " " + Nom_DatesVie(p));
  EXPECT_EQ(vus[1], " off " + Lire_Message(592));
  EXPECT_EQ(vus[2], std::to_string(pere) + " * " + Nom_DatesVie(pere));
  EXPECT_EQ(vus[3], " off " + Lire_Message(579));
  EXPECT_EQ(vus[4], std::to_string(e[0]) + " * " + Nom_DatesVie(e[0]));
  EXPECT_EQ(vus[203], std::to_string(e[199]) + " * " + Nom_DatesVie(e[199]));
  EXPECT_EQ(vus[204], " off " + Lire_Message(666));
  EXPECT_EQ(vus[405], " off " + Lire_Message(910));
  EXPECT_EQ(vus[605], std::to_string(e[199]) + " * " + Nom_DatesVie(e[199]));
  EXPECT_EQ(NombreMnuIndividu, 605);

  // The father's menu: fewer items, none left over; item 0 centres the chart.
  Appuyer(f.Descendant(0), Qt::RightButton);
  EXPECT_EQ(vus, (std::vector<std::string>{std::to_string(pere) + " " + Nom_DatesVie(pere),
                                           " off " + Lire_Message(666),
                                           std::to_string(p) + " * " + Nom_DatesVie(p)}));
  principale_.MnuIndividu()(0).Choose();
  EXPECT_EQ(PersonneAffichee, pere);
}

TEST_F(VisionneuseFenetre, ScrollingMovesThePictureAndAResizeBringsItBack) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  f.Move(0, 0, 9000, 6000);
  f.Form_Resize();
  const double TH = f.Toolbar1.Height(), W0 = f.ScaleWidth(), H0 = f.ScaleHeight() - TH;
  EXPECT_EQ(f.Cadre.Top(), TH);
  EXPECT_EQ(f.Cadre.Left(), 0);
  // The picture is lengthened first and widened second. The order matters for the bars: the
  // horizontal one is shortened because the vertical one is already there, while the vertical one
  // was sized alone and keeps the full height.
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(10).Menu(1));
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(9).Menu(1));
  EXPECT_EQ(f.BoutonDeroule(), 9);
  ASSERT_TRUE(f.DéfilementH1.Visible());
  ASSERT_TRUE(f.DéfilementV1.Visible());
  // Both bars along the edges; the horizontal one, set once the picture was
  // taller, leaves the vertical one's corner.
  EXPECT_EQ(f.DéfilementH1.Top(), f.ScaleHeight() - f.DéfilementH1.Height());
  EXPECT_EQ(f.DéfilementH1.Width(), W0 - f.DéfilementV1.Width());
  EXPECT_EQ(f.DéfilementV1.Left(), W0 - f.DéfilementV1.Width());
  EXPECT_EQ(f.DéfilementV1.Top(), TH);
  EXPECT_EQ(f.DéfilementV1.Height(), H0);
  // One unit of a bar moves the picture by 100, so the value 3 gives a left edge of -300.
  f.DéfilementH1.SetValue(3);
  f.DéfilementV1.SetValue(2);
  EXPECT_EQ(f.Cadre.Left(), -300);
  EXPECT_NEAR(f.Cadre.Top(), TH - 200, 15);  // in whole pixels
  f.DéfilementH1.SetValue(0);
  f.DéfilementV1.SetValue(0);
  EXPECT_EQ(f.Cadre.Left(), 0);
  EXPECT_EQ(f.Cadre.Top(), TH);
  // A resize: the visible area again, both bars hidden though the picture was larger.
  f.Form_Resize();
  EXPECT_FALSE(f.DéfilementH1.Visible());
  EXPECT_FALSE(f.DéfilementV1.Visible());
  EXPECT_EQ(f.Cadre.Width(), W0);
  EXPECT_EQ(f.Cadre.Height(), H0);
}

TEST_F(VisionneuseFenetre, WideningTwiceKeepsTheCentreNarrowingAtTheWindowsWidthDoesNothing) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  f.Move(0, 0, 9000, 6000);
  f.Form_Resize();
  const double TH = f.Toolbar1.Height(), W0 = f.ScaleWidth(), H0 = f.ScaleHeight() - TH;
  // Nothing to narrow or shorten: no change, no drawing (the mark stays).
  Marquer(f);
  f.Retrecir_Arbre();
  f.Raccourcir_Arbre();
  EXPECT_TRUE(Marque(f));
  EXPECT_EQ(f.Cadre.Width(), W0);
  EXPECT_FALSE(f.DéfilementH1.Visible());

  f.Elargir_Arbre();
  f.Elargir_Arbre();
  EXPECT_FALSE(Marque(f));
  // Two widenings multiply the width by 1.5 * 1.5 = 2.25. With a visible width of 8800 the picture
  // is 19800 wide, its left edge near -5500 and the bar's value near 55.
  EXPECT_NEAR(f.Cadre.Width(), 2.25 * W0, 30);
  // The bar's value, in steps of 100, places the picture: the centre within a step.
  EXPECT_NEAR(f.Cadre.Left() + f.Cadre.Width() / 2, W0 / 2, 100);
  // The range covers the picture's excess, 1.25 times the visible width, plus the width of a
  // vertical bar, which is counted even while that bar is hidden.
  EXPECT_NEAR(f.DéfilementH1.Max(), std::round((1.25 * W0 + f.DéfilementV1.Width()) / 100), 1);
  EXPECT_EQ(f.DéfilementH1.Width(), W0);  // the picture is not taller than the window
  EXPECT_EQ(f.DéfilementH1.LargeChange(), static_cast<int>(std::lrint(f.DéfilementH1.Max() / 4.0)));
  EXPECT_EQ(f.DéfilementH1.Value(), std::lrint(-f.Cadre.Left() / 100));
  // Narrowed back: the bar goes once the picture fits again.
  f.Retrecir_Arbre();
  EXPECT_TRUE(f.DéfilementH1.Visible());
  f.Retrecir_Arbre();
  EXPECT_FALSE(f.DéfilementH1.Visible());
  EXPECT_EQ(f.Cadre.Left(), 0);
  EXPECT_NEAR(f.Cadre.Width(), W0, 30);

  // Lengthened then shortened: the top never goes below the toolbar.
  f.Allonger_Arbre();
  EXPECT_NEAR(f.Cadre.Height(), 1.5 * H0, 30);
  // The excess is half the visible height, and keeping the centre puts half of that, a quarter,
  // above the toolbar's lower edge.
  EXPECT_NEAR(f.Cadre.Top(), TH - H0 / 4, 30);
  f.Raccourcir_Arbre();
  EXPECT_EQ(f.Cadre.Top(), TH);
  EXPECT_FALSE(f.DéfilementV1.Visible());
}

// A picture only a pixel high stays cheap however wide it grows.
TEST_F(VisionneuseFenetre, AStretchPastTheScrollBarsRangeIsNotMade) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  f.Move(0, 0, 9000, 300);
  f.Form_Resize();
  // The window's frame, the toolbar and 15 more units: one pixel of height remains for the
  // picture.
  f.Move(0, 0, 9000, f.Height() - f.ScaleHeight() + f.Toolbar1.Height() + 15);
  f.Form_Resize();
  double largeur = 0;
  int elargissements = 0;
  // A refused stretch leaves the width unchanged, which ends the loop; the limit of 40 keeps a
  // viewer that accepted every stretch from looping on. With a visible width of 9000, for example,
  // 14 stretches pass and the 15th would need a range above 32767.
  while (f.Cadre.Width() != largeur && elargissements < 40) {
    largeur = f.Cadre.Width();
    f.Elargir_Arbre();
    ++elargissements;
  }
  EXPECT_LT(elargissements, 40);
  EXPECT_LE(f.DéfilementH1.Max(), 32767);
  // The refusal must not come too early either: one more stretch from the last accepted range
  // would really have passed the limit.
  EXPECT_GT(f.DéfilementH1.Max() * 1.5, 32767);
}

TEST_F(VisionneuseFenetre, TheDispositionSwitchReturnsToTheVisibleAreaAndDrawsColumns) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  const int32_t b = Personne("Durand", "Anne", "F", "1901");
  FrmParentéVisu& f = Ouvrir({a, b});
  f.Move(0, 0, 9000, 6000);
  f.Form_Resize();
  const double TH = f.Toolbar1.Height(), W0 = f.ScaleWidth(), H0 = f.ScaleHeight() - TH;
  // The menu entry names the disposition it would switch to, so its text changes with each switch.
  EXPECT_EQ(f.Toolbar1.Buttons(7).Menu(1).Text(), Lire_Message(185));
  EXPECT_EQ(f.Descendant(0).Top(), f.Descendant(1).Top());
  // Stretched in both directions first; otherwise the return to the visible area could not be told
  // from no change.
  f.Elargir_Arbre();
  f.Allonger_Arbre();
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(7).Menu(1));
  EXPECT_EQ(f.ArbreHorizontal(), "1");
  EXPECT_EQ(f.Toolbar1.Buttons(7).Menu(1).Text(), Lire_Message(594));
  EXPECT_FALSE(f.DéfilementH1.Visible());
  EXPECT_FALSE(f.DéfilementV1.Visible());
  EXPECT_EQ(f.Cadre.Left(), 0);
  EXPECT_EQ(f.Cadre.Top(), TH);
  EXPECT_EQ(f.Cadre.Width(), W0);
  EXPECT_EQ(f.Cadre.Height(), H0);
  // One column: both boxes one above the other, as wide as 4 columns allow.
  EXPECT_EQ(f.Descendant(0).Left(), f.Descendant(1).Left());
  EXPECT_LT(f.Descendant(0).Top(), f.Descendant(1).Top());
  // A column's box takes its slot divided by 1.5, with at least 4 slots: a visible width of 9000
  // gives 1500.
  EXPECT_NEAR(f.Descendant(0).Width(), std::round(W0 / 1.5 / 4), 15);
  f.Toolbar1_ButtonMenuClick(f.Toolbar1.Buttons(7).Menu(1));
  EXPECT_EQ(f.ArbreHorizontal(), "");
  EXPECT_EQ(f.Toolbar1.Buttons(7).Menu(1).Text(), Lire_Message(185));
}

TEST_F(VisionneuseFenetre, RemovingTheLastBoxClearsTheLinksToItAndUnloadsItsLabel) {
  const auto [gp, pa, en] = Trois_Generations();
  FrmParentéVisu& f = Ouvrir({en, gp});
  ASSERT_EQ(f.Arbre().ListeVisu, (V{gp, en, pa}));
  // The removal is chosen while the menu is open, that is, from inside the label's own mouse
  // event.
  vb::ModalHook menu("MnuPopup", [&](vb::Menu&) { f.MnuSuppression.Choose(); });
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(596), vb::vbYes);
  Appuyer(f.Descendant(2), Qt::LeftButton);
  vb::CollectUnloaded();
  EXPECT_EQ(messages.asked().at(0).title, Lire_Message(597));
  EXPECT_EQ(f.Arbre().NombreCases, 2);
  EXPECT_EQ(f.Arbre().ListeVisu, (V{gp, en}));
  // The grandchild's link pointed to box 3, the father just removed, and becomes 0. No box changes
  // its number, since the removed one was the last.
  EXPECT_EQ(f.Arbre().LiensPremier, (V{0, 0}));
  // Element 0 is a filler; the box numbers in order of birth start at index 1.
  EXPECT_EQ(f.Arbre().OrdreAnnees, (V{0, 1, 2}));
  EXPECT_FALSE(f.Descendant.Exists(2));
  EXPECT_EQ(f.Descendant(1).Tag(), Nom_Personne(en));
  // Recomputed: two unlinked boxes in one row.
  EXPECT_EQ(f.Arbre().NombreGenerations, 1);
  EXPECT_EQ(f.Descendant(0).Top(), f.Descendant(1).Top());
}

// Removing a box other than the last moves the last one into its place. Here the child goes from
// box 3 to box 1, and every list that mentions a box number has to follow. The answer No keeps the
// rows and the picture instead of computing them again.
TEST_F(VisionneuseFenetre, RemovingAFirstParentKeepsTheSecondAndNoKeepsThePicture) {
  const int32_t pere = Personne("Martin", "Paul", "H", "1800");
  const int32_t mere = Personne("Durand", "Anne", "F", "1802");
  const int32_t enfant = Personne("Martin", "Jean", "H", "1830");
  Parents(enfant, pere, mere);
  FrmParentéVisu& f = Ouvrir({pere, mere, enfant});
  ASSERT_EQ(f.Arbre().LiensPremier, (V{0, 0, 1}));
  ASSERT_EQ(f.Arbre().LiensSecond, (V{0, 0, 2}));
  const vb::Label& derniere = f.Descendant(2);
  // Read before the removal, because this label is unloaded when its person moves to box 1.
  const double gauche = derniere.Left(), haut = derniere.Top();
  vb::ModalHook menu("MnuPopup", [&](vb::Menu&) { f.MnuSuppression.Choose(); });
  ScriptedMessages messages;
  messages.ExpectMsgBox(Lire_Message(596), vb::vbNo);
  Marquer(f);
  Appuyer(f.Descendant(0), Qt::LeftButton);
  vb::CollectUnloaded();
  // The child took box 1, with its mother as first link; nothing drawn again.
  EXPECT_EQ(f.Arbre().ListeVisu, (V{enfant, mere}));
  EXPECT_EQ(f.Arbre().LiensPremier, (V{2, 0}));
  EXPECT_EQ(f.Arbre().LiensSecond, (V{0, 0}));
  // The mother, born in 1802 and still box 2, now comes first, then the child as box 1.
  EXPECT_EQ(f.Arbre().OrdreAnnees, (V{0, 2, 1}));
  EXPECT_TRUE(Marque(f));
  const vb::Label& premiere = f.Descendant(0);
  EXPECT_EQ(premiere.Tag(), Nom_Personne(enfant));
  EXPECT_EQ(premiere.Caption(), Nom_Personne(enfant));
  EXPECT_EQ(premiere.ToolTipText(), Nom_DatesVie(enfant));
  EXPECT_EQ(premiere.BackColor(), CouleurCadreHomme);
  // The label takes over the child's old position too, so it still fits the lines already on the
  // picture.
  EXPECT_EQ(premiere.Left(), gauche);
  EXPECT_EQ(premiere.Top(), haut);
  EXPECT_TRUE(Bordee(premiere));
  // The rows still name existing boxes: a resize draws both, with no error.
  EXPECT_EQ(f.Arbre().CasesParGeneration, (V{2, 1}));
  f.Form_Resize();
  EXPECT_FALSE(Marque(f));
  EXPECT_LT(premiere.Top(), f.Descendant(1).Top());
  EXPECT_EQ(messages.asked().size(), 1u);
}

// With no box left there is nothing to rearrange, so no question is expected. The label is the
// array's first element: it is hidden rather than unloaded, and stays so after a resize of the
// empty view.
TEST_F(VisionneuseFenetre, RemovingTheOnlyBoxEmptiesTheView) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  FrmParentéVisu& f = Ouvrir({a});
  vb::ModalHook menu("MnuPopup", [&](vb::Menu&) { f.MnuSuppression.Choose(); });
  Appuyer(f.Descendant(0), Qt::LeftButton);
  EXPECT_EQ(f.Arbre().NombreCases, 0);
  EXPECT_FALSE(f.Descendant(0).Visible());
  f.Form_Resize();
  EXPECT_FALSE(f.Descendant(0).Visible());
}

TEST_F(VisionneuseFenetre, TheMouseOverABoxShowsItsHelpLine) {
  const int32_t a = Personne("Martin", "Jean", "H", "1900");
  const int32_t b = Personne("Durand", "Anne", "F", "1901");
  FrmParentéVisu& f = Ouvrir({a, b});
  std::string aide;
  // The hook receives the help text and refers to a local variable, so it is removed as soon as
  // the event has been delivered.
  vb::SetHelpLineHook([&](const std::string& t) { aide = t; });
  const vb::Label& l = f.Descendant(1);
  const QPointF at(3, 3);
  // A plain move with no button held, so that no menu opens.
  QMouseEvent e(QEvent::MouseMove, at, l.widget()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(l.widget(), &e);
  vb::SetHelpLineHook(nullptr);
  EXPECT_EQ(aide, Lire_Message(1164));
}

}  // namespace
