/*
 * Checks the chart data built by ArbreVisu, on small families worked out by hand and, on random
 * ones, against Litteral, a second and slower computation. Litteral orders the starting list by
 * birth key, climbs from its persons to find which of them are related, appends the persons met on
 * the way as new boxes, then spreads the boxes over rows. Its steps must run in that order, as
 * each reads the arrays left by the one before. Visu loads an ArbreVisu from the same kind of
 * input, so that the public members of both can be compared one by one. Boxes are numbered from 1,
 * and a link of 0 means none.
 */
#include "charts/arbre_visu.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/orders.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace {

using V = std::vector<int32_t>;

// The computations done the plain way: every scan over the whole list, every
// line of the ancestry climbed again, bubble sorts. The viewer's data must
// come out the same.
struct Litteral {
  // Box j stands at index j - 1 of liste, liensA, liensB, nivMin and nivMax, which must keep the
  // same length. ordre instead leaves index 0 unused and counts from 1, as cles does.
  V liste, liensA, liensB, nivMin, nivMax, cases, nombres, ordre;
  std::vector<std::string> cles;
  // Indexed by person number: '2' for a person of the starting list, '1' for one met on a recorded
  // chain, 0 for the others.
  std::vector<char> marque;
  // The line being climbed, from chemin[1], the starting person; a 0 marks its end.
  V chemin;
  std::string limite;
  int32_t generations = 0, nombreGenerations = 0, largeur = 0;
  std::string mode;

  // Moves a year key by d decades, touching the first three characters and keeping the rest:
  // "1850" with 3 gives 185 + 3 = 188, so "1880". The padding to three characters keeps keys
  // comparable as strings: "0980" with -3 gives "0950".
  static std::string Decaler(const std::string& c, int d) {
    const int v = static_cast<int>(vb::Val(c.substr(0, 3))) + d;
    char t[16];
    if (v >= 0) std::snprintf(t, sizeof t, "%03d", v);
    else std::snprintf(t, sizeof t, "-%02d", -v);
    return t + c.substr(3);
  }

  // Sorts l by birth key and leaves the keys in cles, where cles[i] belongs to l[i - 1]. "0000"
  // stands for an unknown year throughout; such keys are estimated first from parents, then from
  // children, using only persons present in l.
  void Classer(V& l) {
    const size_t n = l.size();
    cles.assign(n + 1, "");
    for (size_t i = 1; i <= n; ++i) {
      cles[i] = Cle_AnneeNaissance(l[i - 1]);
      if (!vb::IsNumeric(cles[i].substr(0, 3))) cles[i] = "0000";
    }
    // Repeated until nothing changes, because a person dated in one pass can date its own children
    // in the next. The first parent found in list order with a known key decides.
    for (bool change = true; change;) {
      change = false;
      for (size_t i = 1; i <= n; ++i) {
        if (cles[i] != "0000") continue;
        for (size_t j = 1; j <= n; ++j)
          if ((l[j - 1] == Lire_Pere(l[i - 1]) || l[j - 1] == Lire_Mere(l[i - 1])) && cles[j] != "0000") {
            cles[i] = Decaler(cles[j], 3);
            change = true;
            break;
          }
      }
    }
    // Runs after the parents' loop has settled, so an estimate from a parent wins over one from a
    // child. The parents' loop is not run again: a person dated here does not date its other
    // children.
    for (bool change = true; change;) {
      change = false;
      for (size_t i = 1; i <= n; ++i) {
        if (cles[i] != "0000") continue;
        // There is no break on a match, so when several listed children have keys the last one in
        // list order decides.
        for (size_t j = 1; j <= n; ++j) {
          bool enfant = false;
          for (int32_t k = 1; k <= 200; ++k) {
            const int32_t e = Enfant_Personne(l[i - 1], k);
            if (e == 0) break;
            if (e == l[j - 1]) enfant = true;
          }
          if (enfant && cles[j] != "0000") {
            cles[i] = Decaler(cles[j], -3);
            change = true;
          }
        }
      }
    }
    // Each pass carries the smallest remaining key to the front. Keys and persons are swapped
    // together to stay paired, and the strict comparison leaves persons with equal keys in their
    // previous order.
    for (size_t passe = 1; passe < n; ++passe) {
      bool echange = false;
      for (size_t i = n; i >= 2; --i)
        if (cles[i] < cles[i - 1]) {
          std::swap(cles[i], cles[i - 1]);
          std::swap(l[i - 1], l[i - 2]);
          echange = true;
        }
      if (!echange) break;
    }
  }

