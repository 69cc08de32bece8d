#include "base/reference_numbering.h"

#include <gtest/gtest.h>

#include "base/settings_base.h"
#include "base/testing_base.h"
#include "base/testing_index.h"

using testing_support::BaseDeTest;
using testing_support::SourcesDeTest;

namespace {

class Captions : public BaseNotifications {
 public:
  void ReferencePersonCaption(int reference, const std::string& caption) override { dernieres[reference] = caption; }
  std::map<int, std::string> dernieres;
};

class Numerotation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(base.Creer());
    while (NumeroMaxPersonne < 400) Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "F");
    avant = SetBaseNotifications(&captions);
  }
  void TearDown() override { SetBaseNotifications(avant); }
  void Parents(int32_t enfant, int32_t pere, int32_t mere) {
    if (pere) {
      Ecrire_Pere(enfant, pere);
      Ecrire_Sexe(pere, "H");
    }
    if (mere) Ecrire_Mere(enfant, mere);
  }
  // A union of husband h and wife f, with its number m.
  void Union(int32_t m, int32_t h, int32_t f) {
    sources.mariages[m] = {h, f};
    Ecrire_Sexe(h, "H");
    sources.fiches[h].unions.push_back(m);
    sources.fiches[f].unions.push_back(m);
  }
  // A child of both, listed with each parent.
  void Enfant(int32_t e, int32_t pere, int32_t mere) {
    Parents(e, pere, mere);
    if (pere) sources.fiches[pere].enfants.push_back(e);
    if (mere) sources.fiches[mere].enfants.push_back(e);
  }
  // Person p's Sosa number or descendant code, "" when none.
  static std::string N(int32_t p, int reference = 1) {
    const auto& numeros = reference == 2 ? NumerosDeCujus2 : NumerosDeCujus1;
    int32_t k = static_cast<size_t>(p) < numeros.size() ? numeros[static_cast<size_t>(p)] : 0;
    if (k > 0) return std::to_string((reference == 2 ? AscendantsDeCujus2 : AscendantsDeCujus1).at(static_cast<size_t>(k)));
    if (k < 0) return (reference == 2 ? DescendantsDeCujus2 : DescendantsDeCujus1).at(static_cast<size_t>(-k));
    return {};
  }
  BaseDeTest base;
  SourcesDeTest sources;
  Captions captions;
  BaseNotifications* avant = nullptr;
};

