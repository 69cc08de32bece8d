// The years or dates of birth and death shown beside a person's name.
#pragma once

#include <cstdint>
#include <string>

// Short form, years only: "o1850", "+1910", "1850-1910", a stored day and
// month qualified "BEF" or "BET" marking its year "<", "AFT" ">", "ABT",
// "EST" or "CAL" "~" ("1850-<1910"); "" without years.
std::string Calculer_DatesVie(const int32_t& personne);
// Long form with the days and months as shown: " (o<birth>)", " (+<death>)"
// or " (<birth> - <death>)"; "" without birth and death data.
std::string Nommer_PersonneDates(const int32_t& personne);
