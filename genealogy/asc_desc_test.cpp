#include "genealogy/asc_desc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/chemins.h"
#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/packed.h"
#include "common/report_options.h"
#include "genealogy/asc_desc_test_support.h"
#include "legacy/testing_couche_tvd.h"
#include "platform/jobs.h"
#include "platform/paths.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

using asc_desc_test::Famille;

std::string Octets(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

std::string Fichier(const std::string& chemin) { return testing_support::ReadFile(chemin); }

struct Occ {
  int16_t generation;
  int32_t lien, numero;
  bool operator==(const Occ&) const = default;
  bool operator<(const Occ& o) const {
    return std::tie(generation, lien, numero) < std::tie(o.generation, o.lien, o.numero);
  }
};

// Every occurrence of person p: the entry's own first, then its chain.
std::vector<Occ> Occurrences(int32_t k) {
  std::vector<Occ> r{{Lire_EntreeGeneration(k), Lire_EntreeLien(k), Lire_EntreeNumero(k)}};
  for (const SuiteAscDesc& s : Lire_SuitesPersonne(Lire_EntreePersonne(k))) r.push_back({s.Generation, s.Lien, s.Numero});
  return r;
}

int32_t Ascendants(int32_t racine, int16_t generations, int16_t tri = kTriAucun) {
  PersonneRapport = racine;
  int32_t n = -1;
  Chercher_Ascendants(n, generations, tri);
  return n;
}

int32_t Descendants(int32_t racine, int16_t generations, int16_t tri = kTriAucun) {
  PersonneRapport = racine;
  int32_t n = -1;
  Chercher_Descendants(n, generations, tri);
  return n;
}

TEST_F(Famille, WorkFilesOfAnAncestorSearchHoldTheRecordsAsLaidOut) {
  const int32_t pere = Personne("Martin", "Jean", "H"), mere = Personne("Durand", "Anne", "F");
  const int32_t enfant = Personne("Martin", "Paul", "H"), cousin = Personne("Martin", "Luc", "H");
  Parents(enfant, pere, mere);
  EXPECT_EQ(Ascendants(enfant, 5), 3);
  EXPECT_EQ(Fichier(Fichier_EntreesAscDesc()),
            Octets({1, 0, 0, 0, enfant, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}) +
                Octets({1, 0, 0, 0, pere, 0, 0, 0, enfant, 0, 0, 0, 2, 0, 0, 0, 2, 0}) +
                Octets({1, 0, 0, 0, mere, 0, 0, 0, enfant, 0, 0, 0, 3, 0, 0, 0, 2, 0}));
  EXPECT_EQ(Fichier(Fichier_SuitesAscDesc()), "");
  EXPECT_EQ(vb::JoinPath(DossierTravail, "CritEssai.tmp"), Fichier_EntreesAscDesc());
  EXPECT_EQ(vb::JoinPath(DossierTravail, "SuitEssai.tmp"), Fichier_SuitesAscDesc());

  // The same grandfather through both parents (cousins married): a further
  // occurrence, Sosa 6 through the mother, at record 1.
  const int32_t grandPere = Personne("Durand", "Louis", "H");
  Parents(pere, grandPere, 0);
  Parents(mere, grandPere, 0);
  Parents(cousin, enfant, 0);
  EXPECT_EQ(Ascendants(enfant, 5), 4);
  EXPECT_EQ(Compter_Occurrences(grandPere), 2);
  EXPECT_EQ(PremiereSuite[static_cast<size_t>(grandPere)], 1);
  EXPECT_EQ(Fichier(Fichier_SuitesAscDesc()), Octets({3, 0, mere, 0, 0, 0, 6, 0, 0, 0, 0, 0}));
  // The person reached once, the one not in the set.
  EXPECT_EQ(Compter_Occurrences(pere), 1);
  EXPECT_EQ(PremiereSuite[static_cast<size_t>(pere)], 0);
  EXPECT_EQ(Compter_Occurrences(cousin), 0);
  EXPECT_EQ(PremiereSuite[static_cast<size_t>(cousin)], 0);
  // Out of range entries read as nothing.
  for (int32_t k : {0, 5, -1}) {
    EXPECT_EQ(Lire_EntreePersonne(k), 0);
    EXPECT_EQ(Lire_EntreePosition(k), 0);
    EXPECT_EQ(Lire_EntreeLien(k), 0);
    EXPECT_EQ(Lire_EntreeNumero(k), 0);
    EXPECT_EQ(Lire_EntreeGeneration(k), 0);
    EXPECT_EQ(Lire_EntreeCle(k), "");
  }
  EXPECT_FALSE(vb::FileExists(vb::JoinPath(DossierTravail, "ImprEssai.tmp")));
}

TEST_F(Famille, AShortSearchAfterALongOneLeavesTheTailButReadsOnlyItsOwnEntries) {
  const int32_t enfant = Personne("Martin", "Paul", "H");
  Pedigree(enfant, 3);
  ASSERT_EQ(Ascendants(enfant, 3), 7);
  const std::string longue = Fichier(Fichier_EntreesAscDesc());
  ASSERT_EQ(longue.size(), 7u * 18);
  ASSERT_EQ(Ascendants(enfant, 2), 3);
  const std::string courte = Fichier(Fichier_EntreesAscDesc());
  ASSERT_EQ(courte.size(), 7u * 18);
  EXPECT_EQ(courte.substr(0, 2 * 18), longue.substr(0, 2 * 18));
  EXPECT_EQ(courte.substr(3 * 18), longue.substr(3 * 18));  // the long search's tail
  EXPECT_EQ(Lire_EntreePersonne(3), Lire_Mere(enfant));
  EXPECT_EQ(Lire_EntreePersonne(4), 0);
  EXPECT_EQ(Compter_Occurrences(Lire_Pere(Lire_Pere(enfant))), 0);
}

TEST_F(Famille, AnAncestorReachedThroughTwoChildrenIsWalkedAgainOnlyWithoutImplexe) {
  // Root r (1) - parents a (2), b (3) - a's parents c (4), d (5), b's parents
  // e (6), f (7): c and e share the father x, generation 4, whose parents y, z.
  const int32_t r = Personne("R", "r", "H"), a = Personne("A", "a", "H"), b = Personne("B", "b", "F");
  const int32_t c = Personne("C", "c", "H"), d = Personne("D", "d", "F"), e = Personne("E", "e", "H"),
                f = Personne("F", "f", "F");
  const int32_t x = Personne("X", "x", "H"), y = Personne("Y", "y", "H"), z = Personne("Z", "z", "F");
  Parents(r, a, b);
  Parents(a, c, d);
  Parents(b, e, f);
  Parents(c, x, 0);
  Parents(e, x, 0);
  Parents(x, y, z);
  for (int16_t implexe : {1, 0}) {
    Implexe = implexe;
    EXPECT_EQ(Ascendants(r, 10), 10) << implexe;
    EXPECT_EQ(Lire_EntreePersonne(4), x);
    EXPECT_EQ(Occurrences(4), (std::vector<Occ>{{4, c, 8}, {4, e, 12}}));
    const std::vector<Occ> parentsDeX = implexe == 1 ? std::vector<Occ>{{5, x, 16}}
                                                     : std::vector<Occ>{{5, x, 16}, {5, x, 24}};
    EXPECT_EQ(Compter_Occurrences(y), implexe == 1 ? 1 : 2);
    for (int32_t k = 1; k <= NombreEntrees; ++k)
      if (Lire_EntreePersonne(k) == y) {
        EXPECT_EQ(Occurrences(k), parentsDeX);
      }
  }
}

TEST_F(Famille, FromGeneration31ParentsCarryTheirChildsNumber) {
  std::vector<int32_t> lignee{Personne("Martin", "0", "H")};
  for (int g = 2; g <= 32; ++g) {
    lignee.push_back(Personne("Martin", std::to_string(g), "H"));
    Parents(lignee[lignee.size() - 2], lignee.back(), 0);
  }
  const int32_t mere = Personne("Durand", "31", "F");
  Parents(lignee[30], lignee[31], mere);  // generation 31's parents
  ASSERT_EQ(Ascendants(lignee[0], 40, kTriGeneration), 33);
  // Generation 30: 2^29; generation 31 and 32 keep that number.
  EXPECT_EQ(Lire_EntreeNumero(30), 1 << 29);
  EXPECT_EQ(Lire_EntreeNumero(31), 1 << 29);
  EXPECT_EQ(Lire_EntreeNumero(32), 1 << 29);
  EXPECT_EQ(Lire_EntreeNumero(33), 1 << 29);
  EXPECT_EQ(Lire_EntreeGeneration(33), 32);
  // Sorted by generation, equal numbers keep the search order: father first.
  EXPECT_EQ(Lire_EntreePersonne(32), lignee[31]);
  EXPECT_EQ(Lire_EntreePersonne(33), mere);
  EXPECT_EQ(Lire_EntreeCle(1), "01" + std::string(15, '0') + "1");
  EXPECT_EQ(Lire_EntreeCle(33), "32" + std::string("0000000536870912"));
}

TEST(LibellesDescendants, ChildRanksCompareAsTextsInChildOrder) {
  struct Cas {
    std::string parent;
    int32_t k;
    bool racine;
    std::string libelle;
  } cas[] = {{"", 9, true, " 9"},         {"", 10, true, "10"},
             {"10", 1, false, "10-1"},    {" 3", 9, false, " 3-9"},
             {" 3", 10, false, " 3\xAD" "10"}, {"", 100, true, "100"},
             {"", 99, true, "99"},        {" 2-1", 3, false, " 2-1-3"}};
  for (const Cas& c : cas) EXPECT_EQ(Libelle_Enfant(c.parent, c.k, c.racine), c.libelle) << c.libelle;
  EXPECT_LT(std::string(" 9"), std::string("10"));
  EXPECT_LT(std::string(" 3-9"), std::string(" 3\xAD" "10"));
  EXPECT_LT(std::string("100"), std::string("99"));
  // The keys of the generation sort put them in that order.
  EXPECT_LT(Cle_Descendant(kTriGeneration, 1, 2, " 9"), Cle_Descendant(kTriGeneration, 2, 2, "10"));
  EXPECT_LT(Cle_Descendant(kTriGeneration, 1, 3, " 3-9"), Cle_Descendant(kTriGeneration, 2, 3, " 3\xAD" "10"));
  EXPECT_LT(Cle_Descendant(kTriGeneration, 1, 2, "99"), Cle_Descendant(kTriGeneration, 2, 3, " 1-1"));
}

TEST_F(Famille, DescendantLabelsFollowTheChildLists) {
  const int32_t racine = Personne("Martin", "Jean", "H");
  std::vector<int32_t> enfants;
  for (int i = 1; i <= 10; ++i) {
    enfants.push_back(Personne("Martin", "E" + std::to_string(i), i % 2 ? "H" : "F"));
    Parents(enfants.back(), racine, 0);
  }
  std::vector<int32_t> petits;
  for (int i = 1; i <= 10; ++i) {
    petits.push_back(Personne("Martin", "P" + std::to_string(i), "H"));
    Parents(petits.back(), enfants[2], 0);
  }
  const int32_t arriere = Personne("Martin", "Q", "F");
  Parents(arriere, enfants[9], 0);
  ASSERT_EQ(Descendants(racine, 5, kTriGeneration), 22);
  std::vector<std::string> libelles;
  for (int32_t k = 1; k <= NombreEntrees; ++k) libelles.push_back(Libelle_Descendant(Lire_EntreeNumero(k)));
  std::vector<std::string> attendus{"", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10"};
  for (int i = 1; i <= 9; ++i) attendus.push_back(" 3-" + std::to_string(i));
  attendus.push_back(" 3\xAD" "10");
  attendus.push_back("10-1");
  EXPECT_EQ(libelles, attendus);
  EXPECT_EQ(Lire_EntreeLien(NombreEntrees), enfants[9]);
  EXPECT_EQ(Lire_EntreeGeneration(NombreEntrees), 3);
}

TEST_F(Famille, TheEarlierEditionsChildListsAreReadWithItsPacking) {
  Choisir_Edition(Edition::Telvora99);
  const int32_t racine = Personne("Martin", "Jean", "H");
  std::string liste;
  for (const char* prenom : {"Paul", "Luc", "Léa"}) {
    const int32_t enfant = Personne("Martin", prenom, "H");
    Ecrire_Pere(enfant, racine);
    liste += Coder_NumeroListe(enfant);
  }
  Ecrire_EnfantsPersonne(racine, liste);
  const int32_t n = Descendants(racine, 3);
  Choisir_Edition(Edition::Telvora2001);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(liste.size(), 6u);
  EXPECT_EQ(Lire_EntreePersonne(4), racine + 3);
  EXPECT_EQ(Libelle_Descendant(Lire_EntreeNumero(4)), " 3");
}

// The same pedigree of 1,023 persons written into the current edition's base
// and into the earlier edition's columns lists the same ancestors in the
// same order, and the same descendants of its top ancestor.
TEST_F(Famille, AThousandAncestorsAreListedAlikeOverBothLayers) {
  using Entree = std::tuple<int32_t, int16_t, int32_t>;
  const auto lister = [] {
    NumeroMaxPersonne = NbPersonnesTriees = NumeroMaxMariage = 0;
    const int32_t racine = Personne("Martin", "Paul", "H");
    Pedigree(racine, 10);
    std::vector<Entree> v;
    EXPECT_EQ(Ascendants(racine, 10, kTriNom), 1023);
    for (int32_t k = 1; k <= NombreEntrees; ++k)
      v.emplace_back(Lire_EntreePersonne(k), Lire_EntreeGeneration(k), Lire_EntreeNumero(k));
    // The last person made is a top ancestor: its line down to the root.
    EXPECT_EQ(Descendants(NumeroMaxPersonne, 10), 10);
    for (int32_t k = 1; k <= NombreEntrees; ++k) v.emplace_back(Lire_EntreePersonne(k), Lire_EntreeGeneration(k), 0);
    return v;
  };
  const std::vector<Entree> tv2 = lister();
  std::vector<Entree> tvd;
  {
    testing_support::CoucheTvd couche;
    tvd = lister();
  }
  ASSERT_EQ(tv2.size(), 1033u);
  EXPECT_TRUE(tv2 == tvd);
  EXPECT_EQ(std::get<0>(tv2[1023 + 9]), 1);
}

TEST_F(Famille, ADescendantReachedThreeTimesThroughOneParentIsRecordedTwice) {
  // The parent p is reached through both of its parents (a couple of
  // cousins' children is its own parent twice over): d is reached through p
  // at generation 3 twice, then once more through p's second listing.
  const int32_t racine = Personne("R", "r", "H"), p = Personne("P", "p", "H"), d = Personne("D", "d", "F");
  Parents(p, racine, 0);
  Parents(d, p, 0);
  // p listed three times among racine's children (a damaged list, or three
  // unions with the same child).
  Ecrire_EnfantsPersonne(racine, Coder_Long(p) + Coder_Long(p) + Coder_Long(p));
  Implexe = 0;
  ASSERT_EQ(Descendants(racine, 5), 3);
  EXPECT_EQ(Compter_Occurrences(d), 3);
  const std::vector<SuiteAscDesc> chaine = Lire_SuitesPersonne(d);
  ASSERT_EQ(chaine.size(), 1u);
  EXPECT_EQ(chaine[0].Lien, p);
  EXPECT_EQ(chaine[0].Generation, 3);
  EXPECT_EQ(Libelle_Descendant(chaine[0].Numero), " 2-1");
  EXPECT_EQ(Libelle_Descendant(Lire_EntreeNumero(3)), " 1-1");
  EXPECT_EQ(Compter_Occurrences(p), 3);
  EXPECT_EQ(Lire_SuitesPersonne(p).size(), 1u);  // p's own repeats: same parent and generation
}

// Parent cycles of a damaged base, walked without Implexe over 20
// generations: a person met again on its own line is listed there but not
// walked again, so that each turn of the cycle does not list it once or
// twice more down to the last generation.
TEST_F(Famille, APersonMetAgainOnItsOwnLineIsListedButNotWalkedAgain) {
  Implexe = 0;
  {
    // p its own father and mother, and twice its own child.
    const int32_t racine = Personne("R", "r", "H"), p = Personne("P", "p", "H");
    Parents(racine, p, 0);
    Ecrire_Pere(p, p);
    Ecrire_Mere(p, p);
    Ecrire_EnfantsPersonne(p, Coder_Long(racine) + Coder_Long(p) + Coder_Long(p));
    ASSERT_EQ(Ascendants(racine, 20), 2);
    EXPECT_EQ(Occurrences(2), (std::vector<Occ>{{2, racine, 2}, {3, p, 4}, {3, p, 5}}));
    ASSERT_EQ(Descendants(p, 20), 2);
    EXPECT_EQ(Lire_EntreePersonne(1), p);
    EXPECT_EQ(Compter_Occurrences(p), 3);
    EXPECT_EQ(Compter_Occurrences(racine), 1);
  }
  {
    // a and b each other's father and mother, each twice the other's child;
    // the root a child of a.
    const int32_t racine = Personne("S", "s", "H"), a = Personne("A", "a", "H"), b = Personne("B", "b", "H");
    Parents(racine, a, 0);
    Parents(a, b, b);
    Parents(b, a, a);
    Ecrire_EnfantsPersonne(a, Coder_Long(racine) + Coder_Long(b) + Coder_Long(b));
    Ecrire_EnfantsPersonne(b, Coder_Long(a) + Coder_Long(a));
    ASSERT_EQ(Ascendants(racine, 20), 3);
    // b twice at generation 3, each time walked: a met again four times.
    EXPECT_EQ(Compter_Occurrences(a), 5);
    EXPECT_EQ(Compter_Occurrences(b), 2);
    ASSERT_EQ(Descendants(b, 20), 3);
    EXPECT_EQ(Compter_Occurrences(b), 5);
    EXPECT_EQ(Compter_Occurrences(a), 2);
    EXPECT_EQ(Compter_Occurrences(racine), 2);
  }
}

// The sort as the tree of keys and the permutation by swaps: what the entry
// order must be, written out step by step.
std::vector<int32_t> Ordre_Arbre(const std::vector<std::string>& cles) {
  const size_t n = cles.size() - 1;
  std::vector<size_t> gauche(n + 1), droite(n + 1), parent(n + 1);
  for (size_t i = 2; i <= n; ++i) {
    size_t noeud = 1;
    for (;;) {
      if (cles[i] >= cles[noeud]) {
        if (droite[noeud] == 0) {
          droite[noeud] = i;
          break;
        }
        noeud = droite[noeud];
      } else {
        if (gauche[noeud] == 0) {
          gauche[noeud] = i;
          parent[i] = noeud;
          break;
        }
        noeud = gauche[noeud];
      }
    }
  }
  std::vector<size_t> ordre{0};
  size_t noeud = n >= 1 ? 1 : 0;
  while (noeud != 0) {
    while (gauche[noeud] != 0) noeud = gauche[noeud];
    ordre.push_back(noeud);
    if (parent[noeud] != 0) {
      const size_t q = parent[noeud];
      gauche[q] = droite[noeud];
      parent[droite[noeud]] = q;
      noeud = q;
    } else {
      noeud = droite[noeud];
    }
  }
  // The swaps: record i receives the entry at order(i).
  std::vector<int32_t> records(n + 1);
  for (size_t i = 0; i <= n; ++i) records[i] = static_cast<int32_t>(i);
  for (size_t i = 1; i <= n; ++i) {
    const size_t m = ordre[i];
    if (m == i) continue;
    std::swap(records[i], records[m]);
    for (size_t j = i + 1; j <= n; ++j)
      if (ordre[j] == i) {
        ordre[j] = m;
        break;
      }
    ordre[i] = i;
  }
  return records;
}

// The search of `depart` unsorted, then sorted by `tri`: the sorted entries
// are the unsorted ones in the order of the key tree, each with the position
// its key had.
void Verifier_Tri(int32_t depart, int16_t generations, int16_t tri, bool descendants) {
  SCOPED_TRACE(std::to_string(tri) + (descendants ? " descendants" : " ascendants"));
  const int32_t n = descendants ? Descendants(depart, generations) : Ascendants(depart, generations);
  std::vector<EntreeAscDesc> brutes(1);
  std::vector<std::string> cles(1);
  int32_t position = 1;
  for (int32_t k = 1; k <= n; ++k) {
    EntreeAscDesc e{position, Lire_EntreePersonne(k), Lire_EntreeLien(k), Lire_EntreeNumero(k),
                    Lire_EntreeGeneration(k)};
    cles.push_back(descendants ? Cle_Descendant(tri, e.Personne, e.Generation, Libelle_Descendant(e.Numero))
                               : Cle_Ascendant(tri, e.Personne, e.Generation, e.Numero));
    position += static_cast<int32_t>(cles.back().size());
    brutes.push_back(e);
  }
  const std::vector<int32_t> ordre = Ordre_Arbre(cles);
  ASSERT_EQ(descendants ? Descendants(depart, generations, tri) : Ascendants(depart, generations, tri), n);
  std::string attendu;
  for (int32_t k = 1; k <= n; ++k) {
    const auto m = static_cast<size_t>(ordre[static_cast<size_t>(k)]);
    attendu += Coder_EntreeAscDesc(brutes[m]);
    EXPECT_EQ(Lire_EntreePersonne(k), brutes[m].Personne) << k;
    EXPECT_EQ(Lire_EntreeCle(k), cles[m]) << k;
  }
  EXPECT_EQ(Fichier(Fichier_EntreesAscDesc()).substr(0, attendu.size()), attendu);
}

TEST_F(Famille, EachSortKindGivesTheOrderOfTheKeyTree) {
  // Three generations of ancestors with shared and folded names, equal and
  // missing birth years; a descendant tree with ten children at two levels.
  const int32_t racine = Personne("Martin", "Paul", "H", "1900");
  const char* noms[] = {"Durand", "Martin", "Ébert", "durand", "Martin", "Abel"};
  const char* annees[] = {"1870", "1870", "", "1840", "1870", "1840"};
  int i = 0;
  std::function<void(int32_t, int)> Monter = [&](int32_t p, int g) {
    if (g == 4) return;
    const int32_t pere = Personne(noms[i % 6], "Jean", "H", annees[i % 6]);
    ++i;
    const int32_t mere = Personne(noms[i % 6], "Anne", "F", annees[i % 6]);
    ++i;
    Parents(p, pere, mere);
    Monter(pere, g + 1);
    Monter(mere, g + 1);
  };
  Monter(racine, 1);
  std::vector<int32_t> enfants;
  for (int k = 1; k <= 10; ++k) {
    enfants.push_back(Personne(noms[k % 6], "E" + std::to_string(k), "F", annees[(k + 1) % 6]));
    Parents(enfants.back(), racine, 0);
  }
  for (int k = 1; k <= 11; ++k) Parents(Personne(noms[k % 6], "P", "H", annees[k % 6]), enfants[2], 0);
  Parents(Personne("Zorn", "Q", "H"), enfants[9], 0);
  // A line of 34 generations, both parents from generation 31 on: equal
  // generation keys.
  int32_t bas = Personne("Ligne", "1", "H"), haut = bas;
  for (int g = 2; g <= 34; ++g) {
    const int32_t pere = Personne("Ligne", std::to_string(g), "H");
    Parents(haut, pere, g >= 31 ? Personne("Autre", std::to_string(g), "F") : 0);
    haut = pere;
  }
  for (int16_t tri : {kTriGeneration, kTriNaissance, kTriNom}) {
    Verifier_Tri(racine, 5, tri, false);
    Verifier_Tri(racine, 5, tri, true);
    Verifier_Tri(Lire_Pere(Lire_Pere(racine)), 6, tri, true);
    Verifier_Tri(bas, 40, tri, false);
  }
  // The key forms themselves.
  EXPECT_EQ(Cle_Ascendant(kTriGeneration, racine, 3, 6), "030000000000000006");
  EXPECT_EQ(Cle_Ascendant(kTriGeneration, racine, 100, 6), "1000000000000000006");
  EXPECT_EQ(Cle_Ascendant(kTriNaissance, racine, 3, 6), "1900" + Coder_Long(racine) + Coder_Long(6));
  EXPECT_EQ(Cle_Ascendant(kTriNom, racine, 3, 6), "MARTIN PAUL" + Coder_Long(racine) + Coder_Long(6));
  EXPECT_EQ(Cle_Descendant(kTriNom, racine, 3, " 1-2"),
            "MARTIN PAUL" + Coder_Long(racine) + Coder_Entier(3) + " 1-2");
  EXPECT_EQ(Cle_Descendant(kTriNaissance, racine, 2, " 1"), "1900" + Coder_Long(racine) + Coder_Entier(2) + " 1");
}

TEST_F(Famille, AFullPedigreeStopsAtTheEntryLimitCompleteAndSorted) {
  const int32_t racine = Personne("Martin", "Paul", "H");
  Pedigree(racine, 15);  // 32,767 persons
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Recherche limitée - Plus de 32.000 Ascendants");
  EXPECT_EQ(Ascendants(racine, 15, kTriGeneration), kMaxEntreesAscDesc);
  EXPECT_TRUE(LimiteAtteinte);
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 1u);
  EXPECT_EQ(Fichier(Fichier_EntreesAscDesc()).size(), 32000u * 18);
  for (int32_t k = 2; k <= NombreEntrees; ++k)
    ASSERT_LE(Lire_EntreeCle(k - 1), Lire_EntreeCle(k)) << k;
  EXPECT_EQ(Lire_EntreeNumero(1), 1);
  EXPECT_EQ(Lire_EntreeGeneration(NombreEntrees), 15);
  EXPECT_EQ(vb::Jobs().Line2(), "Tri en cours");
}

TEST_F(Famille, AStoppedSearchGivesNoCountAndTheNextOneRunsNormally) {
  const int32_t racine = Personne("Martin", "Paul", "H");
  Pedigree(racine, 6);
  vb::Jobs().Begin("Recherche");
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    if (++tours == 1) vb::Jobs().RequestStop();
  });
  EXPECT_EQ(Ascendants(racine, 6, kTriNom), -1);
  EXPECT_TRUE(DemandeArret);
  EXPECT_EQ(tours, 1);
  EXPECT_EQ(NombreEntrees, 0);  // stopped at the root, before it was added
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  DemandeArret = false;
  EXPECT_EQ(Ascendants(racine, 6, kTriNom), 63);
  EXPECT_EQ(Fichier(Fichier_EntreesAscDesc()).size(), 63u * 18);
}

