/*
 * Checks the sorted orders both in memory and as bytes of a saved base. The file tests build an
 * order, raise its modified flag, save with Enregistrer_Base, which closes and reopens the file,
 * then call Ouvrir_Base to load the order again from its blocks. The in-memory tests edit the
 * packed strings and compare the numbers they hold. Names, dates and titles for the keys come from
 * the test sources, and the full sort is compared with a tree built here.
 */
#include "base/orders.h"

#include <gtest/gtest.h>

#include <random>

#include "base/testing_base.h"
#include "base/testing_index.h"
#include "common/packed.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"

using testing_support::BaseDeTest;
using testing_support::Numeros;
using testing_support::SourcesDeTest;

namespace {

// Packs each number in four bytes, so the offsets and sizes expected below hold for a layout with
// 4-byte entries.
std::string Liste(std::initializer_list<int32_t> numeros) {
  std::string t;
  for (int32_t n : numeros) t += Coder_Long(n);
  return t;
}

class Ordres : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(base.Creer()); }
  // An order of persons 1 to n in that order, flagged.
  void Personnes(int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
      BaseDeTest::Nouvelle_Personne();
      // The order holds i - 1 entries here, so a position past them but within the count appends.
      Placer_TriPersonnes(NbPersonnesTriees, i);
    }
    // Without the flag the save would leave the order out of the file.
    TriPersonnesModifie = "1";
  }
  BaseDeTest base;
  SourcesDeTest sources;
};

TEST_F(Ordres, AnOrderOf1001EntriesIsTwoBlocksTheLastPaddedWithBlanks) {
  Personnes(1001);
  ASSERT_TRUE(Enregistrer_Base());
  int32_t b1 = Position_BlocTriPersonnes(1), b2 = Position_BlocTriPersonnes(2);
  ASSERT_NE(b1, 0);
  ASSERT_NE(b2, 0);
  EXPECT_EQ(Position_BlocTriPersonnes(3), 0);
  std::string f = base.Octets();
  EXPECT_EQ(f.substr(static_cast<size_t>(b1) - 1, 8), Liste({1, 2}));
  // Positions in the file count from 1: entry 1000 starts 999 * 4 = 3996 bytes into the block,
  // hence b1 - 1 + 3996.
  EXPECT_EQ(f.substr(static_cast<size_t>(b1) + 3995, 4), Coder_Long(1000));
  EXPECT_EQ(f.substr(static_cast<size_t>(b2) - 1, 4000), Coder_Long(1001) + std::string(3996, ' '));

  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NbPersonnesTriees, 1001);
  // Loading cuts the 3996 blanks off again: 1001 entries of 4 bytes.
  EXPECT_EQ(TriPersonnes.size(), 4004u);
  EXPECT_EQ(Personne_Triee(1001), 1001);
  EXPECT_EQ(Personne_Triee(0), 0);
  EXPECT_EQ(Personne_Triee(1002), 0);
}

TEST_F(Ordres, GrowingPastABlockAppendsOneBlockAndRewritingInPlaceKeepsTheEnd) {
  Personnes(1000);
  ASSERT_TRUE(Enregistrer_Base());
  int32_t b1 = Position_BlocTriPersonnes(1);
  const int32_t fin = FinBase;

  // The same length: rewritten in place.
  Maj_TriPersonnes(1, 1, "S");
  // The removal left 999 entries, so position 1000 is the end: the order becomes 2 to 1000, then
  // 1, still one full block.
  Maj_TriPersonnes(1000, 1, "A");
  TriPersonnesModifie = "1";
  ASSERT_TRUE(Enregistrer_Base());
  EXPECT_EQ(Position_BlocTriPersonnes(1), b1);
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(base.Octets().substr(static_cast<size_t>(b1) - 1, 4), Coder_Long(2));

  BaseDeTest::Nouvelle_Personne();
  Maj_TriPersonnes(NbPersonnesTriees, 1001, "A");
  TriPersonnesModifie = "1";
  ASSERT_TRUE(Enregistrer_Base());
  EXPECT_EQ(Position_BlocTriPersonnes(2), fin + 1);
  EXPECT_GE(FinBase, fin + 4000);  // and the maps that grew
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Numeros(TriPersonnes).back(), 1001);
  EXPECT_EQ(Personne_Triee(1000), 1);
}

