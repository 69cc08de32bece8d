#include "ui/main/frm_debut.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/notifications.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/person_lists.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "common/edition.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/menu.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/chart_layout.h"
#include "ui/texts/traduire_feuille.h"

using persons_test::BaseTest;

namespace {

// The main window without its start-up.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

class ChartWindowTest : public BaseTest {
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
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    PersonneAffichee = 0;
    PersonneCourante = 0;
    NombreMnuIndividu = 0;
    NombreCasesNiveau[2] = lignes_;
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
  // The mouse on the canvas at the middle of box `index`.
  void Souris(QEvent::Type type, int index, Qt::MouseButton button) {
    const CaseFamille& c = chart_.Circle1(index);
    const QPointF at(c.Left() / 15 + c.Width() / 30, c.Top() / 15 + c.Height() / 30);
    QWidget* w = chart_.Cadre.widget();
    QMouseEvent e(type, at, w->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  void Cliquer(int index, Qt::MouseButton button = Qt::LeftButton) {
    Souris(QEvent::MouseButtonPress, index, button);
    Souris(QEvent::MouseButtonRelease, index, button);
  }
  // What a repaint of `area` (pixels of the canvas) shows.
  QImage Peint(const QRect& area) {
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter p(&image);
    p.translate(-area.topLeft());
    chart_.Cadre.Paint(p, area);
    return image;
  }
  static QColor Couleur(int32_t rgb) { return QColor(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255); }
  int16_t lignes_ = 0;
  Principale frame_;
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
    const CaseFamille& c = chart_.Circle1(2 + i);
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

// A double click on the central box: the first click opens the person
// window, which comes up under the mouse; the second press reaches none of
// its buttons (its quick creation of a spouse, say). One window, one action.
TEST_F(ChartWindowTest, ADoubleClickOnTheCentralBoxOpensOneWindow) {
  const int32_t n = Creer("Martin;Jean", "H");
  Dessiner(n);
  std::unique_ptr<QPushButton> fiche;
  int fiches = 0, creations = 0;
  chart_.Ouvrir_Fiche = [&](int32_t) {
    ++fiches;
    fiche = std::make_unique<QPushButton>(QStringLiteral("Quick creation"));
    fiche->setGeometry(QRect(chart_.Cadre.widget()->mapToGlobal(QPoint(0, 0)), QSize(2000, 1500)));
    QObject::connect(fiche.get(), &QPushButton::pressed, [&] { ++creations; });
    fiche->show();
  };
  Cliquer(0);
  ASSERT_EQ(fiches, 1);
  const CaseFamille& c = chart_.Circle1(0);
  const QPoint at = chart_.Cadre.widget()->mapToGlobal(
      QPoint(static_cast<int>(c.Left() / 15 + c.Width() / 30), static_cast<int>(c.Top() / 15 + c.Height() / 30)));
  QWidget* dessous = QApplication::widgetAt(at);
  ASSERT_EQ(dessous, fiche.get());
  for (QEvent::Type type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(dessous->mapFromGlobal(at)), QPointF(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dessous, &e);
  }
  EXPECT_EQ(fiches, 1);
  EXPECT_EQ(creations, 0);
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

// The chart lies under the other windows: activated while another one is
// open, it goes back behind it.
TEST_F(ChartWindowTest, ActivatedItStaysBehindTheOtherWindows) {
  const int32_t n = Creer("Martin;Jean", "H");
  Dessiner(n);
  vb::Form autre("FrmLstEvt", true);
  autre.Show();
  ASSERT_EQ(frame_.ActiveChild(), &autre);
  chart_.ZOrder(0);
  EXPECT_EQ(frame_.ActiveChild(), &autre);
  autre.Unload();
}

// Closing a window opened over the person window brings the person window
// back in front of the chart, with the focus where the user left it.
TEST_F(ChartWindowTest, ClosingAWindowOpenedOverAnotherBringsThatOneBackNotTheChart) {
  const int32_t n = Creer("Martin;Jean", "H");
  Dessiner(n);
  vb::Form fiche("FrmMisajour", true), evenement("FrmDesEvt", true);
  vb::TextBox nom(fiche, "Nom"), lieu(evenement, "TxtLieu");
  fiche.Show();
  nom.SetFocus();
  evenement.Show();
  lieu.SetFocus();
  evenement.Unload();
  QApplication::processEvents();
  EXPECT_EQ(frame_.ActiveChild(), &fiche);
  EXPECT_EQ(vb::ActiveForm(), &fiche);
  EXPECT_EQ(fiche.ActiveControl(), &nom);
  // The chart is behind the person window.
  auto subs = frame_.area()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_FALSE(subs.isEmpty());
  EXPECT_EQ(subs.back()->widget(), static_cast<QWidget*>(fiche.window()));
  fiche.Unload();
  EXPECT_EQ(frame_.ActiveChild(), &chart_);
}

TEST_F(ChartWindowTest, ItsTextTableFitsAndTheUserCannotCloseIt) {
  const int32_t n = Creer("Martin;Jean", "H");
  Dessiner(n);
  EXPECT_EQ(textes::Verifier_Table(chart_), std::vector<std::string>{});
  EXPECT_FALSE(chart_.Unload(vb::vbFormControlMenu));
  EXPECT_TRUE(chart_.Loaded());
  EXPECT_TRUE(chart_.Unload(vb::vbFormCode));
}

TEST_F(ChartWindowTest, EachDrawingPutsItsPersonAtTheTopOfTheHistoryOnce) {
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  Ecrire_Pere(n, pere);
  for (int32_t p : {n, pere, n}) Dessiner(p);
  const vb::Button& historique = frame_.Toolbar1.Buttons(1);
  ASSERT_EQ(historique.MenuCount(), 2);
  EXPECT_EQ(historique.Menu(1).Key(), "I" + std::to_string(n));
  EXPECT_EQ(historique.Menu(1).Text(), Nom_DatesVie(n));
  EXPECT_EQ(historique.Menu(2).Key(), "I" + std::to_string(pere));
}

// The right button on a box fills the main window's pop-up; the items are
// loaded once and hidden when a later pop-up needs fewer; a choice acts.
TEST_F(ChartWindowTest, TheFamilyPopupIsTheMainWindowsAndItsChoicesAct) {
  const int32_t grandPere = Creer("Durand;Louis", "H");
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  const int32_t enfant = Creer("Martin;Paul", "H");
  Ecrire_Pere(pere, grandPere);
  Ecrire_Pere(n, pere);
  Ecrire_Pere(enfant, n);
  Ecrire_EnfantsPersonne(n, Coder_Long(enfant));
  Unions(n, {0}, true);
  Dessiner(n);
  std::vector<std::string> vus;
  std::function<void(vb::Menu&)> choix = [](vb::Menu&) {};
  vb::ModalHook menu("MnuFamille", [&](vb::Menu&) {
    vus.clear();
    for (int k = 0; k <= NombreMnuIndividu; ++k) {
      const vb::Menu& item = frame_.MnuIndividu()(k);
      if (item.Visible()) vus.push_back(item.Tag() + (item.Enabled() ? " " : " off ") + item.Caption());
    }
    choix(frame_.MnuIndividu()(0));
  });
  const std::string sn = std::to_string(n);
  Cliquer(0, Qt::RightButton);
  EXPECT_EQ(vus, (std::vector<std::string>{
                     sn + " M23 &1 &2", " -", sn + " " + Nom_DatesVie(n), " off &M592 &1 &2",
                     std::to_string(pere) + " * " + Nom_DatesVie(pere), " off &M579 &1 &2",
                     "0 off * " + Nom_DatesVie(0), " off &M666 &1 &2",
                     std::to_string(enfant) + " * " + Nom_DatesVie(enfant)}));
  EXPECT_EQ(NombreMnuIndividu, 8);
  // The unrecorded spouse's item cannot recentre the chart on nobody.
  frame_.MnuIndividu()(6).Choose();
  EXPECT_EQ(PersonneAffichee, n);
  // The father's box: his own family, fewer items; the rest stay loaded, hidden.
  Cliquer(1, Qt::RightButton);
  EXPECT_EQ(vus.size(), 5u);
  EXPECT_EQ(NombreMnuIndividu, 8);
  EXPECT_FALSE(frame_.MnuIndividu()(8).Visible());
  // Choosing a relative recentres the chart on him.
  frame_.MnuIndividu()(4).Choose();
  EXPECT_EQ(PersonneAffichee, grandPere);
  // The first item opens the person window on the box's person.
  vb::Form fiche("FrmMisajour", true);
  FenetreFiche = [&] { return &fiche; };
  choix = [](vb::Menu& premier) { premier.Choose(); };
  Cliquer(0, Qt::RightButton);
  FenetreFiche = nullptr;
  EXPECT_EQ(PersonneCourante, grandPere);
  EXPECT_TRUE(fiche.Visible());
  EXPECT_EQ(menu.Calls(), 3);
}

TEST_F(ChartWindowTest, TheMouseReachesTheBoxUnderIt) {
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  Ecrire_Pere(n, pere);
  Unions(n, {0}, true);
  Dessiner(n);
  std::vector<int32_t> menus;
  chart_.Afficher_MenuFamille = [&](const std::vector<ElementFamille>& e) { menus.push_back(std::stoi(e[0].tag)); };
  // The right button on a box: the family pop-up of its person.
  Cliquer(1, Qt::RightButton);
  EXPECT_EQ(menus, std::vector<int32_t>{pere});
  EXPECT_EQ(PersonneAffichee, n);
  // The left button held on a box readies a drag of its Tag; a box without
  // a person carries nothing.
  Souris(QEvent::MouseButtonPress, 1, Qt::LeftButton);
  EXPECT_TRUE(chart_.Circle1(1).DragPending());
  Souris(QEvent::MouseButtonPress, 2, Qt::LeftButton);
  EXPECT_FALSE(chart_.Circle1(2).DragPending());
  Souris(QEvent::MouseButtonRelease, 2, Qt::LeftButton);
  // A click recentres on the box's person; the drag it readied is given up.
  Cliquer(1);
  EXPECT_FALSE(chart_.Circle1(1).DragPending());
  EXPECT_EQ(PersonneAffichee, pere);
  EXPECT_EQ(chart_.Circle1(0).Caption(), Nom_Personne(pere));
  // Outside the boxes the mouse does nothing; a hidden box is not hit.
  EXPECT_EQ(chart_.Cadre.CaseEn(0, 0), nullptr);
  ASSERT_FALSE(chart_.Circle1(2).Visible());
  const CaseFamille& cachee = chart_.Circle1(2);
  EXPECT_EQ(chart_.Cadre.CaseEn(vb::ToPixels(cachee.Left()) + 1, vb::ToPixels(cachee.Top()) + 1), nullptr);
}

// A chart taller than the window stands centred on it with a vertical bar
// over its height; one too tall for the bar's range is a failed drawing,
// told to the user unless the main window is reduced to its icon.
TEST_F(ChartWindowTest, ATallChartGetsAVerticalBarAndOneBeyondItsRangeFails) {
  struct Cas {
    int enfants;
    bool reduite;
    bool reussi;
  };
  for (const Cas& cas : {Cas{12, false, true}, Cas{100, false, false}, Cas{100, true, false}}) {
    SCOPED_TRACE(cas.enfants);
    SCOPED_TRACE(cas.reduite);
    const int32_t n = Creer("Martin;Jean", "H");
    std::string enfants;
    for (int i = 0; i < cas.enfants; ++i) {
      const int32_t e = Creer("Martin;Paul", "H");
      Ecrire_Pere(e, n);
      enfants += Coder_Long(e);
    }
    Ecrire_EnfantsPersonne(n, enfants);
    PersonneAffichee = 0;
    chart_.Show();
    chart_.Move(0, 0, 9000, 6000);
    NombreCasesNiveau[2] = 1;  // one row: a box as tall as the window
    chart_.Calculer_Cases();
    frame_.SetWindowState(cas.reduite ? vb::vbMinimized : vb::vbNormal);
    testing_support::ScriptedMessages messages;
    if (!cas.reussi && !cas.reduite) messages.ExpectMsgBox("M590");
    PersonneAffichee = n;
    chart_.Afficher_Famille();
    frame_.SetWindowState(vb::vbNormal);
    EXPECT_EQ(DonneesModifiees, cas.reussi ? "0" : "2");
    EXPECT_FALSE(AffichageEnCours);
    EXPECT_TRUE(chart_.Cadre.Visible());
    if (!cas.reussi) continue;
    const double fenetre = chart_.ScaleHeight() / 15, hauteur = chart_.Cadre.Height() / 15;
    ASSERT_GT(hauteur, fenetre);
    EXPECT_EQ(chart_.Cadre.Top() / 15, vb::CLng(fenetre / 2 - hauteur / 2));
    const vb::VScrollBar& v = chart_.DéfilementV1;
    EXPECT_TRUE(v.Visible());
    EXPECT_EQ(v.Top(), 0);
    EXPECT_EQ(v.Height() / 15, vb::CLng(fenetre));
    EXPECT_EQ(v.Max(), vb::CLng(hauteur - fenetre));
    EXPECT_EQ(v.SmallChange(), vb::CLng(v.Max() / 20.0 + 1));
    EXPECT_EQ(v.LargeChange(), vb::CLng(v.Max() / 4.0 + 1));
    EXPECT_EQ(v.Value(), -chart_.Cadre.Top() / 15);
  }
}

// While the main window is reduced to its icon, a resize of the chart
// window leaves the chart as it is; once it is back, a resize lays it out
// again and draws it.
TEST_F(ChartWindowTest, AResizeWhileTheMainWindowIsReducedDoesNothing) {
  const int32_t n = Creer("Martin;Jean", "H");
  Dessiner(n);
  const int32_t largeur = LargeurCase;
  frame_.SetWindowState(vb::vbMinimized);
  ASSERT_EQ(frame_.WindowState(), vb::vbMinimized);
  DonneesModifiees = "x";
  chart_.Move(0, 0, 6000, 4000);
  EXPECT_EQ(LargeurCase, largeur);
  EXPECT_EQ(DonneesModifiees, "x");
  frame_.SetWindowState(vb::vbNormal);
  chart_.Move(0, 0, 7500, 4500);
  EXPECT_LT(LargeurCase, largeur);
  EXPECT_EQ(DonneesModifiees, "0");
}

// The base's background picture is painted centred on the canvas, over the
// background colour; the chart window takes it whether it was loaded before
// or after the base told it. A file that is no picture paints nothing.
TEST_F(ChartWindowTest, TheBackgroundPictureIsPaintedInTheMiddleOfTheCanvas) {
  const std::string image = dossier.File("fond.png"), autre = dossier.File("fond.txt");
  QImage rouge(400, 20, QImage::Format_RGB32);
  rouge.fill(QColor(255, 0, 0));
  ASSERT_TRUE(rouge.save(QString::fromStdString(vb::OsPath(image).string())));
  vb::FileCopy(CheminBase, autre);
  const int32_t n = Creer("Martin;Jean", "H");
  struct Cas {
    std::string nom;
    bool peinte;
  };
  for (const Cas& cas : {Cas{image, true}, Cas{"", false}, Cas{autre, false}, Cas{image, true}}) {
    SCOPED_TRACE(cas.nom);
    NomImage = cas.nom;
    if (!cas.nom.empty()) Notifications().BackgroundPicture(cas.nom);
    Dessiner(n);
    // Left of box 0, which covers the middle.
    const int x = vb::ToPixels(chart_.Cadre.Width()) / 2 - 190, y = vb::ToPixels(chart_.Cadre.Height()) / 2;
    EXPECT_EQ(Peint(QRect(x, y, 1, 1)).pixelColor(0, 0) == QColor(255, 0, 0), cas.peinte);
  }
  NomImage.clear();
  Charger_ImageFond("");
}

// Zoomed in far beyond what one image could hold, the chart is drawn and a
// repaint shows the boxes and their relief where they lie.
TEST_F(ChartWindowTest, AZoomedChartIsDrawnAndPaintedWhereItIsExposed) {
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  Ecrire_Pere(n, pere);
  Dessiner(n);
  while (chart_.Cadre.Width() / 15 < 30000) {
    const double avant = chart_.Cadre.Width();
    chart_.MnuAgrandir_Click();
    ASSERT_EQ(DonneesModifiees, "0");
    ASSERT_GT(chart_.Cadre.Width(), avant);
  }
  EXPECT_GT(chart_.Cadre.Height() / 15, 10000);
  for (int index : {0, 1}) {
    const CaseFamille& c = chart_.Circle1(index);
    const int x = vb::ToPixels(c.Left()), y = vb::ToPixels(c.Top());
    const QImage vu = Peint(QRect(x - 10, y - 10, 40, 40));
    EXPECT_EQ(vu.pixelColor(15, 25), Couleur(c.BackColor())) << index;
    EXPECT_EQ(vu.pixelColor(7, 15), QColor(255, 255, 255)) << index;  // the outer relief line
    EXPECT_EQ(vu.pixelColor(9, 15), Couleur(CouleurTrait2)) << index;
  }
  // A repaint of a window's worth of canvas paints only the boxes there.
  EXPECT_EQ(chart_.Cadre.CasesDans(QRect(0, 0, 600, 400)), 0);
}

// A base whose person order, union list, children list and mother field hold
// numbers that can name no record: it opens, tells each damaged record once,
// and its chart draws the sound relatives and none of the impossible ones.
TEST_F(ChartWindowTest, ADamagedBaseDrawsItsSoundRelativesOnly) {
  const int32_t pere = Creer("Durand;Pierre", "H");
  const int32_t n = Creer("Martin;Jean", "H");
  const int32_t epouse = Creer("Morel;Anne", "F");
  const int32_t enfant = Creer("Martin;Paul", "H");
  Creer("Roux;Luc", "H");  // the person whose place in the order was lost
  Ecrire_Pere(n, pere);
  Unions(n, {epouse}, true);
  Ecrire_UnionsPersonne(epouse, Lire_UnionsPersonne(n));
  Ecrire_Pere(enfant, n);
  Ecrire_Mere(enfant, epouse);
  Ecrire_EnfantsPersonne(epouse, Coder_Long(enfant));
  // The damage, as a crash or a bad disk would leave it.
  Ecrire_Mere(n, -1);
  const std::string moins1("\xFF\xFF\xFF\xFF", 4), plusPetit("\x80\0\0\0", 4);
  Ecrire_UnionsPersonne(n, moins1);
  Ecrire_EnfantsPersonne(n, plusPetit);
  TriPersonnes.clear();
  for (int32_t p : {pere, n, epouse, enfant}) TriPersonnes += Coder_NumeroListe(p);
  TriPersonnes += moins1;
  NbPersonnesTriees = 5;
  TriPersonnesModifie = "1";
  testing_support::ScriptedMessages messages;
  messages.AllowAnyMsgBox();
  Rouvrir();
  RangDansOrdre = [](int32_t p) { return Chercher_RangPersonne(p); };
  for (int32_t p : {n, epouse, enfant, pere}) {
    Dessiner(p);
    EXPECT_EQ(PersonneAffichee, p);
    EXPECT_EQ(chart_.Circle1(0).Tag(), std::to_string(p));
    for (int i = 0; i < NumeroCase; ++i) {
      const std::string tag = chart_.Circle1(i).Tag();
      EXPECT_TRUE(tag.empty() || (vb::Val(tag) >= 0 && vb::Val(tag) <= NumeroMaxPersonne)) << p << ": " << tag;
    }
  }
  // Each damaged record was told once, whatever the number of drawings.
  const std::vector<std::string> dits = messages.MsgBoxPrompts();
  EXPECT_FALSE(dits.empty());
  EXPECT_EQ(std::set<std::string>(dits.begin(), dits.end()).size(), dits.size());
  // The child's chart shows its father and grandfather, whose own lists are damaged.
  Dessiner(enfant);
  std::set<std::string> tags;
  for (int i = 0; i < NumeroCase; ++i) tags.insert(chart_.Circle1(i).Tag());
  EXPECT_TRUE(tags.count(std::to_string(n)) && tags.count(std::to_string(pere))) << ::testing::PrintToString(tags);
}

}  // namespace
