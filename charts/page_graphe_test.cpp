#include "charts/page_graphe.h"

#include <gtest/gtest.h>

#include "base/index.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/liste_affichage_test_support.h"
#include "charts/r_graphe.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/draw/recorder_surface.h"
#include "platform/jobs.h"

namespace R_GRAPHE {
namespace {

using liste_affichage_test::Lignes;

// On the recorder a character is 10 twips wide per point and a line 20
// twips high per point; tabs go to stops every 720 twips.
class PageGraphe : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    TaillePoliceMaxi = 10;
    ImprDates = 0;
    AffichageNom = {"", "FNAM", "BIRN"};
    surface.SetDrawableArea(12000, 16000);
    Reinitialiser();
  }
  void TearDown() override {
    Reinitialiser();
    TaillePoliceMaxi = 0;
    FeuilletsVerticaux = FeuilletsHorizontaux = 0;
    LargeurCase = HauteurGraphe = LargeurGraphe = HauteurUtile = LargeurUtile = 0;
    MarqueDonnee.clear();
    NomPolice.clear();
    Famille::TearDown();
  }
  static void Reinitialiser() {
    Fermer_ListeAffichage();
    NbEnregistrements = 0;
    NumeroRenvoi = 0;
    TexteRenvois = "\t";
  }

  vb::RecorderSurface surface{12500, 16500};
  SurfaceImpressionRemplacee remplacee{surface};
};

TEST_F(PageGraphe, PreparerGrapheSizesTheMosaicAndWritesTheFrame) {
  const struct {
    double sw, sh;
    int16_t verticaux, horizontaux;
    std::vector<std::string> lignes;
    int32_t largeurCase, hauteurUtile, largeurUtile;
  } cas[] = {
      // One sheet: the drawing is the page, the frame a twentieth inside it.
      {12000, 16000, 1, 1,
       {"1,1,16000,12000", "\"L\",600,800,600,15200,-1", "\"L\",600,800,11400,800,-1",
        "\"L\",600,15200,11400,15200,-1", "\"L\",11400,800,11400,15200,-1"},
       2750, 14000, 10500},
      // Two rows of three: each sheet adds 15/16 of a page.
      {12000, 16000, 2, 3,
       {"2,3,31000,34500", "\"L\",600,800,600,30200,-1", "\"L\",600,800,33900,800,-1",
        "\"L\",600,30200,33900,30200,-1", "\"L\",33900,800,33900,30200,-1"},
       2750, 29000, 33000},
      // Halves round to even: SW/20 = 600.5, SH/20 = 800.5, the width
      // 23269.375, its right side 22668.5, the bottom 15209.5.
      {12010, 16010, 1, 2,
       {"1,2,16010,23269", "\"L\",600,800,600,15210,-1", "\"L\",600,800,22668,800,-1",
        "\"L\",600,15210,22668,15210,-1", "\"L\",22668,800,22668,15210,-1"},
       2752, 14009, 21768},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.lignes[0]);
    surface.SetDrawableArea(c.sw, c.sh);
    // An older chart's list, still open, and its notes are left behind.
    Reinitialiser();
    Ajouter_Ligne(1, 2, 3, 4, -1);
    NumeroRenvoi = 3;
    TexteRenvois = "\t(3)\n\t";
    FeuilletsVerticaux = c.verticaux;
    FeuilletsHorizontaux = c.horizontaux;
    NomPolice = "Times New Roman";
    surface.SetFillStyle(vb::vbFSSolid);
    surface.SetFillColor(255);
    Preparer_Graphe();
    EXPECT_EQ(Lignes(), c.lignes);
    EXPECT_EQ(NbEnregistrements, 4);
    EXPECT_EQ(LargeurCase, c.largeurCase);
    EXPECT_EQ(HauteurUtile, c.hauteurUtile);
    EXPECT_EQ(LargeurUtile, c.largeurUtile);
    EXPECT_EQ(NumeroRenvoi, 0);
    EXPECT_EQ(TexteRenvois, "\t");
    EXPECT_EQ(surface.FontName(), "Times New Roman");
    EXPECT_EQ(surface.FillStyle(), vb::vbFSTransparent);
    EXPECT_EQ(surface.FillColor(), 0);
  }
}

