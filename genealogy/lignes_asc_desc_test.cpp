/*
 * Checks the ancestor and descendant lines as whole strings, in text and in HTML. Each test builds
 * a small family through the Famille fixture, runs a search with Ascendants or Descendants, finds
 * a person's entry with Entree_De and compares its line. The searches work through global state,
 * so a changed family needs a new search before its lines are read.
 */
#include "genealogy/lignes_asc_desc.h"

#include <gtest/gtest.h>

#include <string>

#include "base/display_names.h"
#include "common/html_entities.h"
#include "common/packed.h"
#include "genealogy/asc_desc.h"
#include "genealogy/asc_desc_test_support.h"

namespace {

using asc_desc_test::Famille;

const std::string kNul(1, '\0');

// Entries count from 1, so 0 means that the person has none. The first match is enough, as the
// line gathers the person's other occurrences itself.
int32_t Entree_De(int32_t p) {
  for (int32_t k = 1; k <= NombreEntrees; ++k)
    if (Lire_EntreePersonne(k) == p) return k;
  return 0;
}

// The root is not an argument of the search: PersonneRapport has to be set before the call.
void Ascendants(int32_t racine, int16_t generations) {
  PersonneRapport = racine;
  int32_t n = 0;
  Chercher_Ascendants(n, generations, kTriAucun);
}

void Descendants(int32_t racine, int16_t generations) {
  PersonneRapport = racine;
  int32_t n = 0;
  Chercher_Descendants(n, generations, kTriAucun);
}

std::string N(int32_t p) { return Nom_Personne(p); }

TEST_F(Famille, TheRootLineNamesRecordZero) {
  const int32_t r = Personne("Martin", "Paul", "H"), f = Personne("Martin", "Léa", "F");
  Parents(r, Personne("Martin", "Jean", "H"), 0);
  Ascendants(r, 3);
  // The root was reached through nobody, so its link is 0 and the expected name is the one given
  // for record 0.
  EXPECT_EQ(Ligne_Ascendant(1), "#Génération 1 - Sosa 1 - père de " + N(0));
  EXPECT_EQ(HTM_LigneAscendant(1), kNul + "G&eacute;n&eacute;ration 1 - Sosa 1 - père de <A HREF=\"#i0\">" +
                                       Cnvt_HtmlPage(N(0)) + "</A>");
  Ascendants(f, 3);  // a woman, or a person of unknown sex, is a mother
  EXPECT_EQ(Ligne_Ascendant(1), "#Génération 1 - Sosa 1 - mère de " + N(0));
}

TEST_F(Famille, AncestorOccurrencesOfOneGenerationAndChildShareASegment) {
  // r (1); a (2), b (3); a's parents c (4), d (5); b's father e (6). y is
  // the father of d and of e (Sosa 10 and 12), z the mother of d (11);
  // x the father of y: Sosa 20 and 24, both through y.
  const int32_t r = Personne("R", "r", "H"), a = Personne("A", "a", "H"), b = Personne("B", "b", "F");
  const int32_t c = Personne("C", "c", "H"), d = Personne("D", "d", "F"), e = Personne("E", "e", "H");
  const int32_t y = Personne("Y", "y", "H"), z = Personne("Z", "z", "F"), x = Personne("X", "x", "H");
  Parents(r, a, b);
  Parents(a, c, d);
  Parents(b, e, 0);
  Parents(d, y, z);
  Parents(e, y, 0);
  Parents(y, x, 0);
  Implexe = 0;
  Ascendants(r, 10);
  EXPECT_EQ(Ligne_Ascendant(Entree_De(x)), "#Génération 5 - Sosa 20 - père de " + N(y) + " 24");
  EXPECT_EQ(HTM_LigneAscendant(Entree_De(x)), kNul + "G&eacute;n&eacute;ration 5 - Sosa 20 - père de <A HREF=\"#i" +
                                                  std::to_string(y) + "\">" + Cnvt_HtmlPage(N(y)) + "</A> 24");
  // Both places are in generation 4, but they were reached through two children, d and e, so they
  // stay two segments. The expected text has "d'" before the name of e, which begins with a vowel.
  EXPECT_EQ(Ligne_Ascendant(Entree_De(y)),
            "#Génération 4 - Sosa 10 - père de " + N(d) + "#Génération 4 - Sosa 12 - père d'" + N(e));
  // x also the father of z (Sosa 22, through another child): it comes
  // between, and 24 opens a segment of its own.
  Parents(z, x, 0);
  // The lines read the entries of the last search, so the new parent of z shows only after another
  // one.
  Ascendants(r, 10);
  EXPECT_EQ(Ligne_Ascendant(Entree_De(x)), "#Génération 5 - Sosa 20 - père de " + N(y) +
                                               "#Génération 5 - Sosa 22 - père de " + N(z) +
                                               "#Génération 5 - Sosa 24 - père de " + N(y));
}

TEST_F(Famille, PastGeneration30TheNumberIsMarkedAndSiteLinksPointToPages) {
  std::vector<int32_t> lignee{Personne("Martin", "1", "H")};
  for (int g = 2; g <= 31; ++g) {
    lignee.push_back(Personne(g == 31 ? "Schröder" : "Martin", std::to_string(g), g == 31 ? "F" : "H"));
    // The new person is already at the back of the list, so its child is the one before it. Each
    // is the father of the previous one, except the last, who is the mother.
    Parents(lignee[lignee.size() - 2], g == 31 ? 0 : lignee.back(), g == 31 ? lignee.back() : 0);
  }
  Ascendants(lignee[0], 40);
  const int32_t k = Entree_De(lignee[30]);
  // A father's number is twice his child's: from 1 it reaches 2^29 = 536870912 at generation 30.
  // Generation 31 is expected to show that same number, marked with "+".
  EXPECT_EQ(Ligne_Ascendant(k), "#Génération 31 - Sosa 536870912+ - mère de " + N(lignee[29]));
  Ascendants(lignee[0], 2);
  ModeSite = 1;
  EXPECT_EQ(HTM_LigneAscendant(1), kNul + "G&eacute;n&eacute;ration 1 - Sosa 1 - père de <A HREF=\"i0.htm\" "
                                              "TARGET=\"M\">" + Cnvt_HtmlPage(N(0)) + "</A>");
  Descendants(lignee[30], 3);
  EXPECT_EQ(HTM_LigneDescendant(Entree_De(lignee[29])),
            kNul + "G&eacute;n&eacute;ration 2 -  1 - fils de <A HREF=\"i" + std::to_string(lignee[30]) +
                ".htm\" TARGET=\"M\">" + Cnvt_HtmlPage(N(lignee[30])) + "</A>");
  // The expected lines above also call Cnvt_HtmlPage, so they would match even if it changed
  // nothing. This checks that it does convert the name.
  EXPECT_NE(Cnvt_HtmlPage(N(lignee[30])).find("Schr&ouml;der"), std::string::npos);
  // ModeSite is global and is put back for the code that runs after this. A failed EXPECT does not
  // leave the test, so this line is still reached.
  ModeSite = 0;
  EXPECT_EQ(Ligne_Descendant(Entree_De(lignee[29])), "#Génération 2 -  1 - fils de " + N(lignee[30]));
}

TEST_F(Famille, ADescendantRecordedTwiceThroughOneParentShowsItsCount) {
  const int32_t r = Personne("R", "r", "H"), p = Personne("P", "p", "H"), d = Personne("D", "d", "F");
  const int32_t autre = Personne("O", "o", "");
  Parents(p, r, 0);
  Parents(d, p, 0);
  Parents(autre, p, 0);
  // Lists p twice as a child of r. Each child of p is then reached at generation 3 through both
  // places, d as 1-1 and 2-1; the repeat replaces the entry's own occurrence, hence the label 2-1
  // and the count 2.
  Ecrire_EnfantsPersonne(r, Coder_Long(p) + Coder_Long(p));
  Implexe = 0;
  Descendants(r, 5);
  const std::string compte = " - 2 Occurrences";
  EXPECT_EQ(Ligne_Descendant(Entree_De(d)), "#Génération 3 -  2-1 - fille de " + N(p) + compte);
  EXPECT_EQ(HTM_LigneDescendant(Entree_De(d)), kNul + "G&eacute;n&eacute;ration 3 -  2-1 - fille de <A HREF=\"#i" +
                                                   std::to_string(p) + "\">" + Cnvt_HtmlPage(N(p)) + "</A>" + compte);
  EXPECT_EQ(Ligne_Descendant(Entree_De(autre)), "#Génération 3 -  2-2 - enfant de " + N(p) + compte);
  // The root's label is empty, which leaves two separators side by side.
  EXPECT_EQ(Ligne_Descendant(1), "#Génération 1 -  - fils de " + N(0));
}

TEST_F(Famille, DescendantSegmentsFollowGenerationThenLabel) {
  // g's first child t is also the tenth child of g's third child s (a
  // damaged or adoptive family): its entry at generation 2 (" 1") is
  // gathered after its further occurrence at generation 3 (" 3", soft
  // hyphen, "10", shown with a hyphen), and ordered before it.
  const int32_t g = Personne("G", "g", "H"), t = Personne("T", "t", "F");
  Parents(t, g, 0);
  Parents(Personne("E", "2", "H"), g, 0);
  const int32_t s = Personne("E", "3", "H");
  Parents(s, g, 0);
  for (int i = 1; i <= 9; ++i) Parents(Personne("P", std::to_string(i), "F"), s, 0);
  // Only the child list of s is changed: t keeps g as its father and becomes the tenth child of s,
  // after the nine daughters made above.
  Ecrire_EnfantsPersonne(s, Lire_EnfantsPersonne(s) + Coder_Long(t));
  Implexe = 1;
  Descendants(g, 3);
  EXPECT_EQ(Ligne_Descendant(Entree_De(t)),
            "#Génération 2 -  1 - fille de " + N(g) + "#Génération 3 -  3-10 - fille de " + N(s));
  // The literal is split because a hexadecimal escape would take the digits of "10" as its own.
  EXPECT_EQ(Libelle_Descendant(Lire_SuitesPersonne(t).at(0).Numero), " 3\xAD" "10");
}

}  // namespace
