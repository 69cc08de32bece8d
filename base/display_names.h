// Display names of persons: the name made of the parts that the per-base
// setting AffichageNom lists (FNAM first name, BIRN surname, OFNM other
// first names, NUMB the numbers under the reference persons, FATN / MOTN the
// father's / mother's surname, or the code of a person data keyword), then
// the same with the life years, or with the dated and placed birth and death.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The numbers of the reference persons' relatives.
#include "base/reference_numbering.h"

// The display name. n's keyword data is read only when AffichageNom names
// a keyword, and then left in DonneesMotsCles.
std::string Nom_Personne(const int32_t& n);
// The same name, leaving DonneesMotsCles as it is. For writers that name
// many persons while they use DonneesMotsCles.
std::string Nom_PersonneSeul(const int32_t& n);
// The name, then "(o1850) ", "(+1910)" or "(1850-1910)" with "<", ">" or "~"
// before a year whose day and month is before, after or about a date.
std::string Nom_DatesVie(const int32_t& n);
// What Nom_DatesVie puts after the name: a blank, then the life years as
// it writes them.
std::string Annees_Vie(const int32_t& n);
// The name, then " °" with the birth date and place and " †" with the death
// date and place.
std::string Nom_DatesLieux(const int32_t& n);
// The role of person n in its k-th event as the sheets say it: the label of
// its code, a deceased woman being "Défunte" (message 919) rather than the
// code's label. The code's label itself stays what the windows and the
// exports read.
std::string Role_Affiche(const int32_t& n, const int32_t& k);
