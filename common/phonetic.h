// Phonetic codes of names, for the duplicate search: four characters, the
// first letter of the rewritten name and up to three consonant classes,
// padded with "0" ("0000" for an empty name).
#pragma once

#include <string>
#include <string_view>

// The running edition's rules: the earlier edition has no "BV" rewrite.
std::string Calculer_Phonetique(std::string_view nom);
// True for exactly one of "A", "E", "I", "O", "U", "Y".
bool Tester_Voyelle(std::string_view c);
// True when the two codes are taken for the same name.
bool Comparer_Phonetiques(std::string_view code1, std::string_view code2);