  // Gives the first box showing p, or 0 when there is none; a person listed twice is therefore
  // found at its first box.
  int32_t Case(int32_t p) const {
    for (size_t j = 0; j < liste.size(); ++j)
      if (liste[j] == p) return static_cast<int32_t>(j) + 1;
    return 0;
  }

  // Climbs from p, at depth G, until the line meets a listed person or a recorded chain, and only
  // then records the whole line. A line that meets neither leaves no box and no link.
  void Tracer(int32_t p, int32_t G) {
    // Only a year actually recorded can stop the climb here; a person without one is climbed
    // through, whatever its key.
    if (Cle_AnneeNaissance(p) < limite && !Lire_AnneeNaissance(p).empty()) return;
    if (G > generations) return;
    chemin[G] = p;
    // The starting person is itself marked '2', hence the test on G: without it each climb would
    // end at once on its own start.
    if ((G > 1 && marque[p] == '2') || marque[p] == '1') {
      // A listed person keeps its '2'. The others get '1', so that a later climb stops on reaching
      // them instead of recording the same line again.
      for (int32_t g = 2; g <= G; ++g)
        if (marque[chemin[g]] != '1' && marque[chemin[g]] != '2') marque[chemin[g]] = '1';
      // Deeper slots may still hold persons of a branch climbed earlier; this 0 keeps the linking
      // loop from running into them.
      chemin[G + 1] = 0;
      // All boxes must exist before the links are made, as Case gives 0 for an absent person. The
      // new link slots are pushed along with the box to keep the arrays parallel.
      for (int32_t g = 1; g <= G; ++g)
        if (Case(chemin[g]) == 0) {
          liste.push_back(chemin[g]);
          liensA.push_back(0);
          liensB.push_back(0);
        }
      for (int32_t g = 1; g <= G && chemin[g + 1] != 0; ++g) {
        const int32_t j = Case(chemin[g]), k = Case(chemin[g + 1]);
        // A box takes its first link, then a second one to a different person; meeting the same
        // parent again through another line changes nothing.
        if (liensA[j - 1] == 0) liensA[j - 1] = k;
        else if (liste[liensA[j - 1] - 1] == chemin[g + 1]) {
        } else if (liensB[j - 1] == 0) liensB[j - 1] = k;
      }
      // Nothing is climbed beyond the meeting point on this call; a listed person's own ancestry
      // belongs to its own climb.
      return;
    }
    // The father's side goes first, which settles the numbers of appended boxes and which parent
    // takes the first link.
    if (Lire_Pere(p)) Tracer(Lire_Pere(p), G + 1);
    if (Lire_Mere(p)) Tracer(Lire_Mere(p), G + 1);
  }

  // Sorts the box numbers in v from debut up to but not including fin. It reads the recorded key
  // of each person, not the estimate in cles, and keeps equal keys in order.
  void Bulles(V& v, size_t debut, size_t fin) const {
    auto cle = [&](int32_t j) { return Cle_AnneeNaissance(liste[static_cast<size_t>(j) - 1]); };
    for (size_t passe = 1; passe < fin - debut; ++passe) {
      bool echange = false;
      for (size_t i = fin - 1; i > debut; --i)
        if (cle(v[i]) < cle(v[i - 1])) {
          std::swap(v[i], v[i - 1]);
          echange = true;
        }
      if (!echange) break;
    }
  }

