/*
 * Checks where the ancestor and descendant layouts put boxes, lines and texts. A test sets the
 * chart's global settings, fills a tree table by hand or by collection, runs a layout, then reads
 * the display list back as text records. Helpers shorten these to coordinates that are compared
 * with hand-computed ones. The settings, the tables and the list are globals shared by the tests,
 * so the fixture resets them. A case starts a new list before it reads records, and a table is in
 * place just before its layout runs, since the two trees share lists.
 */
#include "charts/placement_arbres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/index.h"
#include "base/settings_general.h"
#include "charts/collecte_arbres.h"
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

using liste_affichage_test::Enregistrements;
using liste_affichage_test::Commencant_Par;
using liste_affichage_test::Textes;

// One entry of a hand-made table: its person, the entry it hangs from, its
// generation and its leaves.
struct Ligne {
  // lien is the number of an entry of the same table, counted from 1, or 0 for the root. feuilles
  // is 0 for a leaf, which still takes one slot. So {p[2], 2, 3, 0} is a leaf at generation 3
  // joined to the second entry, and a personne of 0 is a missing parent.
  int32_t personne, lien, generation, feuilles;
};

// The boxes and lines of a list, shortened: "C x,y" for a box, "L x1,y1
// x2,y2" for a line (colour -1 left out).
std::vector<std::string> Dessin(const std::vector<std::string>& enregistrements) {
  std::vector<std::string> dessin;
  for (const std::string& e : enregistrements) {
    std::vector<std::string> champs;
    // The bound is <= so that the text after the last comma counts as a field even when it is
    // empty. An empty record thus gives one empty field, and champs[0] exists whatever the record.
    // When no comma is left, fin becomes the size and the next debut, one past it, ends the loop.
    for (size_t debut = 0, fin; debut <= e.size(); debut = fin + 1) {
      fin = e.find(',', debut);
      if (fin == std::string::npos) fin = e.size();
      champs.push_back(e.substr(debut, fin - debut));
    }
    // Texts and other records match neither letter and are dropped, so a comma inside a label
    // cannot disturb the result.
    if (champs[0] == "\"C\"") dessin.push_back("C " + champs[1] + "," + champs[2]);
    if (champs[0] == "\"L\"") {
      // The colour does not appear in the shortened form, so it is checked here. The check is not
      // fatal: the line is still added and the caller's comparison runs as well.
      EXPECT_EQ(champs[5], "-1") << e;
      dessin.push_back("L " + champs[1] + "," + champs[2] + " " + champs[3] + "," + champs[4]);
    }
  }
  return dessin;
}

// The lines that join the entries: in a detailed chart, the "L" records
// that come first or right after a text (a detailed box ends with its
// texts).
std::vector<std::string> Liens(const std::vector<std::string>& enregistrements) {
  std::vector<std::string> liens;
  // The borders of a detailed box are lines too, but they do not follow a text. What tells a
  // joining line apart is its place alone: first in the list, or just after the last text of the
  // entry before it, which may be a marriage text.
  for (size_t i = 0; i < enregistrements.size(); ++i)
    if (enregistrements[i].starts_with("\"L\"") && (i == 0 || enregistrements[i - 1].starts_with("\"T\"")))
      liens.push_back(enregistrements[i]);
  return Dessin(liens);
}

