#include "exchange/ordre_insertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The one-by-one insertions the order stands for: the binary search over
// the whole order, then the entry put in.
struct Litteral {
  std::vector<int32_t> ordre;
  const std::vector<int>* cles;
  void Inserer(int32_t n) {
    const int k = (*cles)[static_cast<size_t>(n)];
    const int32_t r = Rang_Insertion(static_cast<int32_t>(ordre.size()), k,
                                     [&](int32_t i) { return (*cles)[static_cast<size_t>(ordre[static_cast<size_t>(i - 1)])]; });
    ordre.insert(ordre.begin() + (r - 1), n);
  }
  // Moved from the end toward the front past every greater key.
  void Inserer_Apres(int32_t n) {
    ordre.push_back(n);
    for (size_t i = ordre.size() - 1; i > 0; --i) {
      if ((*cles)[static_cast<size_t>(ordre[i - 1])] > (*cles)[static_cast<size_t>(ordre[i])])
        std::swap(ordre[i - 1], ordre[i]);
      else
        break;
    }
  }
};

// Orders of every shape: empty, sorted, out of order, few distinct keys (so
// that the searches meet equal keys on every path), records inserted in
// runs of one key, before, among and after the entries.
TEST(OrdreInsertions, PlacesEveryRecordAsTheOneByOneInsertionsDo) {
  std::mt19937 hasard(7);
  struct Cas {
    int existants, nouveaux, distinctes;
    bool trie;
  } cas[] = {{0, 1, 1, true},      {0, 50, 3, true},     {1, 1, 1, true},     {5, 40, 1, true},
             {200, 300, 4, true},  {1000, 200, 1000, true}, {300, 300, 2, false}, {257, 511, 7, true},
             {64, 1000, 5, false}, {1023, 1, 2, true}};
  for (const Cas& c : cas) {
    for (bool apres : {false, true}) {
      if (apres && !c.trie) continue;
      const int total = c.existants + c.nouveaux;
      std::vector<int> cles(static_cast<size_t>(total) + 1);
      for (int& k : cles) k = static_cast<int>(hasard() % static_cast<unsigned>(c.distinctes));
      std::vector<int32_t> existants;
      for (int32_t n = 1; n <= c.existants; ++n) existants.push_back(n);
      if (c.trie)
        std::stable_sort(existants.begin(), existants.end(),
                         [&](int32_t a, int32_t b) { return cles[static_cast<size_t>(a)] < cles[static_cast<size_t>(b)]; });
      Litteral litteral{existants, &cles};
      int lectures = 0;
      Ordre_Insertions<int> ordre(existants, [&](int32_t n) {
        ++lectures;
        return cles[static_cast<size_t>(n)];
      });
      for (int32_t n = c.existants + 1; n <= total; ++n) {
        if (apres) {
          litteral.Inserer_Apres(n);
          ordre.Inserer_Apres(n);
        } else {
          litteral.Inserer(n);
          ordre.Inserer(n);
        }
        ASSERT_EQ(ordre.Taille(), static_cast<int32_t>(litteral.ordre.size()));
      }
      EXPECT_EQ(ordre.Ordre(), litteral.ordre) << c.existants << " + " << c.nouveaux << (apres ? " after" : "");
      for (int32_t i = 1; i <= ordre.Taille(); ++i)
        ASSERT_EQ(ordre.Entree(i), litteral.ordre[static_cast<size_t>(i - 1)]);
      // Each record's key is read once at most.
      EXPECT_LE(lectures, total);
    }
  }
}

TEST(OrdreInsertions, PlacerPutsTheRecordAtThePositionGiven) {
  Ordre_Insertions<int> ordre({10, 20, 30}, [](int32_t n) { return n; });
  ordre.Placer(1, 5);   // first
  ordre.Placer(9, 40);  // past the end: appended
  ordre.Placer(3, 15);  // between 10 and 20
  ordre.Placer(3, 12);  // before 15, which stood there
  EXPECT_EQ(ordre.Ordre(), (std::vector<int32_t>{5, 10, 12, 15, 20, 30, 40}));
  EXPECT_EQ(ordre.Entree(7), 40);
}

}  // namespace
