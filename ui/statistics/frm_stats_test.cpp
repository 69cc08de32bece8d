// The statistics window driven as the user drives it: opened from the main
// window's menu or from a search's list, its tabs chosen with the mouse, the
// help line of the tab under the pointer, Copy, Print, Escape, and a count
// stopped or a window closed while it counts.
#include "ui/statistics/frm_stats.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "base/orders.h"
#include "base/persons_test_support.h"
#include "common/edition.h"
#include "platform/cp1252.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/strings.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/menu.h"
#include "platform/ui/qt_clipboard.h"
#include "testing/scripted_messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/search/resultats.h"
#include "ui/texts/traduire_feuille.h"

namespace {

using testing_support::ScriptedMessages;

class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

class FenetreStats : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetreStats();
    FrmStats::Tirage = [] { return 0.0; };
    EnsembleVisu.clear();
    BaseOuverte = "1";
    principale_.Appliquer_EtatMenus(true);
    principale_.Show();
    principale_.Move(0, 0, 16000, 12000);
    vb::SetHelpLineHook([this](const std::string& t) { aide_ = t; });
  }
  void TearDown() override {
    vb::SetHelpLineHook(nullptr);
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    DemandeArret = false;
    if (vb::Form* f = vb::FindForm("FrmStats")) f->Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmStats");
    FrmStats::Tirage = nullptr;
    EnsembleVisu.clear();
    principale_.Unload();
    Choisir_Edition(Edition::Telvora2001);
    BaseTest::TearDown();
  }
  // Affichage > Statistiques.
  FrmStats* Ouvrir() {
    principale_.Mnu("MnuStatistiques").Choose();
    return dynamic_cast<FrmStats*>(vb::FindForm("FrmStats"));
  }
  // A person in its place at the end of the sorted order.
  static int32_t Personne(const std::string& sexe, const std::string& naissance, const std::string& deces = "",
                          const std::string& identite = "DUPONT;Jean;;;") {
    const int32_t n = Personne_Essai(identite, sexe, naissance);
    Ecrire_AnneeDeces(n, deces);
    Placer_TriPersonnes(NbPersonnesTriees, n);
    return n;
  }
  // Runs `pas` at each yield of the count (the clock moves on enough for
  // every person to yield).
  void A_ChaqueTour(std::function<void()> pas) {
    vb::Jobs().SetClock([this] { return horloge_ += 1000; });
    vb::Jobs().SetEventPump(std::move(pas));
  }
  static std::vector<bool> Pages_Visibles(const FrmStats& f) {
    std::vector<bool> v;
    for (int p = 0; p < 8; ++p) v.push_back(const_cast<FrmStats&>(f).Panel(p).Visible());
    return v;
  }
  static std::vector<bool> Seule(int page) {
    std::vector<bool> v(8, false);
    v[static_cast<size_t>(page)] = true;
    return v;
  }
  static bool Memes(const QImage& a, const QImage& b) {
    return !a.isNull() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
  }
  static QTabBar* Barre(FrmStats& f) { return f.TabStrip1.widget()->findChild<QTabBar*>(); }
  // The pointer moved over the tab strip at x pixels from its left edge.
  static void Survoler(FrmStats& f, int x) {
    QTabBar* barre = Barre(f);
    const QPointF local(x, 5);
    QMouseEvent e(QEvent::MouseMove, local, barre->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(barre, &e);
  }
  static void Cliquer_Onglet(FrmStats& f, int t) {
    QTabBar* barre = Barre(f);
    const QPointF centre = barre->tabRect(t).center();
    QMouseEvent appui(QEvent::MouseButtonPress, centre, barre->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(barre, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, barre->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(barre, &relache);
  }

  Principale principale_;
  std::string aide_;
  int64_t horloge_ = 0;
};

TEST_F(FenetreStats, TheMenuCountsTheWholeBaseAndFillsTheMainWindowsInside) {
  const int32_t a = Personne("H", "1850", "1910");
  Personne("F", "1872");
  Personne("F", "1891");
  // A set a search left behind is not what the menu counts.
  EnsembleVisu = Coder_NumeroListe(a);
  EXPECT_TRUE(principale_.Mnu("MnuStatistiques").Enabled());
  EXPECT_TRUE(recherche::Stats_Disponible());
  FrmStats* f = Ouvrir();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(EnsembleVisu, "");
  EXPECT_EQ(f->Visites(), 3);
  EXPECT_TRUE(textes::Verifier_Table(*f).empty());
  EXPECT_TRUE(f->MDIChild());
  EXPECT_EQ(f->BorderStyle(), vb::vbFixedDialog);
  EXPECT_TRUE(f->KeyPreview());
  EXPECT_TRUE(f->Visible());
  // The title without the menu caption's access key.
  EXPECT_EQ(f->Caption(), vb::WithoutAccessKey(Lire_Message(557)));
  EXPECT_EQ(f->TabStrip1.TabCaption(0), Lire_Message(754));
  EXPECT_EQ(f->TabStrip1.TabCaption(7), Lire_Message(2412));
  EXPECT_EQ(f->CmdCopier.Caption(), Lire_Message(351));
  EXPECT_EQ(f->TabStrip1.FontName(), "Arial");
  EXPECT_DOUBLE_EQ(f->TabStrip1.FontSize(), 6.75);
  EXPECT_FALSE(vb::Jobs().Visible());
  // Births in 185, 187 and 189: five decades.
  EXPECT_EQ(f->Graph1.NumPoints(), 5);
  EXPECT_EQ(f->Grille(0).Rows(), 6);
  // The whole inside of the main window, from its corner.
  EXPECT_EQ(f->Left(), 0);
  EXPECT_EQ(f->Top(), 0);
  EXPECT_NEAR(f->Width(), principale_.ScaleWidth(), 15);
  EXPECT_NEAR(f->Height(), principale_.ScaleHeight(), 15);
  EXPECT_EQ(f->TabStrip1.Tab(), 0);
  EXPECT_EQ(Pages_Visibles(*f), Seule(0));
  // Brought up again, the open window keeps what it counted.
  Personne("H", "1900");
  principale_.Mnu("MnuStatistiques").Choose();
  EXPECT_EQ(vb::FindForm("FrmStats"), f);
  EXPECT_EQ(f->Visites(), 3);
}

TEST_F(FenetreStats, TheLayoutOfThePagesAndOfTheBar) {
  Personne("H", "1850", "1900");
  Personne("F", "1870", "1931");
  FrmStats& f = *Ouvrir();
  const double w = f.ScaleWidth();
  const double b = f.Panel3D1.Width();
  EXPECT_NEAR(b, w, 15);
  EXPECT_NEAR(f.TabStrip1.Width(), 0.8 * b, 15);
  EXPECT_NEAR(f.CmdImprimer.Left(), 0.8 * b, 15);
  EXPECT_NEAR(f.CmdCopier.Left(), 0.9 * b, 15);
  EXPECT_NEAR(f.CmdCopier.Width(), b / 10, 15);
  EXPECT_EQ(f.CmdCopier.Top(), 15);
  EXPECT_EQ(f.CmdCopier.Height(), 375);
  // Tab 0: the grid keeps its width along the right edge, the chart takes
  // the rest, both the page's height.
  const double h = f.Panel(0).Height();
  EXPECT_NEAR(h, f.ScaleHeight() - 435, 15);
  EXPECT_GE(f.Grille(0).Width(), 2565);
  EXPECT_NEAR(f.Graph1.Width(), w - f.Grille(0).Width(), 15);
  EXPECT_EQ(f.Grille(0).Left(), f.Graph1.Width());
  EXPECT_EQ(f.Graph1.Height(), h);
  EXPECT_EQ(f.Grille(0).Height(), h);
  // Tab 2: two halves, each grid on the right of its chart.
  EXPECT_NEAR(f.Graph5.Top(), h / 2, 15);
  EXPECT_EQ(f.Grille(2).Left(), f.Graph5.Width());
  EXPECT_EQ(f.Grille(2).Top(), f.Graph5.Top());
  // Tab 7: three charts in a row over the full-width grid.
  EXPECT_NEAR(f.Graph10(1).Left(), w / 3, 15);
  EXPECT_NEAR(f.Graph10(2).Left(), 2 * w / 3, 15);
  EXPECT_GE(f.Grille(7).Height(), 1065);
  EXPECT_EQ(f.Grille(7).Top(), f.Graph10(0).Height());

  // A layout while tab 5 shows ends on tab 0, its page alone shown.
  f.TabStrip1.SetTab(5);
  EXPECT_EQ(Pages_Visibles(f), Seule(5));
  f.Form_Resize();
  EXPECT_EQ(f.TabStrip1.Tab(), 0);
  EXPECT_EQ(Pages_Visibles(f), Seule(0));

  // The month grid 10400 wide: 13 columns of 799.
  f.Move(vb::kKeep, vb::kKeep, 10400 + (f.Width() - f.ScaleWidth()));
  f.Form_Resize();
  EXPECT_NEAR(f.Grille(7).Width(), 10400, 15);
  // (10400 - 13) / 13 = 799, as near as the grid's pixels give it.
  for (int c = 0; c <= 12; ++c) EXPECT_NEAR(f.Grille(7).ColWidth(c), 799, 7.5) << c;

  // Lower than the bar, and narrower than a grid: no size below 0.
  f.Grille(0).SetWidth(f.ScaleWidth() + 3000);
  f.Move(vb::kKeep, vb::kKeep, vb::kKeep, 600);
  f.Form_Resize();
  ASSERT_LT(f.ScaleHeight(), 435);
  EXPECT_EQ(f.Panel(0).Height(), 0);
  // The chart's width is 0 (the chart keeps the least Qt lets it have):
  // the grid starts at the page's left edge.
  EXPECT_EQ(f.Grille(0).Left(), 0);
  EXPECT_EQ(f.Graph10(0).Height(), 0);
}

TEST_F(FenetreStats, NoGridCutsItsColumnsOrRows) {
  Personne("H", "1850", "1900");
  FrmStats& f = *Ouvrir();
  const double design[] = {2565, 2430, 2385, 2385, 2370, 2430, 2175};
  for (int g = 0; g < 7; ++g) {
    double colonnes = 0;
    for (int c = 0; c < f.Grille(g).Cols(); ++c) colonnes += f.Grille(g).ColWidth(c);
    // The columns, and a vertical scroll bar beside them.
    EXPECT_GE(f.Grille(g).Width(), std::max(design[g], colonnes + 15 * 15)) << g;
  }
  double lignes = 0;
  for (int r = 0; r < 4; ++r) lignes += f.Grille(7).RowHeight(r);
  EXPECT_GE(f.Grille(7).Height(), std::max(1065.0, lignes));
  EXPECT_EQ(f.Grille(7).ScrollBars(), vb::flexScrollBarNone);
}

TEST_F(FenetreStats, AClickOnATabShowsItsPageAlone) {
  Personne("H", "1850");
  FrmStats& f = *Ouvrir();
  for (int t : {3, 7, 1, 0, 6}) {
    Cliquer_Onglet(f, t);
    EXPECT_EQ(f.TabStrip1.Tab(), t);
    EXPECT_EQ(Pages_Visibles(f), Seule(t)) << t;
  }
  // The eight tabs share the strip's width.
  QTabBar* barre = Barre(f);
  EXPECT_NEAR(barre->tabRect(0).width(), barre->width() / 8, 1);
  EXPECT_NEAR(barre->tabRect(7).right(), barre->width() - 1, 1);
}

TEST_F(FenetreStats, TheHelpLineOfTheTabUnderThePointer) {
  FrmStats& f = *Ouvrir();
  const int largeur = Barre(f)->width();
  struct Cas {
    int x;
    int message;  // 0: the help line as it was
  } const cas[] = {
      {0, 1174},
      {largeur * 4 / 8 + 2, 1181},   // the fifth eighth: tab 4
      {largeur * 7 / 8 + 2, 1179},   // the last eighth: tab 7
      {largeur / 8 + 2, 1175},
      {largeur, 0},                  // the right edge
      {largeur + 40, 0},
      {-10, 0},                      // left of it, a button held
  };
  for (const Cas& c : cas) {
    aide_ = "avant";
    Survoler(f, c.x);
    EXPECT_EQ(aide_, c.message ? Lire_Message(c.message) : "avant") << c.x;
  }
}

TEST_F(FenetreStats, CopyPutsEachChartOfThePageOnTheClipboardWithABoxAfterEach) {
  for (int i = 0; i < 12; ++i) {
    const int32_t n = Personne(i % 2 ? "H" : "F", "1850", "1900", "DUPONT;Jean;;" + std::to_string(i % 12 + 1) + "/" +
                                                                   std::to_string(i % 12 + 1) + ";3/4");
    (void)n;
  }
  FrmStats& f = *Ouvrir();
  Cliquer_Onglet(f, 7);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M962").ExpectMsgBox("M962").ExpectMsgBox("M962");
    f.CmdCopier.SetValue(true);
  }
  // The last chart copied is the marriages'.
  EXPECT_TRUE(Memes(vb::ClipboardImage(), f.Graph10(2).ChartImage()));
  EXPECT_FALSE(Memes(vb::ClipboardImage(), f.Graph10(0).ChartImage()));
  Cliquer_Onglet(f, 0);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M962");
    f.CmdCopier.SetValue(true);
  }
  EXPECT_TRUE(Memes(vb::ClipboardImage(), f.Graph1.ChartImage()));
}

