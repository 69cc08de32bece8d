/*
 * Checks the nested-table pages of ancestors and descendants by building small families in the
 * base, running a writer on PersonneRapport and comparing the HTML left on disk. Personne, Union
 * and Arbre fill the base; Tableau and Compte reduce a page to lines or counts. The tests share
 * global state (record counters, report options, CheminSortie, the job's clock and event pump),
 * which the fixture resets around them. A test that writes pages fills the base, calls
 * Preparer_SortieHtml, runs the writer with PersonneRapport set, then reads. Expected counts come
 * from the family's shape: successive tables share one generation, so G = 4 gives generations 1-4,
 * 4-7 and 7-10.
 */
#include "reports/html_rtf/htm_tableaux.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/index.h"
#include "common/edition.h"
#include "platform/jobs.h"
#include "platform/strings.h"
#include "reports/html_rtf/html_test_support.h"
#include "testing/html_checks.h"

namespace {

using html_test::HtmlTest;

// Numbers follow creation order, and the expected anchors and file names rely on it: the third
// person created is "I3". The link is stored on both sides, as parent numbers in the child and as
// an entry in each parent's list, so a parent passed here must already exist; 0 means unknown.
int32_t Personne(const std::string& identite, const std::string& sexe, int32_t pere = 0, int32_t mere = 0) {
  const int32_t n = ++NumeroMaxPersonne;
  ++NbPersonnesTriees;
  Ecrire_Identite(n, identite);
  Ecrire_Sexe(n, sexe);
  Ecrire_Pere(n, pere);
  Ecrire_Mere(n, mere);
  if (pere != 0) Maj_EnfantsPersonne(pere, n, "A");
  if (mere != 0) Maj_EnfantsPersonne(mere, n, "A");
  return n;
}

// Records the couple and adds the union to both spouses' lists. Children are not attached here:
// the descendants test expects them to be matched to a union by their parents.
int32_t Union(int32_t epoux, int32_t epouse, const std::string& debut = "", const std::string& texte = "") {
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, epoux);
  Ecrire_Epouse(m, epouse);
  Ecrire_AnneeDebutMariage(m, debut);
  if (!texte.empty()) Ecrire_TexteMariage(m, texte);
  Maj_UnionsPersonne(epoux, m, "A");
  Maj_UnionsPersonne(epouse, m, "A");
  return m;
}

// A text ending in CRLF splits into one empty element too many, which is dropped: "a\r\nb\r\n"
// gives a and b. Just one is removed, so blank lines before it remain.
std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes = vb::Split(texte, "\r\n");
  if (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
  return lignes;
}

// The lines of a page from its first table's anchor on (after the head).
std::vector<std::string> Tableau(const std::string& texte) {
  std::vector<std::string> l = Lignes(texte);
  // A page without an anchor gives an empty vector, which is why callers assert the size before
  // indexing.
  const auto debut = std::find_if(l.begin(), l.end(), [](const std::string& x) { return x.starts_with("<A NAME=\"I"); });
  return std::vector<std::string>(debut, l.end());
}

