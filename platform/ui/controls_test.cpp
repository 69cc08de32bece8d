#include <gtest/gtest.h>

#include <QTabBar>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QEventLoop>
#include <QTimer>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QMouseEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/runtime.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/system_colors.h"

namespace vb {
namespace {

QIcon Dot(Qt::GlobalColor color) {
  QPixmap p(16, 16);
  p.fill(color);
  return QIcon(p);
}

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// Setting a value from code raises the control's own event, once, and only
// when the value changes.
TEST(ControlsTest, ValuesSetFromCodeRaiseTheControlsEvent) {
  Form f("FrmEssai");
  TextBox text(f, "T_Nom");
  CheckBox check(f, "ChkVivant");
  ListBox list(f, "LstLieux");
  ComboBox combo(f, "CboType", -1, 2);
  ScrollBar bar(f, "VscInd", -1, true);
  UpDown updown(f, "UpdNiveau");
  SSTab tab(f, "SSTab1", -1, 3);
  CommandButton button(f, "C_Valider");
  list.AddItem("Paris");
  list.AddItem("Lyon");
  combo.AddItem("Naissance");
  combo.AddItem("Décès");
  bar.SetMax(10);

  int n = 0;
  std::vector<int> previous;
  text.Change = [&] { ++n; };
  check.Click = [&] { ++n; };
  list.Click = [&] { ++n; };
  combo.Click = [&] { ++n; };
  bar.Change = [&] { ++n; };
  updown.Change = [&] { ++n; };
  tab.TabClick = [&](int PreviousTab) { ++n; previous.push_back(PreviousTab); };
  button.Click = [&] { ++n; };

  struct Case {
    const char* what;
    std::function<void()> set;
    int raised;
  };
  std::vector<Case> cases = {
      {"Text", [&] { text.SetText("Dupont"); }, 1},
      {"same Text", [&] { text.SetText("Dupont"); }, 0},
      {"CheckBox.Value", [&] { check.SetValue(vbChecked); }, 1},
      {"same CheckBox.Value", [&] { check.SetValue(vbChecked); }, 0},
      {"grey CheckBox.Value", [&] { check.SetValue(vbGrayed); }, 1},
      {"ListBox.ListIndex", [&] { list.SetListIndex(1); }, 1},
      {"ListBox.ListIndex -1", [&] { list.SetListIndex(-1); }, 0},
      {"ComboBox.ListIndex", [&] { combo.SetListIndex(1); }, 1},
      {"ComboBox.Text of an entry", [&] { combo.SetText("naissance"); }, 1},
      {"ScrollBar.Value", [&] { bar.SetValue(4); }, 1},
      {"UpDown.Value", [&] { updown.SetValue(3); }, 1},
      {"SSTab.Tab", [&] { tab.SetTab(2); }, 1},
      {"same SSTab.Tab", [&] { tab.SetTab(2); }, 0},
      {"CommandButton.Value", [&] { button.SetValue(true); }, 1},
      {"AddItem", [&] { list.AddItem("Nantes"); combo.AddItem("Mariage"); }, 0},
  };
  for (auto& c : cases) {
    n = 0;
    c.set();
    EXPECT_EQ(n, c.raised) << c.what;
  }
  EXPECT_EQ(previous, std::vector<int>{0});
  EXPECT_EQ(combo.Text(), "Naissance");
  EXPECT_EQ(ErrorOf([&] { combo.SetText("Baptême"); }), 383);
  EXPECT_EQ(ErrorOf([&] { list.SetListIndex(5); }), 380);
}

// In a combo box with an edit field, choosing an entry is a Click and typing
// is a Change, as the user does them.
TEST(ControlsTest, ADragThatEntersAndLeavesRaisesDragOverWithEnterThenLeave) {
  Form f("Drag");
  PictureBox source(f, "Source");
  source.SetTag("12");
  MSFlexGrid cible(f, "Cible");
  std::vector<std::pair<std::string, int>> vus;
  cible.DragOver = [&](const DragSource& s, double, double, int etat) { vus.emplace_back(s.Tag, etat); };
  std::unique_ptr<QMimeData> donnees(MakeDragData(source));
  QWidget* w = cible.widget();
  QDragEnterEvent entree(QPoint(2, 2), Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &entree);
  QDragMoveEvent passage(QPoint(3, 3), Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &passage);
  QDragLeaveEvent sortie;
  QApplication::sendEvent(w, &sortie);
  const std::vector<std::pair<std::string, int>> attendu{{"12", vbEnter}, {"12", vbOver}, {"12", vbLeave}};
  EXPECT_EQ(vus, attendu);
  EXPECT_NE(SystemColor(13), SystemColor(5));
}

// A click whose event brings a window up under the mouse: the second press
// of the double click and its release reach no window, so that the double
// click is one action; a click that opens nothing leaves the double click to
// the control, and a later click reaches the new window.
TEST(ControlsTest, TheRestOfADoubleClickThatOpenedAWindowUnderTheMouseGoesNowhere) {
  Form f("Famille");
  Label boite(f, "Case");
  boite.Move(0, 0, 1500, 1500);
  f.Show();
  QWidget* w = boite.widget();
  const QPoint global = w->mapToGlobal(QPoint(5, 5));
  auto envoyer = [&](QWidget* cible, QEvent::Type type) {
    QMouseEvent e(type, QPointF(cible->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &e);
  };
  int clics = 0, doubles = 0, pressions = 0;
  bool ouvrir = false;
  std::unique_ptr<QPushButton> fenetre;
  boite.Click = [&] {
    ++clics;
    if (!ouvrir) return;
    fenetre = std::make_unique<QPushButton>();
    fenetre->setGeometry(QRect(w->mapToGlobal(QPoint(0, 0)), QSize(200, 200)));
    QObject::connect(fenetre.get(), &QPushButton::pressed, [&] { ++pressions; });
    fenetre->show();
  };
  boite.DblClick = [&] { ++doubles; };
  envoyer(w, QEvent::MouseButtonPress);
  envoyer(w, QEvent::MouseButtonRelease);
  envoyer(w, QEvent::MouseButtonDblClick);
  envoyer(w, QEvent::MouseButtonRelease);
  EXPECT_EQ(clics, 2);
  EXPECT_EQ(doubles, 1);

  ouvrir = true;
  envoyer(w, QEvent::MouseButtonPress);
  envoyer(w, QEvent::MouseButtonRelease);
  ASSERT_EQ(clics, 3);
  QWidget* dessous = QApplication::widgetAt(global);
  ASSERT_EQ(dessous, fenetre.get());
  envoyer(dessous, QEvent::MouseButtonDblClick);
  envoyer(dessous, QEvent::MouseButtonRelease);
  EXPECT_EQ(pressions, 0);
  envoyer(dessous, QEvent::MouseButtonPress);
  envoyer(dessous, QEvent::MouseButtonRelease);
  EXPECT_EQ(pressions, 1);
  EXPECT_EQ(doubles, 1);
}

TEST(ControlsTest, EditableComboBoxTellsChoosingFromTyping) {
  Form f("FrmDesEvt");
  ComboBox lieu(f, "CboLieu");
  lieu.AddItem("Besançon");
  lieu.AddItem("Orléans");
  std::string events;
  lieu.Click = [&] { events += "Click "; };
  lieu.Change = [&] { events += "Change "; };
  auto* combo = static_cast<QComboBox*>(lieu.widget());
  combo->setCurrentIndex(1);  // chosen in the list
  EXPECT_EQ(events, "Click ");
  EXPECT_EQ(lieu.Text(), "Orléans");
  events.clear();
  combo->lineEdit()->setText(QStringLiteral("Orléans-la-Source"));  // typed
  EXPECT_EQ(events, "Change ");
  EXPECT_EQ(lieu.Text(), "Orléans-la-Source");
  events.clear();
  lieu.SetText("Nantes");
  EXPECT_EQ(events, "Change ");
}

TEST(ControlsTest, OptionButtonsOfOneContainerExcludeEachOther) {
  Form f("FrmMisajour");
  Frame sexes(f, "FraSexe");
  ControlArray<OptionButton> sexe(f, "O_Sexe");
  std::vector<int> clicks;
  sexe.Wire([&](OptionButton& o) { o.Click = [&clicks, &o] { clicks.push_back(o.Index()); }; });
  for (int i = 0; i < 3; ++i) sexe.Add(i).SetContainer(&sexes);
  OptionButton other(f, "OptAutre");  // another container: not affected
  other.SetValue(true);
  clicks.clear();
  sexe(1).SetValue(true);
  sexe(2).SetValue(true);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  EXPECT_FALSE(sexe(1).Value());
  EXPECT_TRUE(sexe(2).Value());
  EXPECT_TRUE(other.Value());
  sexe(2).SetValue(false);
  EXPECT_FALSE(sexe(2).Value());
}

// A window wires its arrays in several places (entry rules, help lines):
// an element loaded later gets every wiring, in order.
TEST(ControlsTest, EveryWiringReachesElementsLoadedLater) {
  Form f("FrmCréation");
  ControlArray<TextBox> valeur(f, "TxtIndL");
  std::vector<std::string> faits;
  valeur.Add(0);
  valeur.Wire([&](TextBox& b) { b.Change = [&faits, &b] { faits.push_back("change " + std::to_string(b.Index())); }; });
  valeur.Wire([&](TextBox& b) { b.LostFocus = [&faits, &b] { faits.push_back("sortie " + std::to_string(b.Index())); }; });
  for (int i : {0, 3}) {
    TextBox& b = i == 0 ? valeur(0) : valeur.Load(3);
    b.SetText("x" + std::to_string(i));
    b.LostFocus();
  }
  EXPECT_EQ(faits, (std::vector<std::string>{"change 0", "sortie 0", "change 3", "sortie 3"}));
}

TEST(ControlsTest, ControlArrayElementsLoadedAtRunTime) {
  Form f("FrmMisajour");
  ControlArray<Label> etiquette(f, "Etiquette");
  std::vector<int> clicked;
  etiquette.Wire([&](Label& l) { l.DblClick = [&clicked, &l] { clicked.push_back(l.Index()); }; });
  Label& first = etiquette.Add(0);
  first.SetCaption("Naissance");
  first.Move(120, 240, 1500, 300);
  first.SetTag("N");
  Label& loaded = etiquette.Load(10);
  EXPECT_EQ(loaded.Caption(), "Naissance");
  EXPECT_EQ(loaded.Tag(), "N");
  EXPECT_DOUBLE_EQ(loaded.Width(), 1500);
  EXPECT_FALSE(loaded.Visible());  // a loaded element starts hidden
  EXPECT_EQ(f.FindControl("etiquette", 10), &loaded);
  loaded.DblClick();
  EXPECT_EQ(clicked, std::vector<int>{10});
  EXPECT_EQ(etiquette.UBound(), 10);
  EXPECT_EQ(etiquette.Count(), 2);

  EXPECT_EQ(ErrorOf([&] { etiquette.Load(10); }), 360);
  EXPECT_EQ(ErrorOf([&] { etiquette(3); }), 340);
  EXPECT_EQ(ErrorOf([&] { etiquette.Unload(0); }), 362);
  etiquette.Unload(10);
  EXPECT_FALSE(etiquette.Exists(10));
  EXPECT_EQ(f.FindControl("Etiquette", 10), nullptr);
  CollectUnloaded();
  EXPECT_EQ(ErrorOf([&] { etiquette.Unload(10); }), 340);
}

// The heading row of a grid is written by selecting each cell through Row
// and Col and setting Text, as the window texts do.
TEST(ControlsTest, GridHeadingRowThroughRowColText) {
  Form f("FrmLstEvt");
  MSFlexGrid grid(f, "Grille1");
  grid.SetCols(3);
  grid.SetRows(1);
  grid.SetRow(0);
  const char* headings[] = {"Date", "Lieu", "Événement"};
  for (int c = 0; c < 3; ++c) {
    grid.SetCol(c);
    grid.SetText(headings[c]);
  }
  grid.AddItem("12/3/1850\tNantes\tNaissance");
  grid.AddItem("1/1/1900\tParis");
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 2), "Événement");
  EXPECT_EQ(grid.TextMatrix(1, 1), "Nantes");
  EXPECT_EQ(grid.TextMatrix(2, 2), "");
  // The heading reaches Qt as the right characters.
  auto* table = static_cast<QTableWidget*>(grid.widget());
  EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("Événement"));
  grid.SetColWidth(1, 1500);
  EXPECT_DOUBLE_EQ(grid.ColWidth(1), 1500);
  // Fixed rows and the other rows of a column align each their own way.
  grid.SetColAlignment(2, flexAlignRightCenter);
  grid.SetFixedAlignment(2, flexAlignCenterCenter);
  EXPECT_EQ(table->item(0, 2)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
  EXPECT_EQ(table->item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

  int moves = 0;
  grid.RowColChange = [&] { ++moves; };
  grid.SetRow(2);
  grid.SetRow(2);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(grid.Text(), "");
  grid.SetCol(0);
  EXPECT_EQ(grid.Text(), "1/1/1900");

  grid.RemoveItem(1);
  EXPECT_EQ(grid.TextMatrix(1, 1), "Paris");
  EXPECT_EQ(ErrorOf([&] { grid.RemoveItem(1); }), 30015);
  EXPECT_EQ(ErrorOf([&] { grid.TextMatrix(5, 0); }), 381);
  grid.Clear();
  EXPECT_EQ(grid.TextMatrix(0, 2), "");
  EXPECT_EQ(grid.Rows(), 2);
}

TEST(ControlsTest, ToolbarButtonsTakeTheirPicturesFromTheBoundImageList) {
  Form f("FrmTexte");
  ImageList images(f, "ImageList1");
  Toolbar bar(f, "Toolbar1");
  images.Add(1, "Sauve", Dot(Qt::red));
  images.Add(2, "Abandon", Dot(Qt::blue));
  EXPECT_EQ(ErrorOf([&] { images.Add(3, "Sauve", Dot(Qt::green)); }), ErrKeyNotUnique);
  bar.SetImageList(&images);
  bar.Add(-1, "Sauve", "", tbrDefault);
  bar.Add(-1, "Rubriques", "", tbrDropdown);
  bar.Buttons(1).SetImage(2);
  bar.Buttons(1).SetToolTipText("Enregistrer");
  EXPECT_EQ(bar.Buttons(1).Image(), 2);
  EXPECT_EQ(ErrorOf([&] { bar.Buttons(1).SetImage(3); }), ErrIndexOutOfBounds);
  EXPECT_EQ(ErrorOf([&] { bar.Buttons("Inconnu"); }), ErrElementNotFound);

  Button& rubriques = bar.Buttons(2);
  rubriques.AddMenu(-1, "TITL", "Titre");
  rubriques.AddMenu(-1, "OCCU", "Profession");
  EXPECT_EQ(ErrorOf([&] { rubriques.AddMenu(-1, "TITL", "Titre"); }), ErrKeyNotUnique);
  EXPECT_TRUE(rubriques.HasMenu("OCCU"));
  rubriques.Menu(2).SetText("Métier");
  EXPECT_EQ(rubriques.Menu("OCCU").Text(), "Métier");
  EXPECT_EQ(rubriques.Menu("OCCU").Index(), 2);

  std::string clicked, chosen;
  bar.ButtonClick = [&](Button& b) { clicked = b.Key(); };
  bar.ButtonMenuClick = [&](ButtonMenu& m) { chosen = m.Key(); };
  bar.Buttons("Sauve").Press();
  EXPECT_EQ(clicked, "Sauve");
  auto* menu = static_cast<QAction*>(nullptr);
  for (QWidget* w : QApplication::allWidgets())
    if (auto* m = dynamic_cast<QMenu*>(w))
      for (QAction* a : m->actions())
        if (a->text() == QStringLiteral("Métier")) menu = a;
  ASSERT_NE(menu, nullptr);
  menu->trigger();
  EXPECT_EQ(chosen, "OCCU");
}

// The outline's collection: keys found by hash, a key present refused with
// 35602, a branch removed whole with the positions after it moving up,
// first child and next sibling, visibility inside folded branches, and the
// selected image on the selected node only.
TEST(ControlsTest, TreeNodesByKeyAndPositionBranchesRemovedAndVisibility) {
  Form f("FrmBrancheAsc");
  ImageList images(f, "ImageList1");
  TreeView arbre(f, "OutBranche");
  images.Add(1, "Plus", Dot(Qt::red));
  images.Add(2, "Open", Dot(Qt::blue));
  arbre.SetImageList(&images);
  Node& racine = arbre.Add(nullptr, tvwLast, "I1", "Racine", 0, 2);
  Node& pere = arbre.Add(&racine, tvwChild, "I2", "Père", 1, 2);
  arbre.Add(&pere, tvwChild, "I4", "Grand-père");
  arbre.Add(&pere, tvwChild, "I5", "Grand-mère");
  Node& mere = arbre.Add(&racine, tvwChild, "I3", "Mère");
  EXPECT_EQ(ErrorOf([&] { arbre.Add(&mere, tvwChild, "I2", "Encore"); }), ErrKeyNotUnique);
  EXPECT_EQ(arbre.Count(), 5);
  EXPECT_EQ(arbre.Nodes("I3").Index(), 5);
  EXPECT_EQ(ErrorOf([&] { arbre.Nodes("I9"); }), ErrElementNotFound);
  EXPECT_EQ(racine.Child(), &pere);
  EXPECT_EQ(pere.Next(), &mere);
  EXPECT_EQ(mere.Next(), nullptr);
  EXPECT_EQ(mere.Child(), nullptr);
  EXPECT_EQ(arbre.Nodes("I4").Next(), &arbre.Nodes("I5"));

  // Folded branches hide what is under them.
  EXPECT_TRUE(racine.Visible());
  EXPECT_FALSE(pere.Visible());
  racine.SetExpanded(true);
  EXPECT_TRUE(pere.Visible());
  EXPECT_FALSE(arbre.Nodes("I4").Visible());
  pere.SetExpanded(true);
  EXPECT_TRUE(arbre.Nodes("I5").Visible());
  racine.SetExpanded(false);
  EXPECT_FALSE(arbre.Nodes("I5").Visible()) << "folded two levels up";

  // Selected, the father shows image 2; left, image 1 again.
  auto* vue = static_cast<QTreeWidget*>(arbre.widget());
  QTreeWidgetItem* itemPere = vue->topLevelItem(0)->child(0);
  EXPECT_EQ(itemPere->icon(0).cacheKey(), images.Picture(1).cacheKey());
  arbre.SetSelectedItem(&pere);
  EXPECT_EQ(arbre.SelectedItem(), &pere);
  EXPECT_EQ(itemPere->icon(0).cacheKey(), images.Picture(2).cacheKey());
  arbre.SetSelectedItem(&mere);
  EXPECT_EQ(itemPere->icon(0).cacheKey(), images.Picture(1).cacheKey());
  EXPECT_TRUE(vue->topLevelItem(0)->child(1)->icon(0).isNull()) << "no image and no selected image";

  // The father's branch goes; the mother moves up to position 2.
  arbre.Remove(pere.Index());
  EXPECT_EQ(arbre.Count(), 2);
  EXPECT_EQ(arbre.Nodes(2).Key(), "I3");
  EXPECT_EQ(arbre.Nodes("I3").Index(), 2);
  EXPECT_EQ(ErrorOf([&] { arbre.Nodes("I4"); }), ErrElementNotFound);
  EXPECT_EQ(racine.Child(), &mere);
  EXPECT_EQ(racine.Children(), 1);
  // Its keys can be used again.
  Node& autre = arbre.Add(&racine, tvwChild, "I2", "Autre père");
  EXPECT_EQ(autre.Index(), 3);
  EXPECT_EQ(mere.Next(), &autre);
  arbre.Clear();
  EXPECT_EQ(arbre.Count(), 0);
  arbre.Add(nullptr, tvwLast, "I1", "Nouvelle racine");
  EXPECT_EQ(arbre.Nodes("I1").Index(), 1);
}

TEST(ControlsTest, StatusBarPanelsAndTabCaptions) {
  Form f("FrmMisajour");
  StatusBar status(f, "StatusBar1");
  EXPECT_EQ(status.Count(), 1);
  status.Add();
  status.Panels(2).SetText("Fiche modifiée");
  status.Panels(2).SetToolTipText("État de la fiche");
  EXPECT_EQ(status.Panels(2).Text(), "Fiche modifiée");
  EXPECT_EQ(ErrorOf([&] { status.Panels(3); }), ErrIndexOutOfBounds);

  SSTab tab(f, "SSTab1", -1, 4);
  tab.SetTabCaption(3, "Événements");
  EXPECT_EQ(tab.TabCaption(3), "Événements");
  EXPECT_EQ(ErrorOf([&] { tab.SetTabCaption(4, "x"); }), 380);
  // Controls placed on a tab show only while it is selected.
  f.Show();
  Label onTwo(f, "Etiquette");
  tab.Place(onTwo, 2);
  EXPECT_FALSE(onTwo.widget()->isVisible());
  tab.SetTab(2);
  EXPECT_TRUE(onTwo.widget()->isVisible());
  tab.SetTab(0);
  onTwo.SetVisible(true);
  EXPECT_FALSE(onTwo.widget()->isVisible());
  f.Unload();
}

TEST(ControlsTest, TabsOfARowShareTheWidthWhateverTheirCaptions) {
  Form f("FrmEssai");
  SSTab tab(f, "SSTab1", -1, 3);
  f.Show();
  tab.Move(0, 0, 9000, 600);
  tab.SetTabCaption(0, "Un titre bien plus long que la part d'un onglet");
  tab.SetTabCaption(1, "B");
  for (double x : {100.0, 2900.0, 3100.0, 5900.0, 6100.0, 8900.0})
    EXPECT_EQ(tab.TabAt(x, 60), static_cast<int>(x / 3000)) << x;
  // Fewer tabs than a row holds: each keeps its share of the width.
  tab.SetTabs(2);
  EXPECT_EQ(tab.TabAt(5900, 60), 1);
  EXPECT_EQ(tab.TabAt(6100, 60), -1);
  // As many to a row as there are tabs: they fill the width.
  tab.SetTabsPerRow(2);
  EXPECT_EQ(tab.TabAt(8900, 60), 1);
  f.Unload();
}

TEST(ControlsTest, PropertyPageTabsAreAsWideAsTheirCaptions) {
  Form f("FrmEssai");
  SSTab tab(f, "SSTab1", -1, 3);
  tab.SetStyle(ssStylePropertyPage);
  f.Show();
  tab.Move(0, 0, 9000, 600);
  tab.SetTabCaption(0, "Un titre plus long que le tiers");
  tab.SetTabCaption(1, "B");
  tab.SetTabCaption(2, "C");
  auto* barre = tab.widget()->findChild<QTabBar*>();
  ASSERT_NE(barre, nullptr);
  const QString titre = barre->tabText(0);
  EXPECT_GT(barre->tabRect(0).width(), barre->fontMetrics().horizontalAdvance(titre));
  EXPECT_GT(barre->tabRect(0).width(), 2 * barre->tabRect(1).width());
  // The row is filled.
  EXPECT_NEAR(barre->tabRect(2).right(), barre->width(), 4);
  f.Unload();
}

TEST(ControlsTest, MenuArrayElementsLoadBelowTheLastOne) {
  Form f("MDIForm1");
  Menu fichier(f, "MnuFichier");
  fichier.SetCaption("&Fichier");
  ControlArray<Menu> histo(f, "MnuHisto", &fichier);
  histo.Add(0).SetCaption("base0.tv2");
  Menu quitter(f, "MnuQuitter", -1, &fichier);
  Menu& h2 = histo.Load(2);
  Menu& h1 = histo.Load(1);
  h1.SetCaption("base1.tv2");
  h2.SetCaption("base2.tv2");
  quitter.SetCaption("Quitter");
  std::vector<QString> order;
  for (QAction* a : fichier.SubMenu()->actions()) order.push_back(a->text());
  EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("base0.tv2"), QStringLiteral("base1.tv2"),
                                         QStringLiteral("base2.tv2"), QStringLiteral("Quitter")}));
  int chosen = -1;
  histo.Wire([&](Menu& m) { m.Click = [&chosen, &m] { chosen = m.Index(); }; });
  h2.action()->trigger();
  EXPECT_EQ(chosen, 2);
  histo.Unload(2);
  CollectUnloaded();
  EXPECT_EQ(fichier.SubMenu()->actions().size(), 3);
}

