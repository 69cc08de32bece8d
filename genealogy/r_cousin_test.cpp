/*
 * Checks the cousin collection of r_cousin against a plain second implementation, then checks the
 * finished analysis and the files written from it. The comparison tests build random families from
 * seeded generators, mark ancestors on both sides, collect, and require the same records in the
 * same order with the same links and persons. Marks must be set before a collection, since they
 * decide which parents become records, and both sides must be marked in the same order. The later
 * tests use small hand-built families whose keys, texts and file contents can be worked out by
 * hand.
 */
#include "genealogy/r_cousin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/paths.h"

namespace {

using r_cousin::Analyse;
using r_cousin::FicheCousinage;
using r_cousin::PersonneListee;

// The collection as its steps read: every line walked again, each look-up a
// scan of all records.
struct Litterale {
  // Indexed directly by person number, so the tests size it to NumeroMaxPersonne + 1 before any
  // marking. An empty string is an unmarked person.
  std::vector<std::string> marques;
  // Slot 0 is a placeholder, so that real records start at 1 and a link of 0 can mean "no record
  // below".
  std::vector<FicheCousinage> fiches{1};

  // Person 0, the absent parent, reads as a blank like an unmarked person. Collecter can therefore
  // ask for the mark of a missing father or mother without a check of its own.
  char Marque(int32_t p) const { return p == 0 || marques[static_cast<size_t>(p)].empty() ? ' ' : marques[static_cast<size_t>(p)][0]; }
  void Marquer(int32_t p, int niveaux, const std::string& marque) {
    std::string& m = marques[static_cast<size_t>(p)];
    // A "1" is final here and a "2" gives way only to a "1". Stopping also leaves the ancestors
    // above untouched, even when this call has more generations left than the one that set the
    // mark, so the order of the marking calls can change the result.
    if ((m == "2" && marque == "2") || m == "1") return;
    m = marque;
    if (niveaux > 1) {
      if (Lire_Pere(p) != 0) Marquer(Lire_Pere(p), niveaux - 1, marque);
      if (Lire_Mere(p) != 0) Marquer(Lire_Mere(p), niveaux - 1, marque);
    }
  }
  // Sets branche when parent has at least two marked children, one of them marked '1', so that
  // lines meet at this person. Sets autres when some child's other parent is not autre. Collecter
  // looks at autres only for a parent whose branche is set.
  void Test(int32_t parent, int32_t autre, bool pere, bool& branche, bool& autres) {
    autres = branche = false;
    // Children are numbered from 1 and the list ends at the first 0, so an empty second place
    // means fewer than two children and no possible branching.
    if (Enfant_Personne(parent, 2) == 0) {
      autres = true;
      return;
    }
    int nb = 0;
    bool un = false;
    for (int32_t j = 1; j <= 200 && Enfant_Personne(parent, j) != 0; ++j) {
      const char m = Marque(Enfant_Personne(parent, j));
      nb += m == '1' || m == '2';
      un = un || m == '1';
    }
    if (un && nb >= 2) {
      branche = true;
      // Looks at every child, marked or not: an unmarked half-sibling is enough to make the parent
      // count as having children by someone else.
      for (int32_t j = 1; j <= 200 && Enfant_Personne(parent, j) != 0; ++j) {
        const int32_t c = Enfant_Personne(parent, j);
        if ((pere ? Lire_Mere(c) : Lire_Pere(c)) != autre) autres = true;
      }
    }
  }
  // Adds record i to the links of record lien. A link already there is not repeated, the first
  // zero slot takes a new one, and when no slot is zero the link is dropped without notice.
  void Lier(int32_t lien, int32_t i) {
    if (lien == 0) return;
    auto& l = fiches[static_cast<size_t>(lien)].Liens;
    for (int32_t x : l)
      if (x == i) return;
    for (int32_t& x : l)
      if (x == 0) {
        x = i;
        return;
      }
  }
  // Appends a record whose first person is origine and returns its index. The append can move the
  // vector's storage, so no reference to an element of fiches may be kept across this call.
  int32_t Nouvelle(int32_t pere, int32_t mere, int32_t origine) {
    FicheCousinage f;
    f.Pere = pere;
    f.Mere = mere;
    f.Personnes = {origine};
    fiches.push_back(f);
    return static_cast<int32_t>(fiches.size()) - 1;
  }
  // Climbs from p towards the ancestors, making or completing a record wherever marked lines meet.
  // origine is the listed person the climb began from and stays the same throughout; lien is the
  // nearest record passed lower on this line, or 0. Where no record is met, lienPere and lienMere
  // simply carry lien upwards.
  void Collecter(int32_t p, int niveaux, int32_t origine, int32_t lien) {
    int32_t pere = Lire_Pere(p), mere = Lire_Mere(p), lienPere = lien, lienMere = lien;
    bool separes = false, bp = false, bm = false, ap = false, am = false;
    if (Marque(pere) == '1') Test(pere, mere, true, bp, ap);
    if (Marque(mere) == '1') Test(mere, pere, false, bm, am);
    if (bp || bm) {
      // Decides whose record it is. If both parents branch and each has children by others, each
      // gets a record; if only one has, that one stands alone; if neither has, they share one. If
      // a single parent branches, the record is that parent's. A man with one child by each of two
      // wives branches while neither wife does, so he stands alone.
      if (bp && bm) {
        if (ap && am) separes = true;
        else if (ap) mere = 0;
        else if (am) pere = 0;
      } else if (bp) {
        mere = 0;
      } else {
        pere = 0;
      }
      bool trouve = false;
      for (size_t i = 1; i < fiches.size(); ++i) {
        FicheCousinage& f = fiches[i];
        // While two separate records are wanted, a match on either parent is enough. Otherwise
        // both fields must agree, zeros included, so a father alone does not match a record of the
        // same father with a wife.
        const bool egal = separes ? (f.Pere == pere || f.Mere == mere) : (f.Pere == pere && f.Mere == mere);
        if (!egal) continue;
        // With implex the same listed person can reach a record along several lines, and must
        // still appear in it once.
        bool deja = false;
        for (int32_t x : f.Personnes) deja = deja || x == origine;
        if (!deja) f.Personnes.push_back(origine);
        Lier(lien, static_cast<int32_t>(i));
        // One of the two separate records exists already. Its parent is zeroed and the search goes
        // on for the other alone. If record 3 holds only the mother, mere becomes 0, lienMere
        // becomes 3, and later records are compared with (pere, 0); if none matches, the code
        // below creates just the father's record.
        if (separes) {
          if (f.Pere == pere) {
            pere = 0;
            lienPere = static_cast<int32_t>(i);
          } else {
            mere = 0;
            lienMere = static_cast<int32_t>(i);
          }
          separes = false;
          continue;
        }
        // The tests against 0 keep a link found earlier in this search from being overwritten once
        // its parent has been zeroed.
        if (pere != 0 && f.Pere == pere) lienPere = static_cast<int32_t>(i);
        if (mere != 0 && f.Mere == mere) lienMere = static_cast<int32_t>(i);
        trouve = true;
        break;
      }
      if (!trouve) {
        if (separes) {
          lienPere = Nouvelle(pere, 0, origine);
          Lier(lien, lienPere);
          lienMere = Nouvelle(0, mere, origine);
          Lier(lien, lienMere);
        } else {
          const int32_t i = Nouvelle(pere, mere, origine);
          Lier(lien, i);
          if (pere != 0) lienPere = i;
          if (mere != 0) lienMere = i;
        }
      }
    }
    // The parents are read again because pere and mere may have been zeroed above, which must not
    // cut the climb. At the last level the parents of p have still been tested: their marks may
    // have come along a shorter line.
    if (niveaux > 1) {
      if (Lire_Pere(p) != 0) Collecter(Lire_Pere(p), niveaux - 1, origine, lienPere);
      if (Lire_Mere(p) != 0) Collecter(Lire_Mere(p), niveaux - 1, origine, lienMere);
    }
  }
};

// The same collections made both ways: one Collecter_Couples call per
// listed person, and Collecter_Liste over the list.
struct DeuxCollectes {
  // Both are sized from NumeroMaxPersonne when the object is built, so a DeuxCollectes has to be
  // created after the persons of its test.
  r_cousin::Collecte parPersonne{NumeroMaxPersonne}, parListe{NumeroMaxPersonne};