// A page of 16,000 x 16,000 twips (the leaf axis starts 1,000 in), cells of
// 1,000 x 1,000, the root's axis at 5,000, a usable length of 8,000 and a
// drawing of 10,000 x 10,000.
class PlacementArbres : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    // The base fixture comes first because the people and unions of the tests are created through
    // it; TearDown ends with it for the same reason.
    Famille::SetUp();
    // The given name comes before the surname, which is why Personne("Roy", "Jean", ...) is
    // labelled "Jean Roy".
    AffichageNom = {"", "FNAM", "BIRN"};
    // Heights and widths are equal so that the same numbers hold down and across the page: a
    // single leaf stands at 1,000 + 8,000 / 2 = 5,000 on the leaf axis in any orientation with
    // plain boxes.
    HauteurUtile = LargeurUtile = 8000;
    HauteurGraphe = LargeurGraphe = 10000;
    LargeurCase = HauteurCase = 1000;
    PositionRacine = 5000;
    TaillePoliceMaxi = 10;
    AbreviationMariage = "×";
    // Options and list are reset before the test as well as after it, so that it does not depend
    // on what ran earlier in the process.
    Remettre_Options();
    Nouvelle_Liste();
  }
  void TearDown() override {
    Nouvelle_Liste();
    Remettre_Options();
    // These globals outlive the fixture; at zero, a later test that forgets to set its own sizes
    // does not silently inherit these.
    HauteurUtile = LargeurUtile = HauteurGraphe = LargeurGraphe = 0;
    LargeurCase = HauteurCase = PositionRacine = 0;
    TaillePoliceMaxi = 0;
    Vider_ArbreAscendants();
    Vider_ArbreDescendants();
    Famille::TearDown();
  }
  static void Remettre_Options() {
    OrientationGraphe = 0;
    GrapheDetaille = ImprCouleurs = ImprDates = 0;
    GrapheCouple = false;
    MarqueDonnee.clear();
    // With no centring margin the leaves share the whole usable length; tests that need a margin
    // set it after SetUp.
    DecalageAscVertical = DecalageAscHorizontal = DecalageDescVertical = DecalageDescHorizontal = 0;
    NbGenerationsAsc = NbGenerationsDesc = GenerationAtteinte = 0;
    RacineGraphe = ConjointRacine = 0;
    NumeroRenvoi = 0;
    TexteRenvois = "\t";
  }
  static void Nouvelle_Liste() {
    // Closing the list and zeroing the count go together: tests compare the count with 0 and read
    // the records from the start, so leftovers of an earlier case would mix with the new ones.
    Fermer_ListeAffichage();
    NbEnregistrements = 0;
  }
  // Fills a table's four lists: the ancestor table keeps its persons in
  // Liste1 and its links in Liste2, the descendant table the other way.
  static void Remplir(const std::vector<Ligne>& lignes, Liste& personnes, Liste& liens, Liste& generations,
                      Liste& feuilles) {
    for (const Ligne& l : lignes) {
      personnes.push_back(l.personne);
      liens.push_back(l.lien);
      generations.push_back(l.generation);
      feuilles.push_back(l.feuilles);
    }
  }
  static void Ascendants(const std::vector<Ligne>& lignes, int32_t feuilles) {
    Vider_ArbreAscendants();
    // Liste1 and Liste2 serve both trees with their roles exchanged, so the two tables cannot be
    // held at once. Lay out one tree before filling the other.
    Remplir(lignes, Liste1, Liste2, Liste3, Liste4);
    NbEntreesAsc = static_cast<int32_t>(lignes.size());
    // The number of leaves is given apart from the rows, because a couple chart can count a leaf
    // that has no entry, such as a husband without known parents.
    NbFeuillesAsc = feuilles;
  }
  static void Descendants(const std::vector<Ligne>& lignes, int32_t feuilles) {
    Vider_ArbreDescendants();
    Remplir(lignes, Liste2, Liste1, Liste5, Liste6);
    NbEntreesDesc = static_cast<int32_t>(lignes.size());
    NbFeuillesDesc = feuilles;
  }
  static void Tout_Ascendants() {
    // The first entry is passed by reference and may be changed by the layout, so it needs a
    // variable. Starting at 1 with a share of 1 makes the run fill the whole leaf axis.
    int32_t premiere = 1;
    Placer_Ascendants(premiere, NbEntreesAsc, 1.0f);
  }

  // The surface must be declared before the object that puts it in place of the job's surface:
  // members are built in this order and destroyed in reverse, so the replacement never refers to a
  // dead surface.
  vb::RecorderSurface surface{16000, 16000};
  SurfaceImpressionRemplacee remplacee{surface};
};

TEST_F(PlacementArbres, NothingIsPlacedWithoutEntriesOrWithoutAnOrientation) {
  const int32_t p = Personne("Roy", "Jean", "H");
  for (int16_t o = 0; o <= 3; ++o) {
    SCOPED_TRACE(o);
    OrientationGraphe = o;
    Ascendants({}, 1);
    Tout_Ascendants();
    Descendants({}, 1);
    Placer_Descendants();
    EXPECT_EQ(NbEnregistrements, 0);
  }
  // Orientation 4 lies outside the four known ones. The tables now hold an entry, so the empty
  // list is due to the orientation and not to a lack of entries.
  OrientationGraphe = 4;
  NbGenerationsAsc = NbGenerationsDesc = 1;
  Ascendants({{p, 0, 1, 0}}, 1);
  Tout_Ascendants();
  Descendants({{p, 0, 1, 0}}, 1);
  Placer_Descendants();
  EXPECT_EQ(NbEnregistrements, 0);
}

