/*
 * Checks the chart control through its public calls: values, labels and legends go in at a current
 * set and point, and what was drawn is read back through DrawnLabels, DrawnLegends, DrawnRange and
 * DrawnValueLabels. Setting the draw mode is the trigger: gphNoDraw holds the drawing, gphDraw
 * draws at once, gphCopy fills the clipboard and gphPrint writes a page. Most tests therefore hold
 * the chart, fill it, then release it before reading. The printing tests run pdftoppm and
 * pdftotext on the PDF.
 */
#include "platform/ui/graph.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_clipboard.h"
#include "testing/test_folder.h"

namespace vb {
namespace {

// The charts of a window, as the statistics window holds them.
struct Graphiques : Form {
  Graphiques() : Form("FrmStats") {
    // At 15 twips to the pixel, 6000 by 4500 gives charts of 400 by 300 pixels, the size the
    // copied picture must have.
    for (Graph* g : {&barres, &empilees, &camembert, &lignes}) g->Move(0, 0, 6000, 4500);
  }
  Graph barres{*this, "Graph1", -1, gphBars, 1};
  Graph empilees{*this, "Graph4", -1, gphStackedBars, 2};
  Graph camembert{*this, "Graph2", -1, gphPie, 0};
  Graph lignes{*this, "Graph6", -1, gphLines, 1};
};

// Points count from 1, so the point p lands at index p - 1 of the result.
std::vector<double> Valeurs(const Graph& g, int set) {
  std::vector<double> v;
  for (int p = 1; p <= g.NumPoints(); ++p) v.push_back(g.Value(set, p));
  return v;
}

TEST(Graphique, AutoIncMovesValuesAndLabelsOnToTheNextPoint) {
  Graphiques f;
  Graph& g = f.lignes;
  g.SetNumSets(2);
  g.SetNumPoints(3);
  g.SetThisSet(1);
  g.SetThisPoint(1);
  // Three values written from point 1 fill set 1, and the third write moves on to set 2, point 1.
  for (double v : {4.0, 5.0, 6.0}) g.SetGraphData(v);
  EXPECT_EQ(Valeurs(g, 1), (std::vector<double>{4, 5, 6}));
  // Past the last point: the first point of the next set.
  EXPECT_EQ(g.ThisSet(), 2);
  EXPECT_EQ(g.ThisPoint(), 1);
  g.SetGraphData(-7);
  EXPECT_EQ(g.Value(2, 1), -7);
  // Writing -7 moved the point on to 2, so it is put back before the labels. Three labels then
  // bring it round to 1 again.
  g.SetThisPoint(1);
  for (const char* l : {"a", "b", "c"}) g.SetLabelText(l);
  EXPECT_EQ(g.Label(1), "a");
  EXPECT_EQ(g.Label(2), "b");
  EXPECT_EQ(g.Label(3), "c");
  EXPECT_EQ(g.ThisPoint(), 1);
  // Without AutoInc the point stays.
  g.SetAutoInc(false);
  g.SetThisPoint(2);
  // With the point left at 2, GraphData and LabelText read back point 2 itself: the new 9 and the
  // "b" set earlier.
  g.SetGraphData(9);
  EXPECT_EQ(g.ThisPoint(), 2);
  EXPECT_EQ(g.GraphData(), 9);
  EXPECT_EQ(g.LabelText(), "b");
}

TEST(Graphique, APointOrSetOutsideTheChartIsRefused) {
  Graphiques f;
  Graph& g = f.barres;
  g.SetNumPoints(3);
  // 0 and 4 lie just outside the range 1 to 3. Choosing such a point is accepted; the error comes
  // when a value or label is written there.
  for (int p : {0, 4}) {
    g.SetThisPoint(p);
    EXPECT_THROW(g.SetGraphData(1), RuntimeError) << p;
    EXPECT_THROW(g.SetLabelText("x"), RuntimeError) << p;
  }
  // The point is made valid again, so that the set alone can cause the next refusal.
  g.SetThisPoint(1);
  g.SetThisSet(2);
  EXPECT_THROW(g.SetGraphData(1), RuntimeError);
  EXPECT_THROW(g.SetNumPoints(0), RuntimeError);
  EXPECT_THROW(g.SetNumSets(0), RuntimeError);
  EXPECT_THROW(g.SetDrawMode(3), RuntimeError);
}

TEST(Graphique, FewerPointsKeepTheFirstOnesAndNewPointsAreZero) {
  Graphiques f;
  Graph& g = f.empilees;
  g.SetNumSets(2);
  g.SetNumPoints(5);
  g.SetThisSet(1);
  g.SetThisPoint(1);
  // Ten values for two sets of five points: 1 to 5 fill set 1, then the point wraps and 10 to 50
  // fill set 2.
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 10.0, 20.0, 30.0, 40.0, 50.0}) g.SetGraphData(v);
  g.SetThisPoint(1);
  for (const char* l : {"0", "1", "2", "3", "4"}) g.SetLabelText(l);
  g.SetNumPoints(3);
  EXPECT_EQ(Valeurs(g, 1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Valeurs(g, 2), (std::vector<double>{10, 20, 30}));
  // Growing back from 3 to 4 points must not bring back the old 4, 40 or label "3": what was cut
  // off is gone.
  g.SetNumPoints(4);
  EXPECT_EQ(Valeurs(g, 1), (std::vector<double>{1, 2, 3, 0}));
  EXPECT_EQ(g.Label(3), "2");
  EXPECT_EQ(g.Label(4), "");
  // Dropping set 2 and adding it again clears its values in the same way, while the four points
  // stay.
  g.SetNumSets(1);
  g.SetNumSets(2);
  EXPECT_EQ(Valeurs(g, 2), (std::vector<double>{0, 0, 0, 0}));
}

TEST(Graphique, AHeldDrawingDrawsOnceWhenReleased) {
  Graphiques f;
  Graph& g = f.barres;
  // Runs any drawing still queued from the making of the form, so that the count taken next is a
  // steady base.
  QApplication::processEvents();
  const int avant = g.DrawCount();
  g.SetDrawMode(gphNoDraw);
  g.SetNumPoints(50);
  g.SetThisPoint(1);
  for (int p = 1; p <= 50; ++p) g.SetGraphData(p);
  QApplication::processEvents();
  EXPECT_EQ(g.DrawCount(), avant);
  g.SetDrawMode(gphDraw);
  // Read before the events run: the release itself draws, without waiting for the event loop.
  EXPECT_EQ(g.DrawCount(), avant + 1);
  QApplication::processEvents();
  // Still one more than the base: the release leaves no second drawing in the queue.
  EXPECT_EQ(g.DrawCount(), avant + 1);
  // Once drawn, changes draw again, once for all of them, when the events run.
  g.SetThisPoint(1);
  for (int p = 1; p <= 12; ++p) g.SetGraphData(2 * p);
  g.SetBottomTitle("Naissances");
  EXPECT_EQ(g.DrawCount(), avant + 1);
  QApplication::processEvents();
  EXPECT_EQ(g.DrawCount(), avant + 2);
}

// Decade labels are sparse and repeat: each stands under its own point.
TEST(Graphique, SparseAndRepeatedLabelsStandUnderTheirOwnPoints) {
  Graphiques f;
  for (Graph* g : {&f.barres, &f.lignes}) {
    g->SetDrawMode(gphNoDraw);
    g->SetNumPoints(14);
    // Point 3 is index 2 of the drawn labels, 8 is index 7 and 13 is index 12; the other points
    // keep an empty string, which holds each label in its place.
    for (auto [p, label] : {std::pair{3, "1800"}, {8, "5"}, {13, "1900"}}) {
      g->SetThisPoint(p);
      g->SetLabelText(label);
    }
    g->SetDrawMode(gphDraw);
    std::vector<std::string> attendus(14);
    attendus[2] = "1800";
    attendus[7] = "5";
    attendus[12] = "1900";
    EXPECT_EQ(g->DrawnLabels(), attendus) << g->Name();
    g->SetThisPoint(10);
    g->SetLabelText("5");
    // This label was set with the drawing not held, so setting gphDraw again draws now, and
    // DrawnLabels can be read without running the events.
    g->SetDrawMode(gphDraw);
    attendus[9] = "5";
    EXPECT_EQ(g->DrawnLabels(), attendus) << g->Name();
  }
  // Charts without labels.
  Graph& mois = f.barres;
  mois.SetDrawMode(gphNoDraw);
  mois.SetNumPoints(12);
  // The chart still has labels from the loop above, such as "1800" at point 3, so each of the
  // twelve points is cleared by name.
  for (int p = 1; p <= 12; ++p) {
    mois.SetThisPoint(p);
    mois.SetLabelText("");
  }
  mois.SetDrawMode(gphDraw);
  EXPECT_EQ(mois.DrawnLabels(), std::vector<std::string>(12));
}

TEST(Graphique, StackedBarsDrawTheFirstSetBelowTheAxisWithALegendOfTheSets) {
  Graphiques f;
  Graph& g = f.empilees;
  g.SetDrawMode(gphNoDraw);
  g.SetNumSets(2);
  g.SetNumPoints(2);
  // The legend text goes to the current set, so the set is chosen before each one.
  g.SetThisSet(1);
  g.SetLegendText("Hommes");
  g.SetThisSet(2);
  g.SetLegendText("Femmes");
  // Back to the first set: the legends left set 2 current, and the values must start at set 1,
  // point 1.
  g.SetThisSet(1);
  g.SetThisPoint(1);
  // Set 1 gets -12 and -3, set 2 gets 8 and 5. The range drawn must reach both -12 and 8, and the
  // stored value keeps its minus sign.
  for (double v : {-12.0, -3.0, 8.0, 5.0}) g.SetGraphData(v);
  g.SetDrawMode(gphDraw);
  EXPECT_EQ(g.DrawnLegends(), (std::vector<std::string>{"Hommes", "Femmes"}));
  const auto [bas, haut] = g.DrawnRange();
  EXPECT_LE(bas, -12);
  EXPECT_GE(haut, 8);
  EXPECT_EQ(g.Value(1, 1), -12);
}

// The value axis: round steps, whole ones for whole values, and on stacked
// bars the size on either side of the axis.
TEST(Graphique, TheValueAxisLabelsReadAsTheValuesDo) {
  // The expected "0,5" needs the decimal comma of the French locale.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  struct Cas {
    const char* nom;
    std::vector<std::vector<double>> sets;
    std::vector<std::string> labels;
  };
  // The ends are rounded out to whole steps: -2 to 40 by tens starts at -10. On stacked bars -12
  // and 7 by fives run from -15 to 10, written 15, 10, 5, 0, 5, 10 without the minus sign.
  const std::vector<Cas> cas = {
      {"Graph1", {{1, 0, 1}}, {"0", "1"}},
      {"Graph1", {{3, 1, 2}}, {"0", "1", "2", "3"}},
      {"Graph1", {{0, 27, 1200}}, {"0", "200", "400", "600", "800", "1000", "1200"}},
      {"Graph6", {{1.5, 0.5}}, {"0,0", "0,5", "1,0", "1,5"}},
      {"Graph6", {{-2, 40}}, {"-10", "0", "10", "20", "30", "40"}},
      {"Graph4", {{-3, -1}, {2, 1}}, {"3", "2", "1", "0", "1", "2"}},
      {"Graph4", {{-12, 0}, {7, 1}}, {"15", "10", "5", "0", "5", "10"}},
  };
  Graphiques f;
  for (const Cas& c : cas) {
    Graph& g = std::string(c.nom) == "Graph1" ? f.barres : std::string(c.nom) == "Graph6" ? f.lignes : f.empilees;
    g.SetDrawMode(gphNoDraw);
    // The same charts serve several cases, so the counts of sets and points are set afresh, then
    // the position goes back to the first point of the first set.
    g.SetNumSets(static_cast<int>(c.sets.size()));
    g.SetNumPoints(static_cast<int>(c.sets[0].size()));
    g.SetThisSet(1);
    g.SetThisPoint(1);
    for (const std::vector<double>& set : c.sets)
      for (double v : set) g.SetGraphData(v);
    g.SetDrawMode(gphDraw);
    EXPECT_EQ(g.DrawnValueLabels(), c.labels) << c.nom << " " << c.labels.back();
  }
  // The default locale is shared by the whole process, so the tests that follow get the C locale.
  QLocale::setDefault(QLocale::c());
}

