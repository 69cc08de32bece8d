// What the printing tools share: a copy of a base opened in place of the
// base itself, so that the additions a tool makes to show a sheet never
// reach the user's file, and those additions.
#pragma once

#include <cstdint>
#include <string>

// Copies `base` to `copie` and opens the copy with the French catalogue;
// false (after a message on the terminal) when either cannot be opened.
bool Ouvrir_CopieBase(const std::string& base, const std::string& copie);
// Closes the copy and deletes it.
void Fermer_CopieBase(const std::string& copie);

// A further union of `epoux` and `epouse` from `annee`, with its text (day
// code and place); its number.
int32_t Ajouter_Union(int32_t epoux, int32_t epouse, const std::string& annee, const std::string& texte = "");

// Three documents on event `evenement` (the first with a file and a comment,
// the second with neither, the third a web address), in the document
// order, and a long comment in rich text with accents on the event.
void Ajouter_DocumentsEvenement(int32_t evenement);