TEST_F(PlacementArbres, AMissingParentAndEveryLeafKeepTheirSlotsInDeeperGenerations) {
  // Four generations, six leaves on 6,000 twips: a slot is 1,000 twips. The
  // root's father's mother is missing (entry 5, a leaf at generation 2);
  // the root's mother's father (entry 7) is a leaf at generation 2 as well.
  // Without their slots, entries 7, 9 and 10 would stand 1,000 or 2,000
  // twips higher.
  HauteurUtile = 6000;
  // The generation limit decides how deep a leaf reserves its slot. At generation 4 the slots of
  // entries 3, 4, 5 and 7 come before entry 10: it starts at 1,000 + 4 x 1,000 = 5,000 and stands
  // in the middle of its slot, at 5,500.
  NbGenerationsAsc = 4;
  std::vector<int32_t> p;
  for (int i = 0; i < 10; ++i) p.push_back(Personne("Roy", "P" + std::to_string(i), i % 2 ? "F" : "H"));
  // The rows go depth first, each entry followed by those it leads to, because slots are taken in
  // table order. The first has three leaves, 1,000 to 4,000, and so stands at 2,500; the sixth has
  // the next three, 4,000 to 7,000, and stands at 5,500.
  Ascendants({{p[0], 0, 1, 3},
              {p[1], 1, 2, 2},
              {p[2], 2, 3, 0},
              {p[3], 2, 3, 0},
              {0, 1, 2, 0},
              {p[4], 0, 1, 3},
              {p[5], 6, 2, 0},
              {p[6], 6, 2, 2},
              {p[7], 8, 3, 1},
              {p[8], 9, 4, 0},
              {p[9], 8, 3, 0}},
             6);
  Tout_Ascendants();
  // Each line runs from the entry's border to the facing border of the entry it hangs from. Cells
  // of neighbouring generations touch, so both ends share one abscissa, for example 3,000 + 500 =
  // 4,000 - 500. The missing parent leaves neither line nor box, hence ten pairs for eleven rows.
  EXPECT_EQ(Dessin(Enregistrements()),
            (std::vector<std::string>{"L 4500,2500 4500,4000", "C 4000,2500",  //
                                      "L 3500,2000 3500,2500", "C 3000,2000",  //
                                      "L 2500,1500 2500,2000", "C 2000,1500",  //
                                      "L 2500,2500 2500,2000", "C 2000,2500",  //
                                      "L 4500,5500 4500,4000", "C 4000,5500",  //
                                      "L 3500,4500 3500,5500", "C 3000,4500",  //
                                      "L 3500,6000 3500,5500", "C 3000,6000",  //
                                      "L 2500,5500 2500,6000", "C 2000,5500",  //
                                      "L 1500,5500 1500,5500", "C 1000,5500",  //
                                      "L 2500,6500 2500,6000", "C 2000,6500"}));
  // 6,000 twips for six leaves is just the height of a row, so nothing shrinks.
  EXPECT_EQ(HauteurCase, 1000);
}

TEST_F(PlacementArbres, ADescendantLeafKeepsItsSlotsInDeeperGenerations) {
  // Three generations, two leaves: a slot is 4,000 twips. The first child
  // is a leaf; the second child's line stays in the second slot.
  NbGenerationsDesc = 3;
  const int32_t a = Personne("Roy", "Anne", "F"), b = Personne("Roy", "Paul", "H");
  const int32_t c = Personne("Roy", "Luc", "H"), d = Personne("Roy", "Eve", "F");
  // The first child's slot, 1,000 to 5,000, is also taken at generations 2 and 3. The entries
  // behind the second child therefore stay at 5,000 + 2,000 = 7,000; without that they would move
  // up to 3,000 and their line would slant.
  Descendants({{a, 0, 1, 0}, {b, 0, 1, 1}, {c, 2, 2, 1}, {d, 3, 3, 0}}, 2);
  Placer_Descendants();
  EXPECT_EQ(Dessin(Enregistrements()),
            (std::vector<std::string>{"L 5500,3000 5500,5000", "C 6000,3000",  //
                                      "L 5500,7000 5500,5000", "C 6000,7000",  //
                                      "L 6500,7000 6500,7000", "C 7000,7000",  //
                                      "L 7500,7000 7500,7000", "C 8000,7000"}));
}

TEST_F(PlacementArbres, ManyLeavesShrinkTheRowsInColumnOrientationsOnly) {
  const int32_t p = Personne("Roy", "Jean", "H");
  std::vector<Ligne> feuilles(40, Ligne{p, 0, 1, 0});
  NbGenerationsAsc = NbGenerationsDesc = 1;
  // The box record holds half sizes, so the expected half height is 0.45 of the row: 100 gives 45,
  // and 102 gives 45.9, rounded to 46. The two shrinking cases end in a half to show rounding to
  // even both ways, 100.5 down and 101.5 up.
  const struct {
    int16_t orientation;
    int32_t hauteurUtile, hauteurCase, demiHauteur;
  } cas[] = {
      {0, 4020, 100, 45},    // 100.5, to even
      {1, 4060, 102, 46},    // 101.5, to even; 45.9
      {0, 40000, 1000, 450},  // 1,000 a leaf: no shrink
      {2, 4020, 1000, 450},
      {3, 4060, 1000, 450},
  };
  for (const auto& c : cas) {
    for (const bool ascendants : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.orientation << " " << c.hauteurUtile << " " << ascendants);
      OrientationGraphe = c.orientation;
      HauteurUtile = c.hauteurUtile;
      // A layout leaves the shrunk row height behind, so it has to be put back before each case.
      HauteurCase = LargeurCase = 1000;
      Nouvelle_Liste();
      if (ascendants) {
        Ascendants(feuilles, 40);
        Tout_Ascendants();
      } else {
        Descendants(feuilles, 40);
        Placer_Descendants();
      }
      EXPECT_EQ(HauteurCase, c.hauteurCase);
      EXPECT_EQ(LargeurCase, 1000);
      const std::vector<std::string> cases = Commencant_Par(Enregistrements(), "\"C\"");
      ASSERT_EQ(cases.size(), 40u);
      // The fields after the position are the half width, the half height, a 2 and the colour; the
      // width stays at 1,000 in column orientations too.
      EXPECT_TRUE(cases[0].ends_with(",500," + std::to_string(c.demiHauteur) + ",2,-1")) << cases[0];
    }
  }
  // The shrink stays for the rest of the chart: a descendant tree of one
  // leaf keeps the ancestors' rows.
  OrientationGraphe = 0;
  HauteurUtile = 4020;
  HauteurCase = 1000;
  Nouvelle_Liste();
  Ascendants(feuilles, 40);
  Tout_Ascendants();
  // The ancestors' records are dropped but HauteurCase is left alone. One leaf alone would have
  // kept rows of 1,000 and a half height of 450; the expected 45 shows that the 100 of the first
  // layout still holds. The box stands at 1,000 + 4,020 / 2 = 3,010.
  Nouvelle_Liste();
  Descendants({{p, 0, 1, 0}}, 1);
  Placer_Descendants();
  EXPECT_EQ(Commencant_Par(Enregistrements(), "\"C\""), (std::vector<std::string>{"\"C\",6000,3010,500,45,2,-1"}));
}

