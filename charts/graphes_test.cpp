#include "charts/graphes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/liste_affichage_test_support.h"
#include "charts/page_graphe.h"
#include "charts/r_graphe.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "tools/base_demo.h"

namespace R_GRAPHE {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using liste_affichage_test::Commencant_Par;
using liste_affichage_test::Lignes;
using liste_affichage_test::Sortie_Programme;
using liste_affichage_test::Textes;

// A page of 16,000 x 16,000 twips (a sixteenth: 1,000); a 1 x 1 mosaic is
// then 16,000 x 16,000 with 14,000 x 14,000 usable. On the recorder a
// 10-point character is 100 twips wide and 200 high. The preview takes the
// list (Apercu 1) and keeps its lines.
class Graphes : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    AffichageNom = {"", "FNAM", "BIRN"};
    NomPolice = "Arial";
    TaillePoliceMaxi = 10;
    FeuilletsVerticaux = FeuilletsHorizontaux = 99;
    Apercu = 1;
    OrientationGraphe = 0;
    GrapheDetaille = ImprCouleurs = ImprDates = 0;
    GrapheSansImplexe = 0;
    MarqueDonnee.clear();
    AbreviationMariage = "×";
    Installer_Apercu([this](const std::string& sens) {
      ++apercus;
      sensApercu = sens;
      liste = Lignes();
    });
  }
  void TearDown() override {
    Installer_Apercu(nullptr);
    Fermer_ListeAffichage();
    NbEnregistrements = 0;
    FeuilletsVerticaux = FeuilletsHorizontaux = 0;
    TaillePoliceMaxi = 0;
    Apercu = 0;
    GrapheDetaille = ImprCouleurs = ImprDates = 0;
    OrientationGraphe = 0;
    GrapheCouple = false;
    MarqueDonnee.clear();
    NomPolice.clear();
    SensGraphe.clear();
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().End();
    Famille::TearDown();
  }
  // The records of the list handed to the preview, without the header.
  std::vector<std::string> Enregistrements() const {
    return liste.empty() ? liste : std::vector<std::string>(liste.begin() + 1, liste.end());
  }

  vb::RecorderSurface surface{16000, 16000};
  SurfaceImpressionRemplacee remplacee{surface};
  int apercus = 0;
  std::string sensApercu = "?";
  std::vector<std::string> liste;
};

TEST_F(Graphes, APersonAloneIsOneBoxUnderItsTitleOnOneSheet) {
  const int32_t p = Personne("Roy", "Jean", "H");
  Graphe_Personne(p, 5, 3);
  EXPECT_EQ(NbFeuillesAsc, 1);
  EXPECT_EQ(NbFeuillesDesc, 1);
  EXPECT_EQ(FeuilletsVerticaux, 1);
  EXPECT_EQ(FeuilletsHorizontaux, 1);
  EXPECT_EQ(LargeurCase, LargeurUtile);
  EXPECT_EQ(HauteurCase, 875);  // 14,000 / 16
  ASSERT_EQ(apercus, 1);
  EXPECT_EQ(sensApercu, "");
  EXPECT_FALSE(vb::Jobs().Visible());
  ASSERT_EQ(liste.size(), 9u);
  EXPECT_EQ(liste[0], "1,1,16000,16000");
  EXPECT_EQ(std::vector<std::string>(liste.begin() + 1, liste.begin() + 8),
            (std::vector<std::string>{
                "\"L\",800,800,800,15200,-1", "\"L\",800,800,15200,800,-1", "\"L\",800,15200,15200,15200,-1",
                "\"L\",15200,800,15200,15200,-1",
                // The title: 800 x 200 twips at 10 points, in a grey box twice as wide.
                "\"C\",8000,700,800,100,2,11184810", "\"T\",\"Jean Roy\",7600,600,10",
                // The root on its axis 1,000 + 14,000 / 2, a tenth of a row low.
                "\"C\",8000,8088,7000,394,2,-1"}));
  EXPECT_TRUE(liste[8].starts_with("\"T\",\"Jean Roy\",")) << liste[8];
}

