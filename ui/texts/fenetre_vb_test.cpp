// The form-text routine over windows made of the real controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <set>

#include "common/message.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/graph.h"
#include "platform/ui/menu.h"
#include "platform/ui/tab_strip.h"
#include "testing/catalogue_builder.h"
#include "testing/test_folder.h"
#include "ui/texts/traduire_feuille.h"

namespace textes {
namespace {

// Runs the form-text routine on small windows whose names and controls match the text tables. A
// test builds a window, applies or checks a table and reads the properties back from the controls.
// The open catalogue is shared by the whole program, so SetUp opens the test one again each time;
// there message n reads "M<n> &1 &2". AutreLangue swaps in a catalogue of "L<n>" texts, so the
// first letter of a caption tells which catalogue it came from. TearDown lets the runtime collect
// the windows a test has unloaded.
class TextesFenetres : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Ouvrir_Catalogue(testing_support::TestCataloguePath())); }
  void TearDown() override { vb::CollectUnloaded(); }
  // A second language: message n reads "L<n>".
  void AutreLangue() {
    std::map<int, std::string> textes;
    // 3000 messages cover the highest number read after a switch in these tests, 2410.
    for (int n = 1; n <= 3000; ++n) textes[n] = "L" + std::to_string(n);
    // A failed ASSERT leaves just this helper, and the calling test goes on. The file lies in
    // `dossier`, a member of the fixture, so it lasts as long as the test.
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::WriteCatalogue(dossier.File("Autre.mes"), textes)));
  }
  testing_support::TestFolder dossier;
};

// The calendar converter, with the controls its table names.
struct Calendrier : vb::Form {
  // The name given to vb::Form selects the table, so it must be the one the table uses. The
  // members below are built before this body runs, which is why it can fill them.
  Calendrier() : vb::Form("FrmCalendrier") {
    for (int i = 0; i <= 5; ++i) Etiquette.Add(i);
    // If the table did not clear the list first, these two entries would make fourteen with the
    // twelve months.
    for (const char* mois : {"Janvier", "Février"}) LstMoisG.AddItem(mois);  // design entries
  }
  // Loading the window is enough to give it its texts; the tests call Traduire_Feuille themselves
  // just for a later pass.
  void Form_Load() override { Traduire_Feuille(*this); }
  vb::Frame CdrRepublicain{*this, "CdrRepublicain"}, CdrGregorien{*this, "CdrGregorien"};
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};
  vb::ComboBox LstMoisG{*this, "LstMoisG", -1, 2};
  vb::CommandButton CmdGR{*this, "CmdGR"}, CmdRG{*this, "CmdRG"};
};

TEST_F(TextesFenetres, ALanguageSwitchListsTwelveMonthsInTheNewLanguage) {
  Calendrier f;
  f.Load();
  ASSERT_EQ(f.LstMoisG.ListCount(), 12);
  EXPECT_EQ(f.LstMoisG.List(0), "M730 &1 &2");
  EXPECT_EQ(f.Caption(), "M109 &1 &2");
  AutreLangue();
  // The list already holds twelve months at this point, so a count of 12 afterwards shows that
  // they were replaced and not added to.
  Traduire_Feuille(f);
  ASSERT_EQ(f.LstMoisG.ListCount(), 12);
  EXPECT_EQ(f.LstMoisG.List(0), "L730");
  // The months are consecutive messages: entry 0 is 730, so entry 11 is 741.
  EXPECT_EQ(f.LstMoisG.List(11), "L741");
  EXPECT_EQ(f.Caption(), "L109");
  EXPECT_EQ(f.Etiquette(5).Caption(), "L2410");
  EXPECT_EQ(f.Etiquette(0).Caption(), "L867");
  EXPECT_EQ(f.CmdRG.ToolTipText(), "L1094");
  f.Unload();
}