TEST_F(PlacementArbres, TheWifesRunFillsTheBandAfterTheHusbands) {
  // Three ancestor leaves, the husband's one (he has no entry), the wife's
  // two; a margin of 300 at both ends leaves 5,400 twips: the wife's band
  // starts 1,800 on and its root end stands in its middle, at 4,900.
  HauteurUtile = LargeurUtile = 6000;
  DecalageAscVertical = DecalageAscHorizontal = 300;
  NbGenerationsAsc = 1;
  const int32_t pere = Personne("Roy", "Jean", "H"), mere = Personne("Roy", "Anne", "F");
  // The wife's band runs from 1,000 + 300 + 1,800 = 3,100 to 6,700. Her two slots of 1,800 have
  // their middles at 4,000 and 5,800, and both lines end at 4,900, the middle of the band rather
  // than of the whole drawing.
  const struct {
    int16_t orientation;
    std::vector<std::string> dessin;
  } cas[] = {
      {0, {"L 4500,4000 4500,4900", "C 4000,4000", "L 4500,5800 4500,4900", "C 4000,5800"}},
      {2, {"L 4000,4500 4900,4500", "C 4000,4000", "L 5800,4500 4900,4500", "C 5800,4000"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.orientation);
    OrientationGraphe = c.orientation;
    Nouvelle_Liste();
    Ascendants({{pere, 0, 1, 0}, {mere, 0, 1, 0}}, 3);
    // A last entry of 0 makes the husband's run empty: nothing is written, yet his third of the
    // axis remains reserved.
    int32_t premiere = 1, derniere = 0;
    Placer_Ascendants(premiere, derniere, 1.0f / 3);
    EXPECT_EQ(NbEnregistrements, 0);
    // The wife's entries also start at 1 here, which alone would place them at the start of the
    // axis. Passing 0 marks the run as the second one, and the layout turns it into 1 before using
    // it as an entry number.
    premiere = 0;
    Placer_Ascendants(premiere, NbEntreesAsc, 2.0f / 3);
    EXPECT_EQ(premiere, 1);
    EXPECT_EQ(Dessin(Enregistrements()), c.dessin);
  }
}

TEST_F(PlacementArbres, PlainBoxesTakeTheirColourAndLabel) {
  CouleurCadreHomme = 0xFF0000;
  CouleurCadreFemme = 0x0000FF;
  CouleurCadreIndetermine = 0x00FF00;
  NbGenerationsAsc = 1;
  // Colours are written in decimal: 0xFF0000 is 16711680, 0x0000FF is 255 and 0x00FF00 is 65280.
  // The frame takes the colour of the sex when ImprCouleurs is 1; with 0 or 2 it stays at -1. A
  // label with life dates ends with a space.
  const struct {
    int16_t couleurs, dates;
    const char* sexe;
    const char* boite;
    const char* libelle;
  } cas[] = {
      {1, 0, "H", "\"C\",4000,5000,500,450,2,16711680", "Jean Roy"},
      {1, 0, "F", "\"C\",4000,5000,500,450,2,255", "Jean Roy"},
      {1, 0, "I", "\"C\",4000,5000,500,450,2,65280", "Jean Roy"},
      {0, 0, "H", "\"C\",4000,5000,500,450,2,-1", "Jean Roy"},
      {2, 1, "F", "\"C\",4000,5000,500,450,2,-1", "Jean Roy (o1850) "},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.libelle);
    ImprCouleurs = c.couleurs;
    ImprDates = c.dates;
    const int32_t p = Personne("Roy", "Jean", c.sexe, "1850");
    Nouvelle_Liste();
    Ascendants({{p, 0, 1, 0}}, 1);
    Tout_Ascendants();
    const std::vector<std::string> enregistrements = Enregistrements();
    // One entry gives exactly a line, a box and a label, in that order, so the box is record 1.
    ASSERT_EQ(enregistrements.size(), 3u);
    EXPECT_EQ(enregistrements[1], c.boite);
    EXPECT_EQ(Textes(enregistrements), (std::vector<std::string>{c.libelle}));
  }
}