  void Marquer_Ascendants(int32_t p, int niveaux, char marque) {
    for (r_cousin::Collecte* c : {&parPersonne, &parListe}) c->Marquer_Ascendants(p, niveaux, marque);
  }
  void Remarquer_Ascendants(int32_t p, int niveaux) {
    for (r_cousin::Collecte* c : {&parPersonne, &parListe}) c->Remarquer_Ascendants(p, niveaux);
  }
  void Nouvelle_Collecte() {
    for (r_cousin::Collecte* c : {&parPersonne, &parListe}) c->Nouvelle_Collecte();
  }
  // '?' when the two differ.
  char Marque(int32_t p) const { return parPersonne.Marque(p) == parListe.Marque(p) ? parListe.Marque(p) : '?'; }
  // Each person starts its own climb with itself as origin and no record below, in list order,
  // because that order fixes the record numbers. The callback of the list version must report the
  // same persons in the same order.
  void Collecter(const std::vector<int32_t>& personnes, int niveaux) {
    for (int32_t p : personnes) parPersonne.Collecter_Couples(p, niveaux, p, 0);
    std::vector<int32_t> dites;
    parListe.Collecter_Liste(personnes, niveaux, [&](int32_t p) { dites.push_back(p); });
    EXPECT_EQ(dites, personnes);
  }
  // Both give the literal walk's records.
  void Comparer(const Litterale& l, const std::string& cas) {
    // The sizes are asserted first so that the loop cannot index past the literal records. The
    // assertion leaves only this helper, and the calling test carries on. Slot 0 is skipped as a
    // placeholder.
    for (r_cousin::Collecte* c : {&parPersonne, &parListe}) {
      const std::string facon = cas + (c == &parListe ? " (liste)" : "");
      const auto& a = c->Cousinages();
      ASSERT_EQ(a.size(), l.fiches.size()) << facon;
      for (size_t i = 1; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Pere, l.fiches[i].Pere) << facon << " " << i;
        EXPECT_EQ(a[i].Mere, l.fiches[i].Mere) << facon << " " << i;
        EXPECT_EQ(a[i].Liens, l.fiches[i].Liens) << facon << " " << i;
        EXPECT_EQ(a[i].Personnes, l.fiches[i].Personnes) << facon << " " << i;
      }
    }
  }
};