TEST_F(Ordres, ALostBlockLeavesTheCountOfWhatWasLoaded) {
  Personnes(1500);
  Ecrire_Sexe(1500, "F");
  ASSERT_TRUE(Enregistrer_Base());
  // The map entry of block 2 zeroed, as in a damaged base.
  FichierBase().Put(CarteTriPersonnes.Position + 4, std::string(4, '\0'));
  ASSERT_TRUE(Ouvrir_Base());
  // Loading stops at the block whose position is 0, and the count drops to the 1000 entries of
  // block 1.
  EXPECT_EQ(NbPersonnesTriees, 1000);
  EXPECT_EQ(Personne_Triee(1000), 1000);
  EXPECT_EQ(Personne_Triee(1001), 0);

  // Nothing readable: the header's count stays, so that the persons' own
  // map is kept.
  Fermer_Base();
  // The close above had nothing flagged and so wrote nothing: the header still says 1500, although
  // the count in memory was 1000. The file is opened by hand to zero the entry of block 1 as well.
  FichierBase().Open(CheminBase, vb::BinaryFile::Mode::ReadWrite, false);
  FichierBase().Put(CarteTriPersonnes.Position, std::string(4, '\0'));
  FichierBase().Close();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NbPersonnesTriees, 1500);
  EXPECT_EQ(Personne_Triee(1), 0);
  // A save made while the order is unreadable must still keep the last person's record, whose "F"
  // is read back below.
  Ecrire_Sexe(1, "H");
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Sexe(1500), "F");
}

TEST_F(Ordres, AnEmptyOrderWritesNoBlock) {
  TriPersonnesModifie = "1";
  TriEvenementsModifie = "1";
  const int32_t fin = FinBase;
  // An empty order has 0 blocks, so even a flagged one adds nothing to the file.
  ASSERT_TRUE(Enregistrer_Base());
  EXPECT_EQ(Position_BlocTriPersonnes(1), 0);
  EXPECT_EQ(Position_BlocTriEvenements(1), 0);
  EXPECT_EQ(FinBase, fin);
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_TRUE(TriPersonnes.empty());
}

TEST_F(Ordres, InsertingAndRemovingPersons) {
  Personnes(3);
  Maj_TriPersonnes(2, 9, "A");
  EXPECT_EQ(Numeros(TriPersonnes), (std::vector<int32_t>{1, 9, 2, 3}));
  Maj_TriPersonnes(9, 8, "A");  // past the end: appended
  EXPECT_EQ(Numeros(TriPersonnes), (std::vector<int32_t>{1, 9, 2, 3, 8}));
  // Maj_TriPersonnes leaves the count alone, so it is brought up to the five entries here; the
  // removal checks its position with Personne_Triee, which reads 0 above the count.
  NbPersonnesTriees = 5;
  Maj_TriPersonnes(2, 9, "S");
  EXPECT_EQ(Numeros(TriPersonnes), (std::vector<int32_t>{1, 2, 3, 8}));
  Maj_TriPersonnes(1, 1, "X");
  EXPECT_EQ(Numeros(TriPersonnes), (std::vector<int32_t>{1, 2, 3, 8}));
}