  // Gives each box its range of levels, going through ordre from the oldest, then builds the rows.
  // Levels fall from 100, and R is the lowest reached so far.
  void Niveaux() {
    const int32_t N = static_cast<int32_t>(liste.size());
    nivMin.assign(N, 100);
    // 100 is also what a box keeps if ordre does not name it, as happens to the second box of a
    // person listed twice.
    nivMax.assign(N, 100);
    cases.clear();
    nombres.clear();
    largeur = 0;
    int32_t R = 100;
    for (int32_t i = 1; i <= N; ++i) {
      const int32_t b = ordre[i], a = liensA[b - 1], c = liensB[b - 1];
      // A box without links stands at the lowest level reached so far, so unrelated persons born
      // later are not put back on the top row.
      if (a == 0 && c == 0) {
        nivMin[b - 1] = nivMax[b - 1] = R;
        continue;
      }
      int32_t lo, hi;
      if (a != 0 && c != 0) {
        // With two linked parents the box reaches from just below the lower one to just below the
        // higher one. Parents at 99 and 100 give the range 98 to 99.
        lo = std::min(nivMin[a - 1], nivMin[c - 1]) - 1;
        hi = std::max(nivMin[a - 1], nivMin[c - 1]) - 1;
      } else {
        lo = hi = nivMin[(a ? a : c) - 1] - 1;
      }
      // The lower bound may not rise above R, so lower bounds do not increase along the birth
      // order; a box hanging from a high parent is stretched down instead.
      if (lo > R) lo = R;
      nivMin[b - 1] = lo;
      nivMax[b - 1] = hi;
      R = lo;
    }
    for (int32_t j = 0; j < N; ++j) {
      // Shifts the levels so that the lowest becomes 1. With R at 98, level 100 becomes 3, and 101
      // - 98 gives 3 rows.
      nivMin[j] += 1 - R;
      nivMax[j] += 1 - R;
    }
    nombreGenerations = 101 - R;
    const int32_t G = nombreGenerations;
    V precedente;
    const bool A = mode == "A";
    for (int32_t e = 0; e < G; ++e) {
      // Ancestor mode starts from row 1, the youngest, and goes up; the other mode starts from the
      // top row and goes down.
      const int32_t r = A ? e + 1 : G - e;
      V rangee;
      for (int32_t j = 1; j <= N; ++j)
        if (nivMin[j - 1] <= r && r <= nivMax[j - 1]) rangee.push_back(j);
      if (e == 0) {
        if (!A) Bulles(rangee, 0, rangee.size());
      } else {
        size_t libre = 0;
        // For each box of the previous row, in order, the boxes attached to it move to the front
        // of the part not yet placed. Boxes attached to none stay at the end in box order.
        for (int32_t P : precedente) {
          const size_t debut = libre;
          V restants(rangee.begin() + static_cast<std::ptrdiff_t>(libre), rangee.end()), pris, laisses;
          for (int32_t X : restants) {
            // A box spanning several rows counts as attached to itself, which holds it in place
            // from one row to the next. Links go from child to parent, hence the two directions of
            // the test.
            const bool sous = A ? (X == P || X == liensA[P - 1] || X == liensB[P - 1])
                                : (X == P || liensA[X - 1] == P || liensB[X - 1] == P);
            (sous ? pris : laisses).push_back(X);
          }
          std::copy(pris.begin(), pris.end(), rangee.begin() + static_cast<std::ptrdiff_t>(libre));
          std::copy(laisses.begin(), laisses.end(), rangee.begin() + static_cast<std::ptrdiff_t>(libre + pris.size()));
          libre += pris.size();
          // Within one parent's group the children are ordered by birth; the ancestor mode keeps
          // box order.
          if (!A && libre - debut >= 2) Bulles(rangee, debut, libre);
        }
      }
      // Kept in the order before any reversal, since the next row is grouped on it.
      precedente = rangee;
      largeur = std::max(largeur, static_cast<int32_t>(rangee.size()));
      if (A) {
        // Inserting one by one at the front reverses each row and puts it ahead of the younger
        // rows, so both modes list the oldest row first.
        for (int32_t X : rangee) cases.insert(cases.begin(), X);
        nombres.insert(nombres.begin(), static_cast<int32_t>(rangee.size()));
      } else {
        cases.insert(cases.end(), rangee.begin(), rangee.end());
        nombres.push_back(static_cast<int32_t>(rangee.size()));
      }
    }
  }

