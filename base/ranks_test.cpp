#include "base/ranks.h"

#include <gtest/gtest.h>

#include "base/orders.h"
#include "base/testing_base.h"
#include "base/testing_index.h"
#include "common/packed.h"

using testing_support::BaseDeTest;
using testing_support::SourcesDeTest;

namespace {

class Rangs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(base.Creer()); }
  // Persons with these names, placed in the order in this order.
  void Personnes(std::initializer_list<std::pair<const char*, const char*>> noms) {
    for (auto [nom, prenom] : noms) {
      int32_t p = BaseDeTest::Nouvelle_Personne();
      sources.fiches[p].nom = nom;
      sources.fiches[p].prenom = prenom;
      Placer_TriPersonnes(NbPersonnesTriees, p);
    }
  }
  BaseDeTest base;
  SourcesDeTest sources;
};

TEST_F(Rangs, InsertionOfAnEventAmongDates10_20_20_30) {
  EXPECT_EQ(Chercher_RangEvenement(9), 1);  // empty order
  for (int32_t e = 1; e <= 4; ++e) {
    sources.dates[e] = std::array{10, 20, 20, 30}[e - 1];
    Placer_TriEvenements(++NombreEvenements, e);
  }
  struct Cas { int32_t date, rang; };
  // For 20 the first probe (position 2) is equal and gives the position.
  for (Cas c : {Cas{20, 2}, Cas{25, 4}, Cas{5, 1}, Cas{40, 5}, Cas{30, 4}, Cas{10, 1}}) {
    sources.dates[9] = c.date;
    EXPECT_EQ(Chercher_RangEvenement(9), c.rang) << c.date;
  }
  sources.dates[9] = 25;
  Inserer_Evenement(9);
  EXPECT_EQ(NombreEvenements, 5);
  EXPECT_EQ(Evenement_Trie(4), 9);
  EXPECT_EQ(Evenement_Trie(5), 4);
}

TEST_F(Rangs, ProbesRoundHalvesToEven) {
  // Six equal keys: the first probe is the position given.
  for (int32_t e = 1; e <= 6; ++e) sources.dates[e] = 7;
  sources.dates[9] = 7;
  struct Cas { int32_t compte, rang; };
  // lo 1, hi 2 probes 2; lo 1, hi 4 probes 2; lo 1, hi 5 probes 3; lo 1, hi 6 probes 4 (3.5).
  for (Cas c : {Cas{2, 2}, Cas{4, 2}, Cas{5, 3}, Cas{6, 4}}) {
    TriEvenements.clear();
    NombreEvenements = 0;
    for (int32_t e = 1; e <= c.compte; ++e) Placer_TriEvenements(++NombreEvenements, e);
    EXPECT_EQ(Chercher_RangEvenement(9), c.rang) << c.compte;
  }
}

TEST_F(Rangs, DocumentsGoInByFoldedTitle) {
  EXPECT_EQ(Chercher_RangDocument(9), 1);
  sources.titres = {{1, "acte"}, {2, "Bail"}, {3, "état"}, {9, "Carte"}};
  for (int32_t d = 1; d <= 3; ++d) Placer_TriDocuments(++NombreDocuments, d);
  EXPECT_EQ(Chercher_RangDocument(9), 3);
}

TEST_F(Rangs, PersonsByNameAndByYear) {
  ModeTri = "2";
  EXPECT_EQ(Calculer_RangInsertion(1), 1);
  Personnes({{"Bernard", "Jean"}, {"Durand", "Luc"}, {"Martin", "Anne"}});
  int32_t p = BaseDeTest::Nouvelle_Personne() ;
  --NbPersonnesTriees;  // not counted yet
  sources.fiches[p] = {"Dupont", "Marc", {}, {}, {}, {}, {}, {}, {}};
  EXPECT_EQ(Calculer_RangInsertion(p), 2);

  ModeTri = "1";
  Ecrire_AnneeNaissance(1, "1900");
  Ecrire_AnneeNaissance(2, "1920");
  Ecrire_AnneeNaissance(3, "1950");
  Ecrire_AnneeNaissance(p, "1930");
  EXPECT_EQ(Calculer_RangInsertion(p), 3);

  ModeTri = "0";
  EXPECT_EQ(Calculer_RangInsertion(p), 4);
}

TEST_F(Rangs, FindingAPerson) {
  ModeTri = "2";
  EXPECT_EQ(Chercher_RangPersonne(1), 0);
  // Two persons of the same name, each found at its own position.
  Personnes({{"Bernard", "Jean"}, {"Martin", "Paul"}, {"Martin", "Paul"}, {"Martin", "Paul"}, {"Roux", "Eve"}});
  for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(Chercher_RangPersonne(p), p);
  EXPECT_EQ(Chercher_RangPersonne(6), 0);  // above NumeroMaxPersonne

  // Renamed since it was placed: found by the scan.
  sources.fiches[2].nom = "Albert";
  EXPECT_EQ(Chercher_RangPersonne(2), 2);
  // The cache gives the right position after the order changed.
  Maj_TriPersonnes(1, 1, "S");
  Maj_TriPersonnes(5, 1, "A");
  EXPECT_EQ(Chercher_RangPersonne(1), 5);
  EXPECT_EQ(Chercher_RangPersonne(5), 4);
}

TEST_F(Rangs, InTheOrderOfEntryEveryLookupFollowsTheOrderAsItIsNow) {
  ModeTri = "0";
  Personnes({{"Roux", "Eve"}, {"Bernard", "Jean"}, {"Martin", "Paul"}, {"Dubois", "Lea"}});
  for (int32_t p = 1; p <= 4; ++p) EXPECT_EQ(Chercher_RangPersonne(p), p);
  // Person 1 moved to the end, person 3 taken out: the ranks noted by the
  // earlier lookups are stale and must not be given back.
  Maj_TriPersonnes(1, 1, "S");
  Maj_TriPersonnes(3, 1, "A");
  EXPECT_EQ(Chercher_RangPersonne(1), 3);
  EXPECT_EQ(Chercher_RangPersonne(2), 1);
  Maj_TriPersonnes(2, 3, "S");
  EXPECT_EQ(Chercher_RangPersonne(3), 0);
  EXPECT_EQ(Chercher_RangPersonne(4), 3);
  EXPECT_EQ(Chercher_RangPersonne(1), 2);
}

}  // namespace