std::vector<int32_t> Numeros(const std::vector<PersonneListee>& liste) {
  std::vector<int32_t> v;
  for (const PersonneListee& x : liste) v.push_back(x.personne);
  return v;
}

class Cousinage : public asc_desc_test::Famille {
 protected:
  static std::string Lire(const std::string& nom) {
    return testing_support::ReadFile(vb::JoinPath(DossierTravail, nom));
  }
  static Analyse Analyser(const std::vector<PersonneListee>& liste, int g) {
    return r_cousin::Analyser_Ascendance(liste, g, nullptr);
  }
  // Grandparents, two sons, a cousin below each.
  struct Cousins {
    int32_t gp, gm, f1, f2, c1, c2;
  };
  // The cousins have no known mother and each son has a single child, so only the grandparents can
  // form a record. They are the third generation counted from a cousin.
  static Cousins Deux_Cousins() {
    Cousins c{Personne("Aieul", "Louis", "H", "1800"), Personne("Aieule", "Rose", "F", "1802"),
              Personne("Fils", "Paul", "H", "1830"),   Personne("Fils", "Henri", "H", "1832"),
              Personne("Cousin", "Jean", "H", "1860"), Personne("Cousine", "Anne", "F", "1862")};
    Parents(c.f1, c.gp, c.gm);
    Parents(c.f2, c.gp, c.gm);
    Parents(c.c1, c.f1, 0);
    Parents(c.c2, c.f2, 0);
    return c;
  }
};