  // Leaves l sorted, which the caller compares with EnsembleInitial.
  void Charger(V& l) {
    Classer(l);
    liste = l;
    liensA.assign(l.size(), 0);
    liensB.assign(l.size(), 0);
    marque.assign(static_cast<size_t>(NumeroMaxPersonne) + 1, 0);
    for (int32_t p : l) marque[p] = '2';
    chemin.assign(static_cast<size_t>(generations) + 2, 0);
    // From the last of the list back to the second, so boxes for the youngest persons' lines are
    // appended first. The first person is not climbed from: its key is the limit.
    for (size_t k = l.size(); k >= 2; --k) {
      std::fill(chemin.begin(), chemin.end(), 0);
      limite = cles[1];
      Tracer(l[k - 1], 1);
    }
    std::string copie;
    for (int32_t p : liste) copie += Coder_Long(p);
    Trier_PersonnesAnnee(copie);
    V triee;
    for (int32_t i = 1; i <= Nombre_Numeros(copie); ++i) triee.push_back(Lire_Numero(copie, i));
    // Sorts all the boxes, appended ones included, and replaces cles. The keys compared at the end
    // are these, in birth order rather than box order, and may rest on persons absent from the
    // starting list.
    Classer(triee);
    ordre.assign(liste.size() + 1, 0);
    for (size_t i = 1; i <= liste.size(); ++i) ordre[i] = Case(triee[i - 1]);
    Niveaux();
  }
};

class Visu : public asc_desc_test::Famille {
 protected:
  // The loading pass over `ensemble`, traced over `generations`.
  ArbreVisu Charger(V ensemble, int32_t generations = 10, const std::string& mode = "D") {
    ArbreVisu a;
    a.EnsembleInitial = std::move(ensemble);
    a.ModeArbre = mode;
    a.GenerationsRecherche = generations;
    // The object's own member is passed, and the pass reorders it; tests read the sorted list back
    // from there.
    EXPECT_TRUE(a.Charger_Ensemble(a.EnsembleInitial));
    return a;
  }
  // Gives the boxes whose level range covers row r, in box order rather than drawing order.
  static V Rang(const ArbreVisu& a, int32_t r) {
    V v;
    for (int32_t j = 1; j <= a.NombreCases; ++j)
      if (a.Lire_NiveauMin(j) <= r && r <= a.Lire_NiveauMax(j)) v.push_back(j);
    return v;
  }
};

TEST_F(Visu, OnePersonIsOneBoxInOneRowAndTheSamePersonTwiceTwoBoxes) {
  const int32_t p = Personne("Martin", "Jean", "H", "1900");
  ArbreVisu a = Charger({p});
  EXPECT_EQ(a.NombreCases, 1);
  EXPECT_EQ(a.NombreGenerations, 1);
  EXPECT_EQ(a.CasesParGeneration, V{1});
  EXPECT_EQ(a.NombresParGeneration, V{1});
  EXPECT_EQ(a.Lire_Lien(1, 1), 0);

  ArbreVisu deux = Charger({p, p});
  EXPECT_EQ(deux.NombreCases, 2);
  EXPECT_EQ(deux.ListeVisu, (V{p, p}));
  // Both map to the first box in birth order; the second keeps the start level.
  EXPECT_EQ(deux.OrdreAnnees, (V{0, 1, 1}));
}

