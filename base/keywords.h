// Keyword definitions of the open base (FicheIndice): 40-byte records in the
// append area, found through the 50-entry directory RepertoireMotsCles. A
// record is the marker, the code, for an indexed type the byte FF and the
// LongCode position of its index list, then "#" and blanks. Definitions are
// never changed in place: each change appends a record and repoints the
// directory. A one-entry cache follows the last definition read or written.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kTailleFicheIndice = 40;
constexpr int16_t kMaxMotsCles = 50;

// The marker and code of definition n (the text before the byte FF); "" when
// its directory entry is 0.
std::string Lire_Indice(const int16_t& n);
// The marker followed by the label of the code.
std::string Lire_LibelleIndice(const int16_t& n);
// Position of the type's index list, 0 when it is not indexed.
int32_t Lire_PositionIndice(const int16_t& n);
// The index list (4 bytes per index entry number), "" when not indexed.
std::string Lire_ListeIndice(const int16_t& n);
// Appends a new record for definition n and points the directory at it;
// `texte` (a label or a code) is cut to 34 characters in the caller's variable.
void Ecrire_Indice(const int16_t& n, const std::string& marqueur, std::string& texte, const int32_t& position);
void Effacer_CacheIndice();
// Whether c is the marker of one of the base's definitions.
bool Marqueur_Definition(char c);