TEST_F(Cousinage, TheCollectionGivesTheRecordsOfTheLiteralWalk) {
  std::mt19937 alea(1217);
  for (int essai = 0; essai < 5; ++essai) {
    std::vector<int32_t> precedente, derniere;
    for (int g = 0; g < 7; ++g) {
      std::vector<int32_t> courante;
      for (int i = 0; i < 8; ++i) {
        const int32_t p = Personne("N" + std::to_string(g), std::to_string(i), i % 2 ? "F" : "H");
        courante.push_back(p);
        // The first generation has no parents to draw from, and about one person in six of the
        // later ones is left without any, so lines end at different heights.
        if (precedente.empty() || alea() % 6 == 0) continue;
        // Fathers among the men, mothers among the women of the generation
        // before: half-siblings and implex come often.
        const int32_t pere = precedente[2 * (alea() % 4)];
        const int32_t mere = alea() % 5 == 0 ? 0 : precedente[2 * (alea() % 4) + 1];
        Parents(p, pere, mere);
      }
      precedente = courante;
      derniere = courante;
    }
    // With seven generations, 2 cuts the walks just above the listed persons, while 8 is more than
    // the family holds, so those walks end at missing parents.
    for (int g : {2, 3, 5, 8}) {
      std::vector<PersonneListee> liste;
      // A step of one or two keeps the generation's order and leaves some persons out at random.
      // The first is always listed.
      for (size_t k = 0; k < derniere.size(); k += 1 + alea() % 2)
        liste.push_back({derniere[k], alea() % 3 == 0});
      DeuxCollectes c;
      Litterale l;
      l.marques.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, "");
      bool selection = false;
      // Selected persons are marked "1" before the others get "2", since a "2" walk stops at a "1"
      // and leaves what lies above unmarked. With nobody selected, everyone is marked "1";
      // otherwise no parent could branch.
      for (const auto& x : liste)
        if (x.marquee) {
          selection = true;
          c.Marquer_Ascendants(x.personne, g, '1');
          l.Marquer(x.personne, g, "1");
        }
      for (const auto& x : liste)
        if (!selection || !x.marquee) {
          c.Marquer_Ascendants(x.personne, g, selection ? '2' : '1');
          l.Marquer(x.personne, g, selection ? "2" : "1");
        }
      // Compared before collecting, so that a difference in marking is not reported as a
      // difference in the records.
      for (int32_t p = 1; p <= NumeroMaxPersonne; ++p) ASSERT_EQ(c.Marque(p), l.Marque(p));
      c.Collecter(Numeros(liste), g);
      for (const auto& x : liste) l.Collecter(x.personne, g, x.personne, 0);
      c.Comparer(l, std::to_string(essai) + " g" + std::to_string(g));
    }
  }
}

// The per-person analysis: marks of the whole list, then for each person a
// fresh collection with its own lines marked "1", put back to "2" after.
TEST_F(Cousinage, CollectionsAfterOneAnotherGiveTheRecordsOfFreshLiteralWalks) {
  std::mt19937 alea(4021);
  for (int essai = 0; essai < 4; ++essai) {
    std::vector<int32_t> precedente, derniere;
    for (int g = 0; g < 7; ++g) {
      std::vector<int32_t> courante;
      for (int i = 0; i < 8; ++i) {
        const int32_t p = Personne("P" + std::to_string(g), std::to_string(i), i % 2 ? "F" : "H");
        courante.push_back(p);
        if (precedente.empty() || alea() % 7 == 0) continue;
        Parents(p, precedente[2 * (alea() % 4)], alea() % 6 == 0 ? 0 : precedente[2 * (alea() % 4) + 1]);
      }
      precedente = derniere = courante;
    }
    for (int g : {3, 5, 8}) {
      std::vector<int32_t> liste;
      for (size_t k = 0; k < derniere.size(); k += 1 + alea() % 2) liste.push_back(derniere[k]);
      DeuxCollectes c;
      Litterale l;
      l.marques.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, "");
      for (int32_t p : liste) {
        c.Marquer_Ascendants(p, g, '2');
        l.Marquer(p, g, "2");
      }
      // The marks are carried from one chosen person to the next, while the records start afresh
      // each time. This is why the chosen person's "1" marks must be put back before the next
      // round.
      for (int32_t choisie : liste) {
        c.Marquer_Ascendants(choisie, g, '1');
        l.Marquer(choisie, g, "1");
        for (int32_t p = 1; p <= NumeroMaxPersonne; ++p) ASSERT_EQ(c.Marque(p), l.Marque(p)) << p;
        c.Nouvelle_Collecte();
        l.fiches.assign(1, FicheCousinage{});
        c.Collecter(liste, g);
        for (int32_t p : liste) l.Collecter(p, g, p, 0);
        c.Comparer(l, std::to_string(essai) + " g" + std::to_string(g) + " " + std::to_string(choisie));
        c.Remarquer_Ascendants(choisie, g);
        // The literal re-marking: every line walked again.
        std::function<void(int32_t, int)> remarquer = [&](int32_t p, int n) {
          l.marques[static_cast<size_t>(p)] = "2";
          if (n < 2) return;
          if (Lire_Pere(p) != 0) remarquer(Lire_Pere(p), n - 1);
          if (Lire_Mere(p) != 0) remarquer(Lire_Mere(p), n - 1);
        };
        remarquer(choisie, g);
        for (int32_t p = 1; p <= NumeroMaxPersonne; ++p) ASSERT_EQ(c.Marque(p), l.Marque(p)) << p;
      }
    }
  }
}

