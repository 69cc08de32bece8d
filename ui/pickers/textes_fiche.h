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
std::string Composer_Identite(const std::string& nom, const std::string& prenom, const std::string& autres,
                              const std::string& jourNaissance, const std::string& jourDeces);
