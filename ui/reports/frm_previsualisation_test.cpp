/*
 * Drives the preview window with display lists written by the chart writers themselves, then
 * checks its sizes, pixels and files. Graphe lays out a chart, Montrer hands it to the window and
 * returns that window, or null if none stays open. Between two charts a test unloads the window
 * and calls CollectUnloaded; otherwise the next Montrer reuses the open window. Message boxes and
 * file choices are scripted before the action that raises them. Positions are in twips, divided by
 * 15 to reach a pixel.
 */
#include "ui/reports/frm_previsualisation.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/page_graphe.h"
#include "charts/imprimer_graphe.h"
#include "charts/r_graphe.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/cp1252.h"
#include "platform/draw/image_surface.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/guard.h"
#include "testing/scripted_messages.h"
#include "ui/main/mdi_form1.h"

namespace {

// A main window whose own loading work is skipped: the tests need only its client area and its
// role as the frame.
class Principale : public MDIForm1 {
 public:
  void Form_Load() override {}
};

// The preview as the chart engine hands a chart to it: a display list
// written in the work folder by the chart writers, then Afficher_Apercu.
class Apercu : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // The work folder and base name are globals that decide where the list is written, so they are
    // kept here and put back in TearDown.
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Famille";
    Enregistrer_FenetrePrevisualisation();
    principale_.Show();
    // The preview takes this window's client area, which makes a chart of 30000 twips scroll and
    // one of 3000 by 1500 sit centred.
    principale_.Move(0, 0, 24000, 16000);
  }
  void TearDown() override {
    // A test may end with the preview open. It is unloaded and collected before its callback and
    // its registration are removed.
    if (vb::Form* f = vb::FindForm("FrmPrévisualisation")) f->Unload();
    vb::CollectUnloaded();
    R_GRAPHE::Installer_Apercu(nullptr);
    vb::UnregisterForm("FrmPrévisualisation");
    // The main window asks this on closing, so the answer has to be ready before Unload.
    messages_.ExpectMsgBox("M2978", vb::vbYes);
    principale_.Unload();
    R_GRAPHE::Fermer_ListeAffichage();
    R_GRAPHE::NbEnregistrements = 0;
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    ImprCouleurs = 0;
    BaseTest::TearDown();
  }
  // A chart of `lignes` x `colonnes` sheets, `hauteur` x `largeur` twips,
  // with one box in its middle.
  static void Graphe(int16_t lignes, int16_t colonnes, int32_t hauteur, int32_t largeur, int16_t plume = 1) {
    // Closing the list and resetting the record count makes the next record start a new chart
    // instead of adding to the former one.
    R_GRAPHE::Fermer_ListeAffichage();
    R_GRAPHE::NbEnregistrements = 0;
    FeuilletsVerticaux = lignes;
    FeuilletsHorizontaux = colonnes;
    R_GRAPHE::HauteurGraphe = hauteur;
    R_GRAPHE::LargeurGraphe = largeur;
    // The sizes passed are halves: a side of 3000 gives 375, so the box takes about the middle
    // quarter of the chart.
    R_GRAPHE::Ajouter_Case(largeur / 2, hauteur / 2, largeur / 8, hauteur / 8, plume, 0);
  }
  // The orientation travels through SensGraphe to the window's Tag. The result is null when the
  // list is missing, since the callback then unloads the window.
  FrmPrévisualisation* Montrer(const std::string& sens = "") {
    R_GRAPHE::SensGraphe = sens;
    R_GRAPHE::Afficher_Apercu();
    return dynamic_cast<FrmPrévisualisation*>(vb::LoadedDefaultForm("FrmPrévisualisation"));
  }
  // Red pixels on the row at y (the column at x), a dotted line included.
  static int Rouges(FrmPrévisualisation& f, double x, double y) {
    const QImage& image = f.Picture1.Surface().Image();
    int n = 0;
    const int px = static_cast<int>(x / 15), py = static_cast<int>(y / 15);
    // A negative x scans the row at y; otherwise the column at x is scanned and y is not used.
    for (int i = 0; i < (x < 0 ? image.width() : image.height()); ++i)
      n += (x < 0 ? image.pixelColor(i, py) : image.pixelColor(px, i)) == QColor(255, 0, 0);
    return n;
  }
  std::string Liste() const { return dossier.File("Famille.tvp"); }

  Principale principale_;
  testing_support::ScriptedMessages messages_;
  std::string ancienDossier_, ancienNom_;
};

