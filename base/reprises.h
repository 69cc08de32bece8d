// Whole-base rewrites of the names, run as long jobs on the job host and
// stopped by the execution frame's cancel button (DemandeArret). They write
// through the person accessors; the next save writes the changes.
#pragma once

#include <cstdint>
#include <string>

namespace Reprises {

// Rewrites every surname by ConversionNom and the first names by
// ConversionPrenom, and brings the surname value ("|") of each changed
// person's text into line with the new surname.
void Reprise_MinMaj();

// Rebuilds the surname ("|") and first-name ("¶") values of every person
// text from the identity, then adds a first-name keyword definition when the
// base has none (even when the walk was stopped).
void Reprise_MotsCles();

// The treatments of one text, exposed for their tests.
// The text with the value of the first `marqueur` replaced by `valeur` (the
// marker kept), or with `marqueur` and `valeur` put at the head of its first
// line when it has no such marker.
std::string Remplacer_Valeur(const std::string& texte, char marqueur, const std::string& valeur);
// The text with the first-name keyword `motCle` ("¶" and the value) in place.
std::string Placer_Prenom(const std::string& texte, const std::string& motCle);

}  // namespace Reprises
