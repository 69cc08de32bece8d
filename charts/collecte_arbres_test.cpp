#include "charts/collecte_arbres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "charts/r_graphe.h"
#include "genealogy/asc_desc_test_support.h"

namespace R_GRAPHE {
namespace {

// One entry of a table as the readers give it.
struct Entree {
  int32_t personne, lien, generation, feuilles;
  bool operator==(const Entree&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Entree& e) {
  return os << "{" << e.personne << ", " << e.lien << ", " << e.generation << ", " << e.feuilles << "}";
}

std::vector<Entree> Table_Ascendants() {
  std::vector<Entree> t;
  for (int32_t i = 1; i <= NbEntreesAsc; ++i)
    t.push_back({Lire_PersonneAsc(i), Lire_LienAsc(i), Lire_GenerationAsc(i), Lire_FeuillesAsc(i)});
  return t;
}
// Descendant entries: the person is in the second list, the link in the first.
std::vector<Entree> Table_Descendants() {
  std::vector<Entree> t;
  for (int32_t i = 1; i <= NbEntreesDesc; ++i)
    t.push_back({Lire_LienAsc(i), Lire_PersonneAsc(i), Lire_GenerationDesc(i), Lire_FeuillesDesc(i)});
  return t;
}

class Collecte : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    Reinitialiser();
  }
  void TearDown() override {
    Reinitialiser();
    Famille::TearDown();
  }
  static void Reinitialiser() {
    Vider_ArbreAscendants();
    Vider_ArbreDescendants();
    GenerationAtteinte = 0;
    GrapheCouple = false;
    GrapheSansImplexe = 0;
    MaxEntreesArbre = kMaxEntreesArbre;
    DemandeArret = false;
  }
  // A driver's ancestor (descendant) collection of one root.
  static std::vector<Entree> Ascendants(int32_t racine, int32_t generations) {
    Vider_ArbreAscendants();
    GenerationAtteinte = 0;
    NbGenerationsAsc = generations;
    Collecter_Ascendants(racine, 0, 0, "0");
    return Table_Ascendants();
  }
  static std::vector<Entree> Descendants(int32_t racine, int32_t generations) {
    Vider_ArbreDescendants();
    GenerationAtteinte = 0;
    NbGenerationsDesc = generations;
    Collecter_Descendants(racine, 0, 0);
    return Table_Descendants();
  }
};

TEST_F(Collecte, AncestorTablesOfSmallFamilies) {
  // Each case builds its family and gives the root and the expected table.
  struct Cas {
    const char* nom;
    int32_t generations;
    std::function<std::pair<int32_t, std::vector<Entree>>()> famille;
    int32_t feuilles, generation;
  };
  const std::vector<Cas> cas = {
      {"root without parents", 3,
       [] { return std::pair{Personne("Seul", "Jean", "H"), std::vector<Entree>{}}; }, 1, 0},
      {"limit 0", 0,
       [] {
         const int32_t r = Personne("Racine", "Jean", "H");
         Parents(r, Personne("Pere", "P", "H"), Personne("Mere", "M", "F"));
         return std::pair{r, std::vector<Entree>{}};
       },
       1, 0},
      {"a mother and no father, limit 1", 1,
       [] {
         const int32_t r = Personne("Racine", "Jean", "H"), m = Personne("Mere", "M", "F");
         Parents(r, 0, m);
         return std::pair{r, std::vector<Entree>{{0, 0, 1, 0}, {m, 0, 1, 0}}};
       },
       2, 1},
      {"complete parents, limit 2", 2,
       [] {
         const int32_t r = Personne("Racine", "Jean", "H"), f = Personne("P", "F", "H"), m = Personne("M", "M", "F");
         const int32_t ff = Personne("PP", "FF", "H"), fm = Personne("PM", "FM", "F");
         const int32_t mf = Personne("MP", "MF", "H"), mm = Personne("MM", "MM", "F");
         Parents(r, f, m);
         Parents(f, ff, fm);
         Parents(m, mf, mm);
         Parents(ff, Personne("PPP", "X", "H"), 0);  // beyond the limit
         return std::pair{r, std::vector<Entree>{{f, 0, 1, 2}, {ff, 1, 2, 0}, {fm, 1, 2, 0},
                                                 {m, 0, 1, 2}, {mf, 4, 2, 0}, {mm, 4, 2, 0}}};
       },
       4, 2},
      {"limit 2, the mother without parents", 2,
       [] {
         const int32_t r = Personne("Racine", "Jean", "H"), f = Personne("P", "F", "H"), m = Personne("M", "M", "F");
         const int32_t ff = Personne("PP", "FF", "H"), fm = Personne("PM", "FM", "F");
         Parents(r, f, m);
         Parents(f, ff, fm);
         return std::pair{r, std::vector<Entree>{{f, 0, 1, 2}, {ff, 1, 2, 0}, {fm, 1, 2, 0}, {m, 0, 1, 0}}};
       },
       3, 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto [racine, attendu] = c.famille();
    EXPECT_EQ(Ascendants(racine, c.generations), attendu);
    EXPECT_EQ(NbEntreesAsc, static_cast<int32_t>(attendu.size()));
    EXPECT_EQ(NbFeuillesAsc, c.feuilles);
    EXPECT_EQ(GenerationAtteinte, c.generation);
  }
}

TEST_F(Collecte, ACommonAncestorIsWalkedOnceOnlyWithTheChoiceWithoutImplexe) {
  // The root's parents are cousins: their fathers are brothers, sons of A
  // (who has parents of his own) and B.
  const int32_t a = Personne("Ancien", "A", "H"), b = Personne("Ancienne", "B", "F");
  Parents(a, Personne("Haut", "AP", "H"), Personne("Haute", "AM", "F"));
  const int32_t g1 = Personne("Frere", "G1", "H"), g2 = Personne("Frere", "G2", "H");
  Parents(g1, a, b);
  Parents(g2, a, b);
  const int32_t f = Personne("Pere", "F", "H"), m = Personne("Mere", "M", "F");
  Parents(f, g1, 0);
  Parents(m, g2, 0);
  const int32_t racine = Personne("Racine", "R", "H");
  Parents(racine, f, m);

  auto entrees_de = [](const std::vector<Entree>& t, int32_t p) {
    std::vector<int32_t> numeros;
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i].personne == p) numeros.push_back(static_cast<int32_t>(i) + 1);
    return numeros;
  };
  auto hangs_from = [](const std::vector<Entree>& t, int32_t e) {
    int32_t n = 0;
    for (const Entree& x : t) n += x.lien == e;
    return n;
  };