TEST_F(Visu, APersonAndAGrandparentAreJoinedThroughTheParentAppendedAsBoxThree) {
  const auto [gp, pa, en] = Trois_Generations();
  ArbreVisu a = Charger({en, gp});
  EXPECT_EQ(a.EnsembleInitial, (V{gp, en}));  // oldest first
  EXPECT_EQ(a.ListeVisu, (V{gp, en, pa}));
  EXPECT_EQ(a.Lire_Lien(2, 1), 3);
  EXPECT_EQ(a.Lire_Lien(3, 1), 1);
  EXPECT_EQ(a.Lire_Lien(1, 1), 0);
  EXPECT_EQ(a.Lire_Lien(2, 2), 0);
  EXPECT_EQ(a.NombreGenerations, 3);
  EXPECT_EQ(a.NiveauxMin, (V{3, 1, 2}));
  EXPECT_EQ(a.NiveauxMax, (V{3, 1, 2}));
  EXPECT_EQ(a.OrdreAnnees, (V{0, 1, 3, 2}));
  EXPECT_TRUE(a.Dans_Ensemble(en));
  EXPECT_FALSE(a.Dans_Ensemble(pa));

  // Two generations climbed: the parent only, the grandparent stays apart.
  ArbreVisu court = Charger({en, gp}, 2);
  EXPECT_EQ(court.NombreCases, 2);
  EXPECT_EQ(court.Lire_Lien(2, 1), 0);
  EXPECT_EQ(court.NombreGenerations, 1);
}

// Known years limit the climb: with c1 and c2 alone the limit is 1900, so the climb from c2 stops
// at p2, born 1872. Adding g lowers it to 1840, and both lines reach g.
TEST_F(Visu, CousinsWithKnownYearsStayApartUnlessTheirCommonAncestorIsListed) {
  const int32_t g = Personne("Durand", "Louis", "H", "1840");
  const int32_t p1 = Personne("Durand", "Paul", "H", "1870");
  const int32_t p2 = Personne("Durand", "Anne", "F", "1872");
  const int32_t c1 = Personne("Durand", "Marc", "H", "1900");
  const int32_t c2 = Personne("Moreau", "Luc", "H", "1905");
  Parents(p1, g, 0);
  Parents(p2, g, 0);
  Parents(c1, p1, 0);
  Parents(c2, 0, p2);

  ArbreVisu seuls = Charger({c1, c2});
  EXPECT_EQ(seuls.AnneeLimite, "1900");
  EXPECT_EQ(seuls.NombreCases, 2);
  EXPECT_EQ(seuls.Lire_Lien(1, 1) + seuls.Lire_Lien(2, 1), 0);

  ArbreVisu relies = Charger({c1, c2, g});
  // c2 is traced before c1, so p2 becomes box 4 and p1 box 5.
  EXPECT_EQ(relies.ListeVisu, (V{g, c1, c2, p2, p1}));
  EXPECT_EQ(relies.Lire_Lien(3, 1), 4);  // c2 -> p2
  EXPECT_EQ(relies.Lire_Lien(4, 1), 1);  // p2 -> g
  EXPECT_EQ(relies.Lire_Lien(2, 1), 5);  // c1 -> p1
  EXPECT_EQ(relies.Lire_Lien(5, 1), 1);  // p1 -> g
  EXPECT_EQ(relies.NombreGenerations, 3);
}

