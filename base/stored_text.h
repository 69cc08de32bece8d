// Reading the "#"-ended texts and the zero-ended number lists that the event
// and document stores keep in the base file.
#pragma once

#include <cstdint>
#include <string>

// Reads a "#"-ended text at `position` in chunks of `morceau` bytes: `texte`
// receives the chunks up to the one that holds the "#" (bytes after the "#"
// included). A text with no "#" after 32000 characters is damaged: the user
// is told ("Incident sur <objet> <numero> - Réorganisez votre base"),
// `texte` is empty and the result is false.
bool Lire_TexteBase(int32_t position, int32_t morceau, std::string& texte, const std::string& objet,
                    int32_t numero);
// The text without the CR LF pairs at its start and at its end.
std::string Oter_RetoursLigne(std::string texte);
// The ListeNumeros stored at `position` up to its zero entry, read in
// 200-byte chunks; "" for position 0. A list whose zero entry is missing ends
// with the base file (bytes past its end read as zero).
std::string Lire_ListeBase(int32_t position);
// A text to be stored "#"-ended: a "#" in it would end it early, so it
// becomes "*".
std::string Texte_SansDiese(std::string texte);
