/*
 * Checks the order of the walk, the tallies made from persons and unions, and the month rule. Most
 * tests write a few persons into a test base, run the whole count through Compter and read the
 * tables by decade number. The base, the sorted order, OrdreDate, DemandeArret and the edition are
 * global, so a test that changes one relies on itself or on TearDown to put it back. The family
 * tests at the end compare the sliced count, which remembers parents and unions, with a recount
 * that reads each person afresh.
 */
#include "ui/statistics/statistiques.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "common/dates.h"
#include "common/edition.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace {

using statistiques::StatistiquesBase;

// ---- the walk ----

TEST(ParcoursStatistiques, EveryPositionOnceInHundredInterleavedPasses) {
  int appels = 0;
  // A generator that always draws 0 takes the free offsets in order.
  std::vector<int32_t> ordre;
  // The first pass takes offset 1 and visits 1, 101 and 201; 301 is past 250, so the next pass
  // starts at 2.
  statistiques::Parcourir(250, [&] { ++appels; return 0.0; }, [&](int32_t pos) {
    ordre.push_back(pos);
    return true;
  });
  // One draw is made for each pass, not for each position.
  EXPECT_EQ(appels, 100);
  ASSERT_EQ(ordre.size(), 250u);
  EXPECT_EQ(std::vector<int32_t>(ordre.begin(), ordre.begin() + 7), (std::vector<int32_t>{1, 101, 201, 2, 102, 202, 3}));
  std::map<int32_t, int> fois;
  for (int32_t p : ordre) ++fois[p];
  for (int32_t p = 1; p <= 250; ++p) EXPECT_EQ(fois[p], 1) << p;
  // Drawn near 1, the last free offset but one comes first.
  std::vector<int32_t> premiers;
  // With 100 offsets left, k = Int(99 × 0.999999) + 1 = 99. As the factor is one less than the
  // offsets left, the last free offset is never drawn until it is the only one, so offset 100
  // always closes the walk.
  statistiques::Parcourir(250, [] { return 0.999999; }, [&](int32_t pos) {
    premiers.push_back(pos);
    return true;
  });
  EXPECT_EQ(std::vector<int32_t>(premiers.begin(), premiers.begin() + 2), (std::vector<int32_t>{99, 199}));
  std::map<int32_t, int> tous;
  for (int32_t p : premiers) ++tous[p];
  EXPECT_EQ(tous.size(), 250u);
}

TEST(ParcoursStatistiques, OffsetsPastTheSetVisitNothingAndAStopEndsTheWalk) {
  int visites = 0;
  // Of the 100 offsets, 70 lie beyond position 30; their passes run without calling the visitor.
  statistiques::Parcourir(30, [] { return 0.5; }, [&](int32_t) {
    ++visites;
    return true;
  });
  EXPECT_EQ(visites, 30);
  // Stopped at the end of the first pass: every hundredth position.
  std::vector<int32_t> vues;
  statistiques::Parcourir(1000, [] { return 0.0; }, [&](int32_t pos) {
    vues.push_back(pos);
    // False is answered at 901, where the next step would be 1001. It ends the whole walk and not
    // just the pass, so offset 2 is never begun.
    return pos + 100 <= 1000;
  });
  EXPECT_EQ(vues, (std::vector<int32_t>{1, 101, 201, 301, 401, 501, 601, 701, 801, 901}));
}

// ---- the tallies ----

class Statistiques : public persons_test::BaseTest {
 protected:
  void TearDown() override {
    // The pump and the clock set by some tests capture those tests' local variables by reference,
    // so they are removed before anything can call them again.
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    DemandeArret = false;
    Choisir_Edition(Edition::Telvora2001);
    BaseTest::TearDown();
  }
  static int32_t Personne(const std::string& identite, const std::string& sexe, const std::string& naissance,
                          const std::string& deces = "", int32_t pere = 0, int32_t mere = 0) {
    const int32_t n = Personne_Essai(identite, sexe, naissance, pere, mere);
    Ecrire_AnneeDeces(n, deces);
    // A count over an empty set walks the sorted order, so a person without a place in it would
    // not be counted.
    Placer_TriPersonnes(NbPersonnesTriees, n);
    return n;
  }
  static StatistiquesBase Compter(const std::string& ensemble = "") {
    // A constant draw makes the visiting order repeatable; the totals of a complete count do not
    // depend on it.
    return statistiques::Calculer(statistiques::EnsemblePersonnes(ensemble), [] { return 0.0; });
  }
};