TEST_F(PageGraphe, ExtraireDonneeGivesTheWordAfterTheMarker) {
  const int32_t sans = Personne("Martin", "Jean", "H");
  const int32_t p = Personne("Martin", "Paul", "H");
  Ecrire_TextePersonne(p, "|Martin\r\nNé à Brest %Marin.pêcheur du port\r\n&Notaire\r\n€fin");
  const int32_t femme = Personne("Durand", "Marie", "F");
  Union(p, femme, "@Nantes ^Contrat.chez.maître");
  const struct {
    int32_t personne;
    const char* marque;
    const char* mot;
  } cas[] = {
      {p, "%", "Marin.pêcheur"},      // up to the blank, the stored "." kept
      {p, "&", "Notaire"},            // up to the carriage return
      {p, "€", "fin"},                // up to the end of the person's text
      {p, "^", "Contrat.chez.maître"},  // in the text of a union
      {p, "du", ""},                  // a marker of two characters: the blank follows
      {p, "Brest ", "%Marin.pêcheur"},
      {p, "§", ""},                   // not in the texts
      {p, "", ""},                    // no marker
      {sans, "%", ""},                // no text
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.marque);
    MarqueDonnee = c.marque;
    EXPECT_EQ(Extraire_Donnee(c.personne), c.mot);
  }
}