// Counts raw substrings, so a motif also matches longer names: "P S7" would count S70 as well. The
// numbers looked for must therefore be no prefix of another person in the tree.
size_t Compte(const std::string& texte, const std::string& motif) {
  size_t n = 0;
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

class TableauxTest : public HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    GrapheDetaille = 0;
    ImprDates = 0;
    MarqueDonnee.clear();
    // The folder's own name contains ".htm", so a stem cut at the wrong dot would send the further
    // files to another place and the tests would miss them.
    vb::MkDir(dossier.File("a.htm.d"));
    CheminSortie = dossier.File("a.htm.d/arbre.htm");
  }
  void TearDown() override {
    GrapheDetaille = 0;
    ImprDates = 0;
    PersonneRapport = 0;
    // The stop test installs lambdas that capture its local variables by reference. They are
    // dropped here, even after a failed assertion has left the test early, so that no later run
    // calls them once those variables are gone.
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    HtmlTest::TearDown();
  }
  // A complete pedigree of `generations` generations: person k (its Sosa
  // number) has the father 2k and the mother 2k + 1, who are a couple.
  static void Arbre(int generations) {
    // Generation i holds the numbers 2^(i-1) to 2^i - 1, so the last person is 2^generations - 1:
    // three generations give 1 to 7.
    const int32_t dernier = (1 << generations) - 1;
    // Persons are created first without parents, because a parent's number is higher than its
    // child's. Number k equals the Sosa number only if the base was empty. Even numbers are men,
    // odd ones women, and 1 is a man.
    for (int32_t k = 1; k <= dernier; ++k) Personne("S" + std::to_string(k) + ";P;;;", k % 2 == 0 || k == 1 ? "H" : "F");
    // Stops before the last generation, whose parents would lie beyond the tree: with 7 persons, k
    // runs from 1 to 3 and persons 4 to 7 keep no parents.
    for (int32_t k = 1; 2 * k + 1 <= dernier; ++k) {
      Ecrire_Pere(k, 2 * k);
      Ecrire_Mere(k, 2 * k + 1);
      Maj_EnfantsPersonne(2 * k, k, "A");
      Maj_EnfantsPersonne(2 * k + 1, k, "A");
      Union(2 * k, 2 * k + 1, "1900");
    }
    PersonneRapport = 1;
  }
  std::string Sortie(const std::string& nom = "arbre.htm") const { return dossier.File("a.htm.d/" + nom); }
  // The written files of the folder, the style sheet counted as written.
  std::vector<std::string> Ecrits() const {
    std::vector<std::string> f;
    for (const std::string& nom : vb::Split(vb::Trim(Lister()), "\n"))
      if (!nom.empty()) f.push_back(Sortie(nom));
    // Must stay last, since Verifier_Pages drops the final element to get the pages.
    f.push_back(Sortie("Telvora.css"));
    return f;
  }
  std::string Lister() const {
    std::string noms;
    // The call with a pattern starts the listing and the calls without argument continue it until
    // an empty name; another listing begun inside the loop would disturb it.
    for (std::string n = vb::Dir(Sortie("*.htm")); !n.empty(); n = vb::Dir()) noms += n + "\n";
    return noms;
  }
  // Tidy's faults and broken links of every page written.
  void Verifier_Pages() const {
    const std::vector<std::string> fichiers = Ecrits();
    // The style sheet is no page for Tidy to read, but stays in the list of files given to the
    // link check so that a link to it counts as resolved.
    std::vector<std::string> pages(fichiers.begin(), fichiers.end() - 1);
    for (const std::string& p : pages) EXPECT_EQ(testing_support::Fautes_Tidy(p), std::vector<std::string>{}) << p;
    EXPECT_EQ(testing_support::Liens_Casses(pages, fichiers), std::vector<std::string>{});
  }
  // The width is passed as three digits without the percent sign, as the page writes it: "075" for
  // 75 %.
  static std::string Ouverture(const char* largeur) {
    return std::string("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=0 COLS=2 WIDTH=\"") + largeur +
           "%\" class=\"defaut\">";
  }
};

TEST_F(TableauxTest, StemIsThePathWithoutTheExtensionOfItsFileName) {
  // The dotted folder appears with and without an extension on the file name: in the third case
  // the dot belongs to the folder and nothing may be cut.
  const std::pair<const char*, const char*> cas[] = {{"/d/arbre.htm", "/d/arbre"},
                                                     {"/d/a.htm.d/arbre.htm", "/d/a.htm.d/arbre"},
                                                     {"/d/a.htm.d/arbre", "/d/a.htm.d/arbre"},
                                                     {"/d/arbre.html", "/d/arbre"},
                                                     {"arbre", "arbre"}};
  for (const auto& [chemin, souche] : cas) EXPECT_EQ(Souche_Tableaux(chemin), souche) << chemin;
}