TEST_F(TextesFenetres, FrenchTextsReachTheWidgetsWithTheirAccents) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  Calendrier f;
  f.Load();
  // Reads the Qt widget and not the vb::ComboBox, so that the conversion of the text to a QString
  // is tested too.
  auto* liste = qobject_cast<QComboBox*>(f.LstMoisG.widget());
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->count(), 12);
  // Entries 1, 7 and 11 are the three French month names that carry an accent.
  EXPECT_EQ(liste->itemText(1), QStringLiteral("février"));
  EXPECT_EQ(liste->itemText(7), QStringLiteral("août"));
  EXPECT_EQ(liste->itemText(11), QStringLiteral("décembre"));
  f.Unload();
}

// The calendar converter built short: a label missing and the month list
// made a label.
struct CalendrierIncomplet : vb::Form {
  // Bears the same name as the complete window and so is checked against the same table. It stops
  // at Etiquette(4), and its LstMoisG is not a list.
  CalendrierIncomplet() : vb::Form("FrmCalendrier") {
    for (int i = 0; i <= 4; ++i) Etiquette.Add(i);
  }
  vb::Frame CdrRepublicain{*this, "CdrRepublicain"}, CdrGregorien{*this, "CdrGregorien"};
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};
  vb::Label LstMoisG{*this, "LstMoisG"};
  vb::CommandButton CmdGR{*this, "CmdGR"}, CmdRG{*this, "CmdRG"};
};

TEST_F(TextesFenetres, ABuiltWindowIsCheckedAgainstItsTable) {
  Calendrier complet;
  // Neither window is loaded: the check needs just the controls, which exist once the window is
  // constructed.
  EXPECT_EQ(Verifier_Table(complet), std::vector<std::string>{});
  CalendrierIncomplet f;
  std::vector<std::string> p = Verifier_Table(f);
  ASSERT_EQ(p.size(), 14u);  // Etiquette(5), then Clear and the twelve AddItem rows
  EXPECT_NE(p[0].find("Etiquette(5)"), std::string::npos) << p[0];
  // A problem starts with the source of its row, where a tab separates the control from the
  // member.
  EXPECT_NE(p[1].find("LstMoisG\tClear"), std::string::npos) << p[1];
  EXPECT_NE(p[1].find("liste"), std::string::npos) << p[1];
  EXPECT_EQ(f.Caption(), "FrmCalendrier");  // nothing was set: the design caption stays
}

// The settings window's role grid: its three columns fill the grid but for
// about one character, measured in the font of the page Onglet(7).
struct Parametres : vb::Form {
  // The page gets a larger font than the window, so a width measured in the wrong one would show.
  Parametres() : vb::Form("FrmParametre") {
    GrdRole.SetCols(3);
    GrdRole.SetWidth(4500);
    Onglet.Add(7).SetFontSize(18);
  }
  vb::MSFlexGrid GrdRole{*this, "GrdRole"};
  vb::ControlArray<vb::PictureBox> Onglet{*this, "Onglet"};
};

TEST_F(TextesFenetres, TheRoleGridColumnsAreMeasuredInThePageFont) {
  Parametres f;
  Table t{"FrmParametre", {}};
  // Takes the real table but keeps just the rows of the grid, since this window has none of the
  // other controls.
  for (const Ligne& l : Table_Fenetre("FrmParametre")->lignes)
    if (l.controle == "GrdRole") t.lignes.push_back(l);
  Appliquer_Table(t, f);
  const vb::MSFlexGrid& g = f.GrdRole;
  double petit = f.Onglet(7).TextWidth("Oxxx");
  EXPECT_GT(petit, f.TextWidth("Oxxx"));  // the page's larger font
  EXPECT_NEAR(g.ColWidth(1), petit, 1.0);
  EXPECT_NEAR(g.ColWidth(2), petit, 1.0);
  // Column 0 gets the grid's width less that of "OOxxxxxxx", and columns 1 and 2 get `petit` each,
  // hence the 2 * petit. Three widths rounded to whole twips can add up their errors, so the
  // margin is 2.0 here against 1.0 for one column.
  EXPECT_NEAR(g.ColWidth(0) + g.ColWidth(1) + g.ColWidth(2),
              g.Width() - f.Onglet(7).TextWidth("OOxxxxxxx") + 2 * petit, 2.0);
  EXPECT_EQ(g.TextMatrix(0, 2), "M1052 &1 &2");
}