TEST_F(Apercu, TheZoomKeepsEitherSideWithin32000Twips) {
  struct Cas {
    int32_t hauteur, largeur;
    float echelle;
  };
  // In turn the height sets the zoom (32000 / 40000), the width does after a first cut for the
  // height (32000 / 50000), and neither side needs a cut.
  for (const Cas& c : {Cas{40000, 20000, 0.8f}, Cas{40000, 50000, 0.64f}, Cas{8000, 6000, 1.0f}}) {
    Graphe(1, 1, c.hauteur, c.largeur);
    FrmPrévisualisation* f = Montrer();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->EchelleApercu, c.echelle) << c.hauteur << " x " << c.largeur;
    // The tolerance is one pixel, 15 twips.
    EXPECT_NEAR(f->Picture1.Height(), c.hauteur * c.echelle, 15);
    EXPECT_NEAR(f->Picture1.Width(), c.largeur * c.echelle, 15);
    f->Unload();
    vb::CollectUnloaded();
  }
  // Zoom in at the limit stays there.
  Graphe(1, 1, 40000, 20000);
  FrmPrévisualisation* f = Montrer();
  f->CmdAgrandir.Click();
  // The step would give 0.8 x 1.25 = 1.0 and a height of 40000, so the zoom is brought back to
  // 32000 / 40000.
  EXPECT_FLOAT_EQ(f->EchelleApercu, 0.8f);
}

TEST_F(Apercu, ZoomingOutThreeTimesThenInGivesTheProductsOfTheSteps) {
  Graphe(1, 1, 8000, 6000);
  FrmPrévisualisation* f = Montrer();
  for (int i = 0; i < 3; ++i) f->CmdRéduire.Click();
  // 0.75 x 0.75 x 0.75; the step in then multiplies by 1.25, which does not undo a step out.
  EXPECT_FLOAT_EQ(f->EchelleApercu, 0.421875f);
  f->CmdAgrandir.Click();
  EXPECT_FLOAT_EQ(f->EchelleApercu, 0.52734375f);
  EXPECT_NEAR(f->Picture1.Width(), 6000 * 0.52734375, 15);
}

TEST_F(Apercu, ASmallChartIsCentredWithoutScrollBarsAndALargeOneScrolls) {
  Graphe(1, 1, 1500, 3000);
  FrmPrévisualisation* f = Montrer();
  EXPECT_FALSE(f->HScroll1.Visible());
  EXPECT_FALSE(f->VScroll1.Visible());
  // The chart is 3000 wide and 1500 high, so its corner lies 1500 left of the centre and 750 above
  // it.
  EXPECT_NEAR(f->Picture1.Left(), f->ScaleWidth() / 2 - 1500, 15);
  EXPECT_NEAR(f->Picture1.Top(), f->ScaleHeight() / 2 - 750, 15);
  f->Unload();
  vb::CollectUnloaded();
  Graphe(2, 2, 30000, 30000);
  f = Montrer();
  ASSERT_TRUE(f->HScroll1.Visible());
  ASSERT_TRUE(f->VScroll1.Visible());
  EXPECT_EQ(f->HScroll1.Max(), static_cast<int>(30000 - f->ScaleWidth()));
  EXPECT_GE(f->HScroll1.SmallChange(), 1);
  // Setting the value fires Change, whose handler moves the picture as far to the left.
  f->HScroll1.SetValue(600);
  EXPECT_NEAR(f->Picture1.Left(), -600, 15);
}