TEST_F(Numerotation, AloneTheReferencePersonIsSosa1) {
  sources.fiches[1].nom = "MARTIN";
  sources.fiches[1].prenom = "Jean";
  DeCujus1 = 1;
  RecalculDeCujus1 = 1;
  Numeroter_DeCujus();
  EXPECT_EQ(N(1), "1");
  EXPECT_EQ(AscendantsDeCujus1, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(DescendantsDeCujus1.size(), 1u);
  EXPECT_EQ(NumerosDeCujus1.size(), 401u);
  EXPECT_EQ(captions.dernieres[1], "[Jean MARTIN]");
  EXPECT_EQ(RecalculDeCujus1, 0);
  DeCujus2 = 1;
  Numeroter_DeCujus2();
  EXPECT_EQ(captions.dernieres[2], "{Jean MARTIN}");
}

TEST_F(Numerotation, AnAncestorReachedTwiceKeepsTheSmallerNumber) {
  Parents(1, 2, 3);
  Parents(2, 4, 5);
  Parents(3, 6, 7);
  // 9 is the mother of 4 (Sosa 9) and the father of 6 (Sosa 12).
  Parents(4, 8, 9);
  Parents(6, 9, 13);
  Parents(9, 20, 21);
  DeCujus1 = 1;
  Numeroter_DeCujus();
  EXPECT_EQ(N(9), "9");
  EXPECT_EQ(N(20), "18");  // numbered from 9, not from 12
  EXPECT_EQ(N(21), "19");

  // Reached first as 8 (father of 4), then as 3 (mother of 1): keeps 3, and
  // its ancestors are numbered again from 3.
  Parents(1, 2, 30);
  Parents(4, 30, 9);
  Parents(30, 31, 0);
  Numeroter_DeCujus();
  EXPECT_EQ(N(30), "3");
  EXPECT_EQ(N(31), "6");
}

TEST_F(Numerotation, AncestorsStopAtGeneration13) {
  // 100 is the reference; 101 its father, 102 his father, ...
  for (int32_t p = 100; p < 116; ++p) Parents(p, p + 1, 0);
  DeCujus1 = 100;
  Numeroter_DeCujus();
  EXPECT_EQ(N(101), "2");
  EXPECT_EQ(N(114), "16384");  // generation 13
  EXPECT_EQ(N(115), "");
}

TEST_F(Numerotation, DescendantCodesByUnion) {
  Union(1, 1, 2);
  Enfant(3, 1, 2);
  Enfant(4, 1, 2);
  Enfant(5, 1, 9);  // another partner
  Union(2, 3, 10);  // the first son has one union with two children
  Enfant(11, 3, 10);
  Enfant(12, 3, 10);
  DeCujus1 = 1;
  Numeroter_DeCujus();
  EXPECT_EQ(N(3), "1.1");
  EXPECT_EQ(N(4), "1.2");
  EXPECT_EQ(N(5), "1*1");
  EXPECT_EQ(N(11), "1.1.1");
  EXPECT_EQ(N(12), "1.1.2");

  // Three unions: letters, each union counting from 1; a child of none "*".
  Union(3, 1, 20);
  Union(4, 1, 21);
  Enfant(22, 1, 21);
  Enfant(23, 1, 20);
  Enfant(24, 1, 21);
  Numeroter_DeCujus();
  EXPECT_EQ(N(3), "1a1");
  EXPECT_EQ(N(4), "1a2");
  EXPECT_EQ(N(5), "1*1");
  EXPECT_EQ(N(22), "1c1");
  EXPECT_EQ(N(23), "1b1");
  EXPECT_EQ(N(24), "1c2");
  EXPECT_EQ(N(11), "1a1.1");
}

TEST_F(Numerotation, AChildOfTwoDescendantsKeepsTheCodeThroughItsFather) {
  Enfant(2, 1, 0);
  Enfant(3, 1, 0);
  Ecrire_Sexe(3, "F");
  Enfant(4, 2, 3);  // the mother 3 comes after the father 2 in 1's children
  DeCujus1 = 1;
  Numeroter_DeCujus();
  EXPECT_EQ(N(4), "1*1*1");
  // The father walked after the mother: the father's code replaces it.
  sources.fiches[1].enfants = {3, 2};
  Numeroter_DeCujus();
  EXPECT_EQ(N(4), "1*2*1");
}

TEST_F(Numerotation, Limits) {
  // Down to level 10: 200 is the reference, 201 level 1, ..., 211 level 11.
  for (int32_t p = 200; p < 211; ++p) Enfant(p + 1, p, 0);
  // 300 has 60 children (301 to 360) with no union.
  for (int32_t e = 301; e <= 360; ++e) Enfant(e, 300, 0);
  DeCujus1 = 200;
  Numeroter_DeCujus();
  EXPECT_EQ(N(210), "1*1*1*1*1*1*1*1*1*1*1");
  EXPECT_EQ(N(211), "");
  DeCujus1 = 300;
  DeCujus2 = 300;
  Numeroter_DeCujus();
  Numeroter_DeCujus2();
  EXPECT_EQ(N(350, 1), "1*50");
  EXPECT_EQ(N(351, 1), "");
  EXPECT_EQ(N(351, 2), "1*51");
  EXPECT_EQ(N(360, 2), "1*60");
}

TEST_F(Numerotation, ParentCyclesOfADamagedBaseEnd) {
  // 1's father 2 is also 1's child; 3 and 4 are each other's child.
  Parents(1, 2, 0);
  Enfant(2, 1, 0);
  Enfant(3, 1, 0);
  Enfant(4, 3, 0);
  Enfant(3, 4, 0);
  Ecrire_Pere(4, 999);  // a parent beyond the persons of the base
  DeCujus1 = 1;
  Numeroter_DeCujus();
  EXPECT_EQ(N(1), "1");
  EXPECT_EQ(N(2), "2");
  EXPECT_EQ(N(3), "1*2");
  EXPECT_EQ(N(4), "1*2*1");
  for (int32_t k : NumerosDeCujus1) {
    if (k > 0) {
      EXPECT_LT(static_cast<size_t>(k), AscendantsDeCujus1.size());
    } else if (k < 0) {
      EXPECT_LT(static_cast<size_t>(-k), DescendantsDeCujus1.size());
    }
  }
}

TEST_F(Numerotation, TheOpeningNumbersTheReferencePersons) {
  Parents(1, 2, 3);
  DeCujus1 = 1;
  ASSERT_TRUE(Enregistrer_Base());
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(DeCujus1, 1);
  EXPECT_EQ(N(3), "3");
  EXPECT_EQ(captions.dernieres[2], "{...}");
  EXPECT_EQ(NumerosDeCujus2, std::vector<int32_t>{0});
}

// Which parent links written make a numbering stale: the person or the new
// parent numbered, the same parent written again included; the other
// numbering is not touched.
TEST_F(Numerotation, WritingAParentMarksTheNumberingsThatHoldEitherPerson) {
  Parents(1, 2, 3);
  DeCujus1 = 1;
  DeCujus2 = 0;
  Numeroter_DeCujus();
  NumerosDeCujus2.assign(1, 0);
  struct Cas {
    const char* quoi;
    int32_t enfant, parent;
    bool mere;
    int16_t attendu;
  } const cas[] = {
      {"the same father of the reference person", 1, 2, false, 1},
      {"a father for the numbered father", 2, 10, false, 1},
      {"a numbered mother for an unnumbered person", 20, 3, true, 1},
      {"a father cleared on a numbered person", 3, 0, false, 1},
      {"an unnumbered father of an unnumbered person", 20, 21, false, 0},
      {"a mother of an unnumbered person", 22, 0, true, 0},
      {"a numbered father for an unnumbered person", 399, 1, false, 1},
  };
  for (const Cas& c : cas) {
    RecalculDeCujus1 = 0;
    RecalculDeCujus2 = 0;
    if (c.mere)
      Ecrire_Mere(c.enfant, c.parent);
    else
      Ecrire_Pere(c.enfant, c.parent);
    EXPECT_EQ(RecalculDeCujus1, c.attendu) << c.quoi;
    EXPECT_EQ(RecalculDeCujus2, 0) << c.quoi;
  }
  // A person created after the numbering lies beyond its array: the test
  // needs both within it.
  const int32_t nouvelle = BaseDeTest::Nouvelle_Personne();
  RecalculDeCujus1 = 0;
  Ecrire_Pere(nouvelle, 1);
  EXPECT_EQ(RecalculDeCujus1, 0);
}

TEST_F(Numerotation, TheTimerStepRenumbersOnlyWhatIsStale) {
  sources.fiches[1].nom = "MARTIN";
  sources.fiches[1].prenom = "Jean";
  DeCujus1 = 1;
  DeCujus2 = 0;
  Numeroter_DeCujus();
  captions.dernieres.clear();
  // Nothing stale: nothing is numbered again.
  Ecrire_Pere(1, 2);
  RecalculDeCujus1 = 0;
  Numeroter_DeCujusDemandes();
  EXPECT_EQ(N(2), "");
  EXPECT_TRUE(captions.dernieres.empty());
  // The father written: the step numbers him and clears the flag.
  Ecrire_Pere(1, 2);
  ASSERT_EQ(RecalculDeCujus1, 1);
  Numeroter_DeCujusDemandes();
  EXPECT_EQ(N(2), "2");
  EXPECT_EQ(RecalculDeCujus1, 0);
  EXPECT_EQ(captions.dernieres[1], "[Jean MARTIN]");
  EXPECT_EQ(captions.dernieres.count(2), 0u);
  // A flag left for a reference person no longer set is only cleared.
  RecalculDeCujus2 = 1;
  Numeroter_DeCujusDemandes();
  EXPECT_EQ(RecalculDeCujus2, 0);
  EXPECT_EQ(captions.dernieres.count(2), 0u);
}

}  // namespace
