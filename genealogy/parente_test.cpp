/*
 * Tests the marking and the search built on it. Litterale repeats the marking with no memory of
 * walked lines, and a random comparison holds MarquesCommuns to the same marks, counts and flag.
 * The other tests use small fixed families to check which persons Chercher_Communs returns, which
 * passes it runs and how it stops.
 */
#include "genealogy/parente.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/record_layer.h"
#include "genealogy/asc_desc_test_support.h"

namespace {

using parente::MarquesCommuns;
using parente::Resultat;
using parente::Sens;

// The marking as a plain recursion: every line walked again.
struct Litterale {
  std::vector<char> marques;
  int32_t asc = 0, desc = 0;
  bool auDela = false;

  void Visite(int32_t p, int32_t& compteur) {
    char& m = marques[static_cast<size_t>(p)];
    if (m == '2') {
      m = '3';
      ++compteur;
    }
    if (m == ' ') m = '1';
  }
  void Ascendants(int32_t p, int profondeur) {
    Visite(p, asc);
    if (profondeur != 0) {
      // Without any skipping, a person reached by several lines has its own lines walked once for
      // each of them. That is slow but plainly right, and affordable only because the bases here
      // are small.
      if (Lire_Pere(p) != 0) Ascendants(Lire_Pere(p), profondeur - 1);
      if (Lire_Mere(p) != 0) Ascendants(Lire_Mere(p), profondeur - 1);
    } else if (Lire_Pere(p) != 0 || Lire_Mere(p) != 0) {
      auDela = true;
    }
  }
  void Descendants(int32_t p, int profondeur) {
    Visite(p, desc);
    if (profondeur == 0) return;
    // The same limit of 200 children as the class under test; the first 0 ends the list.
    for (int32_t c = 1; c <= 200; ++c) {
      const int32_t e = Enfant_Personne(p, c);
      if (e == 0) break;
      Descendants(e, profondeur - 1);
    }
  }
};

class Parente : public asc_desc_test::Famille {
 protected:
  static Resultat Chercher(const std::vector<int32_t>& liste, int g, Sens sens, std::vector<int>* passes = nullptr) {
    return parente::Chercher_Communs(
        liste, g, sens, [passes](int d) { if (passes) passes->push_back(d); }, [] { return true; });
  }
  // A random base of `n` persons over a few generations in which parents are
  // drawn from a small pool of the generation before, so lines meet often.
  static std::vector<int32_t> Base_Aleatoire(std::mt19937& alea, int generations, int parGeneration) {
    std::vector<int32_t> tous, precedente;
    for (int g = 0; g < generations; ++g) {
      std::vector<int32_t> courante;
      for (int i = 0; i < parGeneration; ++i) {
        const int32_t p = Personne("N" + std::to_string(g), std::to_string(i), i % 2 ? "F" : "H");
        courante.push_back(p);
        tous.push_back(p);
        // About one person in eight gets no parents, so lines also end before the oldest
        // generation.
        if (precedente.empty() || alea() % 8 == 0) continue;
        const int32_t pere = precedente[alea() % precedente.size()];
        const int32_t mere = alea() % 5 == 0 ? 0 : precedente[alea() % precedente.size()];
        // Parents are drawn without regard to sex, so both draws can give the same person; the
        // mother is then left out.
        Parents(p, pere, mere == pere ? 0 : mere);
      }
      precedente = courante;
    }
    return tous;
  }
};

TEST_F(Parente, TheMarkingGivesTheMarksCountsAndFlagOfThePlainRecursion) {
  // The fixed seed gives the same bases on each run, so a failure can be repeated.
  std::mt19937 alea(20261217);
  for (int essai = 0; essai < 6; ++essai) {
    const std::vector<int32_t> tous = Base_Aleatoire(alea, 9, 6 + essai);
    for (bool asc : {true, false}) {
      // Depth 0 marks the person alone. Depth 8 spans all nine generations, so no ancestor line is
      // cut there and the flag stays clear; 1 and 3 cut lines on the way.
      for (int profondeur : {0, 1, 3, 8}) {
        MarquesCommuns marques(NumeroMaxPersonne);
        Litterale l;
        l.marques.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, ' ');
        // Follows the order of calls of a pass, but goes on when nothing is shared, so walks with
        // no candidate left are compared too. The same person may be drawn twice.
        for (int k = 0; k < 5; ++k) {
          const int32_t p = tous[alea() % tous.size()];
          if (k == 1) {
            marques.Candidats();
            for (char& m : l.marques) m = m == '1' ? '2' : m;
          }
          marques.NbCommunsAsc = marques.NbCommunsDesc = 0;
          l.asc = l.desc = 0;
          // Cleared for each person, where the search clears it once a pass: a flag left set by
          // one person would hide that the next one failed to set it.
          marques.AscendantsAuDela = l.auDela = false;
          if (asc) {
            marques.Marquer_Ascendants(p, profondeur);
            l.Ascendants(p, profondeur);
          } else {
            marques.Marquer_Descendants(p, profondeur);
            l.Descendants(p, profondeur);
          }
          ASSERT_EQ(marques.NbCommunsAsc, l.asc) << essai << asc << profondeur << k;
          ASSERT_EQ(marques.NbCommunsDesc, l.desc);
          ASSERT_EQ(marques.AscendantsAuDela, l.auDela) << essai << asc << profondeur << k;
          for (int32_t i = 0; i <= NumeroMaxPersonne; ++i)
            ASSERT_EQ(marques.Marque(i), l.marques[static_cast<size_t>(i)]) << i;
          if (k >= 1) {
            marques.Garder_Communs();
            for (char& m : l.marques) m = m == '3' ? '2' : ' ';
          }
        }
      }
    }
  }
}

