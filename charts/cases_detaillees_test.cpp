/*
 * Checks the detailed boxes through the records they leave in the display list, and the legend
 * through NumeroRenvoi and TexteRenvois. The fixture sets the global slot size, abbreviations and
 * keyword tables that the writers read, and clears them afterwards. Boite empties the display list
 * before each box but leaves the legend alone, so a test can write several boxes and follow the
 * numbering. Tests of prefixes must set RacineGraphe and fill the descendant table before writing
 * a child's box.
 */
#include "charts/cases_detaillees.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/base_file.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/liste_affichage_test_support.h"
#include "charts/r_graphe.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/draw/recorder_surface.h"

namespace R_GRAPHE {
namespace {

using liste_affichage_test::Enregistrements;
using liste_affichage_test::Textes;

// Keeps the line records and drops their first four characters, the quoted L and its comma,
// leaving the coordinates and colour.
std::vector<std::string> Lignes_L(const std::vector<std::string>& enregistrements) {
  std::vector<std::string> lignes;
  for (const std::string& e : enregistrements)
    if (e.starts_with("\"L\"")) lignes.push_back(e.substr(4));
  return lignes;
}

// Boxes in slots wide and high enough for every line to be written whole:
// the text records are then the box's candidate lines.
class CasesDetaillees : public asc_desc_test::Famille {
 protected:
  // The settings are globals shared with other tests, so each one read by the boxes is given a
  // value here after the base fixture's own set-up.
  void SetUp() override {
    Famille::SetUp();
    LargeurCase = 20000;
    HauteurCase = 4000;
    TaillePoliceMaxi = 10;
    ImprCouleurs = 0;
    GrapheCouple = false;
    AbreviationNaissance = "º";
    AbreviationMariage = "×";
    AbreviationDeces = "†";
    AffichageNom = {"", "FNAM", "BIRN"};
    // Individual keywords: the occupation in slot 2.
    for (int k = 0; k <= 10; ++k) CodesDonneesIndividu[k] = LibellesDonneesIndividu[k] = AffichageDonneesIndividu[k] = "";
    // The occupation is put in slot 2, behind another keyword, so that a search taking the first
    // slot would fail.
    CodesDonneesIndividu[1] = "°";
    LibellesDonneesIndividu[1] = "CHR";
    CodesDonneesIndividu[2] = "\\";
    LibellesDonneesIndividu[2] = "OCCU";
    AffichageDonneesIndividu[1] = AffichageDonneesIndividu[2] = "1";
    Reinitialiser();
  }
  void TearDown() override {
    Reinitialiser();
    LargeurCase = HauteurCase = 0;
    TaillePoliceMaxi = 0;
    ImprCouleurs = 0;
    GrapheCouple = false;
    Famille::TearDown();
  }
  // Run both before and after each test, since the legend number, its text and the descendant
  // table would otherwise carry over. The legend starts as a single tab.
  static void Reinitialiser() {
    Fermer_ListeAffichage();
    NbEnregistrements = 0;
    NumeroRenvoi = 0;
    TexteRenvois = "\t";
    RacineGraphe = ConjointRacine = 0;
    Vider_ArbreDescendants();
  }
  // The descendant table: entry i (from 1) shows personnes[i - 1], whose
  // parent's box is entry liens[i - 1] (0: the root).
  static void Table(const std::vector<int32_t>& personnes, const std::vector<int32_t>& liens) {
    // The lists are filled from index 0 while entries count from 1, and both vectors must have the
    // same length.
    Liste2.assign(personnes.begin(), personnes.end());
    Liste1.assign(liens.begin(), liens.end());
    NbEntreesDesc = static_cast<int32_t>(personnes.size());
  }
  // The records of one box alone.
  static std::vector<std::string> Boite(const std::function<void()>& ecrire) {
    // Closing the list and zeroing its count discards the previous box; NumeroRenvoi and
    // TexteRenvois are deliberately not reset.
    Fermer_ListeAffichage();
    NbEnregistrements = 0;
    ecrire();
    return Enregistrements();
  }
  static std::vector<std::string> Ascendant(int32_t p) {
    return Textes(Boite([p] { Ecrire_CaseAscendant(p, 10000, 5000); }));
  }
  // By default the box is written as the root's, entry 0.
  static std::vector<std::string> Descendant(int32_t p, int32_t entree = 0) {
    return Textes(Boite([p, entree] { Ecrire_CaseDescendant(p, 10000, 5000, entree); }));
  }

