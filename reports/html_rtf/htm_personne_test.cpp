/*
 * Checks the HTML person and event sheets against exact expected lines, on small families built
 * record by record through global setters. A test creates persons, unions and events, sets
 * ModeSite, the print options and the marks that decide what is linked, then writes. Ecrit
 * captures what goes to #88, while site pages are read back from their own files. The marks have
 * to be in place before the first sheet, since a sheet can name a record that is written later.
 * The settings are globals, so the fixtures put back what they change.
 */
#include "reports/html_rtf/htm_personne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/reference_numbering.h"
#include "common/html_entities.h"
#include "platform/jobs.h"
#include "platform/cp1252.h"
#include "platform/rtf.h"
#include "platform/strings.h"
#include "reports/html_rtf/htm_document.h"
#include "reports/html_rtf/htm_evenement.h"
#include "reports/html_rtf/html_test_support.h"
#include "testing/html_checks.h"

namespace {

using html_test::HtmlTest;

// A person with its identity (surname;first name;other names;birth day and
// month;death day and month), sex, parents and years; the parents list it
// as their child.
int32_t Personne(const std::string& identite, const std::string& sexe, int32_t pere = 0, int32_t mere = 0,
                 const std::string& naissance = "", const std::string& deces = "") {
  // Numbers follow the order of creation, and the tests rely on it: anchors and page names such as
  // "i2" or "i3.htm" are written out in the expected lines, so creating a person earlier in a test
  // shifts them.
  const int32_t n = ++NumeroMaxPersonne;
  ++NbPersonnesTriees;
  Ecrire_Identite(n, identite);
  Ecrire_Sexe(n, sexe);
  Ecrire_Pere(n, pere);
  Ecrire_Mere(n, mere);
  Ecrire_AnneeNaissance(n, naissance);
  Ecrire_AnneeDeces(n, deces);
  // 0 stands for an unknown parent, which has no list of children to update.
  if (pere != 0) Maj_EnfantsPersonne(pere, n, "A");
  if (mere != 0) Maj_EnfantsPersonne(mere, n, "A");
  return n;
}

// Adds a union and lists it with both spouses, 0 meaning no spouse on that side. A person's unions
// stand in the order of these calls, which decides the letters a, b and so on of the child lines,
// so two calls cannot be swapped without changing expected output.
int32_t Union(int32_t epoux, int32_t epouse, const std::string& debut = "", const std::string& fin = "",
              const std::string& texte = "") {
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, epoux);
  Ecrire_Epouse(m, epouse);
  Ecrire_AnneeDebutMariage(m, debut);
  Ecrire_AnneeFinMariage(m, fin);
  if (!texte.empty()) Ecrire_TexteMariage(m, texte);
  if (epoux != 0) Maj_UnionsPersonne(epoux, m, "A");
  if (epouse != 0) Maj_UnionsPersonne(epouse, m, "A");
  return m;
}


// Links event e and person p in both directions. The role goes into the person's list alone; the
// event's list holds just the person, so the event sheet has to fetch the role from the person's
// side.
void Participer(int32_t e, int32_t p, const std::string& role) {
  Maj_EvenementsPersonne(p, e, role, "A");
  Maj_LiensEvenement(e, p, "A");
}

// Cuts a text at its CRLF ends. A text that ends in CRLF leaves one empty last piece, which is
// dropped: "a\r\nb\r\n" gives two lines, and an empty file gives none.
std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes = vb::Split(texte, "\r\n");
  if (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
  return lignes;
}

// The pages are written in Windows-1252, while the expected files and the browser's output are in
// UTF-8.
std::string Utf8(const std::string& s) { return cp1252::ToUtf8(s); }

// Base of the sheet tests, with all eight section options on, so that a section missing from a
// sheet is missing for want of data and not because it was switched off.
class HtmlPersonneTest : public HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    for (int16_t* f : {&ImprParents, &ImprConjoints, &ImprEnfants, &ImprFratrie, &ImprLiens, &ImprEvenements,
                       &ImprDocuments, &ImprTexte})
      *f = 1;
  }
  // The options and reference tables are globals that outlive the test, so they are emptied here
  // before the base fixture cleans up.
  void TearDown() override {
    for (int16_t* f : {&ImprParents, &ImprConjoints, &ImprEnfants, &ImprFratrie, &ImprLiens, &ImprEvenements,
                       &ImprDocuments, &ImprTexte})
      *f = 0;
    NumerosDeCujus1 = NumerosDeCujus2 = {0};
    AscendantsDeCujus1 = AscendantsDeCujus2 = {0};
    DescendantsDeCujus1 = DescendantsDeCujus2 = {""};
    HtmlTest::TearDown();
  }

  // Event e of type `type` on a day (0: undated) at a place.
  static void Evenement_Lieu(int32_t e, int32_t jour, const std::string& type, const std::string& libelle,
                             const std::string& lieu) {
    Evenement(e, jour, type, libelle);
    // Replaces the event's text by its place, label and type, separated by NUL characters. The
    // NULs are added as one-character strings because a literal would end at the first of them.
    Ecrire_TexteEvenement(e, lieu + std::string(1, '\0') + libelle + std::string(1, '\0') + type);
  }
  // The lines that `ecrire` writes to a single page (#88), or to #88 in a
  // site mode.
  template <typename F>
  std::vector<std::string> Ecrit(F ecrire) {
    const std::string page = dossier.File("page.htm");
    // Marks are created here only when there are none, so those a test has set survive. A test
    // that adds persons after a first sheet calls HTM_InitMarques itself.
    if (MarquesPersonnesHtm.empty()) HTM_InitMarques();
    Htm88().Open(page);
    ecrire();
    Htm88().Close();
    return Lignes(Lire(page));
  }
  // With the default empty subtitle the sheet gets one empty subtitle line, not none; "#" would be
  // needed for none.
  std::vector<std::string> Feuille(int32_t n, const std::string& sousTitre = "") {
    return Ecrit([&] { HTM_Personne(n, sousTitre); });
  }
  // The lines of the page block's list items that begin with `debut`.
  static std::vector<std::string> Commencant(const std::vector<std::string>& lignes, const std::string& debut) {
    std::vector<std::string> r;
    for (const std::string& l : lignes)
      if (l.starts_with(debut)) r.push_back(l);
    return r;
  }
  // The whole line has to match, so a reference expected as plain text is not found if it comes
  // out as a link.
  static bool Contient(const std::vector<std::string>& lignes, const std::string& ligne) {
    return std::find(lignes.begin(), lignes.end(), ligne) != lignes.end();
  }
};

