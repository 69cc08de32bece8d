#include "charts/texte_case.h"

#include <gtest/gtest.h>

#include "charts/liste_affichage_test_support.h"
#include "common/print_surface.h"
#include "platform/draw/recorder_surface.h"
#include "platform/jobs.h"

namespace R_GRAPHE {
namespace {

// A "T" record read back.
struct Texte {
  std::string texte;
  int32_t x = 0, y = 0;
  std::string taille;
};

std::vector<Texte> Textes() {
  std::vector<Texte> textes;
  for (const std::string& ligne : liste_affichage_test::Enregistrements()) {
    if (!ligne.starts_with("\"T\",\"")) continue;
    const size_t fin = ligne.find('"', 5);
    Texte t;
    t.texte = ligne.substr(5, fin - 5);
    const std::string reste = ligne.substr(fin + 2);
    const size_t v1 = reste.find(','), v2 = reste.find(',', v1 + 1);
    t.x = std::stoi(reste.substr(0, v1));
    t.y = std::stoi(reste.substr(v1 + 1, v2 - v1 - 1));
    t.taille = reste.substr(v2 + 1);
    textes.push_back(t);
  }
  return textes;
}

std::vector<std::string> Lignes(const std::vector<Texte>& textes) {
  std::vector<std::string> lignes;
  for (const Texte& t : textes) lignes.push_back(t.texte);
  return lignes;
}

// The recorder measures 10 twips per character and 20 twips of line height
// per point: at the provisional 5 points of a compact box (TaillePoliceMaxi
// 10) a character is 50 twips wide and a line 100 twips high.
class TexteCase : public ::testing::Test {
 protected:
  void SetUp() override {
    TaillePoliceMaxi = 10;
    NbEnregistrements = 0;
  }
  void TearDown() override { TaillePoliceMaxi = 0; }
  // A compact box centred on (1000, 2000) and its text.
  static std::vector<Texte> Boite(const std::string& texte, int32_t largeur, int32_t hauteur) {
    NbEnregistrements = 0;
    Ajouter_Case(1000, 2000, largeur / 2, hauteur / 2, 2, -1);
    Ecrire_TexteCase(texte, largeur, hauteur);
    return Textes();
  }
  liste_affichage_test::DossierListe dossier;
  vb::RecorderSurface surface;
  SurfaceImpressionRemplacee remplacee{surface};
};

TEST_F(TexteCase, LinesAreSplitWrappedAndCut) {
  // Slot heights: 1000 allows 9 lines of the provisional size, 250 two, 150
  // one. Width 2000: 34 characters; width 706: 12 characters.
  const struct {
    const char* cas;
    std::string texte;
    int32_t largeur, hauteur;
    std::vector<std::string> lignes;
  } cas[] = {
      {"name, years, place", "Jean Martin#1850-1910#Saint-Malo", 2000, 1000,
       {"Jean Martin", "1850-1910", "Saint-Malo"}},
      {"a third # stays in line 3", "Jean#1850#Paris#Nord", 2000, 1000, {"Jean", "1850", "Paris#Nord"}},
      {"empty first line skipped", "#Paris", 2000, 1000, {"Paris"}},
      {"two lines allowed of three", "Jean#1850#Paris", 2000, 250, {"Jean", "1850..."}},
      {"continuation starts with a blank", "Jean Pierre Martin", 706, 1000, {"Jean Pierre", " Martin"}},
      {"word too wide for an empty line", "Constantinople", 706, 1000, {"", " Constantinople"}},
      {"... when no next line is allowed", "Constantinople", 706, 150, {"..."}},
      {"cut in the middle of a wrapped line", "Jean Pierre Martin Dupont", 706, 150, {"Jean Pierre..."}},
      {"cut at the last word", "Jean Pierre Martin Dupont", 706, 250, {"Jean Pierre", " Martin..."}},
      {"cut before a new candidate line", "Jean#Paris", 2000, 150, {"Jean..."}},
      {"a fitting line is kept whole", "Jean#Pierre Martin Dupont", 706, 250, {"Jean", "Pierre..."}},
      {"two blanks make an empty word", "Jean  Pierre Martin", 706, 1000, {"Jean  Pierre", " Martin"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    EXPECT_EQ(Lignes(Boite(c.texte, c.largeur, c.hauteur)), c.lignes);
  }
}

TEST_F(TexteCase, ABoxWithoutTextWritesNoTextRecord) {
  for (const char* texte : {"", "#", "##"}) {
    SCOPED_TRACE(texte);
    EXPECT_TRUE(Boite(texte, 2000, 1000).empty());
    EXPECT_EQ(NbEnregistrements, 1);
  }
}

TEST_F(TexteCase, TheFontFillsTheWidthShrinksToTheHeightAndStopsAtTheMaximum) {
  const struct {
    const char* cas;
    std::string texte;
    int32_t largeur, hauteur;
    const char* taille;
  } cas[] = {
      // Widest line 4 characters at 5 points = 200; 5 x 1700 / 200 = 42.5
      // points, whose line (850) is too high for the band of 135: 6.75.
      {"one line in a low box", "Jean", 2000, 150, "6.75"},
      // 42.5 points fits a band of 9000, but the maximum is 10.
      {"short text in a large box", "Jean", 2000, 10000, "10"},
      // 11 characters: 5 x 1700 / 550 = 15.45..., lines of 309 for three
      // shares of 150: 7.5.
      {"three lines", "Jean Martin#1850#Paris", 2000, 500, "7.5"},
      // 12 characters at 5 points = 600 = 0.85 x 706: the width keeps 5 points.
      {"a line as wide as the box", "Jean  Pierre Martin", 706, 1000, "5"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const std::vector<Texte> textes = Boite(c.texte, c.largeur, c.hauteur);
    ASSERT_FALSE(textes.empty());
    for (const Texte& t : textes) EXPECT_EQ(t.taille, c.taille);
    // The surface is left at the size of the box.
    EXPECT_DOUBLE_EQ(surface.FontSize(), std::stod(c.taille));
  }
}

TEST_F(TexteCase, EachLineIsCentredOnTheBoxAndInItsShareOfTheBand) {
  const std::vector<Texte> textes = Boite("Jean#1850-1910#Paris", 2000, 1000);
  // 10 points: the band of 900 from 2000 - 450 has three shares of 300
  // whose lines are 200 high; the widths are 400, 900 and 500.
  ASSERT_EQ(textes.size(), 3u);
  EXPECT_EQ(textes[0].taille, "10");
  EXPECT_EQ((std::pair{textes[0].x, textes[0].y}), (std::pair{800, 1600}));
  EXPECT_EQ((std::pair{textes[1].x, textes[1].y}), (std::pair{550, 1900}));
  EXPECT_EQ((std::pair{textes[2].x, textes[2].y}), (std::pair{750, 2200}));
}

TEST_F(TexteCase, AnEmptyOutputLineTakesItsShareAndAnEmptyRecord) {
  const std::vector<Texte> textes = Boite("Constantinople", 706, 1000);
  ASSERT_EQ(textes.size(), 2u);
  // " Constantinople": 15 characters at 5 points = 750 against 600: 4 points;
  // two shares of 450 for lines of 80.
  EXPECT_EQ(textes[0].taille, "4");
  EXPECT_EQ(textes[0].y, 2000 - 450 + 185);
  EXPECT_EQ(textes[1].y, 2000 - 450 + 450 + 185);
  EXPECT_EQ(textes[0].x, 1000);
  EXPECT_EQ(textes[1].x, 1000 - 300);
}

TEST_F(TexteCase, WidthsOfLongLinesAtLargeSizesAreNotCutTo16Bits) {
  // 80 characters at 50 points are 40,000 twips wide: the line fits a slot
  // of 50,000 (usable 42,500) and keeps its size.
  TaillePoliceMaxi = 100;
  const std::string ligne(80, 'x');
  const std::vector<Texte> textes = Boite(ligne, 50000, 1000000);
  ASSERT_EQ(textes.size(), 1u);
  EXPECT_EQ(textes[0].texte, ligne);
  // 50 x 42,500 / 40,000.
  EXPECT_EQ(textes[0].taille, "53.125");
  EXPECT_EQ(textes[0].x, 1000 - 21250);
}

TEST_F(TexteCase, ACompactBoxYieldsOnceWhileAJobRuns) {
  int tours = 0;
  vb::Jobs().Begin("Arbre");
  vb::Jobs().SetEventPump([&] { ++tours; });
  Boite("Jean", 2000, 1000);
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  EXPECT_EQ(tours, 1);
}

}  // namespace
}  // namespace R_GRAPHE