TEST_F(Statistiques, AnEmptyBaseCountsNothing) {
  const StatistiquesBase s = Compter();
  EXPECT_EQ(s.NombreHommes + s.NombreFemmes + s.NombreAutres + s.SansParent, 0);
  EXPECT_EQ(s.Naissances(185), 0);
}

TEST_F(Statistiques, BirthsAndDeathsByDecade) {
  struct Cas {
    const char *sexe, *naissance, *deces;
    int naissances, hommes, femmes, deces185, age185;
  } const cas[] = {
      {"H", "1850", "1850", 1, 1, 0, 0, 0},  // a death in the year of birth has no age
      {"H", "1850", "1851", 1, 1, 0, 1, 1},
      {"F", "1857", "1859", 1, 0, 1, 1, 2},
      {"I", "1850", "1858", 1, 0, 0, 1, 8},
      {"H", "", "1858", 0, 0, 0, 0, 0},
      {"H", "185?", "1858", 1, 1, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    // Only the sorted order is emptied: persons of earlier cases may stay in the base, but the
    // walk no longer reaches them.
    TriPersonnes.clear();
    NbPersonnesTriees = 0;
    Personne("DUPONT;Jean;;;", c.sexe, c.naissance, c.deces);
    const StatistiquesBase s = Compter();
    // A birth needs only a decade from the first three characters, so 185? counts under 185. An
    // age needs a key that is numeric as a whole, so the same person adds no death.
    EXPECT_EQ(s.Naissances(185), c.naissances) << c.sexe << c.naissance << "-" << c.deces;
    EXPECT_EQ(s.NaissancesHommes(185), c.hommes) << c.naissance;
    EXPECT_EQ(s.NaissancesFemmes(185), c.femmes) << c.naissance;
    EXPECT_EQ(s.Deces(185), c.deces185) << c.naissance << "-" << c.deces;
    EXPECT_EQ(s.SommeAgesDeces(185), c.age185) << c.naissance << "-" << c.deces;
    // Men on their side, every other sex on the women's.
    EXPECT_EQ(std::string(c.sexe) == "H" ? s.DecesHommes(185) : s.DecesFemmes(185), c.deces185) << c.sexe;
  }
}

TEST_F(Statistiques, APersonOfUnknownSexCountsOnTheWomensSideOfDeathsAndMarriages) {
  const int32_t p = Personne("DUPONT;Claude;;;", "I", "1850", "1900");
  const int32_t e = Personne("MARTIN;Marie;;;", "F", "1852");
  Union_Essai(p, e, "1875");
  const StatistiquesBase s = Compter();
  EXPECT_EQ(s.NombreAutres, 1);
  EXPECT_EQ(s.NombreFemmes, 1);
  EXPECT_EQ(s.UnionsFemmes[1], 1);  // the wife's only
  // Deaths and marriages ask only whether the sex is H and send all others to the women's side,
  // whereas the counts of persons and of their unions ask for F itself.
  EXPECT_EQ(s.DecesFemmes(190), 1);
  EXPECT_EQ(s.SommeAgesDecesFemmes(190), 50);
  EXPECT_EQ(s.MariagesFemmes(187), 2);
  EXPECT_EQ(s.SommeAgesMariageFemmes(187), 25 + 23);
  EXPECT_EQ(s.MariagesHommes(187), 0);
}

TEST_F(Statistiques, UnionsAndChildrenCountUpTo200) {
  const int32_t p = Personne("DUPONT;Jean;;;", "H", "1850");
  std::string liste;
  // The unions name no spouse; the list written to the person is what links them. 205 goes past
  // the limit of 200 on purpose.
  for (int32_t k = 1; k <= 205; ++k) liste += EditionCourante().Coder_Numero(Union_Essai(0, 0, "1880"));
  Ecrire_UnionsPersonne(p, liste);
  const StatistiquesBase s = Compter();
  // Any number above 200 is brought down to 200, the last slot of the 201 in the table.
  EXPECT_EQ(s.UnionsHommes[200], 1);
  EXPECT_EQ(s.EnfantsHommes[0], 1);
  // Unions examined up to the 200th.
  EXPECT_EQ(s.MariagesHommes(188), 200);
}

TEST_F(Statistiques, ParentsAgesAndTheLaterParentsDeath) {
  const int32_t f = Personne("DUPONT;Pierre;;;", "H", "1820", "1895");
  const int32_t m = Personne("MARTIN;Marie;;;", "F", "1825", "1890");
  const int32_t n = Personne("DUPONT;Jean;;;", "H", "1850", "", f, m);
  Personne("DUPONT;Paul;;;", "H", "1852", "", f);
  // Parents dead the same year: the mother is the later one, same decade.
  const int32_t g = Personne("DURAND;Luc;;;", "H", "1830", "2150");
  const int32_t h = Personne("DURAND;Rose;;;", "F", "1830", "1892");
  Personne("DURAND;Léa;;;", "F", "1860", "", g, h);
  const StatistiquesBase s = Compter();
  EXPECT_EQ(s.DeuxParents, 2);
  EXPECT_EQ(s.PereSeul, 1);
  // Births are filed under the child's decade: Jean and Paul fall in 185, Léa in 186.
  EXPECT_EQ(s.NaissancesAvecPere(185), 2);
  EXPECT_EQ(s.SommeAgesPere(185), 30 + 32);
  EXPECT_EQ(s.NaissancesAvecMere(185), 1);
  EXPECT_EQ(s.SommeAgesMere(185), 25);
  EXPECT_EQ(s.DecesPere(189), 2);  // Jean and Paul
  EXPECT_EQ(s.DecesMere(189), 2);  // Jean, and Léa at 32
  EXPECT_EQ(s.SommeAgesDecesMere(189), 40 + 32);
  // Jean's later parent is his father; Léa's father's death key 2150 is
  // past every decade, and he is the later one: not counted.
  EXPECT_EQ(s.DecesParents(189), 1);
  // The later death is the father's in 1895, which makes Jean 45; the mother's in 1890 would have
  // given 40.
  EXPECT_EQ(s.SommeAgesDecesParents(189), 45);
  (void)n;
}

TEST_F(Statistiques, ParentsDeadTheSameYear) {
  const int32_t f = Personne("DUPONT;Pierre;;;", "H", "1820", "1890");
  const int32_t m = Personne("MARTIN;Marie;;;", "F", "1825", "1890");
  Personne("DUPONT;Jean;;;", "H", "1850", "", f, m);
  const StatistiquesBase s = Compter();
  // The pair counts once. Equal keys fall to the mother, and the age is 1890 - 1850 = 40 whichever
  // parent is taken.
  EXPECT_EQ(s.DecesParents(189), 1);
  EXPECT_EQ(s.SommeAgesDecesParents(189), 40);
}

TEST_F(Statistiques, MonthsOfBirthsDeathsAndMarriages) {
  // The last two fields of the identity are the days of birth and death, 12 March and 5 November.
  const int32_t p = Personne("DUPONT;Jean;;12/3;5/11", "H", "1850", "2150");
  const int32_t e = Personne("MARTIN;Marie;;31/2;", "F", "1852");
  Union_Essai(p, e, "1875", "", "20/6@Lyon");
  const StatistiquesBase s = Compter();
  EXPECT_EQ(s.MoisNaissances[3], 1);
  EXPECT_EQ(s.MoisNaissances[2], 0);  // 31/2 is no date
  // A death key past every decade: its month still counts.
  EXPECT_EQ(s.MoisDeces[11], 1);
  for (int d = 0; d <= 209; ++d) EXPECT_EQ(s.Deces(d), 0) << d;
  // Seen from both spouses.
  EXPECT_EQ(s.MoisMariages[6], 2);
}

TEST_F(Statistiques, TheMonthOfAStoredDateWhateverTheDateOrder) {
  struct Cas {
    const char* ordre;
    int mois;
  } const cas[] = {{"dd/mm/yyyy", 3}, {"mm/dd/yyyy", 3}};  // stored dates are day/month
  for (const Cas& c : cas) {
    OrdreDate = c.ordre;
    EXPECT_EQ(statistiques::Mois_Date("12/3", "1850", "1850"), c.mois) << c.ordre;
  }
  OrdreDate = "dd/mm/yyyy";
  // The first year decides whether the text is a date, the second gives the month: 29 February
  // does not exist in 1851, so the leap year 1852 is never reached.
  EXPECT_EQ(statistiques::Mois_Date("29/2", "1851", "1852"), 0);
  EXPECT_EQ(statistiques::Mois_Date("29/2", "1852", "1852"), 2);
}

TEST_F(Statistiques, TheMonthRuleIsThatOfTheDateReadersForEveryFormOfDayMonthAndYear) {
  // The rule as it reads: the text tested, then the month of its day number.
  auto litterale = [](const std::string& j, const std::string& test, const std::string& calcul) {
    const std::string sep = j.find('/') != std::string::npos ? "/" : " ";
    if (!Tester_Date(std::string(j).append(sep).append(test))) return 0;
    int annee = 0, mois = 0, quantieme = 0;
    vb::YmdOfDay(Calculer_NumeroJour(std::string(j).append(sep).append(calcul)), annee, mois, quantieme);
    return mois >= 1 && mois <= 12 ? mois : 0;
  };
  std::vector<std::string> jours;
  for (const char* d : {"0", "1", "01", "9", "09", "10", "28", "29", "30", "31", "32", "99"})
    for (const char* m : {"0", "1", "01", "2", "02", "4", "11", "12", "13"}) jours.push_back(std::string(d) + "/" + m);
  // None of these passes the shortcut's tests of length and digits, so they check that it hands
  // them on to the date readers.
  for (const char* j : {"12 3", "12/3/", "/3", "12/", "1a/3", "123/4", " 12/3", "12/ 3", "12/mars", "3", ""})
    jours.emplace_back(j);
  // The shortcut needs two equal years of four digits. The pairs of 3 or 5 characters, with a
  // letter, empty or unequal must go round it; 0099 and 0100 try small years.
  const std::vector<std::pair<std::string, std::string>> annees = {
      {"1850", "1850"}, {"1852", "1852"}, {"1900", "1900"}, {"2000", "2000"}, {"0099", "0099"}, {"0100", "0100"},
      {"9999", "9999"}, {"185", "185"},   {"18500", "18500"}, {"185a", "185a"}, {"1851", "1852"}, {"1852", "1851"},
      {"", ""}};
  // The fifth order is not one of the four the shortcut accepts, so everything goes to the date
  // readers under it.
  for (const char* ordre : {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/dd/mm", "yyyy/mm/dd", "mm/yyyy/dd"}) {
    OrdreDate = ordre;
    for (const std::string& j : jours)
      for (const auto& [test, calcul] : annees)
        EXPECT_EQ(statistiques::Mois_Date(j, test, calcul), litterale(j, test, calcul))
            << ordre << " " << j << " " << test << " " << calcul;
  }
  OrdreDate = "dd/mm/yyyy";
}

// Three generations whose parents have several children, unions seen from
// both spouses, years and days of every kind, the sorted order shuffled
// against the numbers.
class StatistiquesFamilles : public Statistiques {
 protected:
  void SetUp() override {
    Statistiques::SetUp();
    // A fixed seed gives the same families on every run, so a failure can be repeated.
    uint32_t graine = 12345;
    // Unsigned arithmetic wraps by definition. The result lies in 0 to n - 1, and n must not be 0.
    auto tirer = [&](uint32_t n) {
      graine = graine * 1103515245u + 12345u;
      return (graine >> 16) % n;
    };
    // The days mix valid dates, 29/2 which depends on the year, 31/2 which never exists, an empty
    // one and one separated by a blank.
    const char* jours[] = {"12/3", "29/2", "31/2", "", "5/11", "12 3", "1/1"};
    const char* deces[] = {"", "1850", "2150", "18?5", "1899", "1901", "1850"};
    std::vector<int32_t> hommes, femmes, tous;
    for (int g = 0; g < 3; ++g) {
      // The parents of a generation come from the one before, so the first has none.
      std::vector<int32_t> peres = hommes, meres = femmes;
      hommes.clear();
      femmes.clear();
      for (int k = 0; k < 120; ++k) {
        const std::string sexe = k % 7 == 6 ? "I" : k % 2 ? "F" : "H";
        const std::string naissance = k % 11 == 10 ? "" : std::to_string(1780 + 25 * g + static_cast<int>(tirer(20)));
        const std::string identite = "NOM" + std::to_string(tirer(1000)) + ";Jean;;" + jours[tirer(7)] + ";" +
                                     jours[tirer(7)];
        // The test for an empty list comes first and keeps the draw from dividing by zero. Every
        // fifth person has no father, and every sixth no mother below.
        const int32_t pere = peres.empty() || k % 5 == 4 ? 0 : peres[tirer(static_cast<uint32_t>(peres.size()))];
        const int32_t mere = meres.empty() || k % 6 == 5 ? 0 : meres[tirer(static_cast<uint32_t>(meres.size()))];
        const int32_t n = Personne(identite, sexe, naissance, deces[tirer(7)], pere, mere);
        (sexe == "H" ? hommes : femmes).push_back(n);
        tous.push_back(n);
      }
      // Man k marries woman k + 1, and the bound keeps that index inside both lists. A step of 1
      // or 2 leaves some persons unmarried.
      for (size_t k = 0; k + 1 < std::min(hommes.size(), femmes.size()); k += 1 + tirer(2))
        Union_Essai(hommes[k], femmes[k + 1], std::to_string(1800 + 25 * g + static_cast<int>(tirer(30))), "",
                    std::string(jours[tirer(7)]) + "@Lyon");
    }
    // The sorted order, shuffled.
    for (size_t k = tous.size() - 1; k > 0; --k) std::swap(tous[k], tous[tirer(static_cast<uint32_t>(k + 1))]);
    // Positions 1 to 360 are overwritten with the shuffled numbers, so sorting a slice by number
    // really changes the order in which persons are tallied.
    for (size_t k = 0; k < tous.size(); ++k) Placer_TriPersonnes(static_cast<int32_t>(k + 1), tous[k]);
  }
  // Person after person, each read afresh.
  static StatistiquesBase Une_A_Une(const std::vector<int32_t>& positions) {
    StatistiquesBase s;
    // This overload builds a new memory for each call, so nothing read for one person serves
    // another.
    for (const int32_t pos : positions) statistiques::Compter_Personne(Personne_Triee(pos), s);
    return s;
  }
  static bool Egales(const StatistiquesBase& a, const StatistiquesBase& b) {
    // Comparing bytes works because the structure holds nothing but int32_t values and arrays of
    // them, with no padding. A member of another type could break this.
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

TEST_F(StatistiquesFamilles, TheWholeCountIsThatOfEachPersonReadAfresh) {
  std::vector<int32_t> positions;
  for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) positions.push_back(pos);
  const StatistiquesBase s = Compter();
  EXPECT_EQ(s.NombreHommes + s.NombreFemmes + s.NombreAutres, 360);
  // These two checks make sure the generated families reach the tallies of parents' deaths and
  // marriage months; otherwise the comparison could pass on zeros.
  EXPECT_GT(s.DecesParents(189) + s.DecesParents(190), 0);
  EXPECT_GT(s.MoisMariages[3], 0);
  EXPECT_TRUE(Egales(s, Une_A_Une(positions)));
}

TEST_F(StatistiquesFamilles, AStoppedCountIsThatOfThePersonsVisitedUpToTheStop) {
  // The stops fall on the first visit, within and beyond the first passes, and one short of all
  // 360 persons.
  for (const int arret : {1, 7, 150, 359}) {
    // The walk's first visits, in its order.
    std::vector<int32_t> positions;
    // The same draw of 0.37 is used here and in the count below, so both walk in the same order.
    // The visitor answers false on visit number arret, which is still recorded.
    statistiques::Parcourir(NbPersonnesTriees, [] { return 0.37; }, [&](int32_t pos) {
      positions.push_back(pos);
      return static_cast<int>(positions.size()) < arret;
    });
    int64_t horloge = 0;
    // The clock moves on by 1000 at each reading; the test relies on the pump getting one turn for
    // each visit.
    vb::Jobs().SetClock([&] { return horloge += 1000; });
    int tours = 0;
    vb::Jobs().SetEventPump([&] {
      // The turn comes before the visit is recorded, so the person of visit number arret is still
      // tallied before the walk ends.
      if (++tours == arret) DemandeArret = true;
    });
    vb::Jobs().Begin("Statistiques");
    const StatistiquesBase s = statistiques::Calculer(statistiques::EnsemblePersonnes(""), [] { return 0.37; });
    vb::Jobs().End();
    // Left set, the request would end the next round's count at its first visit.
    DemandeArret = false;
    EXPECT_EQ(s.NombreHommes + s.NombreFemmes + s.NombreAutres, arret);
    EXPECT_TRUE(Egales(s, Une_A_Une(positions))) << arret;
  }
}

TEST_F(Statistiques, ASetCountsAPersonAsOftenAsItIsListed) {
  const int32_t a = Personne("DUPONT;Jean;;;", "H", "1850");
  Personne("MARTIN;Marie;;;", "F", "1852");
  for (Edition e : {Edition::Telvora2001, Edition::Telvora99}) {
    Choisir_Edition(e);
    // How a number is packed depends on the edition, so the list is coded after the edition is
    // chosen and must be read under the same one.
    const std::string ensemble = EditionCourante().Coder_Numero(a) + EditionCourante().Coder_Numero(a);
    EXPECT_EQ(statistiques::EnsemblePersonnes(ensemble).Nombre(), 2);
    const StatistiquesBase s = Compter(ensemble);
    EXPECT_EQ(s.NombreHommes, 2);
    EXPECT_EQ(s.NombreFemmes, 0);
    EXPECT_EQ(s.Naissances(185), 2);
  }
}

TEST_F(Statistiques, TheProgressAndAStopDuringTheWalk) {
  for (int i = 0; i < 250; ++i) Personne("DUPONT;Jean;;;", i % 2 ? "H" : "F", "1850");
  int64_t horloge = 0;
  vb::Jobs().SetClock([&] { return horloge += 1000; });
  std::vector<std::string> lignes;
  vb::Jobs().SetEventPump([&] {
    // A line is kept only when it differs from the last, which reduces 250 turns to the changes of
    // text.
    if (lignes.empty() || lignes.back() != vb::Jobs().Line2()) lignes.push_back(vb::Jobs().Line2());
  });
  vb::Jobs().Begin("Statistiques");
  StatistiquesBase s = Compter();
  EXPECT_EQ(s.NombreHommes + s.NombreFemmes, 250);
  // The text is set before the turn of the loop on visits 100 and 200. 250 is no multiple of 100,
  // so the last persons leave 200/250 standing.
  EXPECT_EQ(lignes, (std::vector<std::string>{"", "100/250", "200/250"}));
  // A stop after the first person ends the walk.
  int tours = 0;
  vb::Jobs().SetEventPump([&] {
    // The request comes in the turn before the second visit, and that person is still counted:
    // hence 2.
    if (++tours == 2) DemandeArret = true;
  });
  s = Compter();
  EXPECT_EQ(s.NombreHommes + s.NombreFemmes, 2);
  vb::Jobs().End();
}

}  // namespace