TEST_F(Parente, TheNearestCommonAncestorsAreFoundAtTheFirstPassThatSharesThem) {
  // Two grandparents, their two sons, a cousin from each.
  const int32_t gp = Personne("Aieul", "A", "H"), gm = Personne("Aieule", "B", "F");
  const int32_t f1 = Personne("Fils", "C", "H"), f2 = Personne("Fils", "D", "H");
  const int32_t c1 = Personne("Cousin", "E", "H"), c2 = Personne("Cousin", "F", "F");
  const int32_t m1 = Personne("Epouse", "G", "F");
  Parents(f1, gp, gm);
  Parents(f2, gp, gm);
  Parents(c1, f1, m1);
  Parents(c2, f2, 0);
  std::vector<int> passes;
  Resultat r = Chercher({c1, c2}, 3, Sens::Ascendants, &passes);
  EXPECT_EQ(r.fin, Resultat::Trouve);
  // Pass 1 reaches the fathers and m1, none of them shared, but the fathers have parents, so pass
  // 2 follows and meets both grandparents.
  EXPECT_EQ(passes, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.personnes, (std::vector<int32_t>{gp, gm, c1, c2}));
  // Two generations allow pass 1 only, one short of the grandparents.
  EXPECT_EQ(Chercher({c1, c2}, 2, Sens::Ascendants).fin, Resultat::Aucun);

  // A father and his child: the father at pass 1.
  r = Chercher({c1, f1}, 10, Sens::Ascendants);
  EXPECT_EQ(r.fin, Resultat::Trouve);
  EXPECT_EQ(r.passe, 1);
  // f1 is his own first mark, so a listed person can be the common ancestor of the list. The order
  // is that of the record numbers, not of the list.
  EXPECT_EQ(r.personnes, (std::vector<int32_t>{f1, c1}));

  // The common descendants of the two grandparents are everyone below them.
  r = Chercher({gm, gp}, 3, Sens::Descendants);
  EXPECT_EQ(r.fin, Resultat::Trouve);
  EXPECT_EQ(r.passe, 1);
  // The two sons are shared at pass 1 already, so the search ends before it reaches the cousins
  // one generation lower.
  EXPECT_EQ(r.personnes, (std::vector<int32_t>{gp, gm, f1, f2}));
  // An uncle and his nephew's mother share only the nephew.
  r = Chercher({f2, m1}, 5, Sens::Descendants);
  // The only child of f2 is c2 and the only child of m1 is c1, so the four passes share nobody.
  EXPECT_EQ(r.fin, Resultat::Aucun);
  r = Chercher({f1, m1}, 5, Sens::Descendants);
  EXPECT_EQ(r.personnes, (std::vector<int32_t>{f1, c1, m1}));
}

TEST_F(Parente, PassesStopWhenNoDeeperAncestorExistsAndOneListedPersonNeverGivesAResult) {
  const int32_t gp = Personne("Aieul", "A", "H");
  const int32_t pere = Personne("Pere", "B", "H"), mere = Personne("Mere", "C", "F");
  const int32_t a = Personne("Enfant", "D", "H"), b = Personne("Autre", "E", "F");
  const int32_t pb = Personne("PereB", "F", "H"), q = Personne("Autre", "G", "H"), pq = Personne("PereQ", "H", "H");
  Parents(pere, gp, 0);
  Parents(a, pere, mere);
  Parents(b, pb, 0);
  Parents(q, pq, 0);
  // Each case gives a list, its limit of generations and the passes expected. For a alone, pass 1
  // stops at a father who has a parent, so pass 2 runs; it ends at gp, who has none, and the
  // search stops far below its limit of 30.
  struct Cas {
    std::vector<int32_t> liste;
    int g;
    Sens sens;
    std::vector<int> passes;
  } const cas[] = {
      // One person: the passes go on while it has deeper ancestors.
      {{a}, 30, Sens::Ascendants, {1, 2}},
      {{a}, 2, Sens::Ascendants, {1}},
      {{a}, 6, Sens::Descendants, {1, 2, 3, 4, 5}},
      // Parents only and no shared one: one pass, whatever G.
      {{b, q}, 30, Sens::Ascendants, {1}},
      {{b, mere}, 30, Sens::Ascendants, {1}},
      {{b, a}, 4, Sens::Descendants, {1, 2, 3}},
  };
  for (const Cas& c : cas) {
    std::vector<int> passes;
    EXPECT_EQ(Chercher(c.liste, c.g, c.sens, &passes).fin, Resultat::Aucun);
    EXPECT_EQ(passes, c.passes) << c.g;
  }
}

TEST_F(Parente, AStopEndsTheSearchAtOnce) {
  const int32_t a = Personne("A", "A", "H"), b = Personne("B", "B", "H");
  int appels = 0;
  // The callback is asked before each listed person: twice in pass 1, where nothing is shared,
  // then before a in pass 2, where the third call answers false. The empty first callback is
  // simply not called.
  const Resultat r = parente::Chercher_Communs({a, b}, 5, Sens::Descendants, nullptr, [&] { return ++appels < 3; });
  EXPECT_EQ(r.fin, Resultat::Arrete);
  EXPECT_EQ(r.passe, 2);
  EXPECT_EQ(appels, 3);
}

}  // namespace
