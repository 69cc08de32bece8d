#include "ui/statistics/calendrier_republicain.h"

namespace calendrier {

// Columns: the years 1792 to 1805.
const int DecalageVersRepublicain[12][kAnnees] = {
    {0, 11, 11, 11, 10, 11, 11, 11, 10, 10, 10, 10, 9, 10},   // January
    {0, 12, 12, 12, 11, 12, 12, 12, 11, 11, 11, 11, 10, 11},  // February
    {0, 10, 10, 10, 10, 10, 10, 10, 9, 9, 9, 9, 9, 9},        // March
    {0, 11, 11, 11, 11, 11, 11, 11, 10, 10, 10, 10, 10, 10},  // April
    {0, 11, 11, 11, 11, 11, 11, 11, 10, 10, 10, 10, 10, 10},  // May
    {0, 12, 12, 12, 12, 12, 12, 12, 11, 11, 11, 11, 11, 11},  // June
    {0, 12, 12, 12, 12, 12, 12, 12, 11, 11, 11, 11, 11, 11},  // July
    {0, 13, 13, 13, 13, 13, 13, 13, 12, 12, 12, 12, 12, 12},  // August
    {14, 14, 14, 14, 14, 14, 14, 14, 13, 13, 13, 13, 13, 13}, // September
    {9, 9, 9, 8, 9, 9, 9, 8, 8, 8, 8, 7, 8, 8},               // October
    {10, 10, 10, 9, 10, 10, 10, 9, 9, 9, 9, 8, 9, 9},         // November
    {10, 10, 10, 9, 10, 10, 10, 9, 9, 9, 9, 8, 9, 9},         // December
};

// Columns: the years I to XIV.
const int DecalageVersGregorien[kMoisRepublicains][kAnnees] = {
    {21, 21, 21, 22, 21, 21, 21, 22, 22, 22, 22, 23, 22, 22},  // Vendémiaire
    {21, 21, 21, 22, 21, 21, 21, 22, 22, 22, 22, 23, 22, 22},  // Brumaire
    {20, 20, 20, 21, 20, 20, 20, 21, 21, 21, 21, 22, 21, 21},  // Frimaire
    {20, 20, 20, 21, 20, 20, 20, 21, 21, 21, 21, 22, 21, 21},  // Nivôse
    {19, 19, 19, 20, 19, 19, 19, 20, 20, 20, 20, 21, 20, 0},   // Pluviôse
    {18, 18, 18, 19, 18, 18, 18, 19, 19, 19, 19, 20, 19, 0},   // Ventôse
    {20, 20, 20, 20, 20, 20, 20, 21, 21, 21, 21, 21, 21, 0},   // Germinal
    {19, 19, 19, 19, 19, 19, 19, 20, 20, 20, 20, 20, 20, 0},   // Floréal
    {19, 19, 19, 19, 19, 19, 19, 20, 20, 20, 20, 20, 20, 0},   // Prairial
    {18, 18, 18, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 0},   // Messidor
    {18, 18, 18, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 0},   // Thermidor
    {17, 17, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 18, 0},   // Fructidor
    {16, 16, 16, 16, 16, 16, 16, 17, 17, 17, 17, 17, 17, 0},   // complementary days
};

namespace {

bool Dans_Listes(const Date& d, int mois) {
  return d.mois >= 1 && d.mois <= mois && d.annee >= 1 && d.annee <= kAnnees;
}

int Annee_Gregorienne(int indice) { return kPremiereAnneeGregorienne - 1 + indice; }

// The republican years III, VII and XI end with 6 complementary days, in
// September 1795, 1799 and 1803.
int Jours_Complementaires(int anneeGregorienne) {
  return anneeGregorienne == 1795 || anneeGregorienne == 1799 || anneeGregorienne == 1803 ? 6 : 5;
}

int Longueur_Mois(int mois, int anneeGregorienne) {
  switch (mois) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return anneeGregorienne == 1796 || anneeGregorienne == 1804 ? 29 : 28;
    default:
      return 31;
  }
}

}  // namespace

bool Gregorien_DansPlage(const Date& g) {
  if (!Dans_Listes(g, 12)) return false;
  // 1 Vendémiaire I is 22 September 1792.
  return g.annee > 1 || g.mois > 9 || (g.mois == 9 && g.jour >= 22);
}

bool Republicain_DansPlage(const Date& r) {
  if (!Dans_Listes(r, kMoisRepublicains)) return false;
  // 10 Nivôse XIV is 31 December 1805.
  return r.annee < kAnnees || r.mois < 4 || (r.mois == 4 && r.jour <= 10);
}

std::optional<Date> Vers_Republicain(const Date& g) {
  if (!Gregorien_DansPlage(g)) return std::nullopt;
  int d = g.jour + DecalageVersRepublicain[g.mois - 1][g.annee - 1];
  int a = g.annee;
  // q + 3 is the republican month of the Gregorian month's first day (after
  // September comes 11: 10 + 3 stands for the complementary days), moved on
  // when the day passes that month's 30 days.
  int q = g.mois <= 9 ? g.mois : g.mois + 1;
  if (d > 30) {
    if (q != 9) {
      ++q;
      d -= 30;
    } else {
      const int c = Jours_Complementaires(Annee_Gregorienne(g.annee));
      if (d > 30 + c) {
        q = 11;
        d -= 30 + c;
      } else {
        q = 10;
        d -= 30;
      }
    }
  }
  int r = q + 3;
  if (r > 13) {
    r -= 13;
    ++a;
  }
  return Date{d, r, a - 1};
}

std::optional<Date> Vers_Gregorien(const Date& r) {
  if (!Republicain_DansPlage(r)) return std::nullopt;
  int d = r.jour + DecalageVersGregorien[r.mois - 1][r.annee - 1];
  int g = r.mois + 8, b = r.annee;
  if (g > 12) {
    g -= 12;
    ++b;
  }
  const int longueur = Longueur_Mois(g, Annee_Gregorienne(b));
  if (d > longueur) {
    if (++g == 13) {
      g = 1;
      ++b;
    }
    d -= longueur;
  }
  return Date{d, g, b};
}

}  // namespace calendrier