TEST_F(Graphes, TheJobShowsItsCaptionAndNothingIsDrawnForAnEmptyBase) {
  std::string titre;
  vb::Jobs().SetEventPump([&] { titre = vb::Jobs().Title(); });
  Graphe_Personne(1, 2, 2);
  EXPECT_EQ(NbEnregistrements, 0);
  EXPECT_EQ(apercus, 0);
  EXPECT_FALSE(vb::Jobs().Visible());

  const int32_t p = Personne("Roy", "Jean", "H");
  Parents(p, Personne("Roy", "Paul", "H"), 0);
  Graphe_Personne(p, 2, 2);
  EXPECT_EQ(titre, "Préparation de l'arbre");
  EXPECT_EQ(apercus, 1);
}

TEST_F(Graphes, AStopDuringTheCollectionDiscardsTheChart) {
  const int32_t p = Personne("Roy", "Jean", "H");
  Pedigree(p, 4);
  vb::Jobs().SetEventPump([] { vb::Jobs().RequestStop(); });
  Graphe_Personne(p, 4, 0);
  EXPECT_EQ(NbEnregistrements, 0);
  EXPECT_EQ(apercus, 0);
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::FileExists(vb::JoinPath(DossierTravail, NomBase + ".tvp")));
}

TEST_F(Graphes, AnAncestorChartCountsTheRootAsOneDescendantLeaf) {
  const int32_t p = Personne("Roy", "Jean", "H");
  Parents(p, Personne("Roy", "Paul", "H"), Personne("Le", "Anne", "F"));
  Parents(Personne("Roy", "Luc", "H"), p, 0);
  Graphe_Personne(p, 2, 0);
  EXPECT_EQ(NbFeuillesAsc, 2);
  EXPECT_EQ(NbFeuillesDesc, 1);
  EXPECT_EQ(NbEntreesDesc, 0);
  // The root and its two parents.
  EXPECT_EQ(Commencant_Par(Enregistrements(), "\"C\"").size(), 4u);
}

TEST_F(Graphes, ACoupleChartWithoutDescendantGenerationsCentresNothingOnTheDescendantSide) {
  const int32_t mari = Personne("Roy", "Jean", "H"), femme = Personne("Le", "Anne", "F");
  Parents(mari, Personne("Roy", "Paul", "H"), Personne("Gal", "Rose", "F"));
  const int32_t m = Union(mari, femme);
  Parents(Personne("Roy", "Luc", "H"), mari, femme);
  for (const int16_t o : {0, 2}) {
    SCOPED_TRACE(o);
    OrientationGraphe = o;
    FeuilletsVerticaux = FeuilletsHorizontaux = 99;
    Graphe_Couple(m, 1, 0);
    EXPECT_EQ(NbFeuillesAsc, 3);
    EXPECT_EQ(NbFeuillesDesc, 0);
    EXPECT_EQ(NbEntreesDesc, 0);
    EXPECT_EQ(o == 0 ? DecalageAscVertical : DecalageAscHorizontal, 0);
    EXPECT_EQ(o == 0 ? DecalageDescVertical : DecalageDescHorizontal, 7000);
    // The title, the two spouses and the husband's parents.
    EXPECT_EQ(Commencant_Par(Enregistrements(), "\"C\"").size(), 5u);
    EXPECT_EQ(Textes(Enregistrements())[0], "Jean Roy - Anne Le");
  }
}