TEST_F(Visu, ASecondTraceJoinsARecordedChainAtItsFirstPerson) {
  const int32_t gp = Personne("Petit", "Jean", "H", "1800");
  const int32_t gm = Personne("Roux", "Marie", "F", "1802");
  const int32_t pa = Personne("Petit", "Paul", "H", "1830");
  const int32_t a1 = Personne("Petit", "Luc", "H", "1860");
  const int32_t a2 = Personne("Petit", "Léa", "F", "1862");
  Parents(pa, gp, gm);
  Parents(a1, pa, 0);
  Parents(a2, pa, 0);
  ArbreVisu a = Charger({gp, a1, a2});
  // a2 is traced first: a2 -> pa -> gp; then a1 stops at pa, already on it;
  // gm was never reached with a hit.
  EXPECT_EQ(a.ListeVisu, (V{gp, a1, a2, pa}));
  EXPECT_EQ(a.Lire_Lien(3, 1), 4);
  EXPECT_EQ(a.Lire_Lien(2, 1), 4);
  EXPECT_EQ(a.Lire_Lien(4, 1), 1);
  // The base gives pa two parents, but links record traced chains only, so the mother leaves no
  // second link.
  EXPECT_EQ(a.Lire_Lien(4, 2), 0);
}

TEST_F(Visu, MissingYearsAreEstimatedFromParentsThenChildrenOrComeFirst) {
  struct Cas {
    const char* nom;
    const char* pere;     // the father's year ("" none in the list)
    const char* enfant;   // a child's year ("" none in the list)
    const char* attendu;  // the person's key
  };
  // With both relatives the father's year wins: 1850 + 30 gives 1880, where the child's 1900 - 30
  // would give 1870. "0980" checks that the leading zero survives.
  for (const Cas& c : {Cas{"pere", "1850", "", "1880"}, Cas{"enfant", "", "1900", "1870"},
                       Cas{"zero", "", "0980", "0950"}, Cas{"les deux", "1850", "1900", "1880"},
                       Cas{"aucun", "", "", "0000"}}) {
    SCOPED_TRACE(c.nom);
    const int32_t x = Personne("Blanc", "X", "H");
    V liste{x};
    if (*c.pere) {
      const int32_t p = Personne("Blanc", "Pere", "H", c.pere);
      Parents(x, p, 0);
      liste.push_back(p);
    }
    if (*c.enfant) {
      const int32_t e = Personne("Blanc", "Fils", "H", c.enfant);
      Parents(e, x, 0);
      liste.push_back(e);
    }
    // An unrelated person born after all the others, who must stay last in the sorted list.
    const int32_t autre = Personne("Blanc", "Autre", "H", "2000");
    liste.push_back(autre);
    ArbreVisu a;
    a.Classer_Annees(liste);
    // The sort has moved x, so it is searched for; its key is one index further on.
    for (size_t i = 0; i < liste.size(); ++i)
      if (liste[i] == x) {
        EXPECT_EQ(a.AnneesCases[i + 1], c.attendu);
      }
    EXPECT_EQ(liste.back(), autre);
    if (std::string(c.attendu) == "0000") {
      EXPECT_EQ(liste.front(), x);
    }
  }
  // The key of the oldest, "0000", is the limit: nothing is before it.
  const int32_t sans = Personne("Noir", "Sans", "F");
  const int32_t avec = Personne("Noir", "Avec", "F", "1700");
  ArbreVisu a = Charger({avec, sans});
  EXPECT_EQ(a.EnsembleInitial, (V{sans, avec}));
  EXPECT_EQ(a.AnneeLimite, "0000");
}