TEST_F(Ordres, RemovingAtAWrongPositionRemovesThePersonAskedFor) {
  Personnes(4);
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Erreur de mise à jour de la table de tri");
  // Position 1 holds person 1, not 3: after the message the order is searched and entry 3 goes.
  Maj_TriPersonnes(1, 3, "S");
  EXPECT_EQ(Numeros(TriPersonnes), (std::vector<int32_t>{1, 2, 4}));
  // A person that is not in the order: reported, nothing removed.
  messages.ExpectMsgBox("Erreur de mise à jour de la table de tri");
  Maj_TriPersonnes(2, 7, "S");
  EXPECT_EQ(Numeros(TriPersonnes), (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(Ordres, Placing) {
  NombreEvenements = 5;
  TriEvenements = Liste({11, 12, 13});
  struct Cas { int32_t pos, numero; std::vector<int32_t> ordre; };
  const Cas cas[] = {
      {0, 20, {11, 12, 13}},          // position 0: nothing
      {6, 20, {11, 12, 13}},          // above the count: nothing
      {2, 20, {11, 20, 13}},          // inside: replaced
      {5, 21, {11, 20, 13, 21}},      // beyond the entries held: appended
  };
  // The cases share one order, each starting from what the previous one left. In the last,
  // position 5 is within the count but only three entries are held, so 21 lands at position 4.
  for (const Cas& c : cas) {
    Placer_TriEvenements(c.pos, c.numero);
    EXPECT_EQ(Numeros(TriEvenements), c.ordre) << c.pos;
  }
}

TEST_F(Ordres, MovingAnEventByAdjacentSwaps) {
  // Entry 5's date is smaller than those of entries 2 to 4, not than entry 1's.
  for (auto [e, d] : {std::pair{1, 10}, {2, 30}, {3, 40}, {4, 50}, {5, 20}}) sources.dates[e] = d;
  NombreEvenements = 5;
  TriEvenements = Liste({1, 2, 3, 4, 5});
  // Event 5 (20) passes 50, 40 and 30 and stops behind 10, at position 2.
  Maj_TriEvenements(5, 1);
  EXPECT_EQ(Numeros(TriEvenements), (std::vector<int32_t>{1, 5, 2, 3, 4}));
  EXPECT_EQ(TriEvenementsModifie, "1");

  // Later: every pair of the range is compared once, upward.
  sources.dates[5] = 45;
  TriEvenementsModifie = " ";
  // From position 2, date 45 passes 30 and 40 and stops before 50.
  Maj_TriEvenements(2, 5);
  EXPECT_EQ(Numeros(TriEvenements), (std::vector<int32_t>{1, 2, 3, 5, 4}));
  EXPECT_EQ(TriEvenementsModifie, "1");
  TriEvenementsModifie = " ";
  // An empty range compares nothing and must leave the flag as it was.
  Maj_TriEvenements(3, 3);
  EXPECT_EQ(TriEvenementsModifie, " ");
}

TEST_F(Ordres, MovingADocumentComparesFoldedTitles) {
  sources.titres = {{1, "acte"}, {2, "Bail"}, {3, "écu"}};
  NombreDocuments = 3;
  TriDocuments = Liste({2, 3, 1});
  // "acte" passes "écu", then "Bail", one swap each.
  Maj_TriDocuments(3, 1);
  // "acte" before "Bail" and "écu" after it only once folded.
  EXPECT_EQ(Numeros(TriDocuments), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(TriDocumentsModifie, "1");
}

// The re-sort as a binary tree of the entries inserted in the interleaved
// order, equal keys going right, read out in order.
std::vector<int32_t> Tri_ParArbre(const std::vector<std::string>& cles) {
  // Keys are numbered from 1 with slot 0 unused, so a link of 0 can mean "no child".
  const int32_t n = static_cast<int32_t>(cles.size()) - 1;
  std::vector<int32_t> gauche(static_cast<size_t>(n) + 1), droite(static_cast<size_t>(n) + 1);
  const int32_t K = n / 100 + 1;
  for (int32_t k = 1; k <= K; ++k)
    for (int32_t j = 1; j <= 100; ++j) {
      int32_t i = K * (j - 1) + k + 1;
      if (i > n) continue;
      int32_t noeud = 1;
      while (true) {
        // The comparison is strict, which sends equal keys right and so keeps them in insertion
        // order.
        auto& lien = cles[static_cast<size_t>(i)] < cles[static_cast<size_t>(noeud)] ? gauche : droite;
        if (lien[static_cast<size_t>(noeud)] == 0) {
          lien[static_cast<size_t>(noeud)] = i;
          break;
        }
        noeud = lien[static_cast<size_t>(noeud)];
      }
    }
  std::vector<int32_t> sortie;
  std::function<void(int32_t)> parcours = [&](int32_t x) {
    if (x == 0) return;
    parcours(gauche[static_cast<size_t>(x)]);
    sortie.push_back(x);
    parcours(droite[static_cast<size_t>(x)]);
  };
  if (n >= 1) parcours(1);
  return sortie;
}

TEST_F(Ordres, ReSortingGivesTheOrderOfTheTree) {
  // Few distinct names, so that most keys have equals.
  std::mt19937 alea(7);
  const char* noms[] = {"Martin", "Durand", "martin", "Dupont", "Éluard", "Bernard"};
  const char* prenoms[] = {"Jean", "Marie", "Anne"};
  for (int32_t n : {0, 1, 250, 333}) {
    std::string liste;
    std::vector<std::string> cles(1);
    for (int32_t i = 1; i <= n; ++i) {
      // Distinct numbers that differ from the positions and do not simply increase, so that
      // mistaking a position for a person shows up.
      int32_t p = 1000 + i * 7 % 991;  // any person numbers
      sources.fiches[p] = {noms[alea() % 6], prenoms[alea() % 3], {}, {}, {}, {}, {}, {}, {}};
      liste += Coder_Long(p);
      cles.push_back(Cle_NomPersonne(p));
    }
    std::vector<int32_t> attendu;
    // The tree gives positions; they are turned into person numbers before the sort rearranges the
    // list.
    for (int32_t i : Tri_ParArbre(cles)) attendu.push_back(Lire_Numero(liste, i));
    Trier_Personnes(liste);
    EXPECT_EQ(Numeros(liste), attendu) << n;
    // The execution frame must be gone once the sort returns, even for an empty list.
    EXPECT_FALSE(vb::Jobs().Visible());
  }
}

TEST_F(Ordres, ReSortingEqualKeysKeepsTheInterleavedInsertionOrder) {
  std::string liste;
  for (int32_t i = 1; i <= 250; ++i) liste += Coder_Long(i);  // no names: every key equal
  Trier_Personnes(liste);
  std::vector<int32_t> attendu{1};
  // K = 3 gives three runs, ending at 248, 249 and 250.
  for (int32_t debut : {2, 3, 4})
    for (int32_t i = debut; i <= 250; i += 3) attendu.push_back(i);
  EXPECT_EQ(Numeros(liste), attendu);
}

TEST_F(Ordres, ReSortingByYearThenName) {
  // Birth years are written into the base itself, so these persons must exist there; their names
  // come from the sources.
  for (int32_t i = 1; i <= 4; ++i) BaseDeTest::Nouvelle_Personne();
  sources.fiches[1] = {"Martin", "Paul", {}, {}, {}, {}, {}, {}, {}};
  sources.fiches[2] = {"Durand", "Luc", {}, {}, {}, {}, {}, {}, {}};
  sources.fiches[3] = {"Abel", "Zoé", {}, {}, {}, {}, {}, {}, {}};
  sources.fiches[4] = {"Martin", "Anne", {}, {}, {}, {}, {}, {}, {}};
  Ecrire_AnneeNaissance(1, "1850");
  Ecrire_AnneeNaissance(2, "1850");
  Ecrire_AnneeNaissance(3, "1900");
  Ecrire_AnneeNaissance(4, "1790");
  std::string liste = Liste({1, 2, 3, 4});
  Trier_PersonnesAnnee(liste);
  // 1790 comes first, 1900 last, and within 1850 Durand precedes Martin.
  EXPECT_EQ(Numeros(liste), (std::vector<int32_t>{4, 2, 1, 3}));
  liste = Liste({1, 2, 3, 4});
  Trier_Personnes(liste);
  // By name alone the two Martins are separated by first name, Anne (4) before Paul (1).
  EXPECT_EQ(Numeros(liste), (std::vector<int32_t>{3, 2, 4, 1}));
}

}  // namespace