TEST_F(Graphes, AHusbandWithoutParentsLeavesTheWholeAncestorTableToTheWifesBand) {
  // Three ancestor leaves: the husband, the wife's two parents. Two columns
  // of 7,000, rows of 875; the husband stands in the middle of the first
  // third, the wife in the middle of the rest, her parents in her band.
  const int32_t mari = Personne("Roy", "Jean", "H"), femme = Personne("Le", "Anne", "F");
  Parents(femme, Personne("Le", "Marc", "H"), Personne("Gal", "Rose", "F"));
  const int32_t m = Union(mari, femme);
  Graphe_Couple(m, 1, 0);
  EXPECT_EQ(LargeurCase, 7000);
  EXPECT_EQ(PositionRacine, 11500);
  const std::vector<std::string> e = Enregistrements();
  EXPECT_EQ(std::vector<std::string>(e.begin() + 6, e.end()),
            (std::vector<std::string>{
                "\"C\",11500,3333,3500,394,2,-1", "\"T\",\"Jean Roy\",11100,3233,10",
                "\"C\",11500,10333,3500,394,2,-1", "\"T\",\"Anne Le\",11150,10233,10",
                "\"L\",15000,3333,15000,10333,-1",
                // The wife's band starts 14,000 / 3 = 4,667 down.
                "\"L\",8000,8000,8000,10334,-1", "\"C\",4500,8000,3500,394,2,-1", "\"T\",\"Marc Le\",4150,7900,10",
                "\"L\",8000,12667,8000,10334,-1", "\"C\",4500,12667,3500,394,2,-1",
                "\"T\",\"Rose Gal\",4100,12567,10"}));
}

TEST_F(Graphes, TheMarkerHashTakesOneMoreCellAndShowsThePersonsUnionsUnderItsName) {
  const int32_t p = Personne("Roy", "Jean", "H"), epouse = Personne("Le", "Anne", "F");
  const int32_t m = Union(p, epouse, "", "1875");
  MarqueDonnee = "#";
  const struct {
    int16_t orientation;
    int32_t largeurCase;
  } cas[] = {{0, 7000}, {1, 7000}, {2, 4667}, {3, 4667}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.orientation);
    OrientationGraphe = c.orientation;
    FeuilletsVerticaux = FeuilletsHorizontaux = 99;
    Graphe_Personne(p, 2, 2);
    EXPECT_EQ(LargeurCase, c.largeurCase);
    EXPECT_EQ(Textes(Enregistrements()), (std::vector<std::string>{"Jean Roy", "Jean Roy", "×1875", "Anne Le"}));
  }
  // The couple's boxes have no second line for "#"; another marker gives
  // the spouse's data word.
  Ecrire_TextePersonne(epouse, "$Rennes");
  for (const char* marque : {"#", "$"}) {
    SCOPED_TRACE(marque);
    MarqueDonnee = marque;
    Graphe_Couple(m, 2, 2);
    const std::vector<std::string> attendu =
        marque[0] == '#' ? std::vector<std::string>{"Jean Roy - Anne Le", "Jean Roy", "Anne Le"}
                         : std::vector<std::string>{"Jean Roy - Anne Le", "Jean Roy", "Anne Le", "Rennes"};
    EXPECT_EQ(Textes(Enregistrements()), attendu);
  }
}