  // Declared before remplacee, which is built on it; members are destroyed in reverse order, so
  // the replacement ends while the surface still exists.
  vb::RecorderSurface surface;
  SurfaceImpressionRemplacee remplacee{surface};
};

TEST_F(CasesDetaillees, OutlineAndStubsOfTheFourBoxesInBlackAndWhite) {
  // Slot 2010 x 1005 centred on (1000, 1000): the box runs from 95.5 (96)
  // to 1904.5 (1904), an ancestor box from 598 to 1402, a descendant box
  // from 522.625 (523) to 1477.375 (1477); the slot edges are -5 and 2005
  // across, 497.5 (498) and 1502.5 (1502) down.
  LargeurCase = 2010;
  HauteurCase = 1005;
  const int32_t p = Personne("Martin", "Jean", "H");
  const struct {
    const char* boite;
    std::function<void()> ecrire;
    std::vector<std::string> lignes;
  } cas[] = {
      {"ascendant across", [p] { Ecrire_CaseAscendant(p, 1000, 1000); },
       {"96,598,1904,598,-1", "96,598,96,1402,-1", "96,1402,1904,1402,-1", "1904,598,1904,1402,-1",
        "-5,1000,96,1000,-1", "1904,1000,2005,1000,-1"}},
      {"ascendant down", [p] { Ecrire_CaseAscendantVerticale(p, 1000, 1000); },
       {"96,598,1904,598,-1", "96,598,96,1402,-1", "96,1402,1904,1402,-1", "1904,598,1904,1402,-1",
        "1000,498,1000,598,-1", "1000,1402,1000,1502,-1"}},
      {"descendant across", [p] { Ecrire_CaseDescendant(p, 1000, 1000, 0); },
       {"96,523,1904,523,-1", "96,523,96,1477,-1", "96,1477,1904,1477,-1", "1904,523,1904,1477,-1",
        "-5,1000,96,1000,-1", "1904,1000,2005,1000,-1"}},
      {"descendant down", [p] { Ecrire_CaseDescendantVerticale(p, 1000, 1000, 0); },
       {"96,523,1904,523,-1", "96,523,96,1477,-1", "96,1477,1904,1477,-1", "1904,523,1904,1477,-1",
        "1000,498,1000,523,-1", "1000,1477,1000,1502,-1"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.boite);
    // Six line records, four for the frame and two for the stubs, then two texts: the name and the
    // birth mark. The empty occupation leaves no record.
    const std::vector<std::string> enregistrements = Boite(c.ecrire);
    // The lines come first, then the texts, each at the box's left edge.
    ASSERT_EQ(enregistrements.size(), 8u);
    EXPECT_EQ(Lignes_L(enregistrements), c.lignes);
    for (size_t i = 6; i < 8; ++i) EXPECT_TRUE(enregistrements[i].starts_with("\"T\",")) << enregistrements[i];
    EXPECT_NE(enregistrements[6].find("\",96,"), std::string::npos) << enregistrements[6];
  }
}

TEST_F(CasesDetaillees, InColourTheOutlineIsOneRectangleOfTheSexsFrameColour) {
  ImprCouleurs = 1;
  CouleurCadreHomme = 0xFF0000;
  CouleurCadreFemme = 0x0000FF;
  CouleurCadreIndetermine = 0;
  const struct {
    const char* sexe;
    // With a slot of 20000 x 4000 centred on (10000, 5000), the margin is 0.05 x 20000 = 1000,
    // giving 1000 to 19000 across. The height 0.8 x 4000 = 3200 gives 3400 to 6600. The colours
    // are written in decimal: 0xFF0000 is 16711680.
    const char* rectangle;
  } cas[] = {{"H", "1000,3400,19000,6600,16711680"}, {"F", "1000,3400,19000,6600,255"},
             {"I", "1000,3400,19000,6600,0"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.sexe);
    const int32_t p = Personne("Martin", "Camille", c.sexe);
    EXPECT_EQ(Lignes_L(Boite([p] { Ecrire_CaseAscendant(p, 10000, 5000); })),
              (std::vector<std::string>{c.rectangle, "0,5000,1000,5000,-1", "19000,5000,20000,5000,-1"}));
  }
}

TEST_F(CasesDetaillees, NameOccupationBirthAndDeathLines) {
  // The raw fields are written directly, so each case can set one alone. In identite the fourth
  // field is the day of birth and the fifth the day of death; in texte, "$" leads the birthplace
  // and "~" the place of death.
  const struct {
    const char* cas;
    std::string identite, annees[2], texte;
    std::vector<std::string> lignes;
  } cas[] = {
      {"a name only", "Martin;Jean;;;", {"", ""}, "", {"Jean Martin", "º"}},
      {"complete birth date", "Martin;Jean;;12/3;", {"1850", ""}, "$Saint.Malo",
       {"Jean Martin", "º12/3/1850 Saint Malo"}},
      {"qualified birth date", "Martin;Jean;;ABT 12 MAR;", {"1850", ""}, "", {"Jean Martin", "ºvers 12 mars 1850"}},
      {"birth place only", "Martin;Jean;;;", {"", ""}, "$Rennes", {"Jean Martin", "º Rennes"}},
      {"death year, trimmed", "Martin;Jean;;;", {"1850", " 910"}, "", {"Jean Martin", "º1850", "†910"}},
      {"death place only", "Martin;Jean;;;", {"", ""}, "~Brest", {"Jean Martin", "º", "† Brest"}},
      {"death day only", "Martin;Jean;;;BEF 2 MAY", {"", ""}, "", {"Jean Martin", "º", "†avant 2 mai "}},
      {"occupation", "Martin;Jean;;;", {"", ""}, "|Martin\r\nCHR 1850 °Rennes\r\nOCCU 1870 \\Cultivateur",
       {"Jean Martin", "Cultivateur", "º"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // Created blank; the identity is then overwritten with the case's own.
    const int32_t p = Personne("", "", "H");
    Ecrire_Identite(p, c.identite);
    if (!c.annees[0].empty()) Ecrire_AnneeNaissance(p, c.annees[0]);
    if (!c.annees[1].empty()) Ecrire_AnneeDeces(p, c.annees[1]);
    if (!c.texte.empty()) Ecrire_TextePersonne(p, c.texte);
    EXPECT_EQ(Ascendant(p), c.lignes);
    // A descendant box without union shows the same lines.
    EXPECT_EQ(Descendant(p), c.lignes);
  }
  // Without a keyword labelled "OCCU" the occupation is not shown.
  const int32_t p = Personne("Martin", "Jean", "H");
  Ecrire_TextePersonne(p, "|Martin\r\nOCCU 1870 \\Cultivateur");
  // The text still holds the occupation; only the label has changed, which shows that the lookup
  // goes by label.
  LibellesDonneesIndividu[2] = "PROF";
  EXPECT_EQ(Ascendant(p), (std::vector<std::string>{"Jean Martin", "º"}));
}

TEST_F(CasesDetaillees, ADescendantBoxWithOneUnion) {
  const int32_t jean = Personne("Martin", "Jean", "H");
  const int32_t marie = Personne("Durand", "Marie", "F", "1852");
  Union(jean, marie);
  EXPECT_EQ(Descendant(jean), (std::vector<std::string>{"Jean Martin", "º", "×Marie Durand (o1852) "}));
  // The wife's box names the husband.
  EXPECT_EQ(Descendant(marie), (std::vector<std::string>{"Marie Durand", "º1852", "×Jean Martin "}));

  // The two leading spaces come from the box, in front of whatever the date and place give; with a
  // place alone that text itself begins with a space, hence three.
  const struct {
    const char* cas;
    std::string texte, annee, ligne;
  } cas[] = {
      {"complete date and place", "5/6 @Nantes", "1875", "  5/6/1875 Nantes"},
      {"year only", "", " 875", "  875"},
      {"place only", " @Nantes", "", "   Nantes"},
      {"qualified date", "ABT 5 JUN", "1875", "  vers 5 juin 1875"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // A new couple for each case: a second union for the same person would send the text to the
    // legend instead.
    const int32_t paul = Personne("Martin", "Paul", "H");
    const int32_t anne = Personne("Petit", "Anne", "F");
    Union(paul, anne, c.texte, c.annee);
    EXPECT_EQ(Descendant(paul), (std::vector<std::string>{"Paul Martin", "º", "×Anne Petit ", c.ligne}));
  }
  // None of the boxes with one union has taken a number or written to the legend.
  EXPECT_EQ(NumeroRenvoi, 0);
  EXPECT_EQ(TexteRenvois, "\t");
}

TEST_F(CasesDetaillees, SeveralUnionsGetALegendEntryAndTheirChildrenALetter) {
  const int32_t jean = Personne("Martin", "Jean", "H");
  const int32_t marie = Personne("Durand", "Marie", "F", "1852");
  const int32_t anne = Personne("Petit", "Anne", "F");
  const int32_t rose = Personne("Blanc", "Rose", "F");
  const int32_t autre = Personne("Noir", "Louise", "F");
  // One union with date and place, one with neither, and one with a year between spaces, which the
  // legend shows trimmed and the undated one without a second line.
  Union(jean, marie, "5/6 @Nantes", "1875");
  Union(jean, anne);
  Union(jean, rose, "", " 890 ");
  const int32_t enfantA = Personne("Martin", "Luc", "H");
  const int32_t enfantC = Personne("Martin", "Lea", "F");
  const int32_t horsUnion = Personne("Martin", "Eve", "F");
  Parents(enfantA, jean, marie);
  Parents(enfantC, jean, rose);
  Parents(horsUnion, jean, autre);
  RacineGraphe = jean;
  // All three children hang directly from the root, so their letters come from the unions of
  // RacineGraphe.
  Table({enfantA, enfantC, horsUnion}, {0, 0, 0});

  EXPECT_EQ(Descendant(jean), (std::vector<std::string>{"Jean Martin", "º", "×(1)"}));
  EXPECT_EQ(NumeroRenvoi, 1);
  EXPECT_EQ(TexteRenvois,
            "\t(1)"
            "\ta-Marie Durand (o1852) \n\t"
            "\t  ×5/6/1875 Nantes\n\t"
            "\tb-Anne Petit \n\t"
            "\tc-Rose Blanc \n\t"
            "\t  ×890\n\t");
  // The letter follows the mother: Marie is Jean's first union and Rose his third. Eve's mother is
  // in none of them, so her name stands alone.
  EXPECT_EQ(Descendant(enfantA, 1), (std::vector<std::string>{"a) Luc Martin", "º"}));
  EXPECT_EQ(Descendant(enfantC, 2), (std::vector<std::string>{"c) Lea Martin", "º"}));
  EXPECT_EQ(Descendant(horsUnion, 3), (std::vector<std::string>{"Eve Martin", "º"}));

  // A grandchild through the box of its parent: the mother's unions count.
  const int32_t gendre1 = Personne("Roux", "Marc", "H");
  const int32_t gendre2 = Personne("Gris", "Yves", "H");
  // The order of these two calls makes gendre2 the second union, hence the "b" expected for his
  // child.
  Union(gendre1, enfantC);
  Union(gendre2, enfantC);
  const int32_t petit = Personne("Gris", "Tom", "H");
  Parents(petit, gendre2, enfantC);
  // Entry 4 points to entry 2, so the parent is Lea. As she is a woman, the child's father is
  // compared with the husbands of her unions.
  Table({enfantA, enfantC, horsUnion, petit}, {0, 0, 0, 2});
  // Her own name still carries the letter from Jean's legend, while her unions take number 2,
  // Jean's box having taken 1.
  EXPECT_EQ(Descendant(enfantC, 2), (std::vector<std::string>{"c) Lea Martin", "º", "×(2)"}));
  EXPECT_EQ(Descendant(petit, 4), (std::vector<std::string>{"b) Tom Gris", "º"}));
  EXPECT_EQ(NumeroRenvoi, 2);
  EXPECT_TRUE(TexteRenvois.ends_with("\t(2)\ta-Marc Roux \n\t\tb-Yves Gris \n\t")) << TexteRenvois;
}

TEST_F(CasesDetaillees, UnionLettersRunFromAToZThenCapitalsThenNone) {
  // The values on each side of every change: below the range, the ends of both alphabets, and
  // beyond the last letter.
  const struct {
    int32_t u;
    const char* lettre;
  } cas[] = {{0, ""}, {1, "a"}, {26, "z"}, {27, "A"}, {52, "Z"}, {53, ""}, {200, ""}};
  for (const auto& c : cas) EXPECT_EQ(Lettre_Union(c.u), c.lettre) << c.u;

  // The children of a 27th and a 53rd union.
  const int32_t pere = Personne("Martin", "Jean", "H");
  std::vector<int32_t> femmes;
  // The i-th union of the father is with femmes[i - 1], so femmes[26] is the 27th and femmes[52]
  // the 53rd.
  for (int i = 1; i <= 53; ++i) {
    femmes.push_back(Personne("F", std::to_string(i), "F"));
    Union(pere, femmes.back());
  }
  const int32_t enfant27 = Personne("Martin", "Vingt-sept", "H");
  const int32_t enfant53 = Personne("Martin", "Cinquante-trois", "H");
  Parents(enfant27, pere, femmes[26]);
  Parents(enfant53, pere, femmes[52]);
  RacineGraphe = pere;
  Table({enfant27, enfant53}, {0, 0});
  EXPECT_EQ(Descendant(enfant27, 1).front(), "A) Vingt-sept Martin");
  // Past the last letter the parenthesis is still written.
  EXPECT_EQ(Descendant(enfant53, 2).front(), ") Cinquante-trois Martin");
  // Written for its effect on the legend; the returned lines are not needed.
  Descendant(pere);
  EXPECT_NE(TexteRenvois.find("\tA-27 F \n\t"), std::string::npos);
  EXPECT_NE(TexteRenvois.find("\t-53 F \n\t"), std::string::npos);
}

TEST_F(CasesDetaillees, InACoupleChartTheChildrenOfOneSpouseOnlyAreMarked) {
  GrapheCouple = true;
  const int32_t mari = Personne("Martin", "Jean", "H");
  const int32_t femme = Personne("Durand", "Marie", "F");
  const int32_t autreMari = Personne("Roux", "Marc", "H");
  const int32_t autreFemme = Personne("Petit", "Anne", "F");
  // The husband and the wife each have two unions, yet the children must show "M) ", "P) " or
  // nothing, not a letter: the couple rule comes first for entries directly under the root.
  Union(mari, femme);
  Union(autreMari, femme);
  Union(mari, autreFemme);
  const int32_t commun = Personne("Martin", "Luc", "H");
  const int32_t deLaFemme = Personne("Roux", "Paul", "H");
  const int32_t duMari = Personne("Martin", "Lea", "F");
  Parents(commun, mari, femme);
  Parents(deLaFemme, autreMari, femme);
  Parents(duMari, mari, autreFemme);
  RacineGraphe = mari;
  ConjointRacine = femme;
  // Marc is not RacineGraphe, so Paul gets "M) "; Lea has the right father but Anne is not
  // ConjointRacine, so she gets "P) ".
  Table({commun, deLaFemme, duMari}, {0, 0, 0});
  EXPECT_EQ(Descendant(commun, 1).front(), "Luc Martin");
  EXPECT_EQ(Descendant(deLaFemme, 2).front(), "M) Paul Roux");
  EXPECT_EQ(Descendant(duMari, 3).front(), "P) Lea Martin");
}

}  // namespace
}  // namespace R_GRAPHE