// Parents from one or two generations back (a person is met at several
// depths, so the generations left cut some lines and not others), listed
// persons among the ancestors of others, and damaged bases where a person
// is among its own ancestors: the whole-list collection and the per-person
// collections give the records of the literal walk.
TEST_F(Cousinage, CollectionsGiveTheLiteralRecordsWhateverTheDepthsAndLoops) {
  std::mt19937 alea(7349);
  for (int essai = 0; essai < 6; ++essai) {
    std::vector<std::vector<int32_t>> generations;
    for (int g = 0; g < 7; ++g) {
      std::vector<int32_t> courante;
      for (int i = 0; i < 10; ++i) {
        const int32_t p = Personne("L" + std::to_string(g), std::to_string(i), i % 2 ? "F" : "H");
        courante.push_back(p);
        if (g == 0 || alea() % 8 == 0) continue;
        // sexe is 0 for a man and 1 for a woman, matching the even and odd places. From the third
        // generation on, about a third of the draws skip a generation, so a person of generation 4
        // may have one parent in generation 3 and the other in generation 2.
        auto parent = [&](int sexe) {
          const auto& avant = generations[g >= 2 && alea() % 3 == 0 ? g - 2 : g - 1];
          return avant[2 * (alea() % 5) + sexe];
        };
        const int32_t pere = parent(0), mere = alea() % 6 == 0 ? 0 : parent(1);
        Parents(p, pere, mere);
      }
      generations.push_back(courante);
    }
    // Only odd trials get this change, so bases without it are compared too. Walks through a loop
    // still end, because each step up uses one of the generations left.
    if (essai % 2 == 1) {
      // A founder made the child of one of its descendants.
      const int32_t fondateur = generations[0][2 * (alea() % 5)];
      Parents(fondateur, generations[3 + alea() % 3][2 * (alea() % 5)], 0);
    }
    const std::vector<int32_t>& derniere = generations.back();
    for (int g : {3, 4, 6, 9}) {
      std::vector<PersonneListee> liste;
      for (size_t k = 0; k < derniere.size(); k += 1 + alea() % 2) liste.push_back({derniere[k], alea() % 3 == 0});
      // An ancestor of others listed too.
      liste.push_back({generations[4][alea() % 10], alea() % 2 == 0});
      const std::string cas = std::to_string(essai) + " g" + std::to_string(g);
      {
        DeuxCollectes c;
        Litterale l;
        l.marques.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, "");
        bool selection = false;
        for (const auto& x : liste)
          if (x.marquee) {
            selection = true;
            c.Marquer_Ascendants(x.personne, g, '1');
            l.Marquer(x.personne, g, "1");
          }
        for (const auto& x : liste)
          if (!selection || !x.marquee) {
            c.Marquer_Ascendants(x.personne, g, selection ? '2' : '1');
            l.Marquer(x.personne, g, selection ? "2" : "1");
          }
        c.Collecter(Numeros(liste), g);
        for (const auto& x : liste) l.Collecter(x.personne, g, x.personne, 0);
        c.Comparer(l, cas);
      }
      // New objects, because the marks and records of the whole-list comparison must not carry
      // over into the per-person one.
      DeuxCollectes c;
      Litterale l;
      l.marques.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, "");
      for (const auto& x : liste) {
        c.Marquer_Ascendants(x.personne, g, '2');
        l.Marquer(x.personne, g, "2");
      }
      for (const auto& choisie : liste) {
        c.Marquer_Ascendants(choisie.personne, g, '1');
        l.Marquer(choisie.personne, g, "1");
        for (int32_t p = 1; p <= NumeroMaxPersonne; ++p) ASSERT_EQ(c.Marque(p), l.Marque(p)) << cas << " " << p;
        c.Nouvelle_Collecte();
        l.fiches.assign(1, FicheCousinage{});
        c.Collecter(Numeros(liste), g);
        for (const auto& x : liste) l.Collecter(x.personne, g, x.personne, 0);
        c.Comparer(l, cas + " " + std::to_string(choisie.personne));
        // The result is checked at the start of the next round, where all marks are compared again
        // after the next person's "1" marks.
        c.Remarquer_Ascendants(choisie.personne, g);
        std::function<void(int32_t, int)> remarquer = [&](int32_t p, int n) {
          l.marques[static_cast<size_t>(p)] = "2";
          if (n < 2) return;
          if (Lire_Pere(p) != 0) remarquer(Lire_Pere(p), n - 1);
          if (Lire_Mere(p) != 0) remarquer(Lire_Mere(p), n - 1);
        };
        remarquer(choisie.personne, g);
      }
    }
  }
}