  GrapheSansImplexe = 1;
  std::vector<Entree> t = Ascendants(racine, 6);
  std::vector<int32_t> deA = entrees_de(t, a);
  ASSERT_EQ(deA.size(), 2u);
  EXPECT_EQ(t[static_cast<size_t>(deA[0]) - 1].feuilles, 2);  // its two parents
  EXPECT_EQ(hangs_from(t, deA[0]), 2);
  EXPECT_EQ(t[static_cast<size_t>(deA[1]) - 1].feuilles, 0);
  EXPECT_EQ(hangs_from(t, deA[1]), 0);
  // B has no parents, so she is a leaf both times and stays walkable.
  EXPECT_EQ(entrees_de(t, b).size(), 2u);
  // Leaves: AP, AM, B, F's missing mother, A again, B again, M's missing mother.
  EXPECT_EQ(NbFeuillesAsc, 7);
  EXPECT_EQ(GenerationAtteinte, 4);

  GrapheSansImplexe = 0;
  t = Ascendants(racine, 6);
  deA = entrees_de(t, a);
  ASSERT_EQ(deA.size(), 2u);
  for (int32_t e : deA) {
    EXPECT_EQ(t[static_cast<size_t>(e) - 1].feuilles, 2);
    EXPECT_EQ(hangs_from(t, e), 2);
  }
  EXPECT_EQ(NbFeuillesAsc, 8);

