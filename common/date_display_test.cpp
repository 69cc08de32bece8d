/*
 * Runs tables of stored and coded dates through the display functions and compares the results
 * with the French text expected. The cases rest on two pieces of shared state: the open catalogue,
 * which supplies the words, and the global OrdreDate, which the weekday tests set before calling
 * Nommer_JourSemaine. The last test goes the other way: shown text passed to Coder_Date and
 * Normaliser_Date must give the codes back.
 */
#include "common/date_display.h"

#include <gtest/gtest.h>

#include "common/dates_test_support.h"
#include "platform/runtime.h"

namespace {

using dates_test::DatesTest;
using Paire = std::pair<const char*, const char*>;

TEST_F(DatesTest, ShowsStoredDaysAndMonths) {
  // A month outside 1 to 12 or a missing one leaves the text as it stands. "10/3" checks that only
  // a whole day of 1 takes "1er".
  const Paire cas[] = {
      {"12/3", "12 mars"},       {"12/3/1900", "12 mars"}, {"01/3", "1er mars"},   {"1/3", "1er mars"},
      {"10/3", "10 mars"},       {"31/12", "31 décembre"}, {"12/0", "12/0"},       {"12/", "12/"},
      {"12/13", "12/13"},        {"", ""},
  };
  for (const auto& [stocke, affiche] : cas) EXPECT_EQ(Traduire_Date(stocke), affiche) << stocke;
}

TEST_F(DatesTest, ShowsCodedDatesWithTheCatalogueWords) {
  // Only the first MAR of the range is translated, and a lower-case "mar" is not taken for a code.
  const Paire cas[] = {
      {"12 MAY 1900", "12 mai 1900"},
      {"ABT 12 MAR", "vers 12 mars"},
      {"1 JAN 1900", "1er janvier 1900"},
      {"BET MAR 1900 AND MAR 1901", "entre mars 1900 et MAR 1901"},
      {"BEF 1900", "avant 1900"},
      {"AFT 1900", "après 1900"},
      {"EST 1900", "estimée 1900"},
      {"CAL 1900", "calculée 1900"},
      {"12 FEB", "12 février"},
      {"12 mar 1900", "12 mar 1900"},
      {"  Noël ", "Noël"},
  };
  for (const auto& [stocke, affiche] : cas) EXPECT_EQ(Traduire_Date(stocke), affiche) << stocke;
}

TEST_F(DatesTest, ShowsWholeDateTexts) {
  // Here a month that ends the text stays coded ("12 JAN"), whereas Traduire_Date shows "12 FEB"
  // as "12 février". CAL is translated at the start of a text but not in the middle of a sentence.
  const Paire cas[] = {
      {"44 BC", "-44"},
      {"ABT 44 BC", "vers -44"},
      {"12 MARCH 1900", "12 mars 1900"},
      {"12 MAR 1900", "12 mars 1900"},
      {"12 MAY 1900", "12 mai 1900"},
      {"12 MARS 1900", "12 mars 1900"},
      {"vers 12 Aout 1900", "vers 12 août 1900"},
      {"01 JAN 1900", "1er janvier 1900"},
      {"05 JAN 1900", "5 janvier 1900"},
      {"10 JAN 1900", "10 janvier 1900"},
      {"1ER JAN 1900", "1er janvier 1900"},
      {"12 JAN", "12 JAN"},
      {"BET 1900 AND 1910", "entre 1900 et 1910"},
      {"ENTRE 1900 ET 1910", "entre 1900 et 1910"},
      {"EST 1900", "estimée 1900"},
      {"CAL 12 FEB 1900", "calculée 12 février 1900"},
      {"né CAL 1900 et il est mort", "né CAL 1900 et il est mort"},
      {"", ""},
  };
  for (const auto& [texte, affiche] : cas) EXPECT_EQ(Traduire_DateTexte(texte), affiche) << texte;
}

TEST_F(DatesTest, ShownWordsThatStillMatchTheirPatternAreNotSoughtAgain) {
  // Catalogue words in upper case are what their own patterns seek.
  CatalogueModifie({{734, "MAI"}, {834, "ET"}, {848, "1ER"}});
  const Paire cas[] = {
      {"12 mai 1900", "12 MAI 1900"},
      {"01 MAY 1900", "1ER MAI 1900"},
      {"1er mai 1900", "1ER MAI 1900"},
      {"entre 1900 et 1910", "entre 1900 ET 1910"},
  };
  for (const auto& [texte, affiche] : cas) EXPECT_EQ(Traduire_DateTexte(texte), affiche) << texte;
}

// Each word of a value is shown by its own word, however often it comes and
// however long the value (a damaged file's date of many thousand words).
TEST_F(DatesTest, EveryWordOfADateIsShownWhateverItsLength) {
  // Neighbouring words share a single blank, so a search that resumed after the closing blank of
  // one match would miss the next "ABT" or "01".
  const Paire cas[] = {
      {"ABT ABT ABT 1900", "vers vers vers 1900"},
      {"JAN FEB JAN 1900", "janvier février janvier 1900"},
      {"01 01 01 JAN 1900", "1er 1er 1er janvier 1900"},
      {"ABT 1 JAN 1900 AND ABT 2 FEB 1900", "vers 1 janvier 1900 et vers 2 février 1900"},
  };
  for (const auto& [texte, affiche] : cas) EXPECT_EQ(Traduire_DateTexte(texte), affiche) << texte;
  std::string longue, affichee;
  for (int k = 0; k < 25000; ++k) {
    longue += "ABT JAN ";
    affichee += "vers janvier ";
  }
  EXPECT_EQ(Traduire_DateTexte(longue + "1900"), affichee + "1900");
}

TEST_F(DatesTest, WholeDateTextsTakeTheWordsOfTheCatalogueOpenAtEachCall) {
  // A long job translates many dates in a row: the words of another
  // catalogue are those used from the next call on.
  EXPECT_EQ(Traduire_DateTexte("ABT 12 MAR 1900"), "vers 12 mars 1900");
  CatalogueModifie({{732, "Mars"}, {828, "environ"}});
  EXPECT_EQ(Traduire_DateTexte("ABT 12 MAR 1900"), "environ 12 Mars 1900");
  // The input is already in French: the word is matched in any case, then rewritten with the
  // catalogue's own capitals.
  EXPECT_EQ(Traduire_DateTexte("12 mars 1900"), "12 Mars 1900");
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  EXPECT_EQ(Traduire_DateTexte("ABT 12 MAR 1900"), "vers 12 mars 1900");
}

TEST_F(DatesTest, NamesTheWeekdayOfADisplayedDate) {
  const Paire cas[] = {
      {"12 mars 1900", "lundi "},  {"29 février 2000", "mardi "}, {"1er mars 1900", "jeudi "},
      {"3 mars 1900", "samedi "},  {"4 mars 1900", "dimanche "},  {"12 Mars 1900", "lundi "},
      {"12 mars", ""},             {"mars 1900", ""},             {"31 février 1900", ""},
      {"12 mars 19a0", ""},        {"12 x 1900", ""},             {"", ""},
  };
  for (const char* ordre : {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd", "yyyy/dd/mm"}) {
    OrdreDate = ordre;
    for (const auto& [texte, jour] : cas) EXPECT_EQ(Nommer_JourSemaine(texte), jour) << ordre << " " << texte;
  }
  // Positions knows neither of these orders, although OrdreDate_DuFormat can return "mm/yyyy/dd";
  // no weekday is expected then.
  for (const char* ordre : {"", "mm/yyyy/dd"}) {
    OrdreDate = ordre;
    EXPECT_EQ(Nommer_JourSemaine("12 mars 1900"), "") << ordre;
  }
}

TEST_F(DatesTest, ShortDateOfADayNumber) {
  struct Cas {
    int annee, mois, jour;
    const char* courte;
  } cas[] = {{1876, 5, 7, "7/5/1876"}, {2026, 12, 17, "17/12/2026"}, {850, 3, 9, "9/3/0850"}};
  for (const Cas& c : cas) EXPECT_EQ(Date_CourteDuNumero(vb::DayNumber(c.annee, c.mois, c.jour)), c.courte);
}

TEST_F(DatesTest, NamesTheWeekdayOfAStoredDayAndMonthWithItsYear) {
  // A person's stored day and month, shown and followed by the year kept apart.
  OrdreDate = "mm/dd/yyyy";
  EXPECT_EQ(Nommer_JourSemaine(Traduire_Date("12/3") + " 1900"), "lundi ");
  EXPECT_EQ(Nommer_JourSemaine(Traduire_Date("1/1") + " 1900"), "lundi ");
  // Coder_Date gives "ABT 12 MAR", shown again as "vers 12 mars"; with the qualifier in front, the
  // text is no complete date.
  EXPECT_EQ(Nommer_JourSemaine(Traduire_Date(Coder_Date("vers 12 mars")) + " 1900"), "");
}

}  // namespace

namespace {

TEST_F(DatesTest, ShownDatesCodeBackToTheStoredText) {
  // The person window stores what it shows through Coder_Date; the exchange
  // writers turn the shown day and month with its year back into date words.
  const char* stockes[] = {"ABT 12 MAR", "EST 12 MAR", "CAL 12 MAR", "BEF 1 JAN", "AFT 15 AUG", "BET 1 MAR AND 12 DEC"};
  // The BET case relies on the blank Mots_Date puts before the word of message 834: "entre" is
  // already coded as "BET" by then, and a bare "ET" would be found inside it.
  for (const char* d : stockes) {
    EXPECT_EQ(Coder_Date(Traduire_Date(d)), d) << d;
    // The year is needed for the match: Normaliser_Date codes only words with a blank on both
    // sides, so a final "mars" would stay "MARS".
    EXPECT_EQ(Normaliser_Date(Traduire_Date(d) + " 1900"), std::string(d) + " 1900") << d;
  }
  EXPECT_EQ(Coder_Date(Traduire_Date("1/1")), "1/1");
  // With no year given, Coder_Date tries the day in 2000, a leap year; a common year would fail
  // and give "29 FEB" instead.
  EXPECT_EQ(Coder_Date(Traduire_Date("29/2")), "29/2");
}

}  // namespace