// A root with its parents, their four parents, two children and a
// grandchild, collected over two generations each way.
class PetiteFamille : public PlacementArbres {
 protected:
  void SetUp() override {
    PlacementArbres::SetUp();
    racine = Personne("Roy", "Jean", "H", "1900");
    const int32_t pere = Personne("Roy", "Paul", "H"), mere = Personne("Gal", "Anne", "F");
    const int32_t gp1 = Personne("Roy", "Yves", "H"), gm1 = Personne("Lam", "Rose", "F");
    const int32_t gp2 = Personne("Gal", "Marc", "H"), gm2 = Personne("Le", "Lea", "F");
    Parents(racine, pere, mere);
    Parents(pere, gp1, gm1);
    Parents(mere, gp2, gm2);
    Union(pere, mere, "", "1899");
    Union(gp1, gm1, "", "1870");
    Union(gp2, gm2, "", "1872");
    const int32_t enfant1 = Personne("Roy", "Luc", "H", "1925"), enfant2 = Personne("Roy", "Eve", "F", "1930");
    const int32_t petit = Personne("Roy", "Tom", "H", "1950");
    Parents(enfant1, racine, 0);
    Parents(enfant2, racine, 0);
    Parents(petit, enfant1, 0);

    RacineGraphe = racine;
    NbGenerationsAsc = NbGenerationsDesc = 2;
    // The lists are emptied and the deepest generation zeroed before each collection, so that
    // neither tree adds to the other. Each table is saved at once, since the second collection
    // reuses lists of the first.
    Vider_ArbreAscendants();
    GenerationAtteinte = 0;
    Collecter_Ascendants(racine, 0, 0, "0");
    ascendants = Garder_Listes();
    Vider_ArbreDescendants();
    GenerationAtteinte = 0;
    Collecter_Descendants(racine, 0, 0);
    descendants = Garder_Listes();
    // The trees are centred on each other: four ancestor leaves, two
    // descendant leaves.
    ASSERT_EQ(NbFeuillesAsc, 4);
    ASSERT_EQ(NbFeuillesDesc, 2);
    // Ancestor slots are 8,000 / 4 = 2,000 twips. A margin of 2,000 at both ends leaves the
    // descendants 4,000 for two leaves, so their slots are also 2,000 and both trees centre on
    // 5,000.
    DecalageDescVertical = DecalageDescHorizontal = 2000;
  }
  // Both layouts in `orientation`, into a new list.
  std::vector<std::string> Placer(int16_t orientation) {
    OrientationGraphe = orientation;
    Nouvelle_Liste();
    // Each saved table is put back just before its own layout, because the other tree's table
    // would otherwise occupy the shared lists.
    Remettre_Listes(ascendants);
    Tout_Ascendants();
    Remettre_Listes(descendants);
    Placer_Descendants();
    return Enregistrements();
  }

  int32_t racine = 0;
  ListesArbre ascendants, descendants;
};

TEST_F(PetiteFamille, PlainBoxesAndLinesInTheFourOrientations) {
  // Ancestors: the father, his parents, the mother, hers; then the
  // children, the first one's child, the second child.
  const std::vector<std::string> attendu[4] = {
      {"L 4500,3000 4500,5000", "C 4000,3000", "L 3500,2000 3500,3000", "C 3000,2000",
       "L 3500,4000 3500,3000", "C 3000,4000", "L 4500,7000 4500,5000", "C 4000,7000",
       "L 3500,6000 3500,7000", "C 3000,6000", "L 3500,8000 3500,7000", "C 3000,8000",
       "L 5500,4000 5500,5000", "C 6000,4000", "L 6500,4000 6500,4000", "C 7000,4000",
       "L 5500,6000 5500,5000", "C 6000,6000"},
      {"L 5500,3000 5500,5000", "C 6000,3000", "L 6500,2000 6500,3000", "C 7000,2000",
       "L 6500,4000 6500,3000", "C 7000,4000", "L 5500,7000 5500,5000", "C 6000,7000",
       "L 6500,6000 6500,7000", "C 7000,6000", "L 6500,8000 6500,7000", "C 7000,8000",
       "L 4500,4000 4500,5000", "C 4000,4000", "L 3500,4000 3500,4000", "C 3000,4000",
       "L 4500,6000 4500,5000", "C 4000,6000"},
      {"L 3000,4500 5000,4500", "C 3000,4000", "L 2000,3500 3000,3500", "C 2000,3000",
       "L 4000,3500 3000,3500", "C 4000,3000", "L 7000,4500 5000,4500", "C 7000,4000",
       "L 6000,3500 7000,3500", "C 6000,3000", "L 8000,3500 7000,3500", "C 8000,3000",
       "L 4000,5500 5000,5500", "C 4000,6000", "L 4000,6500 4000,6500", "C 4000,7000",
       "L 6000,5500 5000,5500", "C 6000,6000"},
      {"L 3000,5500 5000,5500", "C 3000,6000", "L 2000,6500 3000,6500", "C 2000,7000",
       "L 4000,6500 3000,6500", "C 4000,7000", "L 7000,5500 5000,5500", "C 7000,6000",
       "L 6000,6500 7000,6500", "C 6000,7000", "L 8000,6500 7000,6500", "C 8000,7000",
       "L 4000,4500 5000,4500", "C 4000,4000", "L 4000,3500 4000,3500", "C 4000,3000",
       "L 6000,4500 5000,4500", "C 6000,4000"},
  };
  for (int16_t o = 0; o <= 3; ++o) {
    SCOPED_TRACE(o);
    const std::vector<std::string> enregistrements = Placer(o);
    EXPECT_EQ(Dessin(enregistrements), attendu[o]);
    EXPECT_EQ(Textes(enregistrements),
              (std::vector<std::string>{"Paul Roy", "Yves Roy", "Rose Lam", "Anne Gal", "Marc Gal", "Lea Le",
                                        "Luc Roy", "Tom Roy", "Eve Roy"}));
    // Each label comes right after its box.
    for (size_t i = 0; i + 1 < enregistrements.size(); ++i) {
      if (enregistrements[i].starts_with("\"C\"")) {
        EXPECT_TRUE(enregistrements[i + 1].starts_with("\"T\"")) << enregistrements[i];
      }
    }
  }
}