TEST_F(Visu, AChildOfParentsOnDifferentRowsStandsInEveryRowBetween) {
  const int32_t m = Personne("Roy", "Mère", "F", "1790");
  const int32_t gp = Personne("Roy", "Aïeul", "H", "1800");
  const int32_t f = Personne("Roy", "Père", "H", "1830");
  const int32_t c = Personne("Roy", "Enfant", "H", "1860");
  Parents(f, gp, 0);
  Parents(c, f, m);
  ArbreVisu a = Charger({c, f, m, gp});
  ASSERT_EQ(a.ListeVisu, (V{m, gp, f, c}));
  EXPECT_EQ(a.NombreGenerations, 3);
  // The mother and grandfather start at 100, the father gets 99, and the child 98 to 99. Shifted
  // by 1 - 98, these become 3, 3, 2 and 1 to 2.
  EXPECT_EQ(a.Lire_NiveauMin(4), 1);
  EXPECT_EQ(a.Lire_NiveauMax(4), 2);
  EXPECT_EQ(Rang(a, 2), (V{3, 4}));
  // Rows 3, 2, 1; the child listed in rows 2 and 1, in row 2 under its
  // mother, before its father under the grandfather.
  EXPECT_EQ(a.NombresParGeneration, (V{2, 2, 1}));
  EXPECT_EQ(a.CasesParGeneration, (V{1, 2, 4, 3, 4}));
  EXPECT_EQ(a.LargeurMaximale, 2);
}

TEST_F(Visu, RowsAreGroupedUnderTheRowBeforeSortedForDescendantsReversedForAncestors) {
  const int32_t p1 = Personne("A", "P1", "H", "1800");
  const int32_t p2 = Personne("B", "P2", "H", "1801");
  const int32_t e1 = Personne("C", "E1", "H", "1840");  // child of p2
  const int32_t e2 = Personne("D", "E2", "H", "1835");  // child of p1
  const int32_t e3 = Personne("E", "E3", "H", "1830");  // child of p2
  Parents(e1, p2, 0);
  Parents(e2, p1, 0);
  Parents(e3, p2, 0);
  ArbreVisu d = Charger({p1, p2, e1, e2, e3}, 10, "D");
  ASSERT_EQ(d.ListeVisu, (V{p1, p2, e3, e2, e1}));
  // Row 2 (the parents) by year, then under p1: e2, under p2: e3, e1 by year.
  EXPECT_EQ(d.CasesParGeneration, (V{1, 2, 4, 3, 5}));
  EXPECT_TRUE(d.Choisir_Mode("A"));
  // Asking for the mode already in force returns false. The rows are then rebuilt by an explicit
  // call to Calculer_Niveaux.
  EXPECT_FALSE(d.Choisir_Mode("A"));
  d.Calculer_Niveaux();
  // Row 1 in box order (e3, e2, e1), row 2 under it (p2, p1), each reversed.
  EXPECT_EQ(d.CasesParGeneration, (V{1, 2, 5, 4, 3}));
  EXPECT_EQ(d.NombresParGeneration, (V{2, 3}));
}

TEST_F(Visu, AStopDuringTheLoadingPassLeavesTheBoxesFoundAndNoRows) {
  const auto [gp, pa, en] = Trois_Generations();
  DemandeArret = true;  // the loading pass clears it first
  // The pump raises the flag again while the pass runs; this is what stops it, not the value set
  // beforehand.
  vb::Jobs().SetEventPump([] { DemandeArret = true; });
  ArbreVisu a;
  a.EnsembleInitial = {en, gp};
  a.GenerationsRecherche = 10;
  EXPECT_FALSE(a.Charger_Ensemble(a.EnsembleInitial));
  // The pump outlives the test unless removed, and would stop later loading passes.
  vb::Jobs().SetEventPump(nullptr);
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(a.NombreCases, 2);
  EXPECT_EQ(a.NombreGenerations, 0);
  EXPECT_TRUE(a.CasesParGeneration.empty());
}