TEST_F(Apercu, TheSheetBordersAreRedLinesAtEqualParts) {
  Graphe(2, 3, 6000, 9000);
  FrmPrévisualisation* f = Montrer();
  // One across at the half, two down at the thirds; none elsewhere.
  EXPECT_GT(Rouges(*f, -1, 3000), 100);
  EXPECT_GT(Rouges(*f, 3000, -1), 100);
  EXPECT_GT(Rouges(*f, 6000, -1), 100);
  // Elsewhere only where the lines cross.
  EXPECT_LE(Rouges(*f, -1, 1500), 2);
  EXPECT_LE(Rouges(*f, 4500, -1), 1);
  f->Unload();
  vb::CollectUnloaded();
  Graphe(1, 1, 6000, 9000);
  f = Montrer();
  // A single sheet has no inner border, so the places that were red above hold no red now.
  EXPECT_EQ(Rouges(*f, -1, 3000), 0);
  EXPECT_EQ(Rouges(*f, 3000, -1), 0);
}

TEST_F(Apercu, TheCloseButtonDeletesTheListAndTheCloseBoxKeepsIt) {
  Graphe(1, 1, 3000, 3000);
  FrmPrévisualisation* f = Montrer();
  f->Unload();
  vb::CollectUnloaded();
  EXPECT_TRUE(vb::FileExists(Liste()));
  // No chart is laid out again: this opens the list that the plain close left on disk.
  f = Montrer();
  f->CmdQuitter.Click();
  vb::CollectUnloaded();
  EXPECT_FALSE(vb::FileExists(Liste()));
  EXPECT_EQ(vb::LoadedDefaultForm("FrmPrévisualisation"), nullptr);
  // A missing list: message 590 and no window.
  messages_.ExpectMsgBox("M590");
  // The load shows the message, then the callback unloads the window before it is displayed.
  EXPECT_EQ(Montrer(), nullptr);
}

TEST_F(Apercu, SaveProposesTheBasesBitmapAndACancelWritesNothing) {
  Graphe(1, 1, 3000, 3000);
  FrmPrévisualisation* f = Montrer();
  // A marker value, to show that the cancelled dialog leaves the output path alone.
  CheminSortie = "avant";
  // An empty name is how the dialog reports a cancel.
  messages_.ExpectSaveFile("");
  f->CmdSauve.Click();
  EXPECT_EQ(CheminSortie, "avant");
  EXPECT_EQ(messages_.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Famille.bmp"}));
  EXPECT_EQ(messages_.LastFileRequest().filter, "Bitmap (*.bmp) |*.bmp|");
  EXPECT_EQ(messages_.LastFileRequest().title, Lire_Message(574));
  const std::string image = dossier.File("arbre.bmp");
  messages_.ExpectSaveFile(image);
  f->CmdSauve.Click();
  EXPECT_EQ(CheminSortie, image);
  // A bitmap file begins with these two letters.
  EXPECT_EQ(testing_support::ReadFile(image).substr(0, 2), "BM");
  CheminSortie.clear();
}

TEST_F(Apercu, ASecondPreviewShowsTheSecondChart) {
  Graphe(1, 1, 3000, 3000);
  FrmPrévisualisation* f = Montrer();
  Graphe(1, 1, 6000, 4500);
  // The first window was not unloaded, so the second hand-off reloads it and the pointer stays the
  // same.
  EXPECT_EQ(Montrer(), f);
  EXPECT_EQ(f->HauteurApercu, 6000);
  EXPECT_EQ(f->LargeurApercu, 4500);
  EXPECT_NEAR(f->Picture1.Height(), 6000, 15);
}

}  // namespace

