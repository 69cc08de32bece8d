/*
 * Prints small hand-written display lists and compares the drawing calls of each tile, as text,
 * with the expected ones. A test writes its records with Liste, then Imprimer runs the printing on
 * a recording surface and cuts the log into one piece per tile. The cut relies on the event pump
 * set in SetUp, which notes the log's length when a tile is announced, before anything of it is
 * drawn. The sheet counts, the record count and the print options are globals shared with the
 * printing code, so they are set before each print and reset after each test. The last test goes
 * to a PDF printer instead and reads the result with external programs.
 */
#include "charts/imprimer_graphe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <map>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/liste_affichage_test_support.h"
#include "charts/r_graphe.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/printer_choice.h"
#include "common/report_options.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "testing/test_folder.h"

namespace R_GRAPHE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using liste_affichage_test::Sortie_Programme;

// A page of 12800 x 16000 twips: columns of 12000 twips overlapping by 800
// (column j from 12000 (j - 1) to 12000 j + 800), rows of 15000 overlapping
// by 256 (row i from 15000 (i - 1) to 15000 i + 256). On the recorder a
// character is 10 twips wide per point and a line 20 twips high per point.
constexpr double kSW = 12800, kSH = 16000;

// Holds the recorder and the tile positions for one test, and puts the globals that the printing
// reads into a known state.
class ImprimerGraphe : public ::testing::Test {
 protected:
  void SetUp() override {
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    // The expected progress lines "Hauteur" and "Largeur" come from this catalogue, so a test
    // cannot go on without it.
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
    NomPolice = "Arial";
    ImprCouleurs = 0;
    SensGraphe.clear();
    // A request left standing would end the printing at its first tile, as the flag is tested
    // before anything is drawn.
    DemandeArret = false;
    // One pump per tile while the frame is hidden: it says which tile the
    // drawing that follows belongs to.
    vb::Jobs().SetEventPump([this] {
      // Both progress lines are set before the tile's first pump, so their text identifies the
      // tile. Later pumps of the same tile, which happen when records yield with the frame shown,
      // find the same text and must not move the recorded start.
      const std::string lignes = vb::Jobs().Line1() + " | " + vb::Jobs().Line2();
      if (tuiles.empty() || tuiles.back().first != lignes) tuiles.push_back({lignes, surface.Log().size()});
      // Runs after the position is noted, so whatever a stop requested here writes to the log is
      // counted under the tile just announced.
      if (pompe) pompe();
    });
  }
  void TearDown() override {
    // The pump captures the fixture and would outlive it.
    vb::Jobs().SetEventPump(nullptr);
    // The stop test's clock refers to a local variable that no longer exists by now.
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    Fermer_ListeAffichage();
    NbEnregistrements = 0;
    FeuilletsVerticaux = FeuilletsHorizontaux = 0;
    ImprCouleurs = 0;
    NomPolice.clear();
    SensGraphe.clear();
    DemandeArret = false;
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
  }

  // A hand-written list of `verticaux` x `horizontaux` sheets.
  void Liste(int16_t verticaux, int16_t horizontaux, const std::vector<std::string>& enregistrements) {
    // The globals and the file's first line carry the same counts: Liste(1, 2, ...) sets 1 and 2
    // and writes "1,2,0,0". The records follow one per line, with the quoted kind letter first.
    FeuilletsVerticaux = verticaux;
    FeuilletsHorizontaux = horizontaux;
    std::string octets = std::to_string(verticaux) + "," + std::to_string(horizontaux) + ",0,0\r\n";
    for (const std::string& e : enregistrements) octets += e + "\r\n";
    testing_support::WriteFile(Chemin(), octets);
    // This count decides whether the file is read and, at the end, whether it is deleted; with 0
    // the printing works on an empty list.
    NbEnregistrements = static_cast<int32_t>(enregistrements.size());
  }
  // Must stay the same path that Imprimer_Graphe builds from these two globals.
  std::string Chemin() const { return vb::JoinPath(DossierTravail, NomBase + ".tvp"); }