// ---- the small family written in the three forms ----

// Jean Martin (1) and Marie Durand (2), married on 5 June 1875 at Lyon,
// their son Paul (3), born on 7 May 1876 (event 1, its birth certificate
// document 1 with a comment), and Pierre Blanc (4), Jean's godfather, who
// is not part of the output.
class FamilleHtml : public HtmlPersonneTest {
 protected:
  void SetUp() override {
    HtmlPersonneTest::SetUp();
    std::string occupation;
    // The code of the occupation entry is looked up by its label among entries 1 to 10, so the
    // test does not depend on where it stands. Without it the fixture stops before any test body
    // runs.
    for (int k = 1; k <= 10; ++k)
      if (LibellesDonneesIndividu[k] == "OCCU") occupation = CodesDonneesIndividu[k];
    ASSERT_FALSE(occupation.empty());
    // The identity carries the day and month, 12/3, and the year comes separately, 1850. The
    // accent in "Émile" and the "&" in the text below exercise the escaping.
    jean = Personne("Martin;Jean;Louis Émile;12/3;", "H", 0, 0, "1850", "1910");
    Ecrire_TextePersonne(jean, "|Martin ¶Jean $Lyon ~Villeurbanne\r\nOCCU " + occupation + "Cultivateur\r\nNé à la ferme & baptisé");
    marie = Personne("Durand;Marie;;;", "F", 0, 0, "1852");
    Union(jean, marie, "1875", "", "5/6 @Lyon");
    paul = Personne("Martin;Paul;;7/5;", "H", jean, marie, "1876");
    pierre = Personne("Blanc;Pierre;;;", "H", 0, 0, "1830");
    Maj_LiensPersonne(jean, pierre, "Parrain", "A");
    NumerosDeCujus1 = {0, 1, 0, 2, 0};
    AscendantsDeCujus1 = {0, 2, 1};

    Evenement_Lieu(1, vb::DayNumber(1876, 5, 7), "BIRT", "de Paul Martin", "Lyon");
    // Both father and son take part in the birth, which makes event 1 shared: in a report that
    // begins with Jean it is written after his sheet and merely linked from Paul's.
    Participer(1, paul, "CHIL");
    Participer(1, jean, "FATH");
    Document_Complet(1, "Acte de naissance", "actes/paul.txt", "Acte", "Registre <1876>");
    Maj_DocumentsEvenement(1, 1, "A");
    // The certificate hangs from the event and from Paul as well, so it can be reached by two
    // paths and still must be written once.
    Maj_DocumentsPersonne(paul, 1, "A");
    FichesEvenements = 1;
    FichesDocuments = 1;
  }

  // A report of persons 1 to 3, as a driver writes it.
  void Rapport(const std::string& page) {
    // All three persons are marked before anything is written. Jean's sheet names Paul, whose
    // sheet comes later, and the link is made from the mark. Pierre is left unmarked and so
    // appears as plain text.
    HTM_InitMarques();
    for (int32_t p : {jean, marie, paul}) {
      Marquer_Htm(MarquesPersonnesHtm, p, '1');
      HTM_MarquerEvenements(p);
      HTM_MarquerDocuments(p);
    }
    Htm88().Open(page);
    TitreRapport = "Famille Martin";
    HTM_EnteteIndex(TitreRapport);
    // The subtitle is passed as ready HTML, hence the entities. Its closing NUL is appended as a
    // character, since a NUL inside the literal would be lost when the string is built from it.
    HTM_Personne(jean, std::string("G&eacute;n&eacute;ration 1") + '\0');
    HTM_Personne(marie, "");
    HTM_Personne(paul, std::string("G&eacute;n&eacute;ration 2") + '\0' + "Sosa 1" + '\0');
    HTM_PiedPage();
    Htm88().Close();
  }