TEST(ControlsTest, ASeparatorShowsNoText) {
  Form f("MDIForm1");
  Menu fichier(f, "MnuFichier");
  Menu sep(f, "MnuSep", -1, &fichier);
  sep.SetCaption("-");
  EXPECT_TRUE(sep.action()->isSeparator());
  EXPECT_TRUE(sep.action()->text().isEmpty());
  EXPECT_EQ(sep.Caption(), "-");
  sep.SetCaption("Quitter");
  EXPECT_FALSE(sep.action()->isSeparator());
  EXPECT_EQ(sep.action()->text(), QStringLiteral("Quitter"));
}

TEST(ControlsTest, FrenchTextsReachTheWidgetsIntact) {
  Form f("FrmEssai");
  Label label(f, "Etiquette");
  CommandButton button(f, "C_Préc");
  f.SetCaption("Fiche individuelle — état civil");
  label.SetCaption("Lieu de d&écès");
  button.SetCaption("&Précédent");
  auto* qlabel = static_cast<QLabel*>(label.widget());
  EXPECT_EQ(qlabel->text(), QStringLiteral("Lieu de décès"));  // "&" marks the access key
  EXPECT_FALSE(qlabel->text().contains(QChar(0xFFFD)));
  EXPECT_EQ(f.window()->windowTitle(), QStringLiteral("Fiche individuelle — état civil"));
  EXPECT_EQ(f.Caption(), "Fiche individuelle — état civil");
  EXPECT_EQ(label.Caption(), "Lieu de d&écès");
}