// More than 64 listed persons: a record's persons come from both groups of
// the list, in its order.
TEST_F(Cousinage, ALongListGivesTheLiteralRecords) {
  std::mt19937 alea(5113);
  std::vector<int32_t> precedente;
  for (int g = 0; g < 3; ++g) {
    std::vector<int32_t> courante;
    // Even if every step below skips a person, 150 persons leave 75 in the list, which is above
    // the 64 asserted.
    for (int i = 0; i < (g == 2 ? 150 : 12); ++i) {
      const int32_t p = Personne("G" + std::to_string(g), std::to_string(i), i % 2 ? "F" : "H");
      courante.push_back(p);
      if (!precedente.empty())
        Parents(p, precedente[2 * (alea() % 6)], alea() % 5 == 0 ? 0 : precedente[2 * (alea() % 6) + 1]);
    }
    precedente = courante;
  }
  std::vector<int32_t> liste;
  for (size_t k = 0; k < precedente.size(); k += 1 + alea() % 2) liste.push_back(precedente[k]);
  ASSERT_GT(liste.size(), 64u);
  DeuxCollectes c;
  Litterale l;
  l.marques.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, "");
  for (int32_t p : liste) {
    c.Marquer_Ascendants(p, 3, '1');
    l.Marquer(p, 3, "1");
  }
  c.Collecter(liste, 3);
  for (int32_t p : liste) l.Collecter(p, 3, p, 0);
  c.Comparer(l, "liste");
  const auto premier = [&](int32_t p) { return std::find(liste.begin(), liste.end(), p) < liste.begin() + 64; };
  // Counts the records with persons from both sides of position 64. With none, the comparison
  // above would pass without having tested that case. An empty record is not counted, since any_of
  // is false on an empty range.
  int deuxGroupes = 0;
  for (const FicheCousinage& f : l.fiches)
    deuxGroupes += std::any_of(f.Personnes.begin(), f.Personnes.end(), premier) &&
                   !std::all_of(f.Personnes.begin(), f.Personnes.end(), premier);
  EXPECT_GT(deuxGroupes, 0);
}

// A chain x, f, gf, ggf, the list {x, f} collected over 3 generations:
// marking x then f '1', f's walk stops at f, which x's marked, and leaves
// ggf as it was; once x is re-marked, f's marks reach its whole window.
TEST_F(Cousinage, MarkingStopsAtAPersonMarkedAlreadyAfterACollection) {
  const int32_t x = Personne("X", "X", "H"), f = Personne("F", "F", "H"), gf = Personne("G", "G", "H"),
                ggf = Personne("GG", "GG", "H");
  Parents(x, f, 0);
  Parents(f, gf, 0);
  Parents(gf, ggf, 0);
  r_cousin::Collecte c(NumeroMaxPersonne);
  // Run before any mark is set, so that the marking below happens on an object that has already
  // collected over this list.
  c.Collecter_Liste({x, f}, 3, nullptr);
  c.Marquer_Ascendants(x, 3, '1');
  c.Marquer_Ascendants(f, 3, '1');
  EXPECT_EQ(std::string({c.Marque(x), c.Marque(f), c.Marque(gf), c.Marque(ggf)}), "111 ");
  c.Remarquer_Ascendants(x, 3);
  c.Marquer_Ascendants(f, 3, '1');
  // Re-marking x puts x, f and gf at '2'. A '1' replaces a '2', so f's three generations then take
  // f, gf and ggf, and x alone keeps its '2'.
  EXPECT_EQ(std::string({c.Marque(x), c.Marque(f), c.Marque(gf), c.Marque(ggf)}), "2111");
}

TEST_F(Cousinage, RemarkingReachesWhatTheFullWalkReaches) {
  const int32_t r = Personne("R", "R", "H");
  Pedigree(r, 6);
  r_cousin::Collecte c(NumeroMaxPersonne);
  c.Remarquer_Ascendants(r, 4);
  int deux = 0;
  for (int32_t p = 1; p <= NumeroMaxPersonne; ++p) deux += c.Marque(p) == '2';
  // Four generations counting the person: 15 in all. Nothing was marked beforehand, so re-marking
  // also has to reach blank persons, and the generations above must stay blank.
  EXPECT_EQ(deux, 1 + 2 + 4 + 8);
}