// The note editor: an image list, a toolbar of 16 buttons bound to it, and
// the category menu of button 16.
struct EditeurNotes : vb::Form {
  EditeurNotes() : vb::Form("FrmTexte") {
    // Button 16 alone is a dropdown, because the table hangs the category menu on it.
    for (int i = 1; i <= 16; ++i) Toolbar1.Add(-1, "B" + std::to_string(i), {}, i == 16 ? vb::tbrDropdown : 0);
  }
  vb::TextBox Texte1{*this, "Texte1", -1, true};
  vb::CommandButton CmdMot{*this, "CmdMot"};
  vb::Frame CdrMot{*this, "CdrMot"};
  vb::ImageList ImageList2{*this, "ImageList2"};
  vb::Toolbar Toolbar1{*this, "Toolbar1"};
};

TEST_F(TextesFenetres, ApplyingTheTableAgainAddsNoSecondPictureOrMenuEntry) {
  // The category menu takes its entries from these settings, so they must be saved before the
  // first pass. Two codes give two entries.
  vb::SaveSetting(kApplication, "Liste Rubriques", "TITL", "");
  vb::SaveSetting(kApplication, "Liste Rubriques", "RELA", "");
  EditeurNotes f;
  Traduire_Feuille(f);
  AutreLangue();
  // The second pass meets keys that are already there. If it added them again, the list would hold
  // 24 pictures and the menu 4 entries.
  Traduire_Feuille(f);
  ASSERT_EQ(f.ImageList2.Count(), 12);
  // Twelve places with twelve different keys show that no picture was entered twice.
  std::set<std::string> cles;
  for (int i = 1; i <= 12; ++i) cles.insert(f.ImageList2.Key(i));
  EXPECT_EQ(cles.size(), 12u);
  // The first and last keys are still at their ends, so replacing the pictures kept their order.
  EXPECT_EQ(f.ImageList2.Key(1), "Sauve");
  EXPECT_EQ(f.ImageList2.Key(12), "Mot Usuel");
  EXPECT_FALSE(f.ImageList2.Picture("Gras").isNull());
  EXPECT_EQ(f.Toolbar1.GetImageList(), &f.ImageList2);
  EXPECT_EQ(f.Toolbar1.HotImageList(), &f.ImageList2);
  // Picture numbers do not follow button numbers: button 4 shows picture 3, while button 3 has
  // none. They stay right just because each picture goes back to its own place.
  EXPECT_EQ(f.Toolbar1.Buttons(4).Image(), 3);
  EXPECT_EQ(f.Toolbar1.Buttons(3).Image(), 0);
  vb::Button& b16 = f.Toolbar1.Buttons(16);
  ASSERT_EQ(b16.MenuCount(), 2);
  EXPECT_EQ(b16.Menu(1).Key(), "TITL");
  EXPECT_EQ(b16.Menu(2).Key(), "RELA");
  EXPECT_EQ(b16.Menu(2).Text(), "L882");  // the label of the code in the new language
  EXPECT_FALSE(f.CmdMot.Picture().isNull());
  EXPECT_FALSE(f.CdrMot.DragIcon().isNull());
  EXPECT_EQ(f.Texte1.ToolTipText(), "L1074");
}