TEST_F(PetiteFamille, DetailedBoxesAcrossThePageTakeOneMoreCell) {
  // Across the page the slots share 8,000 - 1,000 twips (ancestors) and
  // 4,000 - 1,000 (descendants) and start 1,000 further; the root ends of
  // the lines move by half a cell, to the root box. The marriage texts of the parents' unions at
  // generation 1 ("×1870", 5 characters at 10 points: 500 x 200 twips)
  // stand on the parents' side of the entry; those of generation 2 are
  // not written (the deepest generation reached).
  GrapheDetaille = 1;
  const struct {
    std::vector<std::string> liens, mariages;
  } attendu[4] = {
      {{"L 4500,3000 4500,5000", "L 3500,2000 3500,3000", "L 3500,4000 3500,3000", "L 4500,7000 4500,5000",
        "L 3500,6000 3500,7000", "L 3500,8000 3500,7000", "L 5500,4000 5500,5000", "L 6500,4000 6500,4000",
        "L 5500,6000 5500,5000"},
       {"\"T\",\"1870×\",3000,2900,10", "\"T\",\"1872×\",3000,6900,10"}},
      {{"L 5500,3000 5500,5000", "L 6500,2000 6500,3000", "L 6500,4000 6500,3000", "L 5500,7000 5500,5000",
        "L 6500,6000 6500,7000", "L 6500,8000 6500,7000", "L 4500,4000 4500,5000", "L 3500,4000 3500,4000",
        "L 4500,6000 4500,5000"},
       {"\"T\",\"×1870\",6500,2900,10", "\"T\",\"×1872\",6500,6900,10"}},
      {{"L 3750,4500 5500,4500", "L 2875,3500 3750,3500", "L 4625,3500 3750,3500", "L 7250,4500 5500,4500",
        "L 6375,3500 7250,3500", "L 8125,3500 7250,3500", "L 4750,5500 5500,5500", "L 4750,6500 4750,6500",
        "L 6250,5500 5500,5500"},
       {"\"T\",\"×1870\",3500,3300,10", "\"T\",\"×1872\",7000,3300,10"}},
      {{"L 3750,5500 5500,5500", "L 2875,6500 3750,6500", "L 4625,6500 3750,6500", "L 7250,5500 5500,5500",
        "L 6375,6500 7250,6500", "L 8125,6500 7250,6500", "L 4750,4500 5500,4500", "L 4750,3500 4750,3500",
        "L 6250,4500 5500,4500"},
       {"\"T\",\"×1870\",3500,6500,10", "\"T\",\"×1872\",7000,6500,10"}},
  };
  for (int16_t o = 0; o <= 3; ++o) {
    SCOPED_TRACE(o);
    const std::vector<std::string> enregistrements = Placer(o);
    EXPECT_EQ(Liens(enregistrements), attendu[o].liens);
    std::vector<std::string> mariages;
    for (const std::string& t : Commencant_Par(enregistrements, "\"T\""))
      if (t.find("187") != std::string::npos) mariages.push_back(t);
    EXPECT_EQ(mariages, attendu[o].mariages);
    EXPECT_TRUE(Commencant_Par(enregistrements, "\"C\"").empty());
  }
}

TEST_F(PetiteFamille, MarkerHashAcrossThePageAlsoTakesOneMoreCell) {
  MarqueDonnee = "#";
  const std::vector<std::string> dessin = Dessin(Placer(2));
  EXPECT_EQ(dessin[0], "L 3750,4500 5500,4500");
  EXPECT_EQ(dessin[1], "C 3750,4000");
  // The six ancestors give twelve records, a line and a box each, so record 12 is the first
  // child's line.
  EXPECT_EQ(dessin[12], "L 4750,5500 5500,5500");
  EXPECT_EQ(dessin[13], "C 4750,6000");
  // Another marker does not.
  MarqueDonnee = "$";
  EXPECT_EQ(Dessin(Placer(2))[1], "C 3000,4000");
}