TEST(Graphique, APieTakesItsLabelsOnItsSlicesAndShowsNoneForAnEmptyOne) {
  Graphiques f;
  Graph& g = f.camembert;
  g.SetDrawMode(gphNoDraw);
  g.SetNumPoints(3);
  g.SetThisPoint(1);
  // The third slice is zero and its label empty; its place in the drawn labels stays, as an empty
  // string.
  for (double v : {7.0, 5.0, 0.0}) g.SetGraphData(v);
  g.SetThisPoint(1);
  for (const char* l : {"Hommes", "Femmes", ""}) g.SetLabelText(l);
  g.SetGraphTitle("Sexes");
  g.SetBottomTitle("Hommes 7  Femmes 5  Inconnus 0");
  g.SetDrawMode(gphDraw);
  EXPECT_EQ(g.DrawnLabels(), (std::vector<std::string>{"Hommes", "Femmes", ""}));
  // A pie names its slices by their labels, so no legend is drawn beside it.
  EXPECT_TRUE(g.DrawnLegends().empty());
  EXPECT_FALSE(g.ChartImage().isNull());
}

TEST(Graphique, CopyPutsAPictureOfTheChartOnTheClipboard) {
  Graphiques f;
  Graph& g = f.lignes;
  g.SetThisPoint(1);
  for (double v : {1.0, 3.0, 2.0}) g.SetGraphData(v);
  Clipboard().Clear();
  // Text placed before the copy shows that the picture is added beside it and does not replace it.
  Clipboard().SetText("avant", vbCFText);
  g.SetDrawMode(gphCopy);
  ASSERT_TRUE(Clipboard().GetFormat(vbCFBitmap));
  EXPECT_EQ(ClipboardImage().size(), QSize(400, 300));
  EXPECT_EQ(Clipboard().GetText(vbCFText), "avant");
  // Copying is an action: the drawing goes on as before.
  EXPECT_EQ(g.DrawMode(), gphDraw);
  // Clear removes the picture too, and ClipboardImage then gives a null image.
  Clipboard().Clear();
  EXPECT_FALSE(Clipboard().GetFormat(vbCFBitmap));
  EXPECT_TRUE(ClipboardImage().isNull());
}