// An up-down steps the number its buddy label shows and writes it back.
TEST(ControlsTest, UpDownStepsTheNumberItsBuddyShows) {
  Form f("FrmPrinter");
  Label generations(f, "LblGen");
  UpDown arrows(f, "UpDown1");
  arrows.SetMin(1);
  arrows.SetMax(5);
  arrows.SetValue(2);
  arrows.SetBuddyControl(&generations);
  EXPECT_EQ(generations.Caption(), "2");
  int changes = 0;
  arrows.Change = [&] { ++changes; };
  arrows.PressUp();
  EXPECT_EQ(generations.Caption(), "3");
  generations.SetCaption("5");  // set by code
  arrows.PressUp();             // stays at the top
  EXPECT_EQ(arrows.Value(), 5);
  EXPECT_EQ(generations.Caption(), "5");
  arrows.PressDown();
  EXPECT_EQ(generations.Caption(), "4");
  EXPECT_EQ(changes, 3);
  arrows.SetWrap(true);
  arrows.SetValue(1);
  arrows.PressDown();
  EXPECT_EQ(generations.Caption(), "5");
}

// An up-down takes typed digits as a spin box does: a click on its label
// gives it the focus, digits set the value while they stay in the range, a
// digit that would leave it is refused, and a value under the range is
// raised to it when the focus leaves; the arrow keys step.
TEST(ControlsTest, UpDownTakesTypedDigitsAsASpinBoxDoes) {
  Form f("FrmParametre");
  Label periode(f, "TxtSauve");
  UpDown arrows(f, "UDSauve");
  TextBox suivante(f, "TxtSuivante");
  arrows.SetMin(1);
  arrows.SetMax(60);
  arrows.SetValue(15);
  arrows.SetBuddyControl(&periode);
  f.Show();
  QApplication::setActiveWindow(f.window());
  auto taper = [&](const char* touches, Qt::Key cle = Qt::Key_unknown) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    if (cle != Qt::Key_unknown) {
      QKeyEvent e(QEvent::KeyPress, cle, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
      return;
    }
    for (const char* c = touches; *c; ++c) {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (*c - '0'), Qt::NoModifier, QString(QLatin1Char(*c)));
      QApplication::sendEvent(w, &e);
    }
  };
  periode.widget()->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), arrows.widget());
  int changes = 0;
  arrows.Change = [&] { ++changes; };
  taper("45");
  EXPECT_EQ(arrows.Value(), 45);
  EXPECT_EQ(periode.Caption(), "45");
  taper("9");  // 459 is past 60
  EXPECT_EQ(periode.Caption(), "45");
  EXPECT_EQ(suivante.Text(), "");
  taper("", Qt::Key_Up);
  EXPECT_EQ(arrows.Value(), 46);
  taper("", Qt::Key_Backspace);
  taper("", Qt::Key_Backspace);
  taper("0");
  EXPECT_EQ(periode.Caption(), "0");
  suivante.SetFocus();
  EXPECT_EQ(arrows.Value(), 1);
  EXPECT_EQ(periode.Caption(), "1");
  EXPECT_GE(changes, 3);
  EXPECT_EQ(suivante.Text(), "");
}