  // Both parents are checked before the father's line is walked: a mother
  // met first in that line is still walked again as the mother.
  const int32_t z = Personne("Mere", "Z", "F"), y = Personne("Fils", "Y", "H"), x = Personne("Petit", "X", "H");
  Parents(z, Personne("Haut", "ZP", "H"), Personne("Haute", "ZM", "F"));
  Parents(y, 0, z);
  Parents(x, y, z);
  GrapheSansImplexe = 1;
  t = Ascendants(x, 5);
  const std::vector<int32_t> deZ = entrees_de(t, z);
  ASSERT_EQ(deZ.size(), 2u);
  for (int32_t e : deZ) EXPECT_EQ(t[static_cast<size_t>(e) - 1].feuilles, 2);
}

TEST_F(Collecte, ADescendantReachedTwiceIsWalkedOnlyTheFirstTime) {
  const int32_t racine = Personne("Racine", "R", "H");
  const int32_t a = Personne("Fils", "A", "H"), b = Personne("Fille", "B", "F");
  const int32_t c = Personne("Cousin", "C", "H"), d = Personne("Cousine", "D", "F");
  const int32_t e = Personne("Enfant", "E", "H"), x = Personne("Petit", "X", "H");
  Parents(a, racine, 0);
  Parents(b, racine, 0);
  Parents(c, a, 0);
  Parents(d, 0, b);
  Parents(e, c, d);
  Parents(x, e, 0);
  for (int16_t sansImplexe : {0, 1}) {
    SCOPED_TRACE(sansImplexe);
    GrapheSansImplexe = sansImplexe;
    EXPECT_EQ(Descendants(racine, 10), (std::vector<Entree>{{a, 0, 1, 1},
                                                             {c, 1, 2, 1},
                                                             {e, 2, 3, 1},
                                                             {x, 3, 4, 0},
                                                             {b, 0, 1, 1},
                                                             {d, 5, 2, 1},
                                                             {e, 6, 3, 0}}));
    EXPECT_EQ(NbFeuillesDesc, 2);
    EXPECT_EQ(GenerationAtteinte, 4);
  }
  // Cut at generation 3, E is a leaf the first time, so it is met again as
  // one, and the limit counts a leaf per line.
  EXPECT_EQ(Descendants(racine, 3).size(), 6u);
  EXPECT_EQ(NbFeuillesDesc, 2);
  EXPECT_EQ(GenerationAtteinte, 3);
  // No generation asked: the root alone, one leaf.
  EXPECT_TRUE(Descendants(racine, 0).empty());
  EXPECT_EQ(NbFeuillesDesc, 1);
  EXPECT_EQ(GenerationAtteinte, 0);
}

TEST_F(Collecte, TheCoupleChartTakesTheWifesOtherChildrenInBirthOrder) {
  const int32_t mari = Personne("Mari", "H", "H", "1820"), femme = Personne("Femme", "W", "F", "1825");
  const int32_t autre = Personne("Autre", "O", "H", "1815");
  Union(mari, femme);
  Union(autre, femme);
  const int32_t c1 = Personne("Enfant", "C1", "H", "1850"), c3 = Personne("Enfant", "C3", "F", "1860");
  const int32_t c2 = Personne("Enfant", "C2", "H", "1855"), c4 = Personne("Enfant", "C4", "F", "1850");
  const int32_t naturel = Personne("Enfant", "Naturel", "F", "1852");
  Parents(c1, mari, femme);
  Parents(c3, mari, femme);
  Parents(c2, autre, femme);
  Parents(c4, autre, femme);
  Parents(naturel, 0, femme);
  // C1's wife's child by someone else stays out: the completion is the root's.
  const int32_t bru = Personne("Bru", "B", "F");
  Union(c1, bru);
  const int32_t petit = Personne("Petit", "P", "H", "1880");
  Parents(petit, 0, bru);

  auto personnes = [](const std::vector<Entree>& t) {
    std::vector<int32_t> p;
    for (const Entree& e : t)
      if (e.generation == 1) p.push_back(e.personne);
    return p;
  };
  EXPECT_EQ(personnes(Descendants(mari, 3)), (std::vector<int32_t>{c1, c3}));
  GrapheCouple = true;
  const std::vector<Entree> t = Descendants(mari, 3);
  // C4 has C1's key and stays after it.
  EXPECT_EQ(personnes(t), (std::vector<int32_t>{c1, c4, naturel, c2, c3}));
  EXPECT_EQ(t.size(), 5u);
  EXPECT_EQ(NbFeuillesDesc, 5);
}