TEST_F(Famille, AStopMidWayKeepsTheEntriesFoundUnsorted) {
  const int32_t racine = Personne("Martin", "Paul", "H");
  Pedigree(racine, 4);
  vb::Jobs().Begin("Recherche");
  int64_t t = 0;
  vb::Jobs().SetClock([&] { return t += 60; });  // every visit yields
  vb::Jobs().SetEventPump([&] {
    if (NombreEntrees == 5) vb::Jobs().RequestStop();
  });
  EXPECT_EQ(Ascendants(racine, 4, kTriNom), -1);
  vb::Jobs().SetClock(nullptr);
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  EXPECT_EQ(NombreEntrees, 5);
  std::vector<int32_t> numeros;
  for (int32_t k = 1; k <= 5; ++k) numeros.push_back(Lire_EntreeNumero(k));
  EXPECT_EQ(numeros, (std::vector<int32_t>{1, 2, 4, 8, 9}));  // search order
  DemandeArret = false;
}

TEST_F(Famille, WithoutImplexeSeventeenGenerationsOfACollapsedPedigreeReadBackWhole) {
  // Each generation a couple, parents of both persons of the generation below.
  const int32_t racine = Personne("Martin", "Paul", "H");
  int32_t pere = Personne("Martin", "P2", "H"), mere = Personne("Durand", "M2", "F");
  Parents(racine, pere, mere);
  for (int g = 3; g <= 17; ++g) {
    const int32_t p = Personne("Martin", "P" + std::to_string(g), "H"),
                  m = Personne("Durand", "M" + std::to_string(g), "F");
    Parents(pere, p, m);
    Parents(mere, p, m);
    pere = p;
    mere = m;
  }
  Implexe = 0;
  ASSERT_EQ(Ascendants(racine, 17), 33);
  // 2^17 - 1 paths, each a Sosa number of its own.
  std::set<int32_t> numeros;
  int64_t occurrences = 0;
  for (int32_t k = 1; k <= NombreEntrees; ++k) {
    const std::vector<Occ> o = Occurrences(k);
    ASSERT_EQ(static_cast<int32_t>(o.size()), Compter_Occurrences(Lire_EntreePersonne(k)));
    occurrences += static_cast<int64_t>(o.size());
    for (const Occ& x : o) numeros.insert(x.numero);
  }
  EXPECT_EQ(occurrences, 131071);
  EXPECT_EQ(numeros.size(), 131071u);
  EXPECT_EQ(*numeros.rbegin(), 131071);
  EXPECT_EQ(Fichier(Fichier_SuitesAscDesc()).size(), (131071u - 33) * 12);
  // A short search right after reads its own chains only.
  Implexe = 1;
  ASSERT_EQ(Ascendants(racine, 17), 33);
  EXPECT_EQ(Fichier(Fichier_SuitesAscDesc()).size(), 30u * 12);
  for (int32_t k = 1; k <= NombreEntrees; ++k)
    EXPECT_EQ(static_cast<int32_t>(Occurrences(k).size()), Compter_Occurrences(Lire_EntreePersonne(k)));
}