TEST(ControlsTest, TimerFiresWhileItsWindowIsLoaded) {
  Form f("MDIForm1");
  Timer minuterie(f, "Minuterie2");
  int ticks = 0;
  minuterie.OnTimer = [&] { ++ticks; };
  minuterie.SetInterval(5);
  auto wait = [] {
    QEventLoop loop;
    QTimer::singleShot(60, &loop, &QEventLoop::quit);
    loop.exec();
  };
  f.Load();
  wait();
  EXPECT_GT(ticks, 0);
  f.Unload();
  ticks = 0;
  wait();
  EXPECT_EQ(ticks, 0);
  f.Load();
  minuterie.SetEnabled(false);
  wait();
  EXPECT_EQ(ticks, 0);
}

TEST(ControlsTest, MultiLineTextUsesCrLf) {
  Form f("FrmTexte");
  TextBox note(f, "TxtNote", -1, true);
  note.SetText("Né à Nantes\r\nMarié à Paris");
  EXPECT_EQ(note.Text(), "Né à Nantes\r\nMarié à Paris");
  note.SetSelStart(13);  // just after the CR LF
  note.SetSelLength(5);
  EXPECT_EQ(note.SelText(), "Marié");
}

// Rows added in one block are those that AddItem adds one by one: texts cut
// at TAB (missing cells empty, extra ones dropped), fixed cells shaded, each
// column's alignment; the grid goes on as before after them.
TEST(ControlsTest, GridRowsAddedInOneBlockAreThoseAddedOneByOne) {
  Form f("FrmAscendants");
  MSFlexGrid uneParUne(f, "Grille1"), enBloc(f, "Grille2");
  const std::vector<std::string> lignes = {"1\tJean\tNantes\t1850", "2\tMarie", "3\ta\tb\tc\td\te", "",
                                           "\t\t\t", "4\tÉlodie\tSaint-Brévin\t1901"};
  for (MSFlexGrid* g : {&uneParUne, &enBloc}) {
    g->SetCols(4);
    g->SetRows(1);
    g->SetColAlignment(3, flexAlignRightCenter);
    g->SetFixedAlignment(3, flexAlignCenterCenter);
  }
  for (const std::string& l : lignes) uneParUne.AddItem(l);
  enBloc.AddItems(lignes);
  ASSERT_EQ(enBloc.Rows(), uneParUne.Rows());
  ASSERT_EQ(enBloc.Rows(), 7);
  auto* a = static_cast<QTableWidget*>(uneParUne.widget());
  auto* b = static_cast<QTableWidget*>(enBloc.widget());
  ASSERT_EQ(b->rowCount(), 7);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
      ASSERT_NE(b->item(r, c), nullptr);
      EXPECT_EQ(enBloc.TextMatrix(r, c), uneParUne.TextMatrix(r, c));
      EXPECT_EQ(b->item(r, c)->flags(), a->item(r, c)->flags());
      EXPECT_EQ(b->item(r, c)->textAlignment(), a->item(r, c)->textAlignment());
      EXPECT_EQ(b->item(r, c)->background(), a->item(r, c)->background());
    }
  EXPECT_EQ(enBloc.TextMatrix(3, 3), "c");
  EXPECT_EQ(enBloc.TextMatrix(2, 3), "");
  EXPECT_EQ(enBloc.TextMatrix(6, 2), "Saint-Brévin");
  EXPECT_EQ(b->item(1, 0)->flags(), Qt::ItemIsEnabled);
  EXPECT_EQ(b->item(1, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

  enBloc.AddItems({});
  EXPECT_EQ(enBloc.Rows(), 7);
  enBloc.AddItem("5\tPaul");
  enBloc.RemoveItem(1);
  EXPECT_EQ(enBloc.TextMatrix(1, 1), "Marie");
  EXPECT_EQ(enBloc.TextMatrix(6, 1), "Paul");
  int moves = 0;
  enBloc.RowColChange = [&] { ++moves; };
  enBloc.SetRow(5);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(b->currentRow(), 5);
}

// A click on a cell moves the current cell there, then raises Click; a row
// set from code leaves the grid scrolled where it was.
TEST(ControlsTest, GridClickAndTopRow) {
  Form f("FrmLMotClé");
  MSFlexGrid grid(f, "Grille1");
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetRows(40);
  for (int r = 0; r < 40; ++r) grid.SetTextMatrix(r, 0, std::to_string(r));
  grid.Move(0, 0, 3000, 3000);
  f.Show();
  grid.SetTopRow(20);
  EXPECT_EQ(grid.TopRow(), 20);
  grid.SetRow(0);
  EXPECT_EQ(grid.TopRow(), 20);

  std::vector<int> clicks;
  grid.Click = [&] { clicks.push_back(grid.Row()); };
  auto* table = static_cast<QTableWidget*>(grid.widget());
  const QPointF at = table->visualItemRect(table->item(22, 0)).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, table->viewport()->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &e);
  }
  EXPECT_EQ(clicks, std::vector<int>{22});
  f.Unload();
}

