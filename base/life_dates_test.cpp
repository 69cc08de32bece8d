/*
 * Runs one table of birth and death data through both forms. Years are written to the person's
 * record and days go into the test sources, so each row covers the joining of the two.
 */
#include "base/life_dates.h"

#include <gtest/gtest.h>

#include "base/testing_base.h"
#include "base/testing_index.h"

using testing_support::BaseDeTest;
using testing_support::SourcesDeTest;

namespace {

TEST(DatesDeVie, ShortAndLongForms) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  SourcesDeTest sources;
  struct Cas {
    const char* naissance; const char* jourN; const char* jourNAffiche;
    const char* deces; const char* jourD; const char* jourDAffiche;
    const char* court; const char* longue;
  };
  // The row with days but no years separates the two forms: the short one is empty, the long one
  // still shows both days. The "xyz" row checks that an unknown qualifier adds no sign.
  const Cas cas[] = {
      {"1850", "ABT 1203", "vers 12 mars", "", "", "", "o~1850", " (overs 12 mars 1850)"},
      {"1850", "", "", "1910", "BET 0101", "entre 1 janv.", "1850-<1910", " (1850 - entre 1 janv. 1910)"},
      {"", "", "", "1910", "", "", "+1910", " (+1910)"},
      {"", "1203", "12 mars", "", "0405", "4 mai", "", " (12 mars - 4 mai)"},
      {"", "", "", "", "AFT 0405", "après 4 mai", "", " (+après 4 mai)"},
      {"", "", "", "", "", "", "", ""},
      {"1800", "BEF", "avant", "1850", "AFT", "après", "<1800->1850", " (avant 1800 - après 1850)"},
      {"1800", "EST", "", "1850", "CAL", "", "~1800-~1850", " (1800 - 1850)"},
      {"850", "xyz", "", "", "", "", "o850", " (o850)"},  // stored right-aligned
  };
  for (const Cas& c : cas) {
    // A new person for each row keeps the values of earlier rows out of the result.
    int32_t p = BaseDeTest::Nouvelle_Personne();
    Ecrire_AnneeNaissance(p, c.naissance);
    Ecrire_AnneeDeces(p, c.deces);
    // Both stored days come before both shown days here, unlike the order in Cas.
    sources.fiches[p] = {{}, {}, {}, c.jourN, c.jourD, c.jourNAffiche, c.jourDAffiche, {}, {}};
    EXPECT_EQ(Calculer_DatesVie(p), c.court) << c.naissance << "/" << c.deces;
    EXPECT_EQ(Nommer_PersonneDates(p), c.longue) << c.naissance << "/" << c.deces;
  }
}

}  // namespace