TEST_F(Famille, ARootWithoutParentsOrChildrenIsTheOnlyEntry) {
  const int32_t seul = Personne("Martin", "Paul", "H");
  for (bool descendants : {false, true}) {
    EXPECT_EQ(descendants ? Descendants(seul, 5) : Ascendants(seul, 5), 1);
    EXPECT_EQ(Lire_EntreePersonne(1), seul);
    EXPECT_EQ(Lire_EntreeLien(1), 0);
    EXPECT_EQ(Lire_EntreeGeneration(1), 1);
    EXPECT_EQ(Lire_EntreeNumero(1), 1);
    EXPECT_EQ(Lire_EntreePosition(1), 1);
  }
  EXPECT_EQ(LibellesDescendants, (std::vector<std::string>{"", ""}));
  // Generations 1: the root alone; 2: its parents too.
  Pedigree(seul, 3);
  EXPECT_EQ(Ascendants(seul, 1), 1);
  EXPECT_EQ(Ascendants(seul, 2), 3);
  EXPECT_EQ(Descendants(Lire_Pere(seul), 2), 2);
}

TEST_F(Famille, TheProgressLineShowsTheCountThenTheSort) {
  const int32_t racine = Personne("Martin", "Paul", "H");
  Pedigree(racine, 3);
  std::vector<std::string> vus;
  vb::Jobs().Begin("Recherche");
  vb::Jobs().SetEventPump([&] { vus.push_back(vb::Jobs().Line2()); });
  EXPECT_EQ(Descendants(Lire_Pere(Lire_Pere(racine)), 5, kTriGeneration), 3);
  EXPECT_EQ(vus.back(), "Tri en cours");
  EXPECT_EQ(vb::Jobs().Line2(), "Tri en cours");
  vus.clear();
  EXPECT_EQ(Ascendants(racine, 5), 7);
  EXPECT_EQ(vb::Jobs().Line2(), "7 Ascendants");
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  // Hidden frame: no turn of the event loop at all.
  int tours = 0;
  vb::Jobs().SetEventPump([&] { ++tours; });
  EXPECT_EQ(Ascendants(racine, 5, kTriNom), 7);
  EXPECT_EQ(tours, 0);
  vb::Jobs().SetEventPump(nullptr);
}

}  // namespace