// A grid filled while hidden, its current cell set from code on each new
// row (as a list fills its page), comes up at its first row.
TEST(ControlsTest, AGridFilledWhileHiddenComesUpAtItsFirstRow) {
  Form f("FrmNom");
  MSFlexGrid grid(f, "Grille1");
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetRows(0);
  grid.Move(0, 0, 3000, 3000);
  f.Show();
  QApplication::processEvents();
  grid.SetVisible(false);
  for (int r = 0; r < 40; ++r) {
    grid.AddItem("ligne " + std::to_string(r));
    grid.SetRow(r);
  }
  grid.SetVisible(true);
  QApplication::processEvents();
  EXPECT_EQ(grid.TopRow(), 0);
  EXPECT_EQ(grid.Row(), 39);
  f.Unload();
}

// The current cell of a grid that selects single cells is drawn as the
// others are, its picture in its own colours; a grid that selects whole rows
// highlights the current row.
TEST(ControlsTest, GridCurrentCellIsHighlightedOnlyWhenRowsAreSelected) {
  Form f("FrmNom");
  QPixmap rouge(12, 12);
  rouge.fill(Qt::red);
  for (int mode : {flexSelectionFree, flexSelectionByRow}) {
    MSFlexGrid grid(f, "Grille1");
    grid.SetSelectionMode(mode);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRows(3);
    grid.SetCols(2);
    grid.Move(0, 0, 3000, 1500);
    f.Show();
    grid.SetRow(2);
    grid.SetCol(0);
    grid.SetCellPicture(QIcon(rouge));
    grid.SetCol(1);
    grid.SetText("texte");
    grid.SetCol(0);
    QApplication::processEvents();
    auto* table = static_cast<QTableWidget*>(grid.widget());
    const QImage vu = table->viewport()->grab().toImage();
    const QRect image = table->visualItemRect(table->item(2, 0));
    const QRect voisine = table->visualItemRect(table->item(2, 1));
    const QColor fond = vu.pixelColor(voisine.right() - 2, voisine.center().y());
    const QColor surligne = table->palette().color(QPalette::Highlight);
    if (mode == flexSelectionFree) {
      EXPECT_EQ(fond, table->palette().color(QPalette::Base));
      // The picture, left in its cell, keeps its red.
      bool rougeVu = false;
      for (int x = image.left(); x < image.right(); ++x)
        rougeVu = rougeVu || vu.pixelColor(x, image.center().y()) == QColor(Qt::red);
      EXPECT_TRUE(rougeVu);
    } else {
      EXPECT_EQ(fond, surligne);
    }
    f.Unload();
  }
}