// Members of each kind on a window of their own.
struct Essai : vb::Form {
  // The design texts set here differ from those of the catalogue, so a control that the table
  // should leave alone can be recognised afterwards.
  Essai() : vb::Form("FrmEssai") {
    for (int i = 0; i <= 2; ++i) O_Sexe.Add(i).SetCaption("design " + std::to_string(i));
    // Adds two panels to the one the bar starts with, which makes Panels(3) the last.
    for (int i = 2; i <= 3; ++i) StatusBar1.Add();
    Toolbar1.Add(-1, "Un");
    // The menu needs an entry beforehand, since a ButtonMenus(1).Text row changes an entry and
    // does not create one.
    Toolbar1.Add(-1, "Deux", {}, vb::tbrDropdown).AddMenu(-1, "x", "design");
    Grille1.SetRows(3);
    Grille1.SetCols(3);
    Onglet.Add(7);
  }
  vb::ControlArray<vb::OptionButton> O_Sexe{*this, "O_Sexe"};
  vb::StatusBar StatusBar1{*this, "StatusBar1"};
  vb::Toolbar Toolbar1{*this, "Toolbar1"};
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::SSTab Onglets{*this, "Onglets", -1, 3};
  vb::ControlArray<vb::PictureBox> Onglet{*this, "Onglet"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::Menu MnuFichier{*this, "MnuFichier"};
  vb::ChartTitles Graph4{*this, "Graph4"};
};

TEST_F(TextesFenetres, EachMemberKindReachesItsControl) {
  Essai f;
  // Built from text so that parsing is covered as well: the window's name in brackets, then
  // control, member and value separated by tabs. "FRMESSAI" and "o_sexe" are written in another
  // case on purpose, as names are matched without regard to case. The Row, Col and ThisSet rows
  // must stand before the Text and LegendText rows they direct.
  Table t = Lire_Tables(
      "[FrmEssai]\n"
      "FRMESSAI\tCaption\tmessage 1\n"
      "o_sexe(2)\tCaption\tmessage 925\n"
      "O_Sexe(1)\tToolTipText\tmessage 1052\n"
      "StatusBar1\tPanels(3).Text\tmessage 95\n"
      "StatusBar1\tPanels(3).ToolTipText\tmessage 1005\n"
      "Toolbar1\tButtons(2).Caption\tmessage 21\n"
      "Toolbar1\tButtons(2).Enabled\tFalse\n"
      "Toolbar1\tButtons(2).ButtonMenus(1).Text\tmessage 188\n"
      "Grille1\tRow\t0\n"
      "Grille1\tCol\t1\n"
      "Grille1\tText\tmessage 721\n"
      "Grille1\tCol\t2\n"
      "Grille1\tText\t\"M\"\n"
      "Grille1\tColWidth(2)\tOnglet(7).TextWidth(\"Oxxx\")\n"
      "Grille1\tColAlignment(1)\t2\n"
      "Grille1\tDragIcon\tcursor 102\n"
      "Onglets\tTabCaption(2)\tmessage 666\n"
      "CmdImprimer\tPicture\tbitmap 151\n"
      "MnuFichier\tCaption\tmessage 5\n"
      "Graph4\tBottomTitle\tmessage 793\n"
      "Graph4\tThisPoint\t1\n"
      "Graph4\tThisSet\t1\n"
      "Graph4\tLegendText\tmessage 660\n"
      "Graph4\tThisSet\t2\n"
      "Graph4\tLegendText\tmessage 662\n").at(0);
  Appliquer_Table(t, f);
  EXPECT_EQ(f.Caption(), "M1 &1 &2");
  EXPECT_EQ(f.O_Sexe(2).Caption(), "M925 &1 &2");
  // The neighbours in the array keep their design captions, although O_Sexe(1) did receive a
  // tooltip.
  EXPECT_EQ(f.O_Sexe(0).Caption(), "design 0");
  EXPECT_EQ(f.O_Sexe(1).Caption(), "design 1");
  EXPECT_EQ(f.O_Sexe(1).ToolTipText(), "M1052 &1 &2");
  EXPECT_EQ(f.StatusBar1.Panels(3).Text(), "M95 &1 &2");
  EXPECT_EQ(f.StatusBar1.Panels(3).ToolTipText(), "M1005 &1 &2");
  EXPECT_EQ(f.Toolbar1.Buttons(2).Caption(), "M21 &1 &2");
  EXPECT_FALSE(f.Toolbar1.Buttons(2).Enabled());
  EXPECT_EQ(f.Toolbar1.Buttons(2).Menu(1).Text(), "M188 &1 &2");
  EXPECT_EQ(f.Grille1.TextMatrix(0, 1), "M721 &1 &2");
  EXPECT_EQ(f.Grille1.TextMatrix(0, 2), "M");
  // No Text row was applied with column 0 as the current one, so this cell stays empty.
  EXPECT_EQ(f.Grille1.TextMatrix(0, 0), "");
  EXPECT_NEAR(f.Grille1.ColWidth(2), f.Onglet(7).TextWidth("Oxxx"), 1.0);
  EXPECT_EQ(f.Grille1.ColAlignment(1), 2);
  EXPECT_FALSE(f.Grille1.DragIcon().isNull());
  EXPECT_EQ(f.Onglets.TabCaption(2), "M666 &1 &2");
  EXPECT_FALSE(f.CmdImprimer.Picture().isNull());
  EXPECT_EQ(f.MnuFichier.Caption(), "M5 &1 &2");
  EXPECT_EQ(f.Graph4.BottomTitle(), "M793 &1 &2");
  // The last ThisSet row chose set 2 and nothing moved it since, so LegendText() without a number
  // reads that set.
  EXPECT_EQ(f.Graph4.ThisSet(), 2);
  EXPECT_EQ(f.Graph4.ThisPoint(), 1);
  EXPECT_EQ(f.Graph4.LegendText(), "M662 &1 &2");
  // Each set keeps its own legend.
  EXPECT_EQ(f.Graph4.LegendText(1), "M660 &1 &2");
  EXPECT_EQ(f.Graph4.LegendText(2), "M662 &1 &2");
}

// The statistics window's charts, as its design makes them.
struct Statistiques : vb::Form {
  // Graph10 is an array of three charts, each of which needs its own row in the table.
  Statistiques() : vb::Form("FrmStats") {
    for (int i = 0; i <= 2; ++i) Graph10.Add(i);
  }
  vb::TabStrip TabStrip1{*this, "TabStrip1", -1, 8};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"}, CmdCopier{*this, "CmdCopier"};
  vb::Graph Graph1{*this, "Graph1", -1, vb::gphBars, 1};
  vb::Graph Graph2{*this, "Graph2", -1, vb::gphPie, 0};
  vb::Graph Graph3{*this, "Graph3", -1, vb::gphPie, 0};
  vb::Graph Graph4{*this, "Graph4", -1, vb::gphStackedBars, 2};
  vb::Graph Graph5{*this, "Graph5", -1, vb::gphStackedBars, 2};
  vb::Graph Graph6{*this, "Graph6", -1, vb::gphLines, 1};
  vb::Graph Graph7{*this, "Graph7", -1, vb::gphLines, 1};
  vb::Graph Graph8{*this, "Graph8", -1, vb::gphLines, 1};
  vb::Graph Graph9{*this, "Graph9", -1, vb::gphLines, 1};
  vb::ControlArray<vb::Graph> Graph10{*this, "Graph10", vb::gphBars, 0};
};

TEST_F(TextesFenetres, TheStatisticsTextsNameEachSetOfTheCharts) {
  Statistiques f;
  // Checked before anything is applied: each row of the table must find its control, and the strip
  // must have a tab for each caption.
  EXPECT_EQ(Verifier_Table(f), std::vector<std::string>{});
  // Just these two charts are told their number of sets. The others must still end up with as many
  // legends as the table gives them.
  f.Graph4.SetNumSets(2);
  f.Graph6.SetNumSets(3);
  Traduire_Feuille(f);
  // Each chart with its expected messages in the order of its sets. The order counts: Graph9 has
  // 680 last, after 681 and 683.
  const std::vector<std::pair<const vb::Graph*, std::vector<int>>> legendes = {
      {&f.Graph4, {660, 662}}, {&f.Graph5, {660, 662}}, {&f.Graph6, {660, 662, 686}},
      {&f.Graph7, {688, 689}}, {&f.Graph8, {660, 662}}, {&f.Graph9, {681, 683, 680}}};
  for (const auto& [g, messages] : legendes) {
    ASSERT_EQ(g->LegendCount(), static_cast<int>(messages.size())) << g->Name();
    // Sets count from 1, hence the + 1 on an index that starts at 0.
    for (size_t s = 0; s < messages.size(); ++s)
      EXPECT_EQ(g->LegendText(static_cast<int>(s) + 1), "M" + std::to_string(messages[s]) + " &1 &2") << g->Name();
  }
  // Drawn, the chart's legend names its sets in order.
  f.Graph6.SetDrawMode(vb::gphDraw);
  EXPECT_EQ(f.Graph6.DrawnLegends(), (std::vector<std::string>{"M660 &1 &2", "M662 &1 &2", "M686 &1 &2"}));
  EXPECT_EQ(f.Graph2.GraphTitle(), "M229 &1 &2");
  EXPECT_EQ(f.Graph1.BottomTitle(), "M667 &1 &2");
  EXPECT_EQ(f.Graph10(2).BottomTitle(), "M232 &1 &2");
  // The tab strip's captions, the month page's under a text of its own.
  const int onglets[] = {754, 864, 666, 226, 227, 642, 224, 2412};
  for (int t = 0; t < 8; ++t) EXPECT_EQ(f.TabStrip1.TabCaption(t), "M" + std::to_string(onglets[t]) + " &1 &2");
}

TEST_F(TextesFenetres, AMemberTheControlDoesNotHaveIsARunTimeError) {
  Essai f;
  Table t = Lire_Tables("[FrmEssai]\nCmdImprimer\tPanels(1).Text\tmessage 1\n").at(0);
  // FAIL is reached just when no error was raised. An exception of another type is not caught here
  // and fails the test by itself.
  try {
    Appliquer_Table(t, f);
    FAIL() << "no error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), 438);
    // The message has to name the control, since the number 438 alone would not tell which row of
    // a table is wrong.
    EXPECT_NE(e.description().find("CmdImprimer"), std::string::npos);
  }
}

// The anniversaries window and the main window whose menu item it renames.
struct Principale : vb::MDIForm {
  // The table of the anniversaries window reaches this window by its name, so "MDIForm1" must
  // match the name in that table.
  Principale() : vb::MDIForm("MDIForm1") {}
  vb::Menu MnuImpAnniv{*this, "MnuImpAnniv"};
};
struct Anniversaires : vb::Form {
  Anniversaires() : vb::Form("FrmAnniv") {
    // One heading row and 366 days, counting 29 February.
    GrdCalendrier.SetRows(367);
    GrdCalendrier.SetCols(7);
  }
  vb::Frame Panel3D2{*this, "Panel3D2"};
  vb::CommandButton CmdListe{*this, "CmdListe"}, CmdDate{*this, "CmdDate"};
  vb::MSFlexGrid GrdCalendrier{*this, "GrdCalendrier"};
  vb::MSFlexGrid GrdDécès{*this, "GrdDécès"}, GrdMariage{*this, "GrdMariage"}, GrdNaissance{*this, "GrdNaissance"};
};

TEST_F(TextesFenetres, TheAnniversaryGridFitsItsWidestDayAndRenamesTheMainWindowItem) {
  Principale principale;
  principale.MnuImpAnniv.SetCaption("Imprimante");
  // Loaded before the other window is translated, so that the row for the menu item finds a window
  // to rename it in.
  principale.Load();
  Anniversaires f;
  f.Load();
  // Anniversaires has no Form_Load of its own, so loading it sets no texts and the test makes the
  // call.
  Traduire_Feuille(f);
  EXPECT_EQ(principale.MnuImpAnniv.Caption(), "M940 &1 &2");
  const vb::MSFlexGrid& g = f.GrdCalendrier;
  // Works out the expected width again: the widest of "999 9999" and each day's text with a "9"
  // added, measured in the window's font. Row 0 is the heading and is left out.
  double plusLarge = f.TextWidth("999 9999");
  for (int i = 1; i <= 366; ++i) plusLarge = std::max(plusLarge, f.TextWidth(g.TextMatrix(i, 0) + "9"));
  EXPECT_NEAR(g.ColWidth(0), plusLarge, 1.0);
  // January fills rows 1 to 31 and February rows 32 to 60, so row 60 is 29 February. Its name is
  // message 731, the one after January's 730.
  EXPECT_EQ(g.TextMatrix(60, 0), "29 M731 &1 &2");
  // Filling the days moves the current row, which is left on the last one.
  EXPECT_EQ(g.Row(), 366);
  EXPECT_EQ(g.TextMatrix(0, 3), "M755 &1 &2");
  // The heading is measured with a space after it, so the column is a little wider than its text.
  EXPECT_NEAR(g.ColWidth(3), f.TextWidth("M755 &1 &2 "), 1.0);
  f.Unload();
  principale.Unload();
}

TEST_F(TextesFenetres, TheCheckNamesMissingPanelsButtonsColumnsAndControls) {
  // Most limits are tried on both sides: panel 3 fits and 4 does not, menu entry 1 fits and 2 does
  // not, tab 2 is the last of three. Some rows fail through the control their value names, such as
  // `ImageList9` or Onglet(6), though their target exists.
  struct Cas {
    const char* ligne;
    const char* probleme;  // "" when the row fits
  } cas[] = {
      {"StatusBar1\tPanels(3).Text\tmessage 1", ""},
      {"StatusBar1\tPanels(4).Text\tmessage 1", "panneau 4"},
      {"Toolbar1\tButtons(3).Caption\tmessage 1", "bouton 3"},
      {"Toolbar1\tButtons(2).ButtonMenus(1).Text\tmessage 1", ""},
      {"Toolbar1\tButtons(2).ButtonMenus(2).Text\tmessage 1", "entrée 2"},
      {"Toolbar1\tImageList\t`ImageList9`", "ImageList9"},
      {"Grille1\tColWidth(3)\t10", "colonne 3"},
      {"Grille1\tCol\t3", "colonne absente"},
      {"Onglets\tTabCaption(2)\tmessage 1", ""},
      {"Onglets\tTabCaption(3)\tmessage 1", "onglet 3"},
      {"CmdImprimer\tAddItem\tmessage 1", "liste"},
      {"Grille1\tColWidth(1)\tOnglet(6).TextWidth(\"O\")", "Onglet"},
      {"FrmEssai\tToolTipText\tmessage 1", "légende"},
      {"CmdSauve\tCaption\tmessage 1", "absent"},
  };
  // One window serves every case, because the check changes nothing in it.
  Essai f;
  for (const Cas& c : cas) {
    Table t = Lire_Tables(std::string("[FrmEssai]\n") + c.ligne + "\n").at(0);
    std::vector<std::string> p = Verifier_Table(t, f);
    if (!*c.probleme) {
      EXPECT_TRUE(p.empty()) << c.ligne << " : " << (p.empty() ? "" : p[0]);
    } else {
      // Exactly one problem is expected, so a row must not be reported twice for the same fault.
      ASSERT_EQ(p.size(), 1u) << c.ligne;
      EXPECT_NE(p[0].find(c.probleme), std::string::npos) << p[0];
    }
  }
}

TEST_F(TextesFenetres, HelpLinesReadTheirMessagesInTheCatalogueOpenWhenShown) {
  std::string ligne;
  // The hook writes into a local variable, so it must be taken away before the test ends.
  vb::SetHelpLineHook([&](const std::string& t) { ligne = t; });
  // Declared before its controls, the window is destroyed after them.
  vb::Form f("FrmAides");
  vb::CommandButton ok{f, "Ok"};
  vb::TextBox saisie{f, "Saisie"};
  Poser_LignesAide({{&ok, 1039}, {&saisie, 1105}});
  // Sends a mouse move straight to the widget. sendEvent returns once the event has been handled,
  // so `ligne` already holds the new text when it is read.
  auto survoler = [&](vb::Control& c) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &e);
    return ligne;
  };
  EXPECT_EQ(survoler(ok), Lire_Message(1039));
  EXPECT_EQ(survoler(saisie), Lire_Message(1105));
  AutreLangue();
  // Poser_LignesAide is not called again after the switch: the control kept the number 1039 and
  // reads it in the catalogue now open.
  EXPECT_EQ(survoler(ok), "L1039");
  // Without this, the hook would go on writing to `ligne` after it is gone.
  vb::SetHelpLineHook(nullptr);
  f.Unload();
}

}  // namespace
}  // namespace textes
