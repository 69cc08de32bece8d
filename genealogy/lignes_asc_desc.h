// The entry lines of the ancestor and descendant reports: where the person
// of entry k of the last search stands in the set, one segment per place
// (generation, Sosa number or label, the child or parent it was reached
// through). Text segments begin with "#", HTML ones with a NUL character.
#pragma once

#include <cstdint>
#include <string>

// Ancestors: the occurrences ordered by generation and Sosa number; those of
// one generation reached through one child share a segment, their further
// numbers appended after the first ("+" follows a number past generation
// 30). E.g. "#Génération 5 - Sosa 12 - père de Jean Martin 20".
std::string Ligne_Ascendant(const int32_t& k);
// The same with the child as a link: to its page of the site ("i<n>.htm"
// in frame M) when ModeSite is 1, to its anchor "#i<n>" otherwise.
std::string HTM_LigneAscendant(const int32_t& k);
// Descendants: one segment per recorded occurrence, by generation and label,
// each followed by " - <c> Occurrences" when the person was reached c > 1
// times through the parent and generation of its entry.
std::string Ligne_Descendant(const int32_t& k);
std::string HTM_LigneDescendant(const int32_t& k);
// A descendant label as it is shown: its soft hyphens (which order the
// labels but which browsers and word processors hide) written as "-".
std::string Libelle_Affiche(const std::string& libelle);