// Random families with implex (parents drawn among the generation before,
// often the same ones), random missing years and random sets, traced over
// random depths; the second family is narrower, so lines cross more often.
TEST_F(Visu, TheFasterComputationsGiveWhatThePlainOnesGive) {
  // A fixed seed, so that a failing trial comes back on the next run.
  std::mt19937 alea(20261217);
  struct Famille {
    int generations, largeur, essais;
  };
  for (const Famille& fam : {Famille{9, 14, 40}, Famille{14, 6, 40}}) {
    const int32_t premier = NumeroMaxPersonne + 1;
    std::vector<V> generations;
    for (int g = 0; g < fam.generations; ++g) {
      V gen;
      for (int i = 0; i < fam.largeur; ++i) {
        const bool annee = alea() % 4 != 0;
        // Generations are 25 years apart with a spread of 0 to 19, so a parent with a known year
        // is at least 6 years older than the child.
        const std::string an = annee ? std::to_string(1500 + 25 * g + static_cast<int>(alea() % 20)) : "";
        const int32_t p =
            Personne("N" + std::to_string(alea() % 6), "P" + std::to_string(i), i % 2 ? "F" : "H", an);
        if (g > 0 && alea() % 5 != 0) {
          const V& avant = generations.back();
          // Even positions hold men and odd ones women, as set by i % 2 when the persons are
          // created.
          const int32_t pere = avant[2 * (alea() % (fam.largeur / 2))];
          const int32_t mere = avant[2 * (alea() % (fam.largeur / 2)) + 1];
          Parents(p, alea() % 6 ? pere : 0, alea() % 6 ? mere : 0);
        }
        gen.push_back(p);
      }
      generations.push_back(gen);
    }
    const int32_t nombre = NumeroMaxPersonne - premier + 1;
    for (int essai = 0; essai < fam.essais; ++essai) {
      SCOPED_TRACE(essai);
      V ensemble;
      const int taille = 1 + static_cast<int>(alea() % 30);
      // Drawn with replacement, so a person can be listed twice. The numbers from premier on must
      // be those of this family alone.
      for (int i = 0; i < taille; ++i) ensemble.push_back(premier + static_cast<int32_t>(alea() % nombre));
      const int32_t generationsMax = 2 + static_cast<int32_t>(alea() % 14);
      const std::string mode = alea() % 2 ? "A" : "D";

      Litteral l;
      l.generations = generationsMax;
      l.mode = mode;
      // A copy, because Litteral sorts its argument; the viewer must receive the unsorted draw
      // too.
      V liste = ensemble;
      l.Charger(liste);
      ArbreVisu a = Charger(ensemble, generationsMax, mode);

      EXPECT_EQ(a.EnsembleInitial, liste);
      EXPECT_EQ(a.ListeVisu, l.liste);
      EXPECT_EQ(a.LiensPremier, l.liensA);
      EXPECT_EQ(a.LiensSecond, l.liensB);
      EXPECT_EQ(a.OrdreAnnees, l.ordre);
      EXPECT_EQ(a.AnneesCases, l.cles);
      EXPECT_EQ(a.NiveauxMin, l.nivMin);
      EXPECT_EQ(a.NiveauxMax, l.nivMax);
      EXPECT_EQ(a.NombreGenerations, l.nombreGenerations);
      EXPECT_EQ(a.CasesParGeneration, l.cases);
      EXPECT_EQ(a.NombresParGeneration, l.nombres);
      EXPECT_EQ(a.LargeurMaximale, l.largeur);
    }
  }
}

// The climb limit of 30 is enough for 120 generations, since every father is listed and each climb
// ends after one step. Levels run from 100 down to -19; the shift of 20 makes them 120 down to 1,
// hence 121 - j.
TEST_F(Visu, MoreThanAHundredAndOneRowsKeepTheirOrder) {
  V lignee{Personne("Long", "0", "H", "1000")};
  for (int g = 1; g < 120; ++g) {
    const int32_t p = Personne("Long", std::to_string(g), "H", std::to_string(1000 + 30 * g));
    Parents(p, lignee.back(), 0);
    lignee.push_back(p);
  }
  ArbreVisu a = Charger(lignee, 30);
  EXPECT_EQ(a.NombreGenerations, 120);
  for (int32_t j = 1; j <= 120; ++j) EXPECT_EQ(a.Lire_NiveauMin(j), 121 - j) << j;
}

}  // namespace
