#include "ui/statistics/calendrier_republicain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using calendrier::Date;
using calendrier::Vers_Gregorien;
using calendrier::Vers_Republicain;
namespace chr = std::chrono;

// The first day of each republican year, I to XIV, as history gives it.
chr::sys_days Debut_Annee(int an) {
  static const int septembre[] = {22, 22, 22, 23, 22, 22, 22, 23, 23, 23, 23, 24, 23, 23};
  return chr::year(1791 + an) / chr::September / septembre[an - 1];
}

// Every day from 22 September 1792 to 31 December 1805 both ways, against
// the date counted from the first day of its republican year: twelve
// months of 30 days, then the complementary days.
TEST(CalendrierRepublicain, EveryDayOfTheSpanConvertsBothWaysAsCountedFromItsYearsFirstDay) {
  const chr::sys_days premier = chr::year(1792) / chr::September / 22, dernier = chr::year(1805) / chr::December / 31;
  int jours = 0;
  for (chr::sys_days jour = premier; jour <= dernier; jour += chr::days(1), ++jours) {
    int an = 14;
    while (Debut_Annee(an) > jour) --an;
    const int rang = static_cast<int>((jour - Debut_Annee(an)).count());
    const Date republicaine{rang % 30 + 1, rang / 30 + 1, an};
    ASSERT_LE(republicaine.mois, 13);
    const chr::year_month_day g(jour);
    const Date gregorienne{static_cast<int>(static_cast<unsigned>(g.day())),
                           static_cast<int>(static_cast<unsigned>(g.month())), static_cast<int>(g.year()) - 1791};
    const auto versR = Vers_Republicain(gregorienne);
    ASSERT_TRUE(versR) << jours;
    ASSERT_EQ(*versR, republicaine) << gregorienne.jour << "/" << gregorienne.mois << "/" << 1791 + gregorienne.annee;
    const auto versG = Vers_Gregorien(republicaine);
    ASSERT_TRUE(versG) << jours;
    ASSERT_EQ(*versG, gregorienne) << republicaine.jour << " " << republicaine.mois << " an " << republicaine.annee;
  }
  EXPECT_EQ(jours, 4848);
}

// Gregorian year index k is 1791 + k; republican month 13 the complementary days.
TEST(CalendrierRepublicain, TheTurnsOfMonthsAndYearsLandOnTheirDays) {
  struct Cas {
    Date gregorienne, republicaine;
  };
  const Cas cas[] = {
      {{22, 9, 1}, {1, 1, 1}},     // 22 September 1792, 1 Vendémiaire I
      {{17, 9, 2}, {1, 13, 1}},    // 17 September 1793, first complementary day of I
      {{22, 9, 4}, {6, 13, 3}},    // 22 September 1795, sixth complementary day of III
      {{23, 9, 4}, {1, 1, 4}},     // 23 September 1795, 1 Vendémiaire IV
      {{24, 9, 12}, {1, 1, 12}},   // 24 September 1803, 1 Vendémiaire XII
      {{20, 2, 9}, {1, 6, 8}},     // 20 February 1800, 1 Ventôse VIII
      {{1, 3, 9}, {10, 6, 8}},     // 1 March 1800, 10 Ventôse VIII
      {{21, 3, 9}, {30, 6, 8}},    // 21 March 1800, 30 Ventôse VIII
      {{22, 3, 9}, {1, 7, 8}},     // 22 March 1800, 1 Germinal VIII
      {{14, 7, 3}, {26, 10, 2}},   // 14 July 1794, 26 Messidor II
      {{31, 12, 14}, {10, 4, 14}}, // 31 December 1805, 10 Nivôse XIV
      {{29, 2, 5}, {10, 6, 4}},    // 29 February 1796, 10 Ventôse IV
      {{1, 1, 2}, {12, 4, 1}},     // 1 January 1793, 12 Nivôse I
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(Vers_Republicain(c.gregorienne), c.republicaine) << c.gregorienne.jour << "/" << c.gregorienne.mois;
    EXPECT_EQ(Vers_Gregorien(c.republicaine), c.gregorienne) << c.republicaine.jour << " " << c.republicaine.mois;
  }
}

// A day past the end of its month runs on into the next one.
TEST(CalendrierRepublicain, DaysPastTheEndOfTheirMonthRunOnIntoTheNextOne) {
  // 30 February 1800 is 2 March 1800, 11 Ventôse VIII.
  EXPECT_EQ(Vers_Republicain({30, 2, 9}), (Date{11, 6, 8}));
  EXPECT_EQ(Vers_Republicain({2, 3, 9}), (Date{11, 6, 8}));
  // 31 November 1805 is 1 December, 10 Frimaire XIV.
  EXPECT_EQ(Vers_Republicain({31, 11, 14}), (Date{10, 3, 14}));
  // The sixth complementary day of I is 1 Vendémiaire II, 22 September 1793.
  EXPECT_EQ(Vers_Gregorien({6, 13, 1}), (Date{22, 9, 2}));
  EXPECT_EQ(Vers_Gregorien({1, 1, 2}), (Date{22, 9, 2}));
  // 30 Frimaire XIV is 21 December 1805.
  EXPECT_EQ(Vers_Gregorien({30, 3, 14}), (Date{21, 12, 14}));
}

TEST(CalendrierRepublicain, DatesOutsideTheSpanHaveNoCounterpart) {
  const std::vector<Date> gregoriennes = {{1, 3, 1}, {1, 1, 1}, {31, 8, 1}, {21, 9, 1}, {1, 0, 5}, {1, 13, 5},
                                          {1, 1, 0}, {1, 1, 15}};
  for (const Date& d : gregoriennes) {
    EXPECT_FALSE(Vers_Republicain(d)) << d.jour << "/" << d.mois << "/" << d.annee;
    EXPECT_FALSE(calendrier::Gregorien_DansPlage(d));
  }
  const std::vector<Date> republicaines = {{11, 4, 14}, {30, 4, 14}, {1, 5, 14}, {5, 13, 14}, {1, 0, 3}, {1, 14, 3},
                                           {1, 1, 0}, {1, 1, 15}};
  for (const Date& d : republicaines) {
    EXPECT_FALSE(Vers_Gregorien(d)) << d.jour << " " << d.mois << " an " << d.annee;
    EXPECT_FALSE(calendrier::Republicain_DansPlage(d));
  }
  // The two ends of the span.
  EXPECT_TRUE(calendrier::Gregorien_DansPlage({22, 9, 1}));
  EXPECT_TRUE(calendrier::Republicain_DansPlage({10, 4, 14}));
}

}  // namespace