namespace {

// Black pixels down the column at x.
int Noirs(FrmPrévisualisation& f, double x) {
  const QImage& image = f.Picture1.Surface().Image();
  int n = 0;
  for (int i = 0; i < image.height(); ++i) n += image.pixelColor(static_cast<int>(x / 15), i) == QColor(0, 0, 0);
  return n;
}

TEST_F(Apercu, ABoxPenIsHalvedOnScreenAndNeverZero) {
  struct Cas {
    int16_t plume;
    int noirs;  // the top and bottom edges down the middle column
  };
  // The middle column crosses two edges, each as thick as the halved pen: 1 gives 0, raised to 1,
  // 2 gives 1, and 5 gives 2.5, rounded to the even 2. The stubs run sideways here and add
  // nothing.
  for (const Cas& c : {Cas{1, 2}, Cas{2, 2}, Cas{5, 4}}) {
    Graphe(1, 1, 3000, 3000, c.plume);
    FrmPrévisualisation* f = Montrer();
    EXPECT_EQ(Noirs(*f, 1500), c.noirs) << c.plume;
    f->Unload();
    vb::CollectUnloaded();
  }
}

TEST_F(Apercu, TheStubsFollowTheOrientationInTheTag) {
  Graphe(1, 1, 30000, 3000);
  FrmPrévisualisation* f = Montrer();
  // Without an orientation the stubs run sideways, so this counts the top and bottom edges alone.
  const int travers = Noirs(*f, 1500);
  f->Unload();
  vb::CollectUnloaded();
  Graphe(1, 1, 30000, 3000);
  f = Montrer("H");
  // Up and down from the box, down its middle column.
  EXPECT_GT(Noirs(*f, 1500), travers + 4);
}

TEST_F(Apercu, VerticalStubsAreDrawnUpToThePicturesEdges) {
  // A box as tall as the chart: its stubs run to the top and bottom rows.
  const auto bouts = [&](const std::string& sens) {
    Graphe(1, 1, 3000, 3000);
    // A half height of 1364 plus its 10 % makes 1500.4, just enough to reach both ends of a chart
    // 3000 high. The box itself starts at pixel 9, outside the five rows looked at on either end.
    R_GRAPHE::Ajouter_Case(2250, 1500, 300, 1364, 1, 0);
    FrmPrévisualisation* f = Montrer(sens);
    const QImage& image = f->Picture1.Surface().Image();
    int n = 0;
    for (int y : {0, 1, 2, 3, 4, image.height() - 5, image.height() - 4, image.height() - 3,
                  image.height() - 2, image.height() - 1})
      n += image.pixelColor(150, y) == QColor(0, 0, 0);
    f->Unload();
    vb::CollectUnloaded();
    return n;
  };
  // Sideways stubs leave the end rows white. With vertical ones, 8 rows of the 10 are enough,
  // which leaves room for rounding at the line ends.
  EXPECT_EQ(bouts(""), 0);
  EXPECT_GE(bouts("H"), 8);
}

TEST_F(Apercu, ABitmapThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
  Graphe(1, 1, 3000, 3000);
  FrmPrévisualisation* f = Montrer();
  // The folder in this path does not exist, so the bitmap cannot be written.
  const std::string image = dossier.File("absent/arbre.bmp");
  messages_.ExpectSaveFile(image);
  messages_.ExpectMsgBox("Erreur d'exécution");
  // As the event dispatch runs the button's handler.
  EXPECT_FALSE(vb::Guard([&] { f->CmdSauve.Click(); }));
  EXPECT_FALSE(vb::FileExists(image));
  // The error ends only the click: the same window is still open.
  EXPECT_EQ(vb::LoadedDefaultForm("FrmPrévisualisation"), f);
  CheminSortie.clear();
}

TEST_F(Apercu, EachTextMeasuresThePrintersWidthTimesTheZoom) {
  vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSA4}});
  NomPolice = "DejaVu Serif";
  const std::string texte = "Henri MARTIN (1892-1965)";
  for (float taille : {7.0f, 9.0f, 12.0f}) {
    Graphe(1, 1, 6000, 9000);
    R_GRAPHE::Ajouter_Texte(texte, 1000, 1000, taille);
    FrmPrévisualisation* f = Montrer();
    // The second pass runs at 0.75, after the click that ends the first.
    for (int zoom = 0; zoom < 2; ++zoom) {
      vb::Surface& imprimante = SurfaceImpression();
      imprimante.SetFontName(NomPolice);
      imprimante.SetFontSize(taille);
      // Measured at the record's own size and multiplied afterwards, as the window does it, so
      // that both start from the same printer metrics.
      const double voulue = imprimante.TextWidth(texte) * f->EchelleApercu;
      // The size of the last text drawn is still set on the picture.
      const double largeur = f->Picture1.Surface().TextWidth(texte);
      // Never wider, and within 2 %.
      EXPECT_LE(largeur, voulue * 1.001) << taille << " " << f->EchelleApercu;
      // Wider than the 0.5 % at which the size search stops, because the width is not measured
      // again after the third correction.
      EXPECT_GE(largeur, voulue * 0.98) << taille << " " << f->EchelleApercu;
      f->CmdRéduire.Click();
    }
    f->Unload();
    vb::CollectUnloaded();
  }
  // The font name and the printer list are global, so they are cleared for the tests that follow.
  NomPolice.clear();
  vb::SetStandInPrinters({});
}

