/*
 * Checks reading, coding and normalising of date texts, mostly through tables of a text and its
 * expected result. The DatesTest fixture starts each of its tests with the order dd/mm/yyyy and
 * the French catalogue open. Tests then assign the global OrdreDate directly, or open a catalogue
 * with some words changed, and the fixture puts the old order back and closes the catalogue
 * afterwards. The failure messages print the row, so one loop can cover many cases.
 */
#include "common/dates.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "common/date_display.h"
#include "common/dates_test_support.h"
#include "platform/cp1252.h"

namespace {

using dates_test::DatesTest;

// A row whose result depends on the date order: ordre is assigned to OrdreDate before texte is
// passed to the function under test.
struct Cas {
  const char* ordre;
  const char* texte;
  const char* attendu;
};

// Needs no fixture, since the pattern comes in as an argument and neither OrdreDate nor a
// catalogue is involved.
TEST(OrdreDateTest, FollowsTheDayMonthYearFieldsOfTheLocalePattern) {
  const std::pair<const char*, const char*> cas[] = {
      {"dd/MM/yyyy", "dd/mm/yyyy"},          {"dd.MM.yy", "dd/mm/yyyy"},
      {"M/d/yy", "mm/dd/yyyy"},              {"yyyy-MM-dd", "yyyy/mm/dd"},
      {"yy/dd/MM", "yyyy/dd/mm"},            {"MM/yyyy/dd", "mm/yyyy/dd"},
      {"dd/yyyy/MM", ""},                    {"", ""},
      {"dddd, MMMM d, yyyy", "mm/dd/yyyy"},  // the weekday's name is not the day
      {"d 'de' MMMM 'de' y", "dd/mm/yyyy"},  // quoted text is not a field
  };
  for (const auto& [format, ordre] : cas) EXPECT_EQ(OrdreDate_DuFormat(format), ordre) << format;
}

TEST_F(DatesTest, DetectsTheOrderOfTheUserLocale) {
  const std::pair<QLocale, const char*> cas[] = {
      {QLocale(QLocale::French, QLocale::France), "dd/mm/yyyy"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "mm/dd/yyyy"},
      {QLocale(QLocale::Japanese, QLocale::Japan), "yyyy/mm/dd"},
  };
  // A default-constructed QLocale takes the default locale of the moment, so this keeps the one to
  // put back at the end.
  QLocale avant;
  for (const auto& [locale, ordre] : cas) {
    QLocale::setDefault(locale);
    // Detecter_OrdreDate leaves OrdreDate alone when it finds no order. Clearing it first makes a
    // failed detection show as "" and not as the value of the row before.
    OrdreDate.clear();
    Detecter_OrdreDate();
    EXPECT_EQ(OrdreDate, ordre) << S(locale.name());
  }
  // The default locale belongs to the whole process, so later tests would otherwise run under the
  // Japanese one. The loop uses EXPECT, which does not stop the test, so this line is reached
  // after a mismatch too.
  QLocale::setDefault(avant);
}

// The two orders with the month before the day swap the parts, so "12/3" becomes "3/12". Under ""
// and mm/yyyy/dd a text with "/" gives "", while one without "/" comes back unchanged under any of
// the orders tried.
TEST_F(DatesTest, OrdersDayAndMonthForTheDateReader) {
  const Cas cas[] = {
      {"dd/mm/yyyy", "12/3", "12/3"}, {"yyyy/dd/mm", "12/3", "12/3"}, {"mm/dd/yyyy", "12/3", "3/12"},
      {"yyyy/mm/dd", "12/3", "3/12"}, {"", "12/3", ""},               {"mm/yyyy/dd", "12/3", ""},
      {"", "12 mars", "12 mars"},     {"mm/dd/yyyy", "ABT 1900", "ABT 1900"},
  };
  for (const Cas& c : cas) {
    OrdreDate = c.ordre;
    EXPECT_EQ(Ordonner_JourMois(c.texte), c.attendu) << c.ordre << " " << c.texte;
  }
}

TEST_F(DatesTest, TellsRealDatesFromOtherTexts) {
  const std::pair<const char*, bool> cas[] = {
      {"12/3/1900", true},     {"31/2/1900", false},      {"29/2/1900", false},  {"29/2/2000", true},
      {"12/3", false},         {"12 MAR 1900", true},     {"12 mars 1900", true}, {"12 March 1900", true},
      {"1 DÉCEMBRE 1900", true}, {"12/13/1900", false},   {"0/3/1900", false},   {"12/3/1900 x", false},
      {"ABT 1900", false},     {"12 3 1900", true},       {" 12 / 3 / 1900 ", true}, {"12//1900", false},
      {"44 BC", false},        {"12/3/1900 BC", false},   {"1/1/100", true},     {"1/1/099", false},
      {"31/12/9999", true},    {"1/1/10000", false},      {"", false},           {"12 MAR MAR", false},
  };
  // The fields are day, month, year under each of these orders. "12/13/1900" must stay false even
  // under mm/dd/yyyy, where the plain reader's field order would make it 13 December.
  for (const char* ordre : {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd", "yyyy/dd/mm"}) {
    OrdreDate = ordre;
    for (const auto& [texte, date] : cas) EXPECT_EQ(Tester_Date(texte), date) << ordre << " " << texte;
  }
  // No text is a date under these two orders, so even the rows marked true must be refused.
  for (const char* ordre : {"", "mm/yyyy/dd"}) {
    OrdreDate = ordre;
    for (const auto& [texte, date] : cas) EXPECT_FALSE(Tester_Date(texte)) << ordre << " " << texte;
  }
}

// Worked example: 1/1/1900 is day 2, the 31 days of January and 28 of February bring 1 March to
// 61, and 12 March is 72. The rows for years 29 and 30 mark the turn from 2029 back to 1930. The
// result 0 is a real day, 30/12/1899, as well as the answer for a text that is no date, so callers
// that must tell them apart ask Tester_Date.
TEST_F(DatesTest, CountsDaysFromTheThirtiethOfDecember1899) {
  const std::pair<const char*, int32_t> cas[] = {
      {"30/12/1899", 0},       {"1/1/1900", 2},          {"12/3/1900", 72},       {"1/1/2000", 36526},
      {"29/12/1899", -1},      {"1/1/100", -657434},     {"31/12/9999", 2958465}, {"12/3/1900abc", 72},
      {"12 mars 1900", 72},    {"1 JAN 2000", 36526},    {"1/1/29", 47119},       {"1/1/30", 10959},
      {"1/1/00", 36526},
  };
  for (const char* ordre : {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd", "yyyy/dd/mm"}) {
    OrdreDate = ordre;
    for (const auto& [texte, jour] : cas) EXPECT_EQ(Calculer_NumeroJour(texte), jour) << ordre << " " << texte;
  }
}

// Unlike Tester_Date, which takes day, month, year, this reader follows OrdreDate: 12 March is
// "3/12/1900" under mm/dd/yyyy. A month name may stand on either side of the day, as the two MAR
// rows of that order show.
TEST_F(DatesTest, ReadsDatesInTheOrderOfTheSystem) {
  // The date reader itself takes the fields as the system writes them.
  struct Lecture {
    const char* ordre;
    const char* texte;
    int32_t jour;
  };
  const Lecture cas[] = {
      {"dd/mm/yyyy", "12/3/1900", 72},   {"mm/dd/yyyy", "3/12/1900", 72},   {"yyyy/mm/dd", "1900/3/12", 72},
      {"yyyy/dd/mm", "1900/12/3", 72},   {"mm/dd/yyyy", "MAR 12 1900", 72}, {"mm/dd/yyyy", "12 MAR 1900", 72},
      {"yyyy/mm/dd", "1900 MAR 12", 72}, {"dd/mm/yyyy", "12 mars 00", 36597},
  };
  for (const Lecture& c : cas) {
    OrdreDate = c.ordre;
    // No row expects -1, so a reader that returned true without setting the number would be
    // caught.
    int32_t jour = -1;
    EXPECT_TRUE(Lire_DateSysteme(c.texte, jour)) << c.ordre << " " << c.texte;
    EXPECT_EQ(jour, c.jour) << c.ordre << " " << c.texte;
  }
}

TEST_F(DatesTest, ReadsMonthNamesOfTheCatalogue) {
  // Message 732 is the word for March. The text below has it in lower case, so the match must also
  // ignore case.
  CatalogueModifie({{732, "Lenzing"}});
  int32_t jour = 0;
  EXPECT_TRUE(Lire_DateSysteme("12 lenzing 1900", jour));
  EXPECT_EQ(jour, 72);
}

// The order of the rows matters. "12 mars 1900" is coded in the first row and must be left alone
// in the third, once March is called Lenzing, so words remembered from an earlier catalogue would
// show up here.
TEST_F(DatesTest, CodesTheWordsOfTheCatalogueOpenAtTheTime) {
  // Each catalogue in turn, the coding of the one before kept by none.
  const struct {
    // Changes to the French words, by message number; an empty text removes the word. Without 834
    // the "et" of a range is not recognised and stays as ET, and the last row gets AND again from
    // the full list.
    std::map<int, std::string> changes;
    const char* texte;
    const char* attendu;
  } cas[] = {
      {{}, "12 mars 1900", "12/3/1900"},
      {{{732, "Lenzing"}}, "12 lenzing 1900", "12/3/1900"},
      {{{732, "Lenzing"}}, "12 mars 1900", "12 mars 1900"},
      {{{828, "environ"}}, "environ 1900", "ABT 1900"},
      {{{828, "environ"}}, "vers 1900", "vers 1900"},
      {{{834, ""}}, "entre 1900 et 1910", "BET 1900 ET 1910"},
      {{}, "entre 1900 et 1910", "BET 1900 AND 1910"},
  };
  for (const auto& c : cas) {
    CatalogueModifie(c.changes);
    EXPECT_EQ(Coder_Date(c.texte), c.attendu) << c.texte;
  }
}

TEST_F(DatesTest, ReplacesTheFirstDayWordAsAWholeWord) {
  // The word is replaced only with a blank after it, so "mai 1er" stays. Case counts, so "1ER"
  // stays, and "11er" stays because the word does not begin there. Two in a row are both replaced.
  const std::pair<const char*, const char*> cas[] = {
      {"1er janvier 1900", "1 janvier 1900"}, {"le 1er mai", "le 1 mai"},
      {"1er 1er mai", "1 1 mai"},             {"mai 1er", "mai 1er"},
      {"1ER janvier", "1ER janvier"},         {"11er mai", "11er mai"},
      {"", ""},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(Remplacer_Premier(texte), attendu) << texte;
}

TEST_F(DatesTest, ReplacesAFirstDayWordOfAnyLength) {
  CatalogueModifie({{848, "premier"}});
  EXPECT_EQ(Remplacer_Premier("premier mai 1900"), "1 mai 1900");
  EXPECT_EQ(Coder_Date("premier mai 1900"), "1/5/1900");
  // Here the word and its replacement are the same. A replacement that searched again from the
  // start until nothing was found would never end.
  CatalogueModifie({{848, "1"}});
  EXPECT_EQ(Remplacer_Premier("1 mai 1900"), "1 mai 1900");
  // With the message removed there is no word to look for, and the text must come back as it was.
  CatalogueModifie({{848, ""}});
  EXPECT_EQ(Remplacer_Premier("1er mai 1900"), "1er mai 1900");
  EXPECT_EQ(Coder_Date("mai 1900"), "MAY 1900");
}

// A real date becomes d/m/yyyy, and a day and month become d/m with the day as typed ("05 mars"
// gives "05/3"). What is no real date falls back to code words, so "31 février" gives "31 FEB".
// Under the order "" nothing is a date and the same fallback applies. A text without date words,
// such as "à Noël", is only trimmed and keeps its case.
TEST_F(DatesTest, CodesTypedDates) {
  const Cas cas[] = {
      {"dd/mm/yyyy", "12 mars 1900", "12/3/1900"},
      {"mm/dd/yyyy", "12 mars 1900", "12/3/1900"},
      {"yyyy/mm/dd", "12 mars 1900", "12/3/1900"},
      {"yyyy/dd/mm", "12 Mars 1900", "12/3/1900"},
      {"dd/mm/yyyy", "12 mars", "12/3"},
      {"dd/mm/yyyy", "05 mars", "05/3"},
      {"dd/mm/yyyy", "1er janvier", "1/1"},
      {"mm/dd/yyyy", "29 février", "29/2"},
      {"dd/mm/yyyy", "31 février", "31 FEB"},
      {"dd/mm/yyyy", "31 février 2000", "31 FEB 2000"},
      {"dd/mm/yyyy", "12 DECEMBRE 1900", "12/12/1900"},
      {"dd/mm/yyyy", "vers 1900", "ABT 1900"},
      {"dd/mm/yyyy", "vers 12 mars", "ABT 12 MAR"},
      {"dd/mm/yyyy", "avant 1900", "BEF 1900"},
      {"dd/mm/yyyy", "après 1900", "AFT 1900"},
      {"dd/mm/yyyy", "estimée 1900", "EST 1900"},
      {"dd/mm/yyyy", "calculée 1900", "CAL 1900"},
      {"dd/mm/yyyy", "entre 1900 et 1910", "BET 1900 AND 1910"},
      {"dd/mm/yyyy", "entre mars 1900 et mars 1901", "BET MAR 1900 AND MARS 1901"},
      {"dd/mm/yyyy", "  à Noël  ", "à Noël"},
      {"dd/mm/yyyy", "", ""},
      {"dd/mm/yyyy", "12/3/1900", "12/3/1900"},
      {"", "12 mars 1900", "12 MAR 1900"},
      {"", "12 mars", "12 MAR"},
  };
  for (const Cas& c : cas) {
    OrdreDate = c.ordre;
    EXPECT_EQ(Coder_Date(c.texte), c.attendu) << c.ordre << " [" << c.texte << "]";
  }
}

// Words that are not recognised stay in upper case, like LE, and a month name without a year after
// it is not coded: "12 mars" gives "12 MARS". A dash before the last word marks the era, so "-44"
// becomes "44 BC", while a dash between digits becomes a blank. Both months of a range are coded
// here, whereas Coder_Date codes the first.
TEST_F(DatesTest, NormalisesFreeFrenchAndEnglishDates) {
  const std::pair<const char*, const char*> cas[] = {
      {"1er janvier 1900", "1 JAN 1900"},
      {"1st January 1900", "1 JAN 1900"},
      {"Vers 1900", "ABT 1900"},
      {"about 1900", "ABT 1900"},
      {"entre 1900 et 1910", "BET 1900 AND 1910"},
      {"between 1900 and 1910", "BET 1900 AND 1910"},
      {"Entre mars 1900 et mars 1901", "BET MAR 1900 AND MAR 1901"},
      {"avant le 3 août 1900", "BEF LE 3 AUG 1900"},
      {"estimée 1900", "EST 1900"},
      {"calculated 1900", "CAL 1900"},
      {"12 mai 1900", "12 MAY 1900"},
      {"-44", "44 BC"},
      {"ABT -44", "ABT 44 BC"},
      {"12 mars", "12 MARS"},
      {"", ""},
      // A dash inside the last word is no era mark.
      {"12-3-1900", "12 3 1900"},
      {"1870-1875", "1870 1875"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(Normaliser_Date(texte), attendu) << texte;
}

// Lines are tried in turn and the first that is wholly a date gives the year: in "Acte 12", "vers
// 1865", "1870" the second line wins with 1865. A year inside a sentence does not count, nor does
// a date written with slashes.
TEST_F(DatesTest, TheYearOfALineThatIsWhollyADate) {
  const std::pair<const char*, int> cas[] = {
      {"1865", 1865},
      {"  1865  ", 1865},
      {"vers 1865", 1865},
      {"ABT 1865", 1865},
      {"avant 1865", 1865},
      {"après 1865", 1865},
      {"mars 1865", 1865},
      {"12 mars 1865", 1865},
      {"1er mars 1865", 1865},
      {"ABT 12 MAR 1865", 1865},
      {"entre 1860 et 1870", 1860},
      {"BET MAR 1860 AND 1870", 1860},
      {"Notes\r\n1865", 1865},
      {"Acte 12\r\nvers 1865\r\n1870", 1865},
      // Not wholly a date, or no year of the calendar.
      {"", 0},
      {"Registre de 1865", 0},
      {"1865 Dijon", 0},
      {"12 mars", 0},
      {"12", 0},
      {"-44", 0},
      {"12345", 0},
      {"32 mars 1865", 0},
      {"entre 1860", 0},
      {"12/3/1865", 0},
      {"Acte dressé à Dijon le 12 mars 1865 en présence de deux témoins 1865", 0},
  };
  for (const auto& [texte, annee] : cas) EXPECT_EQ(Annee_LigneDate(texte), annee) << texte;
  // A date the import writes for a year it cannot place on a day.
  for (const char* gedcom : {"1865", "ABT 1865", "BEF 1865", "AFT 1865", "EST 1865", "CAL 1865", "MAR 1865",
                             "BET 1865 AND 1870", "ABT 12 MAR 1865"})
    EXPECT_EQ(Annee_LigneDate("\r\n" + Traduire_DateTexte(gedcom)), 1865) << gedcom;
}

TEST_F(DatesTest, NormalisedDatesAreReadAsDates) {
  // The order is month first on purpose: "1 JAN 1900" must still be read as day, month, year.
  OrdreDate = "mm/dd/yyyy";
  std::string d = Normaliser_Date("1er janvier 1900");
  // Stops the test on failure, since the day number of a text that is no date would tell nothing
  // more.
  ASSERT_TRUE(Tester_Date(d));
  EXPECT_EQ(Calculer_NumeroJour(d), 2);
  EXPECT_FALSE(Tester_Date(Normaliser_Date("-44")));
}

}  // namespace
