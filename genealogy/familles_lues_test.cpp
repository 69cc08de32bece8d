#include "genealogy/familles_lues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/record_layer.h"
#include "base/settings_general.h"
#include "genealogy/asc_desc_test_support.h"

namespace {

class FamillesLuesTest : public asc_desc_test::Famille {};

// The lists of several persons read one after another, again, and between
// each other's: each is the person's own, whatever was read before.
TEST_F(FamillesLuesTest, EachPersonKeepsItsOwnParentsAndChildren) {
  const int32_t pere = Personne("P", "Pere", "H"), mere = Personne("M", "Mere", "F"),
                autre = Personne("A", "Autre", "F");
  std::vector<int32_t> deMere, dAutre;
  for (int i = 0; i < 3; ++i) {
    deMere.push_back(Personne("E", "M" + std::to_string(i), "H"));
    Parents(deMere.back(), pere, mere);
  }
  for (int i = 0; i < 2; ++i) {
    dAutre.push_back(Personne("E", "A" + std::to_string(i), "F"));
    Parents(dAutre.back(), pere, autre);
  }
  const int32_t seul = Personne("S", "Seul", "H");
  std::vector<int32_t> tous = deMere;
  tous.insert(tous.end(), dAutre.begin(), dAutre.end());
  FamillesLues f(NumeroMaxPersonne);
  const auto enfants = [&](int32_t p) {
    const FamillesLues::ListeEnfants l = f.Enfants(p);
    return std::vector<int32_t>(l.begin(), l.end());
  };
  EXPECT_EQ(enfants(mere), deMere);
  EXPECT_TRUE(enfants(seul).empty());
  EXPECT_EQ(enfants(pere), tous);
  EXPECT_EQ(enfants(autre), dAutre);
  EXPECT_EQ(enfants(mere), deMere);
  EXPECT_TRUE(enfants(deMere[0]).empty());
  EXPECT_EQ(enfants(pere), tous);
  for (int32_t c : deMere) {
    EXPECT_EQ(f.Pere(c), pere);
    EXPECT_EQ(f.Mere(c), mere);
  }
  for (int32_t c : dAutre) EXPECT_EQ(f.Mere(c), autre);
  EXPECT_EQ(f.Pere(seul), 0);
  EXPECT_EQ(f.Mere(pere), 0);
  // The other parent all the children share: none for children by two
  // mothers or for no child, 0 for children without a father.
  const int32_t orphelin1 = Personne("O", "Un", "H"), orphelin2 = Personne("O", "Deux", "F");
  Parents(orphelin1, 0, autre);
  Parents(orphelin2, 0, autre);
  FamillesLues g(NumeroMaxPersonne);
  EXPECT_EQ(g.Autre_Parent(pere, true), -1);
  EXPECT_EQ(g.Autre_Parent(mere, false), pere);
  EXPECT_EQ(g.Autre_Parent(autre, false), -1);
  EXPECT_EQ(g.Autre_Parent(seul, true), -1);
  const int32_t veuve = Personne("V", "Veuve", "F");
  for (int i = 0; i < 2; ++i) Parents(Personne("E", "V" + std::to_string(i), "H"), 0, veuve);
  FamillesLues h(NumeroMaxPersonne);
  EXPECT_EQ(h.Autre_Parent(veuve, false), 0);
  EXPECT_EQ(h.Enfants(veuve).size(), 2u);
}

// The persons within n − 1 generations, each once: one reached at two
// distances counts at the shorter, one reached beyond is left out, and a
// person listed twice or a number outside the base changes nothing.
TEST_F(FamillesLuesTest, TheAncestorsReadAreThoseOfTheWindow) {
  const int32_t e = Personne("E", "Enfant", "H"), f = Personne("F", "Pere", "H"), m = Personne("M", "Mere", "F"),
                g = Personne("G", "Grand", "H"), g2 = Personne("G", "Grand2", "H"), h = Personne("H", "Haut", "F"),
                hh = Personne("H", "Plus", "H");
  Parents(e, f, m);
  Parents(f, g, 0);
  Parents(m, g2, h);
  Parents(g, 0, h);
  Parents(h, hh, 0);
  FamillesLues familles(NumeroMaxPersonne);
  std::vector<int32_t> atteints;
  familles.Lire_Ascendants({e, 0, e, NumeroMaxPersonne + 1}, 3, atteints);
  std::sort(atteints.begin(), atteints.end());
  std::vector<int32_t> attendus{e, f, m, g, g2, h};
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(atteints, attendus);
  familles.Lire_Ascendants({f}, 1, atteints);
  EXPECT_EQ(atteints, std::vector<int32_t>{f});
  EXPECT_EQ(familles.Pere(h), hh);
}

// A child list holding numbers of records never made (a damaged base): such
// a child has no parents, as the base reads its empty record, and does not
// share the other parent of the real children.
TEST_F(FamillesLuesTest, AChildNumberOutsideTheBaseHasNoParents) {
  const int32_t pere = Personne("P", "Pere", "H"), mere = Personne("M", "Mere", "F");
  const int32_t enfant = Personne("E", "Enfant", "H");
  Parents(enfant, pere, mere);
  for (const int32_t numero : {NumeroMaxPersonne + 1, NumeroMaxPersonne + 7, 2000000000}) {
    Ecrire_EnfantsPersonne(pere, Coder_Long(enfant) + Coder_Long(numero));
    FamillesLues f(NumeroMaxPersonne);
    EXPECT_EQ(f.Pere(numero), 0) << numero;
    EXPECT_EQ(f.Mere(numero), 0) << numero;
    EXPECT_EQ(f.Enfants(pere).size(), 2u) << numero;
    EXPECT_EQ(f.Autre_Parent(pere, true), -1) << numero;
    EXPECT_EQ(f.Pere(enfant), pere) << numero;
  }
}

}  // namespace