TEST_F(TableauxTest, TablesOfGGenerationsAndTheirFirstWidths) {
  Arbre(10);
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  // The widths follow the generations in the first table: N = 3, G = 4 gives 3 x 100 / 4 = 75, and
  // N = G = 6 gives 6 x 100 / 5 = 120. The further tables are the persons on a last level with
  // generations still to come: N = 7, G = 6 leaves the 32 of generation 6; N = 9, G = 4 leaves 8
  // at generation 4 and 64 at generation 7. N = 10, G = 4 adds none, since its third table ends
  // exactly at generation 10.
  struct Cas {
    int16_t n, g;
    const char* largeur;
    size_t suites;  // tables written after the first
  } cas[] = {{3, 4, "075", 0}, {4, 4, "100", 0}, {6, 6, "120", 0}, {7, 6, "120", 32}, {9, 4, "100", 8 + 64},
             {10, 4, "100", 8 + 64}, {10, 9, "180", 256}};
  for (const Cas& c : cas) {
    HTM_TableauAscendants(PersonneRapport, c.n, c.g, 0);
    const std::string page = Lire(CheminSortie);
    const std::vector<std::string> lignes = Tableau(page);
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_EQ(lignes[0], "<A NAME=\"I1\"></A>") << c.n << " " << c.g;
    EXPECT_EQ(lignes[1], Ouverture(c.largeur)) << c.n << " " << c.g;
    // A "<P>" precedes each table after the first, so their count is the number of continuations.
    EXPECT_EQ(Compte(page, "<P>"), c.suites) << c.n << " " << c.g;
    EXPECT_EQ(lignes.back(), "</HTML>");
    EXPECT_FALSE(vb::Jobs().Visible());
  }
  // N = 10, G = 4: generations 1-4, 4-7 (roots 8 to 15) and 7-10 (roots 64
  // to 127, written as four-generation tables); N = 9 ends with 7-9.
  for (int16_t n : {10, 9}) {
    HTM_TableauAscendants(PersonneRapport, n, 4, 0);
    const std::string page = Lire(CheminSortie);
    const std::string racine = "<P>\r\n<A NAME=\"I64\"></A>\r\n";
    const size_t debut = page.find(racine);
    ASSERT_NE(debut, std::string::npos) << n;
    // Reads the opening tag just after the anchor of root 64, at generation 7. With N = 10 four
    // generations remain, hence 100; with N = 9 three remain, hence 075.
    EXPECT_EQ(page.substr(debut + racine.size(), Ouverture("075").size()), Ouverture(n == 10 ? "100" : "075"));
    // 512 opens generation 10, which is at most the end of a table, so it must not be the root of
    // one.
    EXPECT_EQ(Compte(page, "NAME=\"I512\""), 0u);
    EXPECT_EQ(Compte(page, "P S" + std::to_string(n == 10 ? 512 : 256)), n == 10 ? 1u : 1u);
    EXPECT_EQ(Compte(page, "P S1023"), n == 10 ? 1u : 0u);
  }
  Verifier_Pages();
}

TEST_F(TableauxTest, APersonWithoutParentOnTheLastLevelIsNotContinued) {
  Arbre(3);
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  for (int16_t g : {1, 2, 3}) {  // G = 1 is taken as 2
    // The pedigree holds three generations although five are asked for, so the missing parents,
    // not N, end the tables. With G = 2, persons 2 and 3 are continued and 4 to 7 close their
    // tables; with G = 3, one table holds everybody.
    HTM_TableauAscendants(PersonneRapport, 5, g, 0);
    const std::string page = Lire(CheminSortie);
    // Only the grandparents' parents are continued; their parents have none.
    EXPECT_EQ(Compte(page, "NAME=\"R"), g == 3 ? 0u : 2u) << g;
    EXPECT_EQ(Compte(page, "<P>"), g == 3 ? 0u : 2u) << g;
    EXPECT_EQ(Compte(page, "P S7"), 1u) << g;
  }
  Verifier_Pages();
}