TEST_F(Graphes, AcrossThePageTheLinesToTheRootsMeetBoxesThatTakeOneMoreCell) {
  // A father only (his wife missing) and a child: the lines to the root end
  // on the root box's axis, half a cell right of the middle of the drawing.
  const int32_t p = Personne("Roy", "Jean", "H"), pere = Personne("Roy", "Paul", "H");
  Parents(p, pere, 0);
  Parents(Personne("Roy", "Luc", "H"), p, 0);
  GrapheDetaille = 1;
  for (const int16_t o : {2, 3}) {
    SCOPED_TRACE(o);
    OrientationGraphe = o;
    FeuilletsVerticaux = FeuilletsHorizontaux = 99;
    Graphe_Personne(p, 1, 1);
    const std::string x = std::to_string(vb::CLng(LargeurGraphe / 2.0 + LargeurCase / 2.0));
    const int cote = o == 2 ? -1 : 1;
    const std::string ascendants = std::to_string(vb::CLng(PositionRacine + cote * HauteurCase / 2.0));
    const std::string descendants = std::to_string(vb::CLng(PositionRacine - cote * HauteurCase / 2.0));
    const std::vector<std::string> e = Enregistrements();
    // The father's line comes from his slot, left of the root, and ends on
    // the root box's axis; the child's line ends there too.
    int depuisLePere = 0, versLEnfant = 0;
    for (const std::string& l : Commencant_Par(e, "\"L\"")) {
      depuisLePere += l.ends_with("," + x + "," + ascendants + ",-1") && !l.starts_with("\"L\"," + x + ",");
      versLEnfant += l.ends_with("," + x + "," + descendants + ",-1");
    }
    EXPECT_EQ(depuisLePere, 1);
    EXPECT_GE(versLEnfant, 1);
  }
  // A couple with "#": the joining line runs between the spouses' boxes.
  GrapheDetaille = 0;
  MarqueDonnee = "#";
  OrientationGraphe = 2;
  const int32_t femme = Personne("Le", "Anne", "F");
  Parents(femme, Personne("Le", "Marc", "H"), 0);
  Graphe_Couple(Union(p, femme), 1, 0);
  const std::vector<std::string> cases = Commencant_Par(Enregistrements(), "\"C\"");
  ASSERT_GE(cases.size(), 3u);
  const auto x = [](const std::string& c) { return c.substr(4, c.find(',', 4) - 4); };
  const std::string y = std::to_string(vb::CLng(PositionRacine + HauteurCase / 2.0));
  EXPECT_THAT(Commencant_Par(Enregistrements(), "\"L\"," + x(cases[1]) + "," + y + "," + x(cases[2]) + "," + y),
              testing::SizeIs(1));
}

TEST_F(Graphes, InRowsTheFirstRowOfBoxesStandsUnderTheTitle) {
  // A large title (40 points: 800 twips high) over four generations.
  const int32_t p = Personne("Roy", "Jean", "H");
  Pedigree(p, 3);
  Parents(Personne("Roy", "Luc", "H"), p, 0);
  TaillePoliceMaxi = 40;
  for (const int16_t o : {2, 3}) {
    for (const int16_t detaille : {0, 1}) {
      SCOPED_TRACE(std::to_string(o) + " " + std::to_string(detaille));
      OrientationGraphe = o;
      GrapheDetaille = detaille;
      FeuilletsVerticaux = FeuilletsHorizontaux = 99;
      Graphe_Personne(p, 3, 2);
      const std::vector<std::string> cases = Commencant_Par(Enregistrements(), "\"C\"");
      const std::vector<std::string> textes = Commencant_Par(Enregistrements(), "\"T\"");
      ASSERT_GE(textes.size(), 8u);
      // "C",x,y,half width,half height,...; "T","text",x,y,size.
      const auto nombres = [](const std::string& c) {
        std::vector<double> v;
        for (size_t i = c.rfind('"') + 1; i != std::string::npos; i = c.find(',', i + 1))
          if (i + 1 < c.size()) v.push_back(std::stod(c.substr(i + 1)));
        return v;
      };
      const std::vector<double> titre = nombres(cases[0]);
      double haut = 1e9, bas = 0;
      for (size_t k = 1; k < cases.size(); ++k) {
        const std::vector<double> c = nombres(cases[k]);
        haut = std::min(haut, c[1] - c[3]);
        bas = std::max(bas, c[1] + c[3]);
      }
      for (size_t k = 1; k < textes.size(); ++k) haut = std::min(haut, nombres(textes[k])[1]);
      EXPECT_GT(haut, titre[1] + titre[3]);
      // And the last row stays inside the frame.
      EXPECT_LT(bas, HauteurGraphe - 800);
    }
  }
}