// The desktop's clipboard keeps the picture beside the text, and the text
// beside the picture.
TEST(Graphique, TheDesktopClipboardHoldsThePictureBesideTheText) {
  QtClipboard bureau;
  SetClipboardService(&bureau);
  bureau.Clear();
  bureau.SetText("Décès", vbCFText);
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  SetClipboardImage(image);
  EXPECT_EQ(bureau.GetText(vbCFText), "Décès");
  // The other order: new text set after the picture must leave the picture in place.
  bureau.SetText("Naissances", vbCFText);
  ASSERT_TRUE(bureau.GetFormat(vbCFBitmap));
  const QImage lue = ClipboardImage();
  EXPECT_EQ(lue.size(), QSize(30, 20));
  EXPECT_EQ(lue.pixelColor(5, 5), QColor(Qt::red));
  bureau.Clear();
  EXPECT_TRUE(ClipboardImage().isNull());
  // The service points to a local object, so it is taken out before that object goes.
  SetClipboardService(nullptr);
}

TEST(Graphique, PrintWritesTheChartOnOnePage) {
  testing_support::TestFolder dossier;
  SetStandInPrinters({});
  Graphiques f;
  Graph& g = f.barres;
  g.SetGraphTitle("Décès");
  g.SetThisPoint(1);
  for (double v : {1.0, 3.0, 2.0, 5.0, 4.0}) g.SetGraphData(v);
  const std::string pdf = dossier.File("graphique.pdf");
  // The output file is named before gphPrint, because setting that mode prints at once.
  Printer().SetOutputFile(pdf);
  g.SetDrawMode(gphPrint);
  ASSERT_TRUE(vb::FileExists(pdf));
  const std::string page = dossier.File("page");
  QProcess pdftoppm;
  // pdftoppm writes one PNG for each page, with names starting with "page", so counting the PNG
  // files counts the pages. 40 dots per inch keeps the images small.
  pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                              Q(pdf), Q(page)});
  ASSERT_TRUE(pdftoppm.waitForFinished(60000));
  int pages = 0;
  QImage image;
  for (const std::string& png : vb::DirList(dossier.File("*.png"))) {
    ++pages;
    image.load(Q(dossier.File(png)));
  }
  EXPECT_EQ(pages, 1);
  ASSERT_FALSE(image.isNull());
  // haut starts at the bottom and bas at the top, so the first dark pixel sets both. They end as
  // the first and last rows with ink.
  int sombres = 0, haut = image.height(), bas = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 160) {
        ++sombres;
        haut = std::min(haut, y);
        bas = std::max(bas, y);
      }
  EXPECT_GT(sombres, 50);
  // The chart, wider than high on screen, is laid out in the page's shape:
  // it runs down most of a portrait page, not a third of it.
  ASSERT_GT(image.height(), image.width());
  // For an image 400 pixels high, the ink must span more than 300 rows.
  EXPECT_GT(bas - haut, image.height() * 3 / 4) << haut << " " << bas << " / " << image.height();
}