TEST_F(TableauxTest, OneFilePerTableLinksEachContinuationBothWays) {
  Arbre(8);
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  HTM_TableauAscendants(PersonneRapport, 8, 6, 1);
  const std::string premier = Lire(Sortie());
  // 57 is one of the 32 persons (32 to 63) on the last level of the first table, generation 6.
  EXPECT_NE(premier.find("<A HREF=\"arbre_57.htm\" NAME=\"R57\">\r\nP S57</A>"), std::string::npos);
  EXPECT_EQ(premier.find("HREF=\"#"), std::string::npos);
  const std::vector<std::string> suite = Tableau(Lire(Sortie("arbre_57.htm")));
  ASSERT_GE(suite.size(), 5u);
  EXPECT_EQ(suite[0], "<A NAME=\"I57\"></A>");
  EXPECT_EQ(suite[1], Ouverture("060"));  // three generations left: 3 x 100 / 5
  EXPECT_EQ(suite[3], "<A HREF=\"arbre.htm#R57\">");
  EXPECT_EQ(suite[4], "P S57</A>");
  // Compares lengths to count files: the 32 roots have two-digit numbers, so each name has the
  // same length as "arbre_57.htm".
  EXPECT_EQ(Lister().size(), std::string("arbre.htm\n").size() + 32 * std::string("arbre_57.htm\n").size());
  Verifier_Pages();

  // A continuation of a continuation links back to the file that queued it.
  for (const std::string& f : Ecrits()) vb::Kill(f);
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  // The tables cover generations 1-3, 3-5 and 5-7. Person 16 is reached through 4 and 8, so its
  // file is queued by the table of 4 and must link back there, not to the first page. The earlier
  // pages were deleted because Verifier_Pages reads whatever the folder holds.
  HTM_TableauAscendants(PersonneRapport, 7, 3, 1);
  EXPECT_NE(Lire(Sortie("arbre_4.htm")).find("<A HREF=\"arbre_16.htm\" NAME=\"R16\">"), std::string::npos);
  EXPECT_NE(Lire(Sortie("arbre_16.htm")).find("<A HREF=\"arbre_4.htm#R16\">"), std::string::npos);
  EXPECT_FALSE(vb::FileExists(Sortie("arbre_64.htm")));  // its table was the last
  Verifier_Pages();
}

TEST_F(TableauxTest, DetailedBoxesGiveOccupationBirthDeathAndTheMarriageBox) {
  std::string occupation;
  // Looks up the code stored for "OCCU" rather than writing it into the test, because the text
  // record below needs that code in front of the occupation.
  for (int k = 1; k <= 10; ++k)
    if (LibellesDonneesIndividu[k] == "OCCU") occupation = CodesDonneesIndividu[k];
  // The fourth identity field completes the year stored apart: "12/3" with 1850 is shown as
  // 12/3/1850, and "ABT" with 1852 as "vers 1852". The birthplace comes from the "$Lyon" of the
  // person's text.
  const int32_t pere = Personne("Martin;Jean;;12/3;", "H"), mere = Personne("Durand;Marie;;ABT;", "F");
  Ecrire_AnneeNaissance(pere, "1850");
  Ecrire_AnneeNaissance(mere, "1852");
  Ecrire_AnneeDeces(pere, "1910");
  Ecrire_TextePersonne(pere, "|Martin ¶Jean $Lyon\r\nOCCU " + occupation + "Cultivateur");
  const int32_t enfant = Personne("Martin;Paul;;;", "H", pere, mere);
  // The marriage text gives day, month and place, and the year is added: "5/6 @Lyon" with 1875
  // becomes "5/6/1875 Lyon", in a box between father and mother.
  Union(pere, mere, "1875", "5/6 @Lyon");
  PersonneRapport = enfant;
  GrapheDetaille = 1;
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  HTM_TableauAscendants(PersonneRapport, 2, 4, 0);
  const std::vector<std::string> l = Tableau(Lire(CheminSortie));
  const std::vector<std::string> attendu = {
      "<A NAME=\"I3\"></A>",
      Ouverture("050"),
      "<TR><TD CLASS=Homme ALIGN=CENTER VALIGN=CENTER COLSPAN=\"2\" WIDTH=\"050%\">",
      "Paul Martin",
      "</TD>",
      "<TD>",
      Ouverture("100"),
      "<TR><TD CLASS=Homme ALIGN=CENTER VALIGN=CENTER COLSPAN=\"2\" WIDTH=\"100%\">",
      "Jean Martin",
      "Cultivateur<BR>",
      "º12/3/1850 Lyon<BR>",
      "†1910<BR>",
      "</TD>",
      "</TR></TABLE>",
      "<TABLE CELLSPACING=0 CELLPADDING=0 COLS=1 WIDTH=\"100%\"><TR><TD ALIGN=LEFT VALIGN=CENTER COLSPAN=\"2\" "
      "WIDTH=\"025%\" class=\"defaut\">×5/6/1875 Lyon</TD></TR></TABLE>",
      Ouverture("100"),
      "<TR><TD CLASS=Femme ALIGN=CENTER VALIGN=CENTER COLSPAN=\"2\" WIDTH=\"100%\">",
      "Marie Durand",
      "ºvers 1852<BR>",
      "</TD>",
      "</TR></TABLE>",
      "</TD>",
      "</TR></TABLE>",
      "<NOTE>"};
  ASSERT_GE(l.size(), attendu.size());
  // Compares just the opening part of the page, up to "<NOTE>"; what follows is left unchecked.
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(attendu.size())), attendu);
}