TEST_F(Collecte, TheDescendantCollectionOwnsTheSharedListsUntilTheAncestorsArePutBack) {
  const int32_t racine = Personne("Racine", "R", "H"), pere = Personne("Pere", "P", "H");
  const int32_t fils = Personne("Fils", "F", "H"), petit = Personne("Petit", "PF", "H");
  Parents(racine, pere, 0);
  Parents(fils, racine, 0);
  Parents(petit, fils, 0);

  EXPECT_EQ(Ascendants(racine, 5), (std::vector<Entree>{{pere, 0, 1, 0}, {0, 0, 1, 0}}));
  const int32_t gA = GenerationAtteinte;
  const ListesArbre ascendants = Garder_Listes();
  // The driver resets the counters only; the collection starts from them.
  NbEntreesDesc = 0;
  NbFeuillesDesc = 0;
  GenerationAtteinte = 0;
  NbGenerationsDesc = 5;
  Collecter_Descendants(racine, 0, 0);
  const ListesArbre descendants = Garder_Listes();
  EXPECT_EQ(NbEntreesDesc, 2);
  EXPECT_EQ(Lire_PersonneAsc(1), 0);  // the parent entry: the root
  EXPECT_EQ(Lire_LienAsc(1), fils);
  EXPECT_EQ(Lire_PersonneAsc(2), 1);
  EXPECT_EQ(Lire_LienAsc(2), petit);
  EXPECT_EQ(Lire_PersonneAsc(3), 0);
  EXPECT_EQ(GenerationAtteinte, 2);

  Remettre_Listes(ascendants);
  EXPECT_EQ(GenerationAtteinte, gA);
  EXPECT_EQ(Table_Ascendants(), (std::vector<Entree>{{pere, 0, 1, 0}, {0, 0, 1, 0}}));
  Remettre_Listes(descendants);
  EXPECT_EQ(GenerationAtteinte, 2);
  EXPECT_EQ(Table_Descendants(), (std::vector<Entree>{{fils, 0, 1, 1}, {petit, 1, 2, 0}}));
}

// Every entry's Feuilles is the number of leaf entries beyond it, a leaf
// entry is one nothing hangs from, and the leaf counter counts them (the
// root when nothing hangs from it). A walked person has all its parents
// (children): `enfants(e)` gives how many entries must hang from entry e.
void Verifier_Coherence(const std::vector<Entree>& t, int32_t compteur,
                        const std::function<size_t(const Entree&)>& attendus) {
  std::vector<int32_t> feuilles(t.size() + 1, 0);
  std::vector<size_t> suspendus(t.size() + 1, 0);
  for (const Entree& e : t) ++suspendus[static_cast<size_t>(e.lien)];
  int32_t bouts = 0;
  for (size_t i = 1; i <= t.size(); ++i) {
    if (suspendus[i] != 0) continue;
    ++bouts;
    for (int32_t e = t[i - 1].lien; e != 0; e = t[static_cast<size_t>(e) - 1].lien) ++feuilles[static_cast<size_t>(e)];
  }
  if (t.empty()) bouts = 1;
  EXPECT_EQ(compteur, bouts);
  for (size_t i = 1; i <= t.size(); ++i) {
    EXPECT_EQ(t[i - 1].feuilles, feuilles[i]) << "entry " << i;
    if (suspendus[i] != 0) {
      EXPECT_EQ(suspendus[i], attendus(t[i - 1])) << "entry " << i;
    }
  }
}