TEST_F(PlacementArbres, TheParentsMarriageTextFitsAQuarterOfTheCellAndNoMoreThanItsWidth) {
  // The entry stands at (3000, 5000) in cells 2,000 wide; a 10-point text
  // is 100 twips a character and 200 high.
  GrapheDetaille = 1;
  LargeurCase = 2000;
  NbGenerationsAsc = 2;
  // The entry is at generation 1. A deeper generation must have been reached, or its parents'
  // marriage text would not be written.
  GenerationAtteinte = 2;
  const int32_t pere = Personne("Roy", "Jean", "H"), mere = Personne("Le", "Anne", "F");
  const int32_t p = Personne("Roy", "Paul", "H");
  Parents(p, pere, mere);
  const int32_t m = Union(pere, mere, "", "1875");
  // The text ends at the box's left border, 3,000 - 1,000 = 2,000, and is centred on 5,000. At 8
  // points 25 characters take 2,000 twips and 160 in height, giving 0 and 4,920. At the 6-point
  // floor, 50 characters take 3,000, wider than the cell, and start at -1,000.
  const struct {
    const char* cas;
    int32_t hauteurCase;
    std::string lieu, texte;
  } cas[] = {
      // 10 points for a quarter of 800: 500 wide, 200 high.
      {"fits", 800, "", "\"T\",\"1875×\",1500,4900,10"},
      // 20 points for a quarter of 1,600, capped at 10.
      {"capped", 1600, "", "\"T\",\"1875×\",1500,4900,10"},
      // 25 characters: 2,500 wide at 10 points, 8 points fill 2,000.
      {"shrunk to the width", 800, std::string(19, 'N'), "\"T\",\"1875 " + std::string(19, 'N') + "×\",0,4920,8"},
      // 50 characters would need 4 points: 6 points (0.6 x 10), 3,000 wide.
      {"never below 0.6", 800, std::string(44, 'N'), "\"T\",\"1875 " + std::string(44, 'N') + "×\",-1000,4940,6"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    HauteurCase = c.hauteurCase;
    Ecrire_TexteMariage(m, c.lieu.empty() ? "" : " @" + c.lieu);
    Nouvelle_Liste();
    Ascendants({{p, 0, 1, 0}}, 1);
    Tout_Ascendants();
    const std::vector<std::string> textes = Commencant_Par(Enregistrements(), "\"T\"");
    ASSERT_FALSE(textes.empty());
    // The marriage text comes after the box's own texts, so it is the last one.
    EXPECT_EQ(textes.back(), c.texte);
  }
}

TEST_F(PlacementArbres, NoMarriageTextWithoutBothParentsTheirUnionOrADeeperGeneration) {
  GrapheDetaille = 1;
  NbGenerationsAsc = 2;
  const int32_t pere = Personne("Roy", "Jean", "H"), mere = Personne("Le", "Anne", "F");
  const int32_t autre = Personne("Gal", "Rose", "F");
  const int32_t enfant = Personne("Roy", "Paul", "H"), orphelin = Personne("Roy", "Luc", "H");
  const int32_t horsUnion = Personne("Roy", "Eve", "F");
  Parents(enfant, pere, mere);
  Parents(orphelin, pere, 0);
  Parents(horsUnion, pere, autre);
  Union(pere, mere, "", "1875");
  // In the second case the union is found but no text is written: the generation test belongs to
  // the layout, not to Union_Parents. The last two cases fail in Union_Parents itself, which
  // returns 0.
  const struct {
    const char* cas;
    int32_t personne, generationAtteinte;
    bool texte;
  } cas[] = {
      {"both parents and their union", enfant, 2, true},
      {"at the deepest generation reached", enfant, 1, false},
      {"no mother", orphelin, 2, false},
      {"the parents have no union", horsUnion, 2, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    GenerationAtteinte = c.generationAtteinte;
    EXPECT_EQ(Union_Parents(c.personne) != 0, c.personne == enfant);
    Nouvelle_Liste();
    Ascendants({{c.personne, 0, 1, 0}}, 1);
    Tout_Ascendants();
    bool texte = false;
    // Nobody here has a birth date, so 1875 can only come from the union of the parents.
    for (const std::string& t : Textes(Enregistrements())) texte = texte || t.find("1875") != std::string::npos;
    EXPECT_EQ(texte, c.texte);
  }
}

TEST_F(PlacementArbres, AChildIsLabelledWithTheLetterOfItsParentsUnionUnderTheMarkerHash) {
  NbGenerationsDesc = 1;
  const int32_t pere = Personne("Roy", "Jean", "H");
  const int32_t f1 = Personne("Le", "Anne", "F"), f2 = Personne("Gal", "Rose", "F"), f3 = Personne("Lam", "Eve", "F");
  Union(pere, f1);
  Union(pere, f2);
  Union(pere, f3);
  const int32_t enfant = Personne("Roy", "Luc", "H");
  // The child belongs to the second of the father's three unions, hence the letter b.
  Parents(enfant, pere, f2);
  RacineGraphe = pere;
  const struct {
    const char* marque;
    const char* libelle;
  } cas[] = {{"#", "b) Luc Roy"}, {"", "Luc Roy"}, {"$", "Luc Roy"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.marque);
    MarqueDonnee = c.marque;
    Nouvelle_Liste();
    Descendants({{enfant, 0, 1, 0}}, 1);
    Placer_Descendants();
    EXPECT_EQ(Textes(Enregistrements()), (std::vector<std::string>{c.libelle}));
  }
  // A detailed box is given the child's entry, and names the union itself.
  GrapheDetaille = 1;
  MarqueDonnee.clear();
  for (const int16_t o : {0, 2}) {
    OrientationGraphe = o;
    Nouvelle_Liste();
    Placer_Descendants();
    EXPECT_EQ(Textes(Enregistrements()).front(), "b) Luc Roy") << o;
  }
}

TEST_F(PlacementArbres, InACoupleChartTheRootCouplesChildrenAreMarkedWhateverTheMarker) {
  GrapheCouple = true;
  NbGenerationsDesc = 1;
  const int32_t mari = Personne("Roy", "Jean", "H"), femme = Personne("Le", "Anne", "F");
  const int32_t autreMari = Personne("Gal", "Marc", "H"), autreFemme = Personne("Lam", "Eve", "F");
  Union(mari, femme);
  Union(autreMari, femme);
  Union(mari, autreFemme);
  // One child of the couple, one of the wife by another husband and one of the husband by another
  // wife. The first has no prefix, the second gets "M)" and the third "P)", and the marker "#"
  // does not replace these with union letters.
  const int32_t commun = Personne("Roy", "Luc", "H"), deLaFemme = Personne("Gal", "Paul", "H");
  const int32_t duMari = Personne("Roy", "Lea", "F");
  Parents(commun, mari, femme);
  Parents(deLaFemme, autreMari, femme);
  Parents(duMari, mari, autreFemme);
  RacineGraphe = mari;
  ConjointRacine = femme;
  for (const char* marque : {"", "#", "$"}) {
    SCOPED_TRACE(marque);
    MarqueDonnee = marque;
    Nouvelle_Liste();
    Descendants({{commun, 0, 1, 0}, {deLaFemme, 0, 1, 0}, {duMari, 0, 1, 0}}, 3);
    Placer_Descendants();
    EXPECT_EQ(Textes(Enregistrements()), (std::vector<std::string>{"Luc Roy", "M) Paul Gal", "P) Lea Roy"}));
  }
}

TEST_F(PlacementArbres, TheSecondLineIsTheUnionLineUnderHashAndTheDataWordUnderAnotherMarker) {
  NbGenerationsAsc = NbGenerationsDesc = 1;
  const int32_t p = Personne("Roy", "Luc", "H"), epouse = Personne("Le", "Anne", "F");
  // The data word is stored with its marker in front, and the label shows it without. Under "~"
  // the person has no such word, so the label keeps one line.
  Ecrire_TextePersonne(p, "$Saint.Malo");
  Union(p, epouse, "", "1875");
  // The root is someone unrelated, so under "#" the label has no union prefix and only the second
  // line is tested.
  RacineGraphe = Personne("Roy", "Jean", "H");
  const struct {
    const char* marque;
    std::vector<std::string> descendant, ascendant;
  } cas[] = {
      {"#", {"Luc Roy", "×1875", "Anne Le"}, {"Luc Roy"}},
      {"$", {"Luc Roy", "Saint.Malo"}, {"Luc Roy", "Saint.Malo"}},
      {"~", {"Luc Roy"}, {"Luc Roy"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.marque);
    MarqueDonnee = c.marque;
    Nouvelle_Liste();
    Descendants({{p, 0, 1, 0}}, 1);
    Placer_Descendants();
    EXPECT_EQ(Textes(Enregistrements()), c.descendant);
    Nouvelle_Liste();
    Ascendants({{p, 0, 1, 0}}, 1);
    Tout_Ascendants();
    EXPECT_EQ(Textes(Enregistrements()), c.ascendant);
  }
}

TEST_F(PlacementArbres, TheLayoutsYieldOncePerEntry) {
  int tours = 0;
  int64_t horloge = 0;
  // The clock jumps forward at each reading, so the count of yields does not depend on how fast
  // the test really runs.
  vb::Jobs().SetClock([&] { return horloge += 1000; });
  vb::Jobs().Begin("Arbre");
  vb::Jobs().SetEventPump([&] { ++tours; });
  NbGenerationsAsc = 2;
  // Missing persons draw nothing but still count as entries: three and two give the five yields
  // expected below, with an empty list.
  Ascendants({{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}, 3);
  Tout_Ascendants();
  Descendants({{0, 0, 1, 0}, {0, 0, 1, 0}}, 2);
  Placer_Descendants();
  // The pump and the clock refer to local variables of this test, so both must be removed before
  // it returns.
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  vb::Jobs().SetClock(nullptr);
  EXPECT_EQ(tours, 5);
  EXPECT_EQ(NbEnregistrements, 0);
}

}  // namespace
}  // namespace R_GRAPHE