// The pages of a PDF as pictures at 30 dots per inch.
std::vector<QImage> Pages(const std::string& pdf, const std::string& prefixe) {
  QProcess rendu;
  // Needs the pdftoppm program, which writes one numbered PNG per page.
  rendu.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), Q(pdf), Q(prefixe)});
  rendu.waitForFinished(60000);
  std::vector<QImage> pages;
  for (int i = 1;; ++i) {
    QImage page(Q(prefixe) + QStringLiteral("-%1.png").arg(i));
    // The first missing number ends the list, so a failed rendering gives no pages at all. Numbers
    // are read without leading zeros, which suits documents of fewer than ten pages.
    if (page.isNull()) break;
    pages.push_back(page);
  }
  return pages;
}

TEST_F(Apercu, PrintingFromTheWindowPrintsTheChartItShowsThenClosesItAndDeletesTheList) {
  vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSA4}});
  // Two sheets down, each with a box, and a label.
  const auto graphe = [] {
    Graphe(2, 1, 8000, 9000);
    R_GRAPHE::Ajouter_Case(4500, 20000, 1000, 500, 1, 0);
    R_GRAPHE::Ajouter_Texte("Émile MARTIN", 4000, 19900, 9);
  };
  // The chart printed directly first (which deletes its list), then laid
  // out again and shown.
  graphe();
  const std::string direct = dossier.File("direct.pdf");
  messages_.ExpectSaveFile(direct);
  // Prints from the list on disk and serves as the reference for the pages printed from the
  // window.
  R_GRAPHE::Imprimer_Graphe();
  vb::Printer().EndDoc();
  graphe();
  FrmPrévisualisation* f = Montrer();
  // A direct print meanwhile: another chart laid out, printed, its list gone.
  Graphe(1, 1, 3000, 3000);
  R_GRAPHE::Fermer_ListeAffichage();
  // With the other chart's list gone as well, the click below can only succeed from the records
  // the window kept.
  vb::Kill(Liste());
  R_GRAPHE::NbEnregistrements = 0;
  const std::string pdf = dossier.File("apercu.pdf");
  messages_.ExpectSaveFile(pdf);
  // The report window's options meanwhile: printing the preview leaves them.
  FeuilletsVerticaux = 5;
  FeuilletsHorizontaux = 4;
  ImprCouleurs = 1;
  NomPolice = "DejaVu Serif";
  f->CmdImprimer.Click();
  // The handler replaced these options while it printed and has given them back.
  EXPECT_EQ(FeuilletsVerticaux, 5);
  EXPECT_EQ(FeuilletsHorizontaux, 4);
  EXPECT_EQ(ImprCouleurs, 1);
  EXPECT_EQ(NomPolice, "DejaVu Serif");
  FeuilletsVerticaux = FeuilletsHorizontaux = ImprCouleurs = 0;
  NomPolice.clear();
  vb::CollectUnloaded();
  EXPECT_EQ(vb::LoadedDefaultForm("FrmPrévisualisation"), nullptr);
  EXPECT_FALSE(vb::FileExists(Liste()));
  ASSERT_TRUE(vb::FileExists(pdf));
  // The same pages as the direct print, drawn alike.
  const std::vector<QImage> attendues = Pages(direct, dossier.File("direct"));
  const std::vector<QImage> imprimees = Pages(pdf, dossier.File("apercu"));
  ASSERT_EQ(attendues.size(), 2u);
  // Checked before the loop, which uses one index for both lists.
  ASSERT_EQ(imprimees.size(), attendues.size());
  for (size_t i = 0; i < attendues.size(); ++i) EXPECT_TRUE(imprimees[i] == attendues[i]) << "page " << i + 1;
  vb::SetStandInPrinters({});
}

}  // namespace
