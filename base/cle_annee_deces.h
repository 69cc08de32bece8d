// The sort key of a death year as read, the same in both editions: the year
// key of Personne::Cle_Annee, or "Z   " (after every year) when its first
// three characters are not a number.
#pragma once

#include <string>

namespace Personne {
std::string Cle_AnneeDeces_DeAnnee(const std::string& annee);
}  // namespace Personne