// The characters of the symbol font that command and option buttons show as
// Unicode symbols; in another font they are the plain characters.
TEST(ControlsTest, ButtonCaptionInTheSymbolFont) {
  Form f("FrmImpression");
  CommandButton b(f, "CmdPers");
  OptionButton o(f, "PnlChrono", 1);
  auto shown = [&](Control& c) {
    if (auto* button = qobject_cast<QAbstractButton*>(c.widget())) return button->text();
    return QString();
  };
  for (Control* c : std::initializer_list<Control*>{&b, &o}) {
    c->SetCaption("\xF2");
    EXPECT_EQ(shown(*c), QStringLiteral("ò")) << c->Name();
    c->SetFontName("Wingdings");
    EXPECT_EQ(shown(*c), QString(QChar(0x2193))) << c->Name();
    const std::pair<const char*, char16_t> cas[] = {{"\xEF", 0x2190}, {"\xF0", 0x2192}, {"\xF1", 0x2191}, {"\xFE", 0x2611}};
    for (const auto& [caption, symbole] : cas) {
      c->SetCaption(caption);
      EXPECT_EQ(shown(*c), QString(QChar(symbole))) << c->Name();
      EXPECT_EQ(c->Caption(), caption);
    }
  }
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// Sorted lists and combo boxes sort as the language does: accents and case
// aside, so that "Événement" comes among the E.
TEST(ControlsTest, SortedListsSortAccentedWordsAmongTheirLetters) {
  Form f("FrmEssai");
  ListBox list(f, "LstMot", -1, true);
  ComboBox combo(f, "CboRubrique", -1, 0, true);
  const std::vector<std::string> added = {"Titre", "Événement", "relation", "Ecuyer", "Abbé", "Relation"};
  for (const std::string& item : added) {
    list.AddItem(item);
    combo.AddItem(item);
  }
  const std::vector<std::string> expected = {"Abbé", "Ecuyer", "Événement", "relation", "Relation", "Titre"};
  for (ListControl* l : std::initializer_list<ListControl*>{&list, &combo}) {
    std::vector<std::string> shown;
    for (int i = 0; i < l->ListCount(); ++i) shown.push_back(l->List(i));
    EXPECT_EQ(shown, expected) << l->Name();
  }
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// A text box that loses the focus keeps its selection, so that a word chosen
// in another window can replace it.
TEST(ControlsTest, ATextBoxKeepsItsSelectionWhenItLosesTheFocus) {
  Form f("FrmEssai");
  TextBox nom(f, "T_Nom");
  TextBox autre(f, "T_Prénom");
  f.Show();
  QApplication::setActiveWindow(f.window());
  nom.SetFocus();
  nom.SetText("Louis le Grand");
  nom.SetSelStart(6);
  nom.SetSelLength(2);
  autre.SetFocus();
  ASSERT_EQ(QApplication::focusWidget(), autre.widget());
  EXPECT_EQ(nom.SelStart(), 6);
  EXPECT_EQ(nom.SelText(), "le");
  nom.SetSelText("Roi");
  EXPECT_EQ(nom.Text(), "Louis Roi Grand");
  f.Unload();
}

}  // namespace
}  // namespace vb