TEST_F(PageGraphe, OneUnionGivesItsDateAndPlaceAndTheSpouse) {
  const struct {
    const char* cas;
    std::string texte, annee, libelle;
  } cas[] = {
      {"neither date nor place", "", "", "Anne Petit"},
      {"complete date and place", "5/6 @Nantes", "1875", "×5/6/1875 Nantes#Anne Petit"},
      {"qualified date", "ABT 5 JUN", "1875", "×vers 5 juin 1875#Anne Petit"},
      {"year with blanks, trimmed", "", " 890 ", "×890#Anne Petit"},
      {"place only", " @Nantes", "", "× Nantes#Anne Petit"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const int32_t paul = Personne("Martin", "Paul", "H");
    const int32_t anne = Personne("Petit", "Anne", "F", "1852");
    Union(paul, anne, c.texte, c.annee);
    EXPECT_EQ(Libelle_Unions(paul), c.libelle);
  }
  // The wife's box names the husband; with ImprDates, with his life dates.
  const int32_t jean = Personne("Martin", "Jean", "H", "1850");
  const int32_t marie = Personne("Durand", "Marie", "F");
  Union(jean, marie);
  EXPECT_EQ(Libelle_Unions(marie), "Jean Martin");
  ImprDates = 1;
  EXPECT_EQ(Libelle_Unions(marie), "Jean Martin (o1850) ");
  // Without union: nothing, and the notes are untouched.
  EXPECT_EQ(Libelle_Unions(Personne("Seul", "Luc", "H")), "");
  EXPECT_EQ(NumeroRenvoi, 0);
  EXPECT_EQ(TexteRenvois, "\t");
}

TEST_F(PageGraphe, SeveralUnionsGiveANoteNumberAndALetteredNote) {
  LargeurCase = 100000;
  const int32_t jean = Personne("Martin", "Jean", "H");
  Union(jean, Personne("Durand", "Marie", "F"), "5/6 @Nantes", "1875");
  Union(jean, Personne("Petit", "Anne", "F"));
  Union(jean, Personne("Blanc", "Rose", "F"), "", " 890 ");
  const int32_t rose = Personne("Leroy", "Rose", "F");
  Union(Personne("Noir", "Louis", "H"), rose);
  Union(Personne("Roux", "Marc", "H"), rose, "ABT 5 JUN", "1900");

  EXPECT_EQ(Libelle_Unions(jean), "(1)");
  EXPECT_EQ(Libelle_Unions(rose), "(2)");
  EXPECT_EQ(NumeroRenvoi, 2);
  EXPECT_EQ(TexteRenvois,
            "\t"
            "(1)\t×5/6/1875 Nantes\n\t\ta-Marie Durand\n\t"
            "\tb-Anne Petit\n\t"
            "\t×890\n\t\tc-Rose Blanc\n\t"
            "(2)\ta-Louis Noir\n\t"
            "\t×vers 5 juin 1900\n\t\tb-Marc Roux\n\t");
  EXPECT_EQ(surface.FontSize(), 6);
  // Without a largest size the surface keeps its own (it refuses 0).
  TaillePoliceMaxi = 0;
  EXPECT_EQ(Libelle_Unions(jean), "(3)");
  EXPECT_EQ(surface.FontSize(), 6);
}

TEST_F(PageGraphe, ANoteLineIsWrappedAtItsLastBlanksToTheCell) {
  // At 6 points a character is 60 twips: the cell holds a tab and twelve
  // characters, a line of exactly that width being cut only when it is a
  // cut-off line (the cutting goes on while the line is not narrower).
  LargeurCase = 720 + 12 * 60;
  const int32_t jean = Personne("Martin", "Jean", "H");
  Union(jean, Personne("Blanc", "Rose", "F"));
  Union(jean, Personne("Petit de la Roche", "Anne", "F"));
  Union(jean, Personne("Sanstrait", "Ève", "F"));
  EXPECT_EQ(Libelle_Unions(jean), "(1)");
  EXPECT_EQ(TexteRenvois,
            "\t"
            "(1)\ta-Rose Blanc\n\t"  // exactly the cell's width: kept whole
            "\tb-Anne\n\t"
            "\t Petit de la Roche\n\t"
            "\tc-Ève\n\t"  // 15 characters, one cut
            "\t Sanstrait\n\t");
}

TEST_F(PageGraphe, EcrireRenvoisWritesTheNotesBlockAtTheFoot) {
  TypePresentation = 1;
  TaillePoliceNiveau[1] = 8;
  // At 8 points the widest of the three lines ends at 1440 + 3 x 80 twips;
  // the block is 3 x 160 twips high at 8 points.
  const std::string notes = "\t(1)\ta-X\n\t\tb-Y\n\t";
  const struct {
    int32_t largeur;
    std::string enregistrement;
  } cas[] = {
      // (750 + 0.9 x 800) / 1680 x 8 = 7 points, 420 twips high.
      {800, "\"T\",\"\t(1)\ta-X#\t\tb-Y#\t\",0,18580,7"},
      // Capped at TaillePoliceMaxi, raised to 0.6 of it.
      {100000, "\"T\",\"\t(1)\ta-X#\t\tb-Y#\t\",0,18400,10"},
      {0, "\"T\",\"\t(1)\ta-X#\t\tb-Y#\t\",0,18640,6"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.largeur);
    Reinitialiser();
    TexteRenvois = notes;
    NumeroRenvoi = 1;
    Ecrire_Renvois(c.largeur, 20000);
    EXPECT_EQ(HauteurGraphe, 20000);
    EXPECT_EQ(liste_affichage_test::Enregistrements(), std::vector<std::string>{c.enregistrement});
    EXPECT_EQ(TexteRenvois, "\t");
    EXPECT_EQ(NumeroRenvoi, 0);
  }
}

TEST_F(PageGraphe, EcrireRenvoisWithoutNotesWritesNothing) {
  NumeroRenvoi = 4;
  Ecrire_Renvois(1000, 12345);
  EXPECT_EQ(HauteurGraphe, 12345);
  EXPECT_EQ(NbEnregistrements, 0);
  EXPECT_EQ(NumeroRenvoi, 0);
  EXPECT_EQ(TexteRenvois, "\t");
}

TEST_F(PageGraphe, AfficherApercuHidesTheFrameAndHandsTheOrientationToThePreview) {
  EXPECT_FALSE(Apercu_Disponible());
  std::vector<std::string> recus;
  bool cadreVisible = true;
  Installer_Apercu([&](const std::string& sens) {
    recus.push_back(sens);
    cadreVisible = vb::Jobs().Visible();
  });
  EXPECT_TRUE(Apercu_Disponible());
  vb::Jobs().Begin("Graphe");
  SensGraphe = "H";
  Afficher_Apercu();
  EXPECT_EQ(recus, std::vector<std::string>{"H"});
  EXPECT_FALSE(cadreVisible);
  Installer_Apercu(nullptr);
  EXPECT_FALSE(Apercu_Disponible());
  vb::Jobs().Begin("Graphe");
  Afficher_Apercu();  // nothing to hand to
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(recus.size(), 1u);
  SensGraphe.clear();
}

}  // namespace
}  // namespace R_GRAPHE