TEST_F(Graphes, SheetCountsOf99OrBelow1AreComputedAndWrittenBackTypedOnesStay) {
  // Five ancestor generations: 32 leaves need two sheets down, one across.
  const int32_t p = Personne("Roy", "Jean", "H");
  Pedigree(p, 6);
  const struct {
    int16_t verticaux, horizontaux, attenduV, attenduH;
  } cas[] = {{99, 99, 2, 1}, {0, -3, 2, 1}, {2, 3, 2, 3}, {1, 1, 1, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.verticaux << " x " << c.horizontaux);
    FeuilletsVerticaux = c.verticaux;
    FeuilletsHorizontaux = c.horizontaux;
    Graphe_Personne(p, 5, 0);
    EXPECT_EQ(FeuilletsVerticaux, c.attenduV);
    EXPECT_EQ(FeuilletsHorizontaux, c.attenduH);
    EXPECT_EQ(liste[0].substr(0, 4), std::to_string(c.attenduV) + "," + std::to_string(c.attenduH) + ",");
    // Six columns (five generations and the root) in a multiple of the
    // sheets across; 32 rows in the usable height.
    const int32_t colonnes = (5 / c.attenduH + 1) * c.attenduH;
    EXPECT_EQ(LargeurCase, vb::CLng(static_cast<double>(LargeurUtile) / colonnes));
    EXPECT_EQ(HauteurCase, vb::CLng(HauteurUtile / 32.0));
  }
}

TEST_F(Graphes, RootBoxesTakeTheirSexsColourOnlyInColourTheTitleStaysGrey) {
  CouleurCadreHomme = 0xFF0000;
  CouleurCadreFemme = 0x0000FF;
  const int32_t mari = Personne("Roy", "Jean", "H"), femme = Personne("Le", "Anne", "F");
  const int32_t m = Union(mari, femme);
  for (const int16_t couleurs : {1, 0}) {
    SCOPED_TRACE(couleurs);
    ImprCouleurs = couleurs;
    Graphe_Couple(m, 1, 1);
    std::vector<std::string> couleursCases;
    for (const std::string& c : Commencant_Par(Enregistrements(), "\"C\"")) couleursCases.push_back(c.substr(c.rfind(',') + 1));
    EXPECT_EQ(couleursCases, couleurs ? (std::vector<std::string>{"11184810", "16711680", "255"})
                                      : (std::vector<std::string>{"11184810", "-1", "-1"}));
  }
}

TEST_F(Graphes, ThePreviewReceivesTheOrientationPrintingDeletesTheList) {
  const int32_t p = Personne("Roy", "Jean", "H");
  for (const int16_t o : {0, 1, 2, 3}) {
    OrientationGraphe = o;
    Graphe_Personne(p, 1, 1);
    EXPECT_EQ(sensApercu, o >= 2 ? "H" : "") << o;
  }
  // Printed: one page on the recorder, the list gone, the orientation
  // cleared.
  Apercu = 0;
  OrientationGraphe = 2;
  Graphe_Personne(p, 1, 1);
  EXPECT_EQ(apercus, 4);
  EXPECT_EQ(SensGraphe, "");
  EXPECT_EQ(NbEnregistrements, 0);
  EXPECT_FALSE(vb::FileExists(vb::JoinPath(DossierTravail, NomBase + ".tvp")));
  EXPECT_EQ(std::count(surface.Log().begin(), surface.Log().end(), "newpage"), 1);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Graphes, AListThatCannotBeWrittenEndsTheChartWithTheErrorAndNoList) {
  const int32_t p = Personne("Roy", "Jean", "H");
  DossierTravail = vb::JoinPath(dossier.Path(), "absent");
  try {
    Graphe_Personne(p, 1, 1);
    ADD_FAILURE() << "no error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), 76);  // path not found
  }
  EXPECT_EQ(NbEnregistrements, 0);
  EXPECT_EQ(apercus, 0);
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_TRUE(surface.Log().empty());
}