TEST_F(Collecte, AFullTableKeepsItsLeafCountsTrue) {
  const int32_t racine = Personne("Racine", "R", "H");
  Pedigree(racine, 7);
  // Three children a person, over four generations.
  const int32_t fondateur = Personne("Fondateur", "F", "H");
  std::vector<int32_t> niveau{fondateur};
  for (int g = 0; g < 4; ++g) {
    std::vector<int32_t> suivant;
    for (int32_t p : niveau)
      for (int k = 0; k < 3; ++k) {
        const int32_t enfant = Personne("Enfant", "E" + std::to_string(g), "F");
        Parents(enfant, p, 0);
        suivant.push_back(enfant);
      }
    niveau = suivant;
  }
  for (int32_t cap : {1, 2, 3, 7, 10, 11, 40}) {
    SCOPED_TRACE(cap);
    MaxEntreesArbre = cap;
    const std::vector<Entree> asc = Ascendants(racine, 7);
    EXPECT_LE(NbEntreesAsc, cap);
    EXPECT_GE(NbEntreesAsc, cap - 1);  // only a pair can be left out
    Verifier_Coherence(asc, NbFeuillesAsc, [](const Entree&) { return size_t{2}; });
    const std::vector<Entree> desc = Descendants(fondateur, 5);
    EXPECT_LE(NbEntreesDesc, cap);
    Verifier_Coherence(desc, NbFeuillesDesc, [](const Entree&) { return size_t{3}; });
  }
  MaxEntreesArbre = kMaxEntreesArbre;
  EXPECT_EQ(Ascendants(racine, 7).size(), 126u);
  EXPECT_EQ(NbFeuillesAsc, 64);
  EXPECT_EQ(Descendants(fondateur, 5).size(), 120u);
  EXPECT_EQ(NbFeuillesDesc, 81);
}

TEST_F(Collecte, AStopRequestEndsTheWalkAtTheNextPerson) {
  const int32_t racine = Personne("Racine", "R", "H");
  Pedigree(racine, 4);
  vb::Jobs().Begin("Graphe");
  int64_t t = 0;
  vb::Jobs().SetClock([&] { return t += 60; });  // every person yields
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    if (++tours == 3) vb::Jobs().RequestStop();  // at the father's father
  });
  const std::vector<Entree> table = Ascendants(racine, 3);
  vb::Jobs().SetClock(nullptr);
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  // The pending persons return at once: the father's mother and the mother
  // are appended by their children's calls, and none is walked.
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].lien, 0);
  EXPECT_EQ(table[1].lien, 1);
  EXPECT_EQ(table[2].lien, 1);
  EXPECT_EQ(table[3].lien, 0);
  for (const Entree& e : table) EXPECT_EQ(e.feuilles, 0);
  EXPECT_EQ(NbFeuillesAsc, 0);
  EXPECT_EQ(GenerationAtteinte, 0);
  EXPECT_EQ(tours, 5);
  DemandeArret = false;
}

// The repeat checks as a scan of the whole table for every person, as the
// walk was first written: the collection must give the same tables.
struct ParBalayage {
  std::vector<Entree> asc, desc;
  int32_t feuillesAsc = 0, feuillesDesc = 0, generation = 0;
  int32_t limiteAsc = 0, limiteDesc = 0;
  bool sansImplexe = false;

