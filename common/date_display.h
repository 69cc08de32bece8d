// Stored dates shown in the interface language: month names, date words and
// weekday names come from the message catalogue.
#pragma once

#include <cstdint>
#include <string>

// The display form of a stored day "/" month (the year of a complete date is
// dropped) or of a coded text: "12/3" -> "12 mars", "1/1" -> "1er janvier",
// "ABT 12 MAR" -> "vers 12 mars".
std::string Traduire_Date(const std::string& s);
// The display form of a whole date text: English and coded month names,
// the catalogue's own words in any case, days " 01 " to " 09 " and a
// trailing " BC" (shown as a negative year).
std::string Traduire_DateTexte(const std::string& s);
// The weekday name of a displayed complete date (a day, a month name and a
// four-digit year) followed by one blank, or "".
std::string Nommer_JourSemaine(const std::string& s);
// The weekday name of a day number: messages 598 (Monday) to 603 (Saturday)
// and 604 (Sunday).
std::string Nom_JourSemaine(int32_t jour);
// A day number as the event window shows it: the date "dd mmmm yyyy"
// through Traduire_DateTexte ("2 mai 1850", "1er mai 1850").
std::string Texte_DateEvenement(int32_t jour);
// An event's day as the sheets show it: the weekday name, a blank and
// Texte_DateEvenement ("jeudi 2 mai 1850").
std::string Date_JourEvenement(int32_t jour);
// A day number as d/m/yyyy, day and month without a leading zero.
std::string Date_CourteDuNumero(int32_t jour);
// Today as dd/mm/yyyy, whatever the order of the system's dates (the date
// line of printed pages and HTML pages).
std::string Date_Jour();