TEST_F(Cousinage, TwoFullCousinsShareTheirGrandparentsWithinThreeGenerations) {
  const Cousins c = Deux_Cousins();
  Analyse a = Analyser({{c.c1, false}, {c.c2, false}}, 3);
  EXPECT_EQ(a.tag, std::to_string(c.c1) + "/" + std::to_string(c.c2) + "/");
  ASSERT_EQ(a.lignes.size(), 1u);
  EXPECT_EQ(a.lignes[0].personnes, (std::vector<int32_t>{c.c1, c.c2}));
  const r_cousin::TextesFiche& t = a.lignes[0].textes;
  EXPECT_EQ(t.cle, std::to_string(c.gp) + "#" + std::to_string(c.gm) + "#" + std::to_string(c.c1) + "#" +
                       std::to_string(c.c2) + "#");
  EXPECT_EQ(t.ascendants, Nom_DatesVie(c.gp) + "\r\n" + Nom_DatesVie(c.gm) + "\r\n");
  EXPECT_EQ(t.descendants, Nom_DatesVie(c.c1) + "\r\n" + Nom_DatesVie(c.c2) + "\r\n");
  EXPECT_EQ(t.nombre, "2");
  // Over two generations only the cousins and their fathers are marked. The grandparents stay
  // blank, so no record is made.
  EXPECT_TRUE(Analyser({{c.c1, false}, {c.c2, false}}, 2).lignes.empty());
  // A selected cousin: only its tag, the other marked "2".
  a = Analyser({{c.c1, true}, {c.c2, false}}, 3);
  EXPECT_EQ(a.tag, std::to_string(c.c1) + "/");
  EXPECT_EQ(a.lignes.size(), 1u);
}

TEST_F(Cousinage, AGrandfatherByTwoWivesIsARecordAloneWithHisNumberedUnions) {
  const Cousins c = Deux_Cousins();
  const int32_t autre = Personne("Seconde", "Marie", "F", "1810");
  const int32_t demi = Personne("Demi", "Luc", "H", "1840"), c3 = Personne("Cousin", "Marc", "H", "1870");
  Parents(demi, c.gp, autre);
  Parents(c3, demi, 0);
  Union(c.gp, c.gm, "12 JUN @Paris?\r\n", "1828");
  Union(c.gp, autre);
  // Seen from the first two sons, both grandparents branch, but only he has a child by someone
  // else, so he stands alone. Seen from the third son, the second wife has one child and does not
  // branch, which gives the same record. The list puts the third cousin in the middle to show that
  // the key follows list order.
  const Analyse a = Analyser({{c.c1, false}, {c3, false}, {c.c2, false}}, 3);
  // His children by two wives make him a record alone, with the three cousins.
  ASSERT_EQ(a.lignes.size(), 1u);
  const r_cousin::TextesFiche* seul = &a.lignes[0].textes;
  EXPECT_EQ(seul->cle, std::to_string(c.gp) + "#" + std::to_string(c.c1) + "#" + std::to_string(c3) + "#" +
                           std::to_string(c.c2) + "#");
  const std::string x = "\xD7";
  // The first union is followed by its date and place line. The second was entered without either,
  // so only the wife's name follows its number.
  EXPECT_EQ(seul->ascendants, Nom_DatesVie(c.gp) + "\r\n" + x + "1) " + Nom_DatesVie(c.gm) + "\r\n" +
                                  DateLieu_Mariage(1, true) + "\r\n" + x + "2) " + Nom_DatesVie(autre) + "\r\n");
  EXPECT_EQ(seul->cleLieu, "paris");
}