// The printed page names the chart: its title above, else the one below.
TEST(Graphique, ThePrintedChartHasItsTitleAsText) {
  testing_support::TestFolder dossier;
  SetStandInPrinters({});
  Graphiques f;
  f.barres.SetGraphTitle("Décès par mois");
  f.barres.SetBottomTitle("Mois");
  f.lignes.SetBottomTitle("Âge moyen au décès");
  for (auto [g, titre] : {std::pair{&f.barres, "Décès par mois"}, {&f.lignes, "Âge moyen au décès"}}) {
    g->SetThisPoint(1);
    for (double v : {1.0, 3.0, 2.0}) g->SetGraphData(v);
    // Each chart gets a file of its own, Graph1.pdf and Graph6.pdf.
    const std::string pdf = dossier.File(g->Name() + ".pdf");
    Printer().SetOutputFile(pdf);
    g->SetDrawMode(gphPrint);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {Q(pdf), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    // The whole text of the page must equal the title, so neither the axis labels nor the unused
    // "Mois" may come out as text. Trimming takes off the line end and form feed that pdftotext
    // adds.
    EXPECT_EQ(S(QString::fromUtf8(pdftotext.readAllStandardOutput()).trimmed()), titre) << g->Name();
  }
}

}  // namespace
}  // namespace vb