TEST_F(TableauxTest, DescendantsByUnionThenTheChildrenOfNoUnion) {
  const int32_t p = Personne("Martin;Jean;;;", "H"), w1 = Personne("A;Anne;;;", "F"), w2 = Personne("B;Berthe;;;", "F");
  // The mother of a child but in no union with p, so that child has no union row to go into and
  // must appear under "×(...)".
  const int32_t autre = Personne("C;Cora;;;", "F");
  Union(p, w1, "1875");
  Union(p, w2, "1885");
  const int32_t c1 = Personne("Martin;Un;;;", "H", p, w1), c2 = Personne("Martin;Deux;;;", "F", p, w2);
  // The fourth child has the first wife as mother although born last in the list, which shows that
  // children are grouped by union first and keep list order within it: Un, Quatre, then Deux, then
  // Trois.
  const int32_t c3 = Personne("Martin;Trois;;;", "H", p, autre), c4 = Personne("Martin;Quatre;;;", "H", p, w1);
  (void)c1, (void)c2, (void)c3, (void)c4;
  PersonneRapport = p;
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  HTM_TableauDescendants(PersonneRapport, 2, 4, 0);
  const std::vector<std::string> l = Tableau(Lire(CheminSortie));
  const std::string cellule = "<TD ALIGN=LEFT VALIGN=TOP CLASS=Homme WIDTH=\"050%\">";
  std::vector<std::string> attendu = {"<A NAME=\"I1\"></A>", Ouverture("050"), "<TR>" + cellule, "Jean Martin", "<BR>",
                                      "×1875<BR>", "Anne A", "</TD><TD>"};
  auto enfant = [&attendu](const std::string& nom, const char* classe) {
    // The elements are spelled as std::string because a braced list in a range-for needs one
    // common type.
    for (const std::string& x : {Ouverture("100"),
                                 std::string("<TR><TD ALIGN=LEFT VALIGN=TOP CLASS=") + classe + " WIDTH=\"100%\">", nom,
                                 std::string("</TD>"), std::string("</TR></TABLE>")})
      attendu.push_back(x);
  };
  auto lignes = [&attendu](std::initializer_list<std::string> x) { attendu.insert(attendu.end(), x); };
  enfant("Un Martin", "Homme");
  enfant("Quatre Martin", "Homme");
  lignes({"</TD></TR>", "</TD></TR><TR>" + cellule, "×1885<BR>", "Berthe B", "</TD><TD>"});
  enfant("Deux Martin", "Femme");
  lignes({"</TD></TR>", "</TD></TR><TR><TD ALIGN=CENTER VALIGN=TOP CLASS=Homme WIDTH=\"025%\">", "×(...)",
          "</TD><TD>"});
  enfant("Trois Martin", "Homme");
  lignes({"</TD></TR>", "</TD>", "</TR></TABLE>", "<NOTE>"});
  ASSERT_GE(l.size(), attendu.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(attendu.size())), attendu);

  // A person of indeterminate sex places every child in the last row.
  Ecrire_Sexe(p, "I");
  HTM_TableauDescendants(PersonneRapport, 2, 4, 0);
  const std::string page = Lire(CheminSortie);
  const size_t sans = page.find("×(...)");
  ASSERT_NE(sans, std::string::npos);
  // The first occurrence of each name must come after the "×(...)" mark, so none can remain in a
  // union row above it.
  for (const char* nom : {"Un Martin", "Deux Martin", "Trois Martin", "Quatre Martin"})
    EXPECT_GT(page.find(nom), sans) << nom;
  Verifier_Pages();
}

TEST_F(TableauxTest, DescendantTablesContinueOnlyPersonsWithChildren) {
  // A line of five generations and a childless brother at the third.
  const int32_t a = Personne("L;A;;;", "H"), b = Personne("L;B;;;", "H", a), c = Personne("L;C;;;", "H", b);
  Personne("L;Frere;;;", "H", b);
  const int32_t d = Personne("L;D;;;", "H", c);
  Personne("L;E;;;", "H", d);
  PersonneRapport = a;
  ImprDates = 1;
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  // The first table holds generations 1 to 3, ending with C (3) and his brother (4). C has
  // descendants and gets a file with generations 3 to 5; the brother has none and gets neither
  // link nor file.
  HTM_TableauDescendants(PersonneRapport, 5, 3, 1);
  const std::string premier = Lire(Sortie());
  EXPECT_NE(premier.find("<A HREF=\"arbre_3.htm\" NAME=\"R3\">"), std::string::npos);
  EXPECT_EQ(premier.find("NAME=\"R4\""), std::string::npos);
  EXPECT_TRUE(vb::FileExists(Sortie("arbre_3.htm")));
  EXPECT_FALSE(vb::FileExists(Sortie("arbre_4.htm")));
  EXPECT_NE(Lire(Sortie("arbre_3.htm")).find("E L"), std::string::npos);
  Verifier_Pages();
}