  // The files of `noms` one after the other, each after a line "== name".
  std::string Fichiers(const std::vector<std::string>& noms, const std::string& dossierSortie) const {
    // Joins the files into one text with LF ends and in UTF-8, the form of the expected files, so
    // a single comparison covers them and the "==" lines show which file differs.
    std::string tout;
    for (const std::string& nom : noms) tout += "== " + nom + "\n" + vb::Replace(Lire(dossierSortie + nom), "\r\n", "\n");
    return Utf8(tout);
  }
  // The expected lines, in UTF-8, of testdata/<nom>.
  static std::string Attendu(const std::string& nom) {
    // A missing file gives an empty text, so the comparison fails rather than passing unnoticed.
    std::ifstream f(std::string(TELVORA_SOURCE_DIR) + "/reports/html_rtf/testdata/" + nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The numbers are 1 to 4 in this order, as the expected files and the anchors in the tests
  // assume.
  int32_t jean = 0, marie = 0, paul = 0, pierre = 0;
};

// Compares the whole page, then checks its markup and its links. The style sheet is listed among
// the available files because the link check would otherwise report the page's reference to it.
TEST_F(FamilleHtml, OnePageGivesTheExpectedLines) {
  ModeSite = 0;
  const std::string page = dossier.File("famille.htm");
  ASSERT_EQ(Preparer_SortieHtml(page), PreparationHtml::Prete);
  Rapport(page);
  EXPECT_EQ(Fichiers({"famille.htm"}, dossier.Path() + "/"), Attendu("famille_page.txt"));
  EXPECT_EQ(testing_support::Fautes_Tidy(page), std::vector<std::string>{});
  EXPECT_EQ(testing_support::Liens_Casses({page}, {page, dossier.File("Telvora.css")}), std::vector<std::string>{});
}

// In a report site the same calls put index entries in index.htm and write a page for each person,
// event and document. The names stand in writing order: event 1 and document 1 come straight after
// Jean, to whom the event belongs first.
TEST_F(FamilleHtml, ReportSiteGivesTheExpectedLines) {
  ModeSite = 1;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  Rapport(Site("index.htm"));
  const std::vector<std::string> noms = {"index.htm", "homepage.htm", "i1.htm", "e1.htm",
                                         "d1.htm",    "i2.htm",       "i3.htm"};
  EXPECT_EQ(Fichiers(noms, Dossier_Site()), Attendu("famille_site.txt"));
  std::vector<std::string> fichiers;
  for (const std::string& nom : noms) fichiers.push_back(Site(nom));
  // Added after the comparison: the style sheet counts as a target for links, but its content is
  // not compared and it is no page for the markup check.
  fichiers.push_back(Site("Telvora.css"));
  for (const std::string& f : fichiers)
    if (f.ends_with(".htm")) {
      EXPECT_EQ(testing_support::Fautes_Tidy(f), std::vector<std::string>{}) << f;
    }
  EXPECT_EQ(testing_support::Liens_Casses(fichiers, fichiers), std::vector<std::string>{});
}

// No mark is set here, yet each reference must be a link, which ModeSite 3 does by itself. Pierre
// therefore needs his page too, or the link from Jean's sheet to i4.htm would be broken.
TEST_F(FamilleHtml, WholeBaseSitePagesLinkEveryReference) {
  ModeSite = 3;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  HTM_InitMarques();
  for (int32_t p : {jean, marie, paul, pierre}) HTM_PagePersonne(p, "#");
  HTM_PageEvenement(1);
  EXPECT_EQ(Fichiers({"i1.htm", "i3.htm", "e1.htm", "d1.htm"}, Dossier_Site()), Attendu("famille_base.txt"));
  std::vector<std::string> fichiers;
  // All six pages are checked for markup and links, including i2.htm and i4.htm, whose text is not
  // compared above.
  for (const char* nom : {"i1.htm", "i2.htm", "i3.htm", "i4.htm", "e1.htm", "d1.htm", "Telvora.css"})
    fichiers.push_back(Site(nom));
  for (const std::string& f : fichiers)
    if (f.ends_with(".htm")) {
      EXPECT_EQ(testing_support::Fautes_Tidy(f), std::vector<std::string>{}) << f;
    }
  EXPECT_EQ(testing_support::Liens_Casses(fichiers, fichiers), std::vector<std::string>{});
}

// Event 1 belongs to Jean and Paul. Its anchor must occur once, between the sheets of Jean (i1)
// and Marie (i2), and Paul's sheet must point back to it.
TEST_F(FamilleHtml, SharedEventIsWrittenOnceAfterItsFirstPersonAndLinkedFromTheOthers) {
  ModeSite = 0;
  const std::string page = dossier.File("famille.htm");
  Rapport(page);
  const std::string texte = Lire(page);
  const size_t ancre = texte.find("<A NAME=\"e1\">");
  ASSERT_NE(ancre, std::string::npos);
  EXPECT_EQ(texte.find("<A NAME=\"e1\">", ancre + 1), std::string::npos);
  EXPECT_LT(texte.find("<A NAME=\"i1\">"), ancre);
  EXPECT_LT(ancre, texte.find("<A NAME=\"i2\">"));
  // The search starts at Paul's own anchor, so that the link in Jean's sheet cannot satisfy it.
  EXPECT_NE(texte.find("<A HREF=\"#e1\">", texte.find("<A NAME=\"i3\">")), std::string::npos);
  // Mark '2' means already written; it is what keeps Paul's sheet from writing the event and its
  // document a second time.
  EXPECT_EQ(Marque_Htm(MarquesEvenementsHtm, 1), '2');
  EXPECT_EQ(Marque_Htm(MarquesDocumentsHtm, 1), '2');
}

// Looks at the page as a browser builds it, because a table left open swallows what follows and
// text comparison would not show that. Where the browser cannot be run the test is skipped.
TEST_F(FamilleHtml, BrowserDrawsTheDocumentSheetOutsideTheEventTable) {
  ModeSite = 0;
  const std::string page = dossier.File("famille.htm");
  ASSERT_EQ(Preparer_SortieHtml(page), PreparationHtml::Prete);
  Rapport(page);
  const std::string dom = testing_support::Dom_Chromium(page);
  if (dom.empty()) GTEST_SKIP() << "chromium cannot be run";
  // The tables open around the document's anchor, as chromium nests them.
  const size_t d1 = dom.find("name=\"d1\"");
  ASSERT_NE(d1, std::string::npos);
  // Counts the tables opened before the anchor and takes off those closed before it. One event
  // table opened and not closed would leave 1; 0 means that the document sheet stands outside. A
  // search that finds nothing gives npos, which is not below d1 and ends the loop.
  int ouvertes = 0;
  for (size_t p = dom.find("<table"); p < d1; p = dom.find("<table", p + 1)) ++ouvertes;
  for (size_t p = dom.find("</table>"); p < d1; p = dom.find("</table>", p + 1)) --ouvertes;
  EXPECT_EQ(ouvertes, 0);
  // The browser gives accented letters back as plain UTF-8 characters but still escapes "&", hence
  // the mix in this expected text.
  EXPECT_NE(dom.find(Utf8("Né à la ferme &amp; baptisé")), std::string::npos);
  EXPECT_NE(dom.find(Utf8("Événement")), std::string::npos);
}

// ---- the person sheet ----

TEST_F(HtmlPersonneTest, OnlyASexGivesTheSexAndABlankBirthAndNoSection) {
  // The least a person can hold. The birth line stays even when blank, whereas names, death and
  // all sections disappear although their options are on. The sex sets both the first item and the
  // CLASS of the table.
  struct Cas {
    const char* sexe;
    const char* item;
    const char* classe;
  } cas[] = {{"H", "Homme", "Homme"}, {"F", "Femme", "Femme"}, {"I", "Sexe indéterminé", "Indetermine"}};
  for (const Cas& c : cas) {
    const int32_t n = Personne(";;;;", c.sexe);
    // Each turn adds a person, so the marks are made anew to cover it; the first turn's marks
    // would otherwise be kept.
    HTM_InitMarques();
    const std::vector<std::string> attendu = {
        "<H2 ALIGN=CENTER><A NAME=\"i" + std::to_string(n) + "\"></H2>",
        std::string("<TABLE BORDER COLS=1 WIDTH=\"100%\" CLASS=") + c.classe + ">",
        "<TR><TD><UL>",
        "<LI><STRONG>" + Cnvt_HtmlPage(c.item) + "</STRONG></LI>",
        "<LI><STRONG>Naissance</STRONG> : </LI>",
        "</UL></TD></TR>",
        "</TABLE>"};
    EXPECT_EQ(Feuille(n), attendu) << c.sexe;
  }
}

// Puts control characters in each kind of text a sheet takes from the base: identity, person text
// and union text, with a NUL at the end of some fields. None may reach the page, a tab excepted.
TEST_F(HtmlPersonneTest, ControlCharactersOfTheBaseLeaveNoneInTheSheet) {
  const std::string nul(1, '\0');
  // A hexadecimal escape takes in all the hex digits that follow it, so the character after each
  // one here is not a digit or a letter from a to f. Keep to that when changing these names.
  const int32_t p = Personne("Du\x01<pont>" + nul + ";Je\x1B\"an\";&\x7F;;", "H");
  const int32_t q = Personne("Roux" + nul + ";Eve;;;", "F");
  Ecrire_TextePersonne(p, "$Ly\x02on ~Pa\x01ris\r\nnote\x05" + nul);
  Union(p, q, "", "", "texte\x03" + nul);
  const std::vector<std::string> l = Feuille(p);
  ASSERT_FALSE(l.empty());
  // The cast matters: accented letters are bytes above 127, which are negative where char is
  // signed and would then count as below 32.
  for (const std::string& ligne : l)
    for (const char c : ligne)
      EXPECT_FALSE((static_cast<unsigned char>(c) < 32 && c != '\t') || c == 127) << testing::PrintToString(ligne);
}

// A child line begins with a letter that tells which union the child comes from, matched through
// its other parent. The letter appears only where it helps: not for a single child, and left empty
// when there is one union.
TEST_F(HtmlPersonneTest, ChildLinesCarryTheLetterOfTheUnionOfTheirOtherParent) {
  // One union, one child; one union, two children.
  const int32_t a = Personne("A;Jean;;;", "H"), b = Personne("B;Anne;;;", "F");
  Union(a, b);
  const int32_t c1 = Personne("A;Luc;;;", "H", a, b);
  HTM_InitMarques();
  EXPECT_EQ(Commencant(Feuille(a), "<LI>Luc"), std::vector<std::string>{"<LI>Luc A </LI>"});
  EXPECT_TRUE(Contient(Feuille(a), "<H4>Conjoint</H4><UL>"));
  EXPECT_TRUE(Contient(Feuille(a), "<H4>Enfant</H4><UL>"));
  Personne("A;Zoé;;;", "F", a, b);
  // With two children the line has the room for a letter but, with one union, nothing in it: "<LI>
  // Luc" instead of "<LI>Luc". That leading blank also keeps the spouse's line out of this
  // selection.
  EXPECT_EQ(Commencant(Feuille(a), "<LI> "), (std::vector<std::string>{"<LI> Luc A </LI>", "<LI> Zo&eacute; A </LI>"}));
  (void)c1;

  // Two unions: the letter of the other parent's union, the yen sign when no
  // union matches, "?" for a child lacking its mother.
  const int32_t p = Personne("P;Marc;;;", "H"), e1 = Personne("E;Eve;;;", "F"), e2 = Personne("F;Ida;;;", "F");
  const int32_t autre = Personne("G;Lou;;;", "F");
  Union(p, e1);
  Union(p, e2);
  Personne("P;Un;;;", "H", p, e2);
  Personne("P;Deux;;;", "H", p, e1);
  Personne("P;Trois;;;", "H", p, autre);
  Personne("P;Quatre;;;", "H", p, 0);
  const std::vector<std::string> f = Feuille(p);
  // The list numbers the spouses a, b itself, and the letters of the child lines below refer to
  // it.
  EXPECT_TRUE(Contient(f, "<H4>Conjoints</H4><OL TYPE=a>"));
  EXPECT_TRUE(Contient(f, "</OL>"));
  // Four lines for the person (sex, surname, first name, birth), two spouses and four children:
  // ten in all.
  EXPECT_EQ(Commencant(f, "<LI>").size(), 4 + 2 + 4u);
  // Un was entered first, but his mother Ida is the wife of the second union, so he gets b; Deux,
  // by Eve of the first, gets a.
  EXPECT_TRUE(Contient(f, "<LI>b Un P </LI>"));
  EXPECT_TRUE(Contient(f, "<LI>a Deux P </LI>"));
  EXPECT_TRUE(Contient(f, "<LI>\xA5 Trois P </LI>"));
  EXPECT_TRUE(Contient(f, "<LI>? Quatre P </LI>"));
}

// The letters run a to z, then A to Z, 52 in all. Union 52 gives Z, and union 53 has none left, so
// its child keeps just the blank.
TEST_F(HtmlPersonneTest, TheChildOfThe53rdUnionHasAnEmptyLetter) {
  const int32_t p = Personne("P;Marc;;;", "F");
  int32_t dernier = 0;
  for (int k = 1; k <= 53; ++k) {
    const int32_t e = Personne("E;" + std::to_string(k) + ";;;", "H");
    Union(e, p);
    if (k >= 52) dernier = Personne("C;" + std::to_string(k) + ";;;", "H", e, p);
  }
  (void)dernier;
  // The letters come from the unions themselves: they stay on the child lines even when the
  // section of spouses is not printed.
  ImprConjoints = 0;
  HTM_InitMarques();
  const std::vector<std::string> f = Feuille(p);
  EXPECT_TRUE(Contient(f, "<LI>Z 52 C </LI>"));
  EXPECT_TRUE(Contient(f, "<LI> 53 C </LI>"));
}

// A union shows its years after the spouse's name and its date on a marriage line, and the two
// word a qualifier differently. BET gives "avant 1850" in the first and "entre 1850" in the
// second; CAL and EST give "vers" in the first and their own word in the second. An end year alone
// gives "jusqu'en 1870" and no marriage line.
TEST_F(HtmlPersonneTest, UnionYearsAndMarriageDate) {
  const std::string cal = Cnvt_HtmlPage(Lire_Message(871)), est = Cnvt_HtmlPage(Lire_Message(832));
  struct Cas {
    const char* debut;
    const char* fin;
    const char* texte;
    std::string ligne;
  } cas[] = {
      {"1850", "1870", "ABT", "<LI>Anne B  - vers 1850-1870<BR><STRONG>Mariage</STRONG> : vers 1850"},
      {"", "1870", "", "<LI>Anne B  jusqu'en 1870"},
      {"1850", "", "BEF", "<LI>Anne B  - avant 1850<BR><STRONG>Mariage</STRONG> : avant 1850"},
      {"1850", "", "BET", "<LI>Anne B  - avant 1850<BR><STRONG>Mariage</STRONG> : entre 1850"},
      {"1850", "", "AFT", "<LI>Anne B  - apr&egrave;s 1850<BR><STRONG>Mariage</STRONG> : apr&egrave;s 1850"},
      {"1850", "", "CAL", "<LI>Anne B  - vers 1850<BR><STRONG>Mariage</STRONG> : " + cal + " 1850"},
      {"1850", "", "EST", "<LI>Anne B  - vers 1850<BR><STRONG>Mariage</STRONG> : " + est + " 1850"},
      {"1875", "", "5/6 @Saint.Malo", "<LI>Anne B  - 1875<BR><STRONG>Mariage</STRONG> : samedi  5 juin 1875 Saint Malo"},
      {"", "", " @Lyon", "<LI>Anne B <BR><STRONG>Mariage</STRONG> :  Lyon"},
      // A marriage known by its year: the year on the marriage line too.
      {"1895", "", " @Lyon", "<LI>Anne B  - 1895<BR><STRONG>Mariage</STRONG> : 1895 Lyon"},
      {"", "", "", "<LI>Anne B "},
  };
  // Each case gets a couple of its own, so the sheet has one union and one line beginning with the
  // wife's name, which the comparison below requires.
  for (const Cas& c : cas) {
    const int32_t a = Personne("A;Jean;;;", "H"), b = Personne("B;Anne;;;", "F");
    Union(a, b, c.debut, c.fin, c.texte);
    HTM_InitMarques();
    EXPECT_EQ(Commencant(Feuille(a), "<LI>Anne"), std::vector<std::string>{c.ligne}) << c.texte;
  }
}

// The brothers and sisters are preceded by P when only the father is shared, M when only the
// mother is, and a blank when both are. The person itself is left out.
TEST_F(HtmlPersonneTest, BrothersAndSistersWithTheirKindAndMotherOnlyChildrenByBirthYear) {
  const int32_t pere = Personne("P;Pere;;;", "H"), mere = Personne("M;Mere;;;", "F");
  const int32_t autreMere = Personne("X;Autre;;;", "F"), autrePere = Personne("Y;Autre;;;", "H");
  const int32_t a = Personne("S;A;;;", "F", pere, autreMere, "1860");
  const int32_t moi = Personne("S;Moi;;;", "H", pere, mere, "1870");
  const int32_t d = Personne("S;D;;;", "H", pere, mere, "1872");
  Personne("S;B;;;", "F", autrePere, mere, "1865");
  Personne("S;C;;;", "F", autrePere, mere, "1880");
  (void)a;
  (void)d;
  HTM_InitMarques();
  const std::vector<std::string> f = Feuille(moi);
  EXPECT_TRUE(Contient(f, "<TR><TD><H4>" + Cnvt_HtmlPage("Frères et sœurs") + "</H4><UL>"));
  // The first six items are the person and its parents. Then come A 1860, B 1865, D 1872 and C
  // 1880: the mother's other children, entered last, are fitted in by birth year and not added at
  // the end.
  EXPECT_EQ(Commencant(f, "<LI>") , (std::vector<std::string>{"<LI><STRONG>Homme</STRONG></LI>",
                                                               "<LI><STRONG>Nom</STRONG> : S</LI>",
                                                               "<LI><STRONG>Pr&eacute;nom</STRONG> : Moi</LI>",
                                                               "<LI><STRONG>Naissance</STRONG> : 1870</LI>",
                                                               "<LI><STRONG>P&egrave;re</STRONG> : Pere P</LI>",
                                                               "<LI><STRONG>M&egrave;re</STRONG> : Mere M </LI>",
                                                               "<LI>P A S  (o1860)</LI>",
                                                               "<LI>M B S  (o1865)</LI>",
                                                               "<LI> D S  (o1872)</LI>",
                                                               "<LI>M C S  (o1880)</LI>"}));
  // Parents without another child: no section.
  const int32_t seul = Personne("T;Seul;;;", "H", Personne("T;P;;;", "H"), 0);
  EXPECT_TRUE(Commencant(Feuille(seul), "<TR><TD><H4>").empty());
}

// In a single page a reference to a person or an event is a link when its record is marked,
// whether '1' (to be written) or '2' (written), and plain text when it is not, since no anchor
// would exist.
TEST_F(HtmlPersonneTest, ReferencesAreLinkedByTheirMarksAndInTheWholeBaseSite) {
  const int32_t p = Personne("A;Jean;;;", "H"), dedans = Personne("B;Luc;;;", "H"), dehors = Personne("C;Noé;;;", "H");
  Maj_LiensPersonne(p, dedans, "Parrain", "A");
  Maj_LiensPersonne(p, dehors, "Témoin", "A");
  for (int e = 1; e <= 3; ++e) {
    Evenement_Lieu(e, vb::DayNumber(1900, 1, e), "OCCU", std::to_string(e), "");
    Participer(e, p, "WITN");
  }
  HTM_InitMarques();
  Marquer_Htm(MarquesPersonnesHtm, dedans, '1');
  Marquer_Htm(MarquesEvenementsHtm, 1, '1');
  Marquer_Htm(MarquesEvenementsHtm, 2, '2');
  const std::vector<std::string> f = Feuille(p);
  EXPECT_TRUE(Contient(f, "<LI>Parrain : <A HREF=\"#i2\">Luc B </A> </LI>"));
  EXPECT_TRUE(Contient(f, "<LI>T&eacute;moin : No&eacute; C </LI>"));
  EXPECT_TRUE(Contient(f, "<LI>lundi 1er janvier 1900 : <A HREF=\"#e1\">Profession 1</A> (T&eacute;moin)</LI>"));
  EXPECT_TRUE(Contient(f, "<LI>mardi 2 janvier 1900 : <A HREF=\"#e2\">Profession 2</A> (T&eacute;moin)</LI>"));
  EXPECT_TRUE(Contient(f, "<LI>mercredi 3 janvier 1900 : Profession 3 (T&eacute;moin)</LI>"));

  // The marks are left as they were: the unmarked person 3 and event 3 now become links all the
  // same, because the whole-base site has a page for each.
  ModeSite = 3;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  HTM_PagePersonne(p, "#");
  const std::vector<std::string> page = Lignes(Lire(Site("i1.htm")));
  EXPECT_TRUE(Contient(page, "<LI>T&eacute;moin : <A HREF=\"i3.htm\">No&eacute; C</A> </LI>"));
  EXPECT_TRUE(Contient(page, "<LI>mercredi 3 janvier 1900 : <A HREF=\"e3.htm\">Profession 3</A> (T&eacute;moin)</LI>"));
}

// The same sheet is taken before, during and after the names are kept, with the father renamed in
// between, to show both that keeping them changes nothing and that it ends with the object.
TEST_F(HtmlPersonneTest, KeptNamesGiveTheSameSheetAndAreReadAgainOnceNoLongerKept) {
  const int32_t pere = Personne("Martin;Jean;;;", "H", 0, 0, "1850", "1910");
  const int32_t fils = Personne("Martin;Paul;;;", "H", pere, 0, "1876");
  const std::vector<std::string> lue = Feuille(fils);
  ASSERT_TRUE(Contient(lue, "<LI><STRONG>P&egrave;re</STRONG> : Jean Martin (1850 - 1910)</LI>"));
  {
    // The object needs a name: an unnamed one would be destroyed at the end of this statement, and
    // nothing would be kept for the calls that follow.
    const NomsRetenus noms;
    // This call is also what reads the father's name for keeping; the renaming must come after it
    // for the next check to mean anything.
    EXPECT_EQ(Feuille(fils), lue);
    Ecrire_Identite(pere, "Martin;Jean-Baptiste;;;");
    EXPECT_EQ(Feuille(fils), lue);  // as first read while kept
  }
  EXPECT_TRUE(Contient(Feuille(fils), "<LI><STRONG>P&egrave;re</STRONG> : Jean-Baptiste Martin (1850 - 1910)</LI>"));
}

// One subtitle takes three forms: small text under the index entry, a centred heading on the
// person's page, and cells of the quick list. An empty one still gives an empty line in each.
TEST_F(HtmlPersonneTest, SubtitleLinesInTheIndexThePageAndTheQuickList) {
  const int32_t p = Personne("A;Jean;;;", "H", 0, 0, "1850");
  ModeSite = 1;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  // The page's link back to the index is built from this name: "index" gives index.htm#i1.
  NomIndex = "index";
  const std::vector<std::string> index = Ecrit([&] { HTM_Personne(p, ""); });
  EXPECT_EQ(index, (std::vector<std::string>{"<DT><A NAME=\"i1\"><A HREF=\"i1.htm\" TARGET=\"M\">Jean A (o1850) </A> </DT>",
                                             "<DD><SMALL></SMALL></DD>"}));
  const std::vector<std::string> page = Lignes(Lire(Site("i1.htm")));
  EXPECT_EQ(std::count_if(page.begin(), page.end(), [](const std::string& l) { return l.starts_with("<H4"); }), 1);
  EXPECT_TRUE(Contient(page, "<H4 ALIGN=CENTER></H4>"));
  EXPECT_TRUE(Contient(page, "<A HREF=\"index.htm#i1\" TARGET=\"I\">Index</A>"));

  ModeSite = 0;
  ListeRapide = 1;
  // The last line has no closing NUL and still counts as a line.
  const std::string trois = std::string("un") + '\0' + "deux" + '\0' + "trois";
  // The person's name stands in the first row alone. Each further line closes the row before it
  // and opens one with an empty heading cell, so the last row is left open by the sheet itself.
  EXPECT_EQ(Feuille(p, trois), (std::vector<std::string>{"<TR CLASS=Homme><TH><A NAME=\"i1\">Jean A (o1850) </TH>",
                                                        "<TD>un</TD>",
                                                        "</TD></TR><TR CLASS=Homme><TH></TH><TD>deux</TD>",
                                                        "</TD></TR><TR CLASS=Homme><TH></TH><TD>trois</TD>"}));
  EXPECT_EQ(Feuille(p, ""), (std::vector<std::string>{"<TR CLASS=Homme><TH><A NAME=\"i1\">Jean A (o1850) </TH>",
                                                     "<TD></TD>"}));
}

// A document's title is followed by its type in brackets, either of which may be lacking, and
// number 9, which has no record, is passed over in the list and gets no page.
TEST_F(HtmlPersonneTest, DocumentsOfAPersonInTheBlockAndInTheSitePage) {
  const int32_t p = Personne("A;Jean;;;", "H");
  Document_Complet(1, "Acte", "a.txt", "Acte");
  Document_Complet(2, "", "b.txt", "Photo");
  Document_Complet(3, "Sans marque", "c.txt");
  for (int32_t d : {1, 2, 3, 9}) Maj_DocumentsPersonne(p, d, "A");  // 9 has no record
  HTM_InitMarques();
  Marquer_Htm(MarquesDocumentsHtm, 1, '2');
  Marquer_Htm(MarquesDocumentsHtm, 2, '1');
  const std::vector<std::string> f = Feuille(p);
  EXPECT_TRUE(Contient(f, "<TR><TD><H4>Documents :</H4><UL>"));
  // Document 1 gives the one link and the unmarked document the one plain line, two together;
  // document 2, marked '1', therefore makes no "#d" link here.
  EXPECT_EQ(Commencant(f, "<LI><A HREF=\"#d").size() + Commencant(f, "<LI>Sans").size(), 2u);
  EXPECT_TRUE(Contient(f, "<LI><A HREF=\"#d1\">Acte (Acte)</A></LI>"));
  EXPECT_TRUE(Contient(f, "<LI>Sans marque</LI>"));

  ModeSite = 1;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  // The index entry goes to #88, so the call needs it open, but what is returned is the person's
  // own page read from its file.
  auto page = [&] {
    Ecrit([&] { HTM_PagePersonne(p, "#"); });
    return Lignes(Lire(Site("i1.htm")));
  };
  const std::vector<std::string> sansFiches = page();
  EXPECT_TRUE(Contient(sansFiches, "<LI>Acte (Acte)</LI>"));
  EXPECT_TRUE(Contient(sansFiches, "<LI> (Photo)</LI>"));
  // With this option off both marked documents were plain text, as they had no pages to lead to.
  // Now they are links, for mark '1' and mark '2' alike, while the unmarked one stays plain.
  FichesDocuments = 1;
  const std::vector<std::string> avecFiches = page();
  EXPECT_TRUE(Contient(avecFiches, "<LI><A HREF=\"d1.htm\">Acte (Acte)</A></LI>"));
  EXPECT_TRUE(Contient(avecFiches, "<LI><A HREF=\"d2.htm\"> (Photo)</A></LI>"));
  EXPECT_TRUE(Contient(avecFiches, "<LI>Sans marque</LI>"));
  EXPECT_FALSE(vb::FileExists(Site("d9.htm")));
}

// ---- the event sheet ----

class HtmlEvenementTest : public HtmlPersonneTest {
 protected:
  // The lines of one event sheet on #88; which form they take depends on ModeSite and ListeRapide
  // at the time of the call.
  std::vector<std::string> Bloc(int32_t e) {
    return Ecrit([&] { HTM_Evenement(e); });
  }
};

// Gives the smallest event sheet in full: heading, label, then date and place in one cell. The
// quick list holds the same in one row, with the date in figures, 7/5/1876, instead of words.
TEST_F(HtmlEvenementTest, AnEventWithNothingButADateAndAPlace) {
  Evenement_Lieu(1, vb::DayNumber(1876, 5, 7), "BIRT", "de Paul", "Lyon");
  EXPECT_EQ(Bloc(1), (std::vector<std::string>{
                         "<H3 ALIGN=CENTER><A NAME=\"e1\">",
                         "Naissance</H3><H3 ALIGN=CENTER>de Paul",
                         "</H3><TABLE BORDER COLS=1 WIDTH=\"100%\" class=\"defaut\"><TR><TD>",
                         "dimanche 7 mai 1876 Lyon</TD></TR>",
                         "</TABLE>"}));
  // Writing a sheet also updates the second line of the progress display, as unescaped text.
  EXPECT_EQ(vb::Jobs().Line2(), "Ecriture Naissance de Paul");
  ListeRapide = 1;
  EXPECT_EQ(Bloc(1), (std::vector<std::string>{"<TR><TH><A NAME=\"e1\">Naissance de Paul</TH>",
                                               "<TD>7/5/1876 Lyon</TD></TR>"}));
}

// Date and place share one cell with a blank between them, and the blank stays when one is
// missing: " Brest" without a date. An undated event whose comment has a year on its second line
// shows that year, 1865, instead.
TEST_F(HtmlEvenementTest, WithoutPlaceOrDate) {
  Evenement_Lieu(1, vb::DayNumber(1900, 1, 1), "DEAT", "", "");
  Evenement_Lieu(2, kJourSansDate, "MARR", "", "Brest");
  // Known by its year only, as the GEDCOM import keeps it.
  Evenement_Lieu(3, kJourSansDate, "MARR", "", "Brest");
  Ecrire_CommentaireEvenement(3, "\r\n1865");
  // Element 3 is the line of date and place, after the anchor, the type and the label, as in the
  // test before this one.
  EXPECT_EQ(Bloc(1)[3], "lundi 1er janvier 1900</TD></TR>");
  EXPECT_EQ(Bloc(2)[3], " Brest</TD></TR>");
  EXPECT_EQ(Bloc(3)[3], "1865 Brest</TD></TR>");
  ListeRapide = 1;
  EXPECT_EQ(Bloc(1)[1], "<TD>1/1/1900 </TD></TR>");
  EXPECT_EQ(Bloc(2)[1], "<TD> Brest</TD></TR>");
  EXPECT_EQ(Bloc(3)[1], "<TD>1865 Brest</TD></TR>");
  ListeRapide = 0;
  ModeSite = 1;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  NomIndex = "index";
  EXPECT_EQ(Bloc(1), (std::vector<std::string>{"<DT><A NAME=\"e1\"><A HREF=\"e1.htm\" TARGET=\"M\">D&eacute;c&egrave;s </A></DT>",
                                               "<DD>1/1/1900 </DD>"}));
  // Only event 1 has been written so far. A page that does not exist reads as no lines, which
  // proves that e2.htm comes from the next call.
  const std::vector<std::string> page = Lignes(Lire(Site("e2.htm")));
  EXPECT_TRUE(page.empty());
  Bloc(2);
  EXPECT_TRUE(Contient(Lignes(Lire(Site("e2.htm"))), " Brest</P><TABLE BORDER=1 WIDTH=\"100%\" class=\"defaut\">"));
}

// The same event in a single page, a report site and the whole-base site, with the marks made anew
// each time so that one form does not influence the next. Document 9 has no record and is left out
// in all of them.
TEST_F(HtmlEvenementTest, DocumentsLinkedByTheirMarksInEachForm) {
  Evenement_Lieu(1, vb::DayNumber(1876, 5, 7), "BIRT", "de Paul", "Lyon");
  Document_Complet(1, "Acte", "a.txt", "Acte");
  Document_Complet(2, "", "b.txt", "Photo");
  for (int32_t d : {1, 2, 9}) Maj_DocumentsEvenement(1, d, "A");  // 9 has no record
  const std::string liste[] = {"<TR><TD><H4>Documents :</H4><UL>", "</UL></TD></TR>"};
  HTM_InitMarques();
  Marquer_Htm(MarquesDocumentsHtm, 1, '2');
  const std::vector<std::string> bloc = Bloc(1);
  EXPECT_TRUE(Contient(bloc, liste[0]));
  EXPECT_TRUE(Contient(bloc, "<LI><A HREF=\"#d1\">Acte</A>  (Acte)</LI>"));
  EXPECT_TRUE(Contient(bloc, "<LI> (Photo)</LI>"));
  EXPECT_EQ(Commencant(bloc, "<LI>").size(), 2u);

  ModeSite = 1;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  NomIndex = "index";
  HTM_InitMarques();
  Marquer_Htm(MarquesDocumentsHtm, 1, '2');
  // With FichesDocuments off, the site links the document marked '1' and leaves the one marked '2'
  // as text, unlike the single page above. Document 2 has no title, so its link is empty and the
  // type follows it.
  Marquer_Htm(MarquesDocumentsHtm, 2, '1');
  Bloc(1);
  const std::vector<std::string> site = Lignes(Lire(Site("e1.htm")));
  EXPECT_TRUE(Contient(site, "<LI>Acte (Acte)</LI>"));
  EXPECT_TRUE(Contient(site, "<LI><A HREF=\"d2.htm\"></A>  (Photo)</LI>"));
  EXPECT_TRUE(Contient(site, "<A HREF=\"index.htm#e1\" TARGET=\"I\">Index</A>"));

  ModeSite = 3;
  FichesDocuments = 1;
  HTM_InitMarques();
  // Document 1 counts as already written and is still linked. Document 2 has no mark, so the event
  // page has it written, which the check on d2.htm below confirms.
  Marquer_Htm(MarquesDocumentsHtm, 1, '2');
  HTM_PageEvenement(1);
  const std::vector<std::string> base = Lignes(Lire(Site("e1.htm")));
  EXPECT_TRUE(Contient(base, "<LI><A HREF=\"d1.htm\">Acte</A>  (Acte)</LI>"));
  EXPECT_FALSE(Contient(base, "<A HREF=\"index.htm#e1\" TARGET=\"I\">Index</A>"));
  EXPECT_TRUE(vb::FileExists(Site("d2.htm")));
  EXPECT_FALSE(vb::FileExists(Site("d9.htm")));
}

// The event lists who took part, but the role shown is read from each person's own list of events.
TEST_F(HtmlEvenementTest, ParticipantsWithTheRoleOfTheirOwnList) {
  Evenement_Lieu(1, vb::DayNumber(1876, 5, 7), "BIRT", "de Paul", "");
  const int32_t paul = Personne("Martin;Paul;;7/5;", "H", 0, 0, "1876");
  const int32_t jean = Personne("Martin;Jean;;;", "H");
  Participer(1, paul, "CHIL");
  Participer(1, jean, "FATH");
  const int32_t sansRole = Personne("Blanc;Luc;;;", "H");
  // Luc is in the event's list while his own list lacks the event, so no role is found and his
  // line begins with the bare " : ".
  Maj_LiensEvenement(1, sansRole, "A");
  HTM_InitMarques();
  Marquer_Htm(MarquesPersonnesHtm, jean, '1');
  const std::vector<std::string> bloc = Bloc(1);
  // Paul's date is put together from the 7/5 of his identity and the year 1876. Of the three only
  // Jean is marked, so he alone is a link.
  EXPECT_EQ(Commencant(bloc, "<LI>"), (std::vector<std::string>{"<LI>Enfant : Paul Martin  (o7 mai 1876)</LI>",
                                                                 "<LI>P&egrave;re : <A HREF=\"#i2\">Jean Martin </A> </LI>",
                                                                 "<LI> : Luc Blanc </LI>"}));
  ModeSite = 3;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  HTM_PageEvenement(1);
  EXPECT_TRUE(Contient(Lignes(Lire(Site("e1.htm"))), "<LI>Enfant : <A HREF=\"i1.htm\">Paul Martin (o7 mai 1876)</A> "));
}

}  // namespace

namespace {

// A page that cannot be opened must raise ErreurSortieHtml carrying the full path of that page, so
// that the caller can name it when it gives up the output.
TEST_F(HtmlPersonneTest, ASitePageThatCannotBeWrittenStopsTheSheetWithItsName) {
  const int32_t p = Personne("A;Jean;;;", "H");
  Evenement_Lieu(1, vb::DayNumber(1900, 1, 1), "BIRT", "", "");
  ModeSite = 3;
  ASSERT_EQ(Preparer_SortieHtml(""), PreparationHtml::Prete);
  HTM_InitMarques();
  // A directory bearing the page's name makes opening it for writing fail, even for a user whom
  // file permissions would not stop.
  for (const char* page : {"i1.htm", "e1.htm"}) vb::MkDir(Site(page));
  // The first pair spells out its type, which settles that of the list, so the second can be plain
  // braces and its lambda still turns into a std::function.
  for (const auto& [nom, ecrire] : {std::pair<const char*, std::function<void()>>{"i1.htm", [&] { HTM_PagePersonne(p, "#"); }},
                                    {"e1.htm", [] { HTM_PageEvenement(1); }}}) {
    try {
      ecrire();
      // Reached only if no error was raised, which is itself a failure.
      ADD_FAILURE() << nom;
    } catch (const ErreurSortieHtml& e) {
      EXPECT_EQ(e.Chemin(), Site(nom));
    }
  }
}

}  // namespace
