// Stored dates: the order in which dates are read, the date reader, and the
// coding of typed dates into the stored date texts.
//
// A stored date text is "d/m/yyyy" (a complete date), "d/m" (day and month,
// the year kept apart), a coded text in upper case with the words JAN to DEC,
// ABT, AFT, BEF, EST, CAL, BET ... AND and a trailing " BC", or a plain text.
#pragma once

#include <cstdint>
#include <string>

// The order in which the date reader takes the three numbers of an
// all-numeric date: "dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd", "yyyy/dd/mm",
// "mm/yyyy/dd" (no text is a date), or "" (not detected: no text is a date).
extern std::string OrdreDate;

// Sets OrdreDate from the short-date format of the user's locale; leaves it
// unchanged when that format is in none of the five orders.
void Detecter_OrdreDate();
// The OrdreDate value of a locale short-date pattern ("dd/MM/yyyy",
// "M/d/yy", "yyyy-MM-dd"...), by the order of its day, month and year
// fields; "" when the pattern is in none of the five orders.
std::string OrdreDate_DuFormat(const std::string& format);

// The date reader: three fields in the order of OrdreDate, separated by "/"
// or blanks. A field is a number or a month name (the catalogue's names,
// the French and English names, the codes JAN to DEC, in any case and
// without regard to accents); with a month name the two numbers left are
// the day and the year in the order of OrdreDate. A year of one or two
// digits falls in 1930 to 2029; other years run from 100 to 9999. Returns
// true with the day number (day 0 is 30 December 1899) for a real date.
bool Lire_DateSysteme(const std::string& texte, int32_t& numeroJour);
// The same reader with its fields in the given order (one of OrdreDate's
// values), whatever the user's setting.
bool Lire_DateOrdre(const std::string& texte, const std::string& ordre, int32_t& numeroJour);

// A day "/" month text in the order of OrdreDate (unchanged without "/";
// "" under an order in which no text is a date).
std::string Ordonner_JourMois(const std::string& s);
// Whether a day, month and year text ("/" or blank separated) is a real date.
bool Tester_Date(const std::string& s);
// The day number of a day, month and year text; only the first four
// characters of the year count. 0 for a text that is no date.
int32_t Calculer_NumeroJour(const std::string& s);
// The text with the catalogue's word for the first day of a month (message
// 848) replaced by "1" wherever it stands as a whole word followed by a blank.
std::string Remplacer_Premier(const std::string& s);
// The stored date text of a date typed or shown in the interface language.
std::string Coder_Date(const std::string& s);
// The coded text of a free French or English date text.
std::string Normaliser_Date(const std::string& s);
// The year of the first line of a text that is wholly a date with a year
// (outer blanks aside), in any of the words Normaliser_Date reads: a year
// alone ("1865"), a month and a year, a day, a month and a year, any of
// these after a qualifier ("vers 1865", "ABT MAR 1865", "avant 1865"), or
// a range, whose first date gives the year ("entre 1860 et 1870"). Lines end
// at CR or LF. 0 when no line is such a date or its year lies outside 100 to
// 9999, or is before the common era ("44 BC").
int Annee_LigneDate(const std::string& texte);
// The year of a text that is a year alone, digits only (outer blanks
// aside), from 100 to 9999; 0 for any other text.
int Annee_Seule(const std::string& texte);