TEST_F(Cousinage, PlaceKeysUnionLinesAndTheExactFiles) {
  // The union line keeps the place as typed, while the key is in lower case and loses one question
  // mark, the first: "Paris?" gives "paris" and "?Paris?" gives "paris?". The literal is split
  // before the year because a hexadecimal escape would otherwise swallow the digits after it.
  struct Cas {
    std::string texte, annee, ligne, cle;
  } const cas[] = {
      {"", "", "", ""},
      {"@Paris?\r\n", "", "\xD7 Paris?", "paris"},
      {"@?Paris?\r\n", "1850", "\xD7" "1850 ?Paris?", "paris?"},
      {"", "1850", "\xD7" "1850", ""},
  };
  for (const Cas& k : cas) {
    // Each case gets its own family, so that its couple carries one union only.
    const Cousins c = Deux_Cousins();
    Union(c.gp, c.gm, k.texte, k.annee);
    const Analyse a = Analyser({{c.c1, false}, {c.c2, false}}, 3);
    ASSERT_EQ(a.lignes.size(), 1u);
    const std::string attendu = Nom_DatesVie(c.gp) + "\r\n" + Nom_DatesVie(c.gm) + "\r\n";
    EXPECT_EQ(a.lignes[0].textes.ascendants, attendu + (k.ligne.empty() ? "" : k.ligne + "\r\n")) << k.texte;
    EXPECT_EQ(a.lignes[0].textes.cleLieu, k.cle) << k.texte;
  }
}

TEST_F(Cousinage, TheFilesHoldTheReportedRecordsWithTheirIndicesAndParents) {
  // Q × R have two children, the parents of O: their record holds O alone.
  const int32_t q = Personne("Q", "Q", "H"), r = Personne("R", "R", "F");
  const int32_t s1 = Personne("S", "Un", "H"), s2 = Personne("S", "Deux", "F"), o = Personne("O", "O", "H");
  Parents(s1, q, r);
  Parents(s2, q, r);
  Parents(o, s1, s2);
  // A × B, parents of G1 and G2; G1's son F1 is the father of C1 and C3,
  // G2's son F2 the father of C2.
  const int32_t a = Personne("A", "A", "H"), b = Personne("B", "B", "F");
  const int32_t g1 = Personne("G", "Un", "H"), g2 = Personne("G", "Deux", "H");
  const int32_t gm1 = Personne("M", "Un", "F"), f1 = Personne("F", "Un", "H"), f2 = Personne("F", "Deux", "H");
  const int32_t c1 = Personne("C", "Un", "H"), c2 = Personne("C", "Deux", "F"), c3 = Personne("C", "Trois", "F");
  Parents(g1, a, b);
  Parents(g2, a, b);
  Parents(f1, g1, gm1);
  Parents(f2, g2, 0);
  Parents(c1, f1, 0);
  Parents(c3, f1, 0);
  Parents(c2, f2, 0);
  Union(a, b, "@Dinan\r\n", "1780");
  // Four generations are just enough for C1 to reach A and B through F1 and G1. O is listed first,
  // so Q × R takes number 1; C1 then creates 2 at F1 and 3 at A × B, and its line through F1 gives
  // the link from 2 to 3.
  const Analyse an = Analyser({{o, false}, {c1, false}, {c2, false}, {c3, false}}, 4);
  r_cousin::Ecrire_Fichiers(an);
  // Records: 1 Q × R (O alone, not reported), 2 F1 (C1, C3), 3 A × B (C1,
  // C2, C3), linked from 2.
  ASSERT_EQ(an.lignes.size(), 2u);
  auto n = [](int32_t p) { return std::to_string(p); };
  // One line for each pair of record and person. The numbers remain 2 and 3 although record 1 is
  // not reported, so both files refer to the same records.
  EXPECT_EQ(Lire("LienCousinage.txt"), "2;" + n(c1) + "\r\n2;" + n(c3) + "\r\n3;" + n(c1) + "\r\n3;" + n(c2) +
                                           "\r\n3;" + n(c3) + "\r\n");
  // The fields are the number, the ancestors, the count of persons, the parent records as a list
  // and the place key. Record 2 has no place and record 3 no parent record, so those fields are
  // empty.
  EXPECT_EQ(Lire("Cousinage.txt"), "2;" + Nom_DatesVie(f1) + "<br>;2;<ul><li>" + Nom_DatesVie(a) + "<br>" +
                                       Nom_DatesVie(b) + "<br></li></ul>;\r\n" + "3;" + Nom_DatesVie(a) + "<br>" +
                                       Nom_DatesVie(b) + "<br>\xD7" "1780 Dinan<br>;3;;dinan\r\n");
  EXPECT_EQ(an.lignes[0].textes.parents, "* " + Nom_DatesVie(a) + "\r\n" + Nom_DatesVie(b) + "\r\n");
  // Written again from scratch.
  r_cousin::Ecrire_Fichiers(Analyse{});
  EXPECT_EQ(Lire("Cousinage.txt"), "");
  EXPECT_EQ(Lire("LienCousinage.txt"), "");
}

}  // namespace