// A parent cycle of a damaged base: a and b each other's father and mother,
// each listed twice among the other's children, the root r a child of a;
// tables of two generations, so that the cycle runs through continued
// tables. A person met again on its own line, in its table or in one that
// led to it, is written there but neither walked nor continued again.
TEST_F(TableauxTest, APersonMetAgainOnItsOwnLineStopsItsBlock) {
  const int32_t a = Personne("A;a;;;", "H"), b = Personne("B;b;;;", "H");
  const int32_t r = Personne("R;r;;;", "H", a);
  // Parents are set afterwards because a is created before b exists. The children's lists are then
  // written whole, since the duplicates wanted here are part of the damage being simulated.
  Ecrire_Pere(a, b);
  Ecrire_Mere(a, b);
  Ecrire_Pere(b, a);
  Ecrire_Mere(b, a);
  Ecrire_EnfantsPersonne(a, Coder_NumeroListe(r) + Coder_NumeroListe(b) + Coder_NumeroListe(b));
  Ecrire_EnfantsPersonne(b, Coder_NumeroListe(a) + Coder_NumeroListe(a));
  PersonneRapport = r;
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  // The tables, after the page's head and title.
  const auto tableaux = [this] {
    std::string t;
    for (const std::string& l : Tableau(Lire(CheminSortie))) t += l + "\n";
    return t;
  };
  // N is far larger than the loop a-b-a, so the run must end by recognising a repeated person and
  // not by running out of generations.
  HTM_TableauAscendants(PersonneRapport, 10, 2, 0);
  std::string page = tableaux();
  // r and a; a and b twice; each b and a twice, a stopped there.
  EXPECT_EQ(Compte(page, "<P>"), 3u);
  // Six a: one under r, one as root of its own table, and two in each of the two tables of b.
  EXPECT_EQ(Compte(page, "a A"), 6u);
  EXPECT_EQ(Compte(page, "b B"), 4u);
  Verifier_Pages();

  PersonneRapport = b;
  HTM_TableauDescendants(PersonneRapport, 10, 2, 0);
  page = tableaux();
  // b and a twice; each a and r, b twice, b stopped there.
  EXPECT_EQ(Compte(page, "<P>"), 2u);
  // Five b: one as the first root and two in each of the two tables of a. The child r appears once
  // in each of those tables, hence 2.
  EXPECT_EQ(Compte(page, "b B"), 5u);
  EXPECT_EQ(Compte(page, "r R"), 2u);
  Verifier_Pages();
}

TEST_F(TableauxTest, TheUserStopsARunAndItsFileIsClosed) {
  Arbre(9);
  ASSERT_EQ(Preparer_SortieHtml(CheminSortie), PreparationHtml::Prete);
  int64_t horloge = 0;
  // Each reading moves the clock on by 60 ms, more than the interval of about 50 ms between
  // yields, so the event pump runs without real waiting and the stop falls at a repeatable point.
  vb::Jobs().SetClock([&] { return horloge += 60; });
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    if (++tours == 20) vb::Jobs().RequestStop();
  });
  HTM_TableauAscendants(PersonneRapport, 9, 3, 0);
  // Exactly 20 shows that the pump is not called again once the stop has been requested.
  EXPECT_EQ(tours, 20);
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(Htm88().IsOpen());
  const std::string page = Lire(CheminSortie);
  // The interrupted page keeps what was already written, such as the first anchor, but lacks the
  // closing tag, so it is not run through Verifier_Pages.
  EXPECT_EQ(page.find("</HTML>"), std::string::npos);
  EXPECT_NE(page.find("<A NAME=\"I1\"></A>"), std::string::npos);
}

}  // namespace