  void Feuille(std::vector<Entree>& t, int32_t& compteur, int32_t entree, int32_t g) {
    ++compteur;
    generation = std::max(generation, g);
    for (int32_t e = entree ? t[static_cast<size_t>(entree) - 1].lien : 0; e != 0; e = t[static_cast<size_t>(e) - 1].lien)
      ++t[static_cast<size_t>(e) - 1].feuilles;
  }
  static bool Repete(const std::vector<Entree>& t, int32_t p) {
    bool repete = false;
    for (const Entree& e : t)
      if (e.personne == p && e.feuilles != 0) repete = true;
    return repete;
  }
  void Ascendants(int32_t p, int32_t g, int32_t entree, bool repete) {
    if (repete || p == 0 || (Lire_Pere(p) == 0 && Lire_Mere(p) == 0) || g >= limiteAsc) {
      Feuille(asc, feuillesAsc, entree, g);
      return;
    }
    const bool rp = sansImplexe && Repete(asc, Lire_Pere(p)), rm = sansImplexe && Repete(asc, Lire_Mere(p));
    asc.push_back({Lire_Pere(p), entree, g + 1, 0});
    Ascendants(Lire_Pere(p), g + 1, static_cast<int32_t>(asc.size()), rp);
    asc.push_back({Lire_Mere(p), entree, g + 1, 0});
    Ascendants(Lire_Mere(p), g + 1, static_cast<int32_t>(asc.size()), rm);
  }
  void Descendants(int32_t p, int32_t g, int32_t entree) {
    const std::string enfants = Lire_EnfantsPersonne(p);
    if (!Repete(desc, p) && g < limiteDesc && !enfants.empty()) {
      for (int32_t k = 1; k <= Nombre_Numeros(enfants); ++k) {
        desc.push_back({Lire_Numero(enfants, k), entree, g + 1, 0});
        Descendants(Lire_Numero(enfants, k), g + 1, static_cast<int32_t>(desc.size()));
      }
    } else {
      Feuille(desc, feuillesDesc, entree, g);
    }
  }
};

TEST_F(Collecte, TheRepeatSetGivesTheTablesOfTheFullScan) {
  // Eight generations of four persons; pair k of a generation are the
  // parents of persons 2k - 1 and 2k of the next, the pairs crossing so
  // that every line meets the others again and again.
  std::vector<std::vector<int32_t>> g(8);
  for (int n = 0; n < 8; ++n)
    for (int k = 0; k < 4; ++k) g[static_cast<size_t>(n)].push_back(Personne("G" + std::to_string(n), "P" + std::to_string(k), k % 2 ? "F" : "H"));
  for (size_t n = 1; n < 8; ++n) {
    Parents(g[n][0], g[n - 1][0], g[n - 1][1]);
    Parents(g[n][1], g[n - 1][2], g[n - 1][3]);
    Parents(g[n][2], g[n - 1][0], g[n - 1][1]);
    Parents(g[n][3], n % 3 ? g[n - 1][2] : 0, g[n - 1][3]);
  }
  const int32_t racine = Personne("Racine", "R", "H");
  Parents(racine, g[7][0], g[7][1]);
  for (int16_t sansImplexe : {0, 1}) {
    SCOPED_TRACE(sansImplexe);
    GrapheSansImplexe = sansImplexe;
    ParBalayage ref;
    ref.sansImplexe = sansImplexe == 1;
    ref.limiteAsc = 9;
    ref.Ascendants(racine, 0, 0, false);
    EXPECT_EQ(Ascendants(racine, 9), ref.asc);
    EXPECT_EQ(NbFeuillesAsc, ref.feuillesAsc);
    EXPECT_EQ(GenerationAtteinte, ref.generation);
  }
  ParBalayage ref;
  ref.limiteDesc = 9;
  ref.Descendants(g[0][0], 0, 0);
  EXPECT_EQ(Descendants(g[0][0], 9), ref.desc);
  EXPECT_EQ(NbFeuillesDesc, ref.feuillesDesc);
  EXPECT_EQ(GenerationAtteinte, ref.generation);
  EXPECT_GT(ref.desc.size(), 20u);
}

}  // namespace
}  // namespace R_GRAPHE