  // Prints the list on the recorder; the log of each tile, by "row/column".
  std::map<std::string, std::vector<std::string>> Imprimer() {
    // A test may print several times; the positions and the log must both restart at 0 together,
    // since one indexes the other.
    tuiles.clear();
    surface.ClearLog();
    {
      // The block keeps the replacement alive for just the print call.
      SurfaceImpressionRemplacee remplacee(surface);
      Imprimer_Graphe();
    }
    std::map<std::string, std::vector<std::string>> parTuile;
    const std::vector<std::string>& log = surface.Log();
    for (size_t k = 0; k < tuiles.size(); ++k) {
      // A tile's piece runs up to the start of the next one, the last to the end of the log. With
      // starts 0, 5, 5 and a log of 9 entries, the pieces are 0 to 4, nothing, and 5 to 8. A tile
      // announced without a drawing thus has an empty entry, while one never announced has none.
      const size_t fin = k + 1 < tuiles.size() ? tuiles[k + 1].second : log.size();
      parTuile[Tuile(tuiles[k].first)].assign(log.begin() + static_cast<std::ptrdiff_t>(tuiles[k].second),
                                               log.begin() + static_cast<std::ptrdiff_t>(fin));
    }
    return parTuile;
  }
  // "2/1" from the two progress lines "... :  2/ 3 | ... :  1/ 2".
  static std::string Tuile(const std::string& lignes) {
    // Reads the number between " : " and the next slash, searching from `depuis`. The number is
    // preceded by a blank, which stoi skips; turning it back into text gives a key without blanks.
    const auto nombre = [&](size_t depuis) {
      const size_t debut = lignes.find(" : ", depuis) + 3;
      return std::to_string(std::stoi(lignes.substr(debut, lignes.find('/', debut) - debut)));
    };
    return nombre(0) + "/" + nombre(lignes.find('|'));
  }
  // What a tile's log holds apart from its marks and its page end.
  static std::vector<std::string> Dessin(const std::vector<std::string>& log) {
    // Recognises the marks by their look: a black dotted pen of width 1, and labels at 6 points. A
    // test's own text at 6 points would be dropped too, so the lists here use other sizes.
    std::vector<std::string> dessin;
    for (const std::string& l : log)
      if (l != "newpage" && l.find("pen=0/1/2") == std::string::npos && l.find("font=Arial/6") == std::string::npos)
        dessin.push_back(l);
    return dessin;
  }
  // The counterpart of Dessin: keeps the lines and labels that it drops, in the order printed,
  // without the page end.
  static std::vector<std::string> Marques(const std::vector<std::string>& log) {
    std::vector<std::string> marques;
    for (const std::string& l : log)
      if (l.find("pen=0/1/2") != std::string::npos || l.find("font=Arial/6") != std::string::npos)
        marques.push_back(l);
    return marques;
  }

  testing_support::TestFolder dossier;
  vb::RecorderSurface surface{kSW, kSH};
  // For each tile announced, its progress lines and the log's length at that moment.
  std::vector<std::pair<std::string, size_t>> tuiles;
  // An extra action for each pump; empty unless a test sets it.
  std::function<void()> pompe;

 private:
  std::string ancienDossier_, ancienNom_;
};

// The page is 16000 high but the tile ends at 15256, so a box centred at 15300 is left out
// although it would fit on the paper. A text starting at 15250 is kept whole: its second line, 160
// lower at 15410, is printed below the tile's end. The log is compared unfiltered, which also
// shows that a single sheet gets no marks.
TEST_F(ImprimerGraphe, AOneSheetMosaicHasNoMarkAndEndsItsTileBelowThePage) {
  // The tile ends at SH - SH/16 + SW/50 = 15256.
  Liste(1, 1, {
                  "\"L\",100,0,100,20000,-1",       // cut at 15256, drawn from its second end
                  "\"C\",5000,15300,1000,500,2,-1",  // centred below the tile
                  "\"T\",\"Bas\",200,15300,8",        // its top below the tile
                  "\"T\",\"Nom#Pr\x94nom\",200,15250,8",
              });
  // Set to a value so that its clearing at the end can be seen.
  SensGraphe = "H";
  const auto pages = Imprimer();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages.at("1/1"), ElementsAre("line 100,15256-100,0 pen=0/2/0",
                                           "text 200,15250 \"Nom\" font=Arial/8 colour=0",
                                           "text 200,15410 \"Pr\x94nom\" font=Arial/8 colour=0", "newpage"));
  EXPECT_EQ(vb::Jobs().Line1(), "Hauteur :  1/ 1");
  EXPECT_EQ(vb::Jobs().Line2(), "Largeur :  1/ 1");
  // The list is gone, its count 0, the orientation cleared; the caller ends the job.
  EXPECT_FALSE(vb::FileExists(Chemin()));
  EXPECT_EQ(NbEnregistrements, 0);
  EXPECT_EQ(SensGraphe, "");
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(std::count(surface.Log().begin(), surface.Log().end(), "enddoc"), 0);
}

