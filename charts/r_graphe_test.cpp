/*
 * Checks the bounds of the element readers, the emptying of one tree beside the other, and the
 * keeping and restoring of the shared pair. The lists are module-wide and outlive a test, so each
 * test that reads them fills them itself first.
 */
#include "charts/r_graphe.h"

#include <gtest/gtest.h>

namespace R_GRAPHE {
namespace {

TEST(ArbresGraphe, ReadersGiveZeroOutsideTheirListAndEachTheirOwnList) {
  Liste1 = {11, 12};
  Liste2 = {21, 22};
  Liste3 = {31, 32};
  Liste4 = {41, 42};
  Liste5 = {51, 52, 53};
  Liste6 = {61};
  using Lecteur = int32_t (*)(const int32_t&);
  // Each list starts at its own ten, so a reader bound to the wrong list shows up: Lire_LienAsc(2)
  // must give 21 + 2 - 1 = 22.
  const struct {
    Lecteur lire;
    int32_t premier, taille;
  } lecteurs[] = {{Lire_PersonneAsc, 11, 2},   {Lire_LienAsc, 21, 2},       {Lire_GenerationAsc, 31, 2},
                  {Lire_FeuillesAsc, 41, 2},   {Lire_GenerationDesc, 51, 3}, {Lire_FeuillesDesc, 61, 1}};
  for (const auto& l : lecteurs) {
    SCOPED_TRACE(l.premier);
    EXPECT_EQ(l.lire(0), 0);
    EXPECT_EQ(l.lire(-1), 0);
    for (int32_t n = 1; n <= l.taille; ++n) EXPECT_EQ(l.lire(n), l.premier + n - 1);
    EXPECT_EQ(l.lire(l.taille + 1), 0);
  }
  // Emptying a table leaves the other table's own lists.
  NbEntreesDesc = 3;
  Vider_ArbreAscendants();
  EXPECT_EQ(Lire_PersonneAsc(1), 0);
  EXPECT_EQ(Lire_FeuillesAsc(1), 0);
  EXPECT_EQ(Lire_GenerationDesc(3), 53);
  EXPECT_EQ(NbEntreesDesc, 3);
  Vider_ArbreDescendants();
  EXPECT_EQ(Lire_GenerationDesc(1), 0);
  EXPECT_EQ(NbEntreesDesc, 0);
}

TEST(ArbresGraphe, AKeptPairComesBackWithItsGeneration) {
  Liste1 = {5, 6};
  Liste2 = {0, 1};
  GenerationAtteinte = 2;
  const ListesArbre gardees = Garder_Listes();
  // Overwriting the live lists, Liste1 with a shorter one, proves that the kept pair is a copy:
  // entry 2 can only come back as 6 from it.
  Liste1 = {0};
  Liste2 = {9};
  GenerationAtteinte = 7;
  Remettre_Listes(gardees);
  EXPECT_EQ(Lire_PersonneAsc(2), 6);
  EXPECT_EQ(Lire_LienAsc(2), 1);
  EXPECT_EQ(GenerationAtteinte, 2);
  Vider_ArbreAscendants();
  GenerationAtteinte = 0;
}

TEST(ArbresGraphe, AnEmptyNotesBlockIsASingleTab) { EXPECT_EQ(TexteRenvois, "\t"); }

}  // namespace
}  // namespace R_GRAPHE