TEST_F(FenetreStats, PrintPrintsEachChartOfThePageAndNoGrid) {
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
  Personne("H", "1850", "1900");
  FrmStats& f = *Ouvrir();
  Cliquer_Onglet(f, 2);
  const std::string enfants = dossier.File("enfants.pdf"), unions = dossier.File("unions.pdf");
  {
    // One job per chart, each to the file the printer asks for.
    ScriptedMessages messages;
    messages.ExpectSaveFile(enfants).ExpectSaveFile(unions);
    f.CmdImprimer.SetValue(true);
  }
  EXPECT_TRUE(vb::FileExists(enfants));
  EXPECT_TRUE(vb::FileExists(unions));
  vb::SetStandInPrinters({});
}

// A base born 1850 to 1950 as the charts show it: years under the births,
// whole counts up the axis, and the men's side of the children counted as
// the women's is; the printed chart has its title.
TEST_F(FenetreStats, TheChartsOfABaseBorn1850To1950ReadAsYearsAndCounts) {
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
  // One person a decade, dead at 60, a man every other one from 1850; the
  // first three men are fathers of the woman born after each.
  std::vector<int32_t> nes;
  for (int annee = 1850; annee <= 1950; annee += 10)
    nes.push_back(Personne(annee % 20 == 10 ? "H" : "F", std::to_string(annee), std::to_string(annee + 60)));
  for (size_t i = 0; i <= 4; i += 2) {
    Ecrire_Pere(nes[i + 1], nes[i]);
    Maj_EnfantsPersonne(nes[i], nes[i + 1], "A");
  }
  FrmStats& f = *Ouvrir();
  QApplication::processEvents();
  std::vector<std::string> annees;
  for (int annee = 1850; annee <= 1950; annee += 10) annees.push_back(std::to_string(annee));
  EXPECT_EQ(f.Graph1.DrawnLabels(), annees);
  EXPECT_EQ(f.Graph1.DrawnValueLabels(), (std::vector<std::string>{"0", "1"}));
  // Ages at death, by the windows of the deaths 1910 to 2010.
  std::vector<std::string> deces;
  for (int annee = 1910; annee <= 2000; annee += 10) deces.push_back(std::to_string(annee));
  EXPECT_EQ(f.Graph6.DrawnLabels(), deces);
  EXPECT_EQ(f.Graph6.DrawnValueLabels(), (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60"}));
  // Children: 3 childless men and 5 childless women, 3 fathers of one.
  EXPECT_EQ(f.Graph4.Value(1, 1), -3);
  EXPECT_EQ(f.Graph4.Value(1, 2), -3);
  EXPECT_EQ(f.Graph4.DrawnValueLabels(), (std::vector<std::string>{"4", "2", "0", "2", "4", "6"}));
  EXPECT_EQ(f.Graph4.DrawnLabels(), (std::vector<std::string>{"0", "1"}));
  Cliquer_Onglet(f, 0);
  const std::string pdf = dossier.File("naissances.pdf");
  {
    ScriptedMessages messages;
    messages.ExpectSaveFile(pdf);
    f.CmdImprimer.SetValue(true);
  }
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {Q(pdf), QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  EXPECT_EQ(S(QString::fromUtf8(pdftotext.readAllStandardOutput()).trimmed()), Lire_Message(667));
  vb::SetStandInPrinters({});
}

TEST_F(FenetreStats, EscapeFromAGridOrAButtonClosesTheWindow) {
  for (const char* ou : {"grille", "bouton"}) {
    FrmStats& f = *Ouvrir();
    QWidget* cible = std::string(ou) == "grille" ? static_cast<QWidget*>(f.Grille(0).widget()->findChild<QTableWidget*>())
                                                  : f.CmdCopier.widget();
    if (!cible) cible = f.Grille(0).widget();
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(cible, &appui);
    EXPECT_EQ(vb::FindForm("FrmStats"), nullptr) << ou;
    vb::CollectUnloaded();
  }
}

TEST_F(FenetreStats, ACountStoppedAfterOnePassShowsEveryHundredthPerson) {
  for (int i = 0; i < 1000; ++i) Personne(i % 2 ? "H" : "F", i < 500 ? "1850" : "1870");
  int tours = 0;
  A_ChaqueTour([&] {
    // The tenth person is the last of the first pass (1, 101 ... 901).
    if (++tours == 10) vb::Jobs().RequestStop();
  });
  FrmStats& f = *Ouvrir();
  EXPECT_EQ(f.Visites(), 10);
  // Persons 1, 101 ... 901 are women; five born in 1850, five in 1870.
  EXPECT_EQ(f.Graph2.Value(1, 2), 10);
  EXPECT_EQ(f.Graph1.NumPoints(), 3);
  EXPECT_EQ(f.Graph1.Value(1, 1), 5);
  EXPECT_EQ(f.Graph1.Value(1, 3), 5);
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(FenetreStats, EscapeOrTheCloseBoxDuringTheCountStopsItAndClosesTheWindow) {
  for (int i = 0; i < 300; ++i) Personne("H", "1850");
  for (bool echap : {true, false}) {
    int tours = 0;
    A_ChaqueTour([&] {
      if (++tours != 5) return;
      vb::Form* f = vb::FindForm("FrmStats");
      ASSERT_NE(f, nullptr);
      if (echap) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QApplication::sendEvent(static_cast<FrmStats*>(f)->Grille(0).widget(), &appui);
      } else {
        f->Unload(vb::vbFormControlMenu);
      }
      // Still there while the count runs.
      EXPECT_NE(vb::FindForm("FrmStats"), nullptr);
    });
    EXPECT_EQ(Ouvrir(), nullptr) << echap;
    EXPECT_LE(tours, 6) << echap;
    EXPECT_FALSE(vb::Jobs().Visible());
    vb::CollectUnloaded();
  }
}

TEST_F(FenetreStats, ASearchsSetCountsItsPersonsAsListedAndASecondWindowIsRefused) {
  const int32_t a = Personne("H", "1850");
  Personne("F", "1852");
  for (Edition e : {Edition::Telvora2001, Edition::Telvora99}) {
    Choisir_Edition(e);
    recherche::Ouvrir_Stats(Coder_NumeroListe(a) + Coder_NumeroListe(a));
    auto* f = dynamic_cast<FrmStats*>(vb::FindForm("FrmStats"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Visites(), 2);
    EXPECT_EQ(f->Graph2.Value(1, 1), 2);
    {
      ScriptedMessages messages;
      messages.ExpectMsgBox("M556");
      recherche::Ouvrir_Stats(Coder_NumeroListe(a));
    }
    EXPECT_EQ(vb::FindForm("FrmStats"), f);
    f->Unload();
    vb::CollectUnloaded();
  }
}

TEST_F(FenetreStats, AnEmptyBaseOpensWithEmptyPages) {
  FrmStats& f = *Ouvrir();
  EXPECT_EQ(f.Visites(), 0);
  EXPECT_EQ(f.Grille(0).Rows(), 1);
  EXPECT_EQ(f.Grille(1).Rows(), 2);
  EXPECT_EQ(f.Graph4.NumPoints(), 2);
  EXPECT_EQ(f.Grille(7).TextMatrix(3, 1), "0");
}

}  // namespace