// At slope 1, the first case reaches x = 12800 at y = 3000 - 200 = 2800 and x = 12000 at y = 1000
// + 1000 = 2000, which is the end on sheet 1 and the start on sheet 2. The rising case covers the
// other branch of the row cuts: 100 + 747/2 = 473.5 becomes 474, and 1101 - 999/2 = 601.5 becomes
// 602.
TEST_F(ImprimerGraphe, ALineAcrossATileBorderIsCutExactlyAtTheBoundsOnBothSheets) {
  const struct {
    const char* cas;
    int16_t verticaux, horizontaux;
    std::string ligne;
    // Keyed by tile, in coordinates of the page, so the tile's start is already subtracted.
    std::map<std::string, std::vector<std::string>> dessin;
  } cas[] = {
      {"across the columns' border", 1, 2, "\"L\",11000,1000,13000,3000,-1",
       {{"1/1", {"line 11000,1000-12800,2800 pen=0/2/0"}}, {"1/2", {"line 0,2000-1000,3000 pen=0/2/0"}}}},
      {"given from right to left", 1, 2, "\"L\",13000,3000,11000,1000,-1",
       {{"1/1", {"line 11000,1000-12800,2800 pen=0/2/0"}}, {"1/2", {"line 0,2000-1000,3000 pen=0/2/0"}}}},
      // Slope 1/2 across the rows' border: 1101 - 747/2 = 727.5 and
      // 100 + 999/2 = 599.5 round to even.
      {"across the rows' border", 2, 1, "\"L\",100,14001,1101,16003,-1",
       {{"1/1", {"line 100,14001-728,15256 pen=0/2/0"}}, {"2/1", {"line 600,0-1101,1003 pen=0/2/0"}}}},
      {"rising across the rows' border", 2, 1, "\"L\",100,16003,1101,14001,-1",
       {{"1/1", {"line 474,15256-1101,14001 pen=0/2/0"}}, {"2/1", {"line 100,1003-602,0 pen=0/2/0"}}}},
      // A band is cut at the bounds without interpolation.
      {"a band", 1, 2, "\"L\",11000,1000,13000,3000,255",
       {{"1/1", {"box 11000,1000-12800,3000 pen=255/2/0 fill=0/255"}},
        {"1/2", {"box 0,1000-1000,3000 pen=255/2/0 fill=0/255"}}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    Liste(c.verticaux, c.horizontaux, {c.ligne});
    const auto pages = Imprimer();
    std::map<std::string, std::vector<std::string>> dessin;
    // The marks are taken out, since two sheets always have some along their common border.
    for (const auto& [tuile, log] : pages) dessin[tuile] = Dessin(log);
    EXPECT_EQ(dessin, c.dessin);
  }
}

// Depends on the columns being cut first and each result being rounded at once. On tile 2/1 the
// right end becomes 15001 - 2/100000 x 87200 = 14999.256, hence 14999, the same height as the left
// end. On row 1 that flat line lies inside the tile and is drawn.
TEST_F(ImprimerGraphe, ALineWhoseCutHasNoFiniteValueIsLeftOut) {
  // Nearly flat: cut at both column bounds it is flat at 14999, above row
  // 2, so its cut at the row divides by 0; row 2 prints nothing.
  Liste(2, 2, {"\"L\",0,14999,100000,15001,-1"});
  const auto pages = Imprimer();
  EXPECT_EQ(Dessin(pages.at("1/1")).size(), 1u);
  EXPECT_EQ(Dessin(pages.at("1/2")).size(), 1u);
  EXPECT_TRUE(pages.at("2/1").empty());
  EXPECT_TRUE(pages.at("2/2").empty());
}

// The height plays no part in the choice of rows: the box centred at 14990 reaches down to 15390,
// well into row 2, yet is printed on row 1 alone. The bounds belong to the tile, so a centre at
// exactly 15256 still counts for row 1.
TEST_F(ImprimerGraphe, ABoxIsOnTheRowsWhoseBandHoldsItsCentre) {
  // Row 1 runs to 15256, row 2 from 15000.
  const struct {
    int32_t centre;
    bool rangee1, rangee2;
  } cas[] = {{15100, true, true}, {15300, false, true}, {14990, true, false}, {15256, true, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.centre);
    Liste(2, 1, {"\"C\",5000," + std::to_string(c.centre) + ",1000,400,2,-1"});
    const auto pages = Imprimer();
    EXPECT_EQ(!Dessin(pages.at("1/1")).empty(), c.rangee1);
    EXPECT_EQ(!Dessin(pages.at("2/1")).empty(), c.rangee2);
  }
}

// The sides stand 5 % of the half width further in, 50 twips here, and the stubs bridge that gap:
// from 11400 to 11450 on the left. A side or stub beyond the page is left out, while the top and
// bottom edges are passed on uncut, as in 11450 to 13350 on a page 12800 wide. The fill is the one
// shape cut to the page.
TEST_F(ImprimerGraphe, ABoxOverAColumnBorderIsCutAtThePageEdges) {
  // Centre 12400, half width 1000: drawn from 11450 to 13350, i.e. from
  // -550 to 1350 on the second sheet.
  const std::string boite = ",12400,5000,1000,500,";
  const struct {
    const char* cas;
    int16_t couleurs;
    // The pen width as written in the record. In colour, edges are added from 3 on; the stubs are
    // drawn with width 2 whatever this says.
    std::string plume;
    std::vector<std::string> colonne1, colonne2;
  } cas[] = {
      {"in black and white", 0, "2",
       {"line 11450,4500-13350,4500 pen=0/2/0", "line 11450,5500-13350,5500 pen=0/2/0",
        "line 11450,4500-11450,5500 pen=0/2/0", "line 11400,5000-11450,5000 pen=0/2/0"},
       {"line -550,4500-1350,4500 pen=0/2/0", "line -550,5500-1350,5500 pen=0/2/0",
        "line 1350,4500-1350,5500 pen=0/2/0", "line 1400,5000-1350,5000 pen=0/2/0"}},
      // Pen 2 in colour: the fill alone, cut at the page edge.
      {"in colour, pen 2", 1, "2",
       {"box 11450,4500-12800,5500 pen=255/2/0 fill=0/255", "line 11400,5000-11450,5000 pen=0/2/0"},
       {"box 0,4500-1350,5500 pen=255/2/0 fill=0/255", "line 1400,5000-1350,5000 pen=0/2/0"}},
      // Pen 3: the edges that lie on the page over the fill.
      {"in colour, pen 3", 1, "3",
       {"box 11450,4500-12800,5500 pen=255/3/0 fill=0/255", "line 11450,4500-13350,4500 pen=0/3/0",
        "line 11450,5500-13350,5500 pen=0/3/0", "line 11450,4500-11450,5500 pen=0/3/0",
        "line 11400,5000-11450,5000 pen=0/2/0"},
       {"box 0,4500-1350,5500 pen=255/3/0 fill=0/255", "line -550,4500-1350,4500 pen=0/3/0",
        "line -550,5500-1350,5500 pen=0/3/0", "line 1350,4500-1350,5500 pen=0/3/0",
        "line 1400,5000-1350,5000 pen=0/2/0"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    ImprCouleurs = c.couleurs;
    // The colour 255 is in every case's record, but has an effect only when ImprCouleurs is not 0.
    Liste(1, 2, {"\"C\"" + boite + c.plume + ",255"});
    const auto pages = Imprimer();
    EXPECT_EQ(Dessin(pages.at("1/1")), c.colonne1);
    EXPECT_EQ(Dessin(pages.at("1/2")), c.colonne2);
  }
}

// The first box is centred at 15200, still inside the tile, so it is drawn although it runs off
// the paper. Its sides keep their full length down to 16200. The upper stub is a tenth of the half
// height, from 14100 to 14200.
TEST_F(ImprimerGraphe, VerticalStubsAreLeftOutBeyondThePage) {
  // A value that is not empty turns the stubs from the sides to the top and bottom.
  SensGraphe = "H";
  // Its bottom (16200) lies below the page: no bottom edge, no lower stub.
  Liste(1, 1, {"\"C\",5000,15200,1000,1000,2,-1", "\"C\",5000,3000,1000,1000,2,-1"});
  const auto pages = Imprimer();
  EXPECT_EQ(Dessin(pages.at("1/1")),
            (std::vector<std::string>{
                "line 4050,14200-5950,14200 pen=0/2/0", "line 4050,14200-4050,16200 pen=0/2/0",
                "line 5950,14200-5950,16200 pen=0/2/0", "line 5000,14100-5000,14200 pen=0/2/0",
                // The whole box: four edges, a stub above and one below.
                "line 4050,2000-5950,2000 pen=0/2/0", "line 4050,4000-5950,4000 pen=0/2/0",
                "line 4050,2000-4050,4000 pen=0/2/0", "line 5950,2000-5950,4000 pen=0/2/0",
                "line 5000,1900-5000,2000 pen=0/2/0", "line 5000,4100-5000,4000 pen=0/2/0"}));
}

// A corner of the sheet that is also a corner of the whole mosaic gets no mark: 1/1 lacks its top
// left, 2/3 its bottom right, and 1/2, in a middle column, has all four.
TEST_F(ImprimerGraphe, MarksStandAtTheCornersThatAreNotTheMosaics) {
  // The frame of a 2 x 3 drawing touches every tile.
  Liste(2, 3,
        {"\"L\",640,1000,640,29000,-1", "\"L\",640,1000,35000,1000,-1", "\"L\",640,29000,35000,29000,-1",
         "\"L\",35000,1000,35000,29000,-1"});
  const auto pages = Imprimer();
  ASSERT_EQ(pages.size(), 6u);
  // A cross of 400 x 500 twips each way, the label "i/j" at 6 points
  // (60 twips a character, 120 high), beside it.
  const auto marque = [](int x, int y, int xt, int yt, const std::string& etiquette) {
    const auto s = [](int v) { return std::to_string(v); };
    return std::vector<std::string>{"line " + s(x) + "," + s(y - 500) + "-" + s(x) + "," + s(y + 500) + " pen=0/1/2",
                                    "line " + s(x - 400) + "," + s(y) + "-" + s(x + 400) + "," + s(y) + " pen=0/1/2",
                                    "text " + s(xt) + "," + s(yt) + " \"" + etiquette + "\" font=Arial/6 colour=0"};
  };
  // Joins the marks in the order in which the page prints them: top left, bottom left, top right,
  // bottom right.
  const auto coins = [&](std::initializer_list<std::vector<std::string>> liste) {
    std::vector<std::string> tout;
    for (const auto& m : liste) tout.insert(tout.end(), m.begin(), m.end());
    return tout;
  };
  // The centres lie 1/32 of the page from its edges, 400 and 500 twips. The label is moved by
  // measured text: three characters (180) to the left and one line (120) up here, one character
  // (60) to the left at the bottom left.
  const auto hautGauche = [&](const std::string& e) { return marque(400, 500, 400 - 180, 500 - 120, e); };
  const auto basGauche = [&](const std::string& e) { return marque(400, 15500, 400 - 60, 15500, e); };
  const auto hautDroite = [&](const std::string& e) { return marque(12400, 500, 12400, 500 - 120, e); };
  const auto basDroite = [&](const std::string& e) { return marque(12400, 15500, 12400, 15500, e); };
  EXPECT_EQ(Marques(pages.at("1/1")), coins({basGauche("1/1"), hautDroite("1/1"), basDroite("1/1")}));
  EXPECT_EQ(Marques(pages.at("2/3")), coins({hautGauche("2/3"), basGauche("2/3"), hautDroite("2/3")}));
  EXPECT_EQ(Marques(pages.at("1/2")),
            coins({hautGauche("1/2"), basGauche("1/2"), hautDroite("1/2"), basDroite("1/2")}));
  for (const auto& [tuile, log] : pages) EXPECT_EQ(log.back(), "newpage") << tuile;
  // The progress lines are left showing the last tile after the printing.
  EXPECT_EQ(vb::Jobs().Line1(), "Hauteur :  2/ 2");
  EXPECT_EQ(vb::Jobs().Line2(), "Largeur :  3/ 3");
}

// Checks the sorted index of tiles and records against a plain test of every band on every tile.
// The expected text is worked out from the same generated bands, so their exact values do not
// matter.
TEST_F(ImprimerGraphe, EachTileDrawsTheRecordsThatMeetItInTheListsOrder) {
  // Bands of every size, many on the tiles' bounds, over 3 x 4 sheets: a
  // tile draws, in the list's order, each band that meets it.
  std::vector<std::string> enregistrements;
  struct Bande {
    int32_t x1, y1, x2, y2;
  };
  std::vector<Bande> bandes;
  uint32_t graine = 12345;
  // A congruential generator with a constant seed, giving 0 to n - 1. The unsigned product wraps
  // by definition, and the shift drops the low bits, which repeat after short periods.
  const auto hasard = [&graine](int32_t n) {
    graine = graine * 1103515245u + 12345u;
    return static_cast<int32_t>((graine >> 8) % static_cast<uint32_t>(n));
  };
  // The starts and ends of the tiles, continued one step past the mosaic. Adding hasard(3) - 1
  // puts a coordinate one twip before, on or after such a bound, where a wrong comparison would
  // show.
  const int32_t bornesX[] = {0, 800, 12000, 12800, 24000, 24800, 36000, 36800, 48000, 48800};
  const int32_t bornesY[] = {0, 256, 15000, 15256, 30000, 30256, 45000, 45256};
  for (int n = 0; n < 600; ++n) {
    const int32_t x1 = n % 3 == 0 ? bornesX[hasard(10)] + hasard(3) - 1 : hasard(50000);
    const int32_t y1 = n % 3 == 1 ? bornesY[hasard(8)] + hasard(3) - 1 : hasard(46000);
    // The far end is at least 1 beyond the near one, so no band has its ends swapped and the
    // expected boxes need no reordering.
    Bande b{x1, y1, x1 + 1 + hasard(n % 5 == 0 ? 40000 : 3000), y1 + 1 + hasard(n % 7 == 0 ? 40000 : 3000)};
    // Far ends on the bounds too.
    if (n % 4 == 2) b.x2 = std::max(b.x1 + 1, bornesX[hasard(10)] + hasard(3) - 1);
    if (n % 4 == 3) b.y2 = std::max(b.y1 + 1, bornesY[hasard(8)] + hasard(3) - 1);
    bandes.push_back(b);
    // The colour is the band's number from 1, so each logged box tells which record it is, and it
    // is never -1, which would make it a line.
    enregistrements.push_back("\"L\"," + std::to_string(b.x1) + "," + std::to_string(b.y1) + "," +
                              std::to_string(b.x2) + "," + std::to_string(b.y2) + "," + std::to_string(n + 1));
  }
  Liste(3, 4, enregistrements);
  const auto pages = Imprimer();
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const int32_t xmin = 12000 * (j - 1), xmax = 12000 * j + 800;
      const int32_t ymin = 15000 * (i - 1), ymax = 15000 * i + 256;
      std::vector<std::string> attendu;
      for (size_t n = 0; n < bandes.size(); ++n) {
        const Bande& b = bandes[n];
        // Touching a bound counts as meeting the tile, as in the printing: a band that ends
        // exactly at xmin is drawn with width 0.
        if (b.x1 > xmax || b.x2 < xmin || b.y2 < ymin || b.y1 > ymax) continue;
        const std::string c = std::to_string(n + 1);
        attendu.push_back("box " + std::to_string(std::max(b.x1, xmin) - xmin) + "," +
                          std::to_string(std::max(b.y1, ymin) - ymin) + "-" + std::to_string(std::min(b.x2, xmax) - xmin) +
                          "," + std::to_string(std::min(b.y2, ymax) - ymin) + " pen=" + c + "/2/0 fill=0/" + c);
      }
      const std::string tuile = std::to_string(i) + "/" + std::to_string(j);
      EXPECT_EQ(Dessin(pages.at(tuile)), attendu) << tuile;
    }
  }
}

// Column 2 ends at 24800, so the text at 25000 belongs to column 3 alone. The empty tile is still
// announced and has its entry, but there are two page ends for three tiles.
TEST_F(ImprimerGraphe, ATileWithoutRecordsGivesNoPage) {
  Liste(1, 3, {"\"T\",\"Un\",100,100,8", "\"T\",\"Trois\",25000,100,8"});
  const auto pages = Imprimer();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages.at("1/2").empty());
  EXPECT_EQ(std::count(surface.Log().begin(), surface.Log().end(), "newpage"), 2);
}

// The records are in turn a pen width of 0, a font size of 0, a coordinate that is not a number
// and an unknown kind. The valid line comes last, so its presence shows that none of them ended
// the printing.
TEST_F(ImprimerGraphe, RecordsTheSurfaceRefusesAreLeftOutAndThePrintingGoesOn) {
  Liste(1, 1, {"\"C\",5000,5000,1000,500,0,-1", "\"T\",\"Rien\",100,100,0", "\"L\",1,2,mauvais,4,-1",
               "\"X\",1,2,3", "\"L\",10,20,30,40,-1"});
  const auto pages = Imprimer();
  EXPECT_EQ(Dessin(pages.at("1/1")), std::vector<std::string>{"line 10,20-30,40 pen=0/2/0"});
  EXPECT_FALSE(vb::FileExists(Chemin()));
}

// The first pump belongs to tile 1's announcement and the second to its first record, so the
// request arrives in the middle of a tile. It is not looked at until tile 2 has been announced.
TEST_F(ImprimerGraphe, AStopFinishesTheTileAndStartsNoOther) {
  Liste(1, 3, {"\"L\",100,100,200,200,-1", "\"L\",300,300,400,400,-1", "\"L\",12100,100,12200,200,-1",
               "\"L\",24100,100,24200,200,-1"});
  SensGraphe = "H";
  // The frame shown: every record's yield pumps; the first one asks to stop.
  vb::Jobs().Begin("Graphe");
  int64_t horloge = 0;
  // Each reading moves the time on by 1000, so that successive yields are never too close together
  // to pump.
  vb::Jobs().SetClock([&horloge] { return horloge += 1000; });
  size_t pompes = 0;
  pompe = [&] {
    if (++pompes == 2) DemandeArret = true;
  };
  const auto pages = Imprimer();
  // Tile 1 has its three lines (the third in the overlap) and its page;
  // tile 2 is announced, not drawn.
  EXPECT_EQ(Dessin(pages.at("1/1")).size(), 3u);
  EXPECT_EQ(pages.at("1/1").back(), "newpage");
  EXPECT_THAT(pages.at("1/2"), ElementsAre("enddoc"));
  EXPECT_EQ(pages.count("1/3"), 0u);
  EXPECT_FALSE(vb::FileExists(Chemin()));
  EXPECT_FALSE(vb::Jobs().Visible());
  // Unlike a normal end, a stop keeps the count and the orientation, though the file is deleted.
  EXPECT_EQ(NbEnregistrements, 4);
  EXPECT_EQ(SensGraphe, "H");
}

// With a count of 0 the file is neither read nor deleted, so the unrelated content written over it
// does no harm and the file is still there afterwards. Both tiles are announced all the same.
TEST_F(ImprimerGraphe, AnEmptyListPrintsNothingAndDeletesNothing) {
  Liste(1, 2, {});
  testing_support::WriteFile(Chemin(), "autre");
  const auto pages = Imprimer();
  EXPECT_EQ(std::count(surface.Log().begin(), surface.Log().end(), "newpage"), 0);
  EXPECT_TRUE(vb::FileExists(Chemin()));
  EXPECT_EQ(pages.size(), 2u);
}

TEST_F(ImprimerGraphe, OnAPdfPrinterEachUsedTileIsAPage) {
  vb::SetStandInPrinters({{"A", vb::vbPRORPortrait, vb::vbPRPSA4}});
  vb::SetPrinter({"A", vb::vbPRORPortrait, vb::vbPRPSA4});
  const double SW = vb::Printer().ScaleWidth();
  // The point 1500 twips past the end of column 2. The box reaches 900 to the left of it, so it
  // stays 600 clear of column 2, which is left without a record.
  const std::string x3 = std::to_string(vb::CLng((SW - SW / 16) * 2 + SW / 16 + 1500));
  Liste(1, 3, {"\"T\",\"Jean Martin\",500,500,12", "\"C\"," + x3 + ",1500,900,400,2,-1",
               "\"T\",\"Hélène Géraud\"," + x3 + ",1400,12"});
  const std::string pdf = dossier.File("graphe.pdf");
  vb::Printer().SetOutputFile(pdf);
  Imprimer_Graphe();
  // The printing leaves the document open for its caller; it has to be ended before the programs
  // below read the file.
  vb::Printer().EndDoc();
  EXPECT_THAT(Sortie_Programme("pdfinfo", {pdf}), HasSubstr("Pages:           2"));
  // The PDF's second page is the mosaic's third column, as the empty tile between them gave no
  // page.
  EXPECT_THAT(Sortie_Programme("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}), HasSubstr("Hélène Géraud"));
  EXPECT_THAT(Sortie_Programme("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}), HasSubstr("Jean Martin"));
  // TearDown does not touch the printers, so the list is emptied here.
  vb::SetStandInPrinters({});
}

}  // namespace
}  // namespace R_GRAPHE
