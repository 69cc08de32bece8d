// The identity text of a person as the person window and the quick creation
// compose it, and the guard on typed texts: a "#" would end the stored text
// early and a ";" would shift the identity's parts, so neither reaches the
// base from a plain field.
#pragma once

#include <string>
#include <string_view>

// A typed text made safe for a "#"-ended text: "#" becomes "*"; with
// `pointVirgule`, a ";" becomes a blank too (a part of the identity that
// must stay one part).
std::string Texte_Protege(std::string_view texte, bool pointVirgule = false);
// Surname, first name and other first names separated by ";", then the coded
// birth and death day-months when at least one of them is given (three parts
// or five). The parts are taken as given and guarded.
// The ";" shortcuts of the name boxes: a ";" in the surname moves what
// follows it to the front of the first name (joined by ";"), then a ";" in
// the first name moves what follows it to the front of the other first
// names (joined by a blank).
void Deplacer_PointsVirgules(std::string& nom, std::string& prenom, std::string& autres);
// The date item of a stored keyword line, from a row's day-month and year:
// nothing when both are empty, else a blank and the date. The year is
// padded with blanks to 4 characters (in `annee` too) unless it is joined
// by "/" to a numeric day and month that make a valid date.
std::string Element_DateMotCle(const std::string& jour, std::string& annee);
std::string Composer_Identite(const std::string& nom, const std::string& prenom, const std::string& autres,
                              const std::string& jourNaissance, const std::string& jourDeces);
