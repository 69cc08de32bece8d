// The converter between the republican calendar of the years I to XIV and
// the Gregorian years 1792 to 1805, from 1 Vendémiaire I (22 September 1792)
// to 10 Nivôse XIV (31 December 1805). A date is a day, a month index and a
// year index, each counted from 1: Gregorian year index k is the year
// 1791 + k, republican year index k the year k; republican month 13 stands
// for the complementary days at the end of the year.
#pragma once

#include <optional>

namespace calendrier {

inline constexpr int kAnnees = 14;  // years of each list
inline constexpr int kMoisRepublicains = 13;
inline constexpr int kPremiereAnneeGregorienne = 1792;

struct Date {
  int jour = 0;
  int mois = 0;
  int annee = 0;
  bool operator==(const Date&) const = default;
};

// Days added to a Gregorian day, by Gregorian month (1 to 12) and year index
// (1 to 14), and to a republican day, by republican month (1 to 13) and year
// index. The cells no date of the span reaches (January to August 1792,
// Pluviôse to the complementary days of XIV) hold 0.
extern const int DecalageVersRepublicain[12][kAnnees];
extern const int DecalageVersGregorien[kMoisRepublicains][kAnnees];

// Whether the date lies on or after 22 September 1792 (Gregorian), on or
// before 10 Nivôse XIV (republican). Month and year indexes must be in their
// lists; a day past the end of its month is counted on into the next one, as
// the conversions count it.
bool Gregorien_DansPlage(const Date& g);
bool Republicain_DansPlage(const Date& r);

// The conversions: day d (1 to 31, 1 to 30), month and year index in their
// lists. A date outside the span gives nothing.
std::optional<Date> Vers_Republicain(const Date& g);
std::optional<Date> Vers_Gregorien(const Date& r);

}  // namespace calendrier