TEST_F(Graphes, DetailedChartsWriteTheUnionTextsOfTheRoots) {
  // Person chart: three columns of 4,667 (two generations and the extra
  // one), rows of 1,750; the root's axis at 1,000 + 2 x 4,667 + 2,333.5.
  // "1899×" is 500 x 200 twips at 10 points, a quarter of a row would give
  // 21.875 points: capped at 10.
  GrapheDetaille = 1;
  const int32_t p = Personne("Roy", "Jean", "H"), pere = Personne("Roy", "Paul", "H");
  const int32_t mere = Personne("Le", "Anne", "F");
  Parents(p, pere, mere);
  Union(pere, mere, "", "1899");
  Graphe_Personne(p, 1, 0);
  EXPECT_EQ(PositionRacine, 12668);
  EXPECT_THAT(Commencant_Par(Enregistrements(), "\"T\",\"1899"),
              testing::ElementsAre("\"T\",\"1899×\",9834,7900,10"));
  // Without ancestor generations, no parents' union.
  Graphe_Personne(p, 0, 0);
  EXPECT_TRUE(Commencant_Par(Enregistrements(), "\"T\",\"1899").empty());

  // Couple chart: two columns of 7,000, the couple's union on the
  // descendants' side of the root column.
  const int32_t mari = Personne("Gal", "Marc", "H"), femme = Personne("Lam", "Rose", "F");
  const int32_t m = Union(mari, femme, "", "1924");
  FeuilletsVerticaux = FeuilletsHorizontaux = 99;
  Graphe_Couple(m, 1, 0);
  EXPECT_EQ(PositionRacine, 11500);
  EXPECT_THAT(Commencant_Par(Enregistrements(), "\"T\",\"1924"), testing::ElementsAre("\"T\",\"1924×\",14500,7900,10"));
}

// The demo base's mixed chart of René MARTIN (17): 5 ancestor and 3
// descendant generations asked, 2 of each found, on a PDF printer, over the
// automatic mosaic and over a typed one.
TEST_F(Graphes, TheDemoBasesMixedChartPrintedToPdfNamesEveryCollectedPerson) {
  Remplir_BaseDemo();
  ASSERT_EQ(NumeroMaxPersonne, 40);
  ASSERT_EQ(Nom_Personne(17), "Ren\xE9 MARTIN");
  // The root, his parents and grandparents, his children and grandchildren.
  const std::vector<int32_t> collectes = {17, 7, 8, 1, 2, 3, 4, 27, 28, 35, 36};
  vb::SetStandInPrinters({{"A", vb::vbPRORLandscape, vb::vbPRPSA4}});
  vb::SetPrinter({"A", vb::vbPRORLandscape, vb::vbPRPSA4});
  Apercu = 0;
  struct Cas {
    int16_t verticaux, horizontaux;
    int pages;
  };
  for (const Cas& cas : {Cas{99, 99, 1}, Cas{2, 3, 6}}) {
    SCOPED_TRACE(std::to_string(cas.verticaux) + " x " + std::to_string(cas.horizontaux));
    FeuilletsVerticaux = cas.verticaux;
    FeuilletsHorizontaux = cas.horizontaux;
    const std::string pdf = dossier.File("graphe" + std::to_string(cas.pages) + ".pdf");
    vb::Printer().SetOutputFile(pdf);
    {
      SurfaceImpressionRemplacee imprimante(vb::Printer());
      Graphe_Personne(17, 5, 3);
    }
    vb::Printer().EndDoc();
    EXPECT_EQ(FeuilletsVerticaux * FeuilletsHorizontaux, cas.verticaux == 99 ? 1 : cas.verticaux * cas.horizontaux);
    EXPECT_THAT(Sortie_Programme("pdfinfo", {pdf}), HasSubstr("Pages:           " + std::to_string(cas.pages)));
    const std::string texte = Sortie_Programme("pdftotext", {pdf, "-"});
    for (const int32_t n : collectes) EXPECT_THAT(texte, HasSubstr(Nom_Personne(n))) << n;
    // Nobody else: not the spouses, not the cousins.
    for (const int32_t n : {22, 31, 13, 29}) EXPECT_THAT(texte, Not(HasSubstr(Nom_Personne(n)))) << n;
  }
  vb::SetStandInPrinters({});
}

}  // namespace
}  // namespace R_GRAPHE
