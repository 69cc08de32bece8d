// The three text columns of the earlier edition: a person's identity
// (surname;first name;other first names;birth day-month;death day-month), a
// person's text and a union's text. Each entry is the position of the
// record's "#"-ended text, 0 for none; a changed text is appended at
// FinBase + 1 and the entry repointed. Each module keeps the text of the last
// record read or written.
#pragma once

#include <cstdint>
#include <string>

namespace legacy {

// ---- identity ----------------------------------------------------------------------
int32_t Lire_PositionIdentite(const int32_t& n);
void Ecrire_PositionIdentite(const int32_t& n, const int32_t& position);
// Loads person n's identity into the cache and splits it. A text whose "#"
// has not come within 1024 bytes reads as empty.
void Lire_Identite(const int32_t& n);
// Splits the cached identity into its five parts; the fifth keeps every
// further ";".
void Decouper_Identite();
// Appends the identity ("#" made "*", kept to what the reader reads back)
// and points person n at it; "" points at nothing. Sets DonneesModifiees.
void Ecrire_Identite(const int32_t& n, const std::string& texte);
std::string Lire_Nom(const int32_t& n);
std::string Lire_Prenom(const int32_t& n);
std::string Lire_AutresPrenoms(const int32_t& n);
std::string Lire_JourNaissanceCode(const int32_t& n);
std::string Lire_JourDecesCode(const int32_t& n);
// The longest identity the reader reads back: the "#" must come within 32
// pieces of 32 bytes.
constexpr size_t kLongueurIdentiteMax = 1023;

// ---- person text -------------------------------------------------------------------
int32_t Lire_PositionTextePersonne(const int32_t& n);
void Ecrire_PositionTextePersonne(const int32_t& n, const int32_t& position);
std::string Lire_TextePersonne(const int32_t& n);
// "#" becomes "*"; "" points at nothing.
void Ecrire_TextePersonne(const int32_t& n, const std::string& texte);

// ---- union text --------------------------------------------------------------------
int32_t Lire_PositionTexteMariage(const int32_t& m);
void Ecrire_PositionTexteMariage(const int32_t& m, const int32_t& position);
std::string Lire_TexteMariage(const int32_t& m);
void Ecrire_TexteMariage(const int32_t& m, const std::string& texte);

// Empties the three one-record caches (a base is created or opened).
void Vider_CachesTextes();

}  // namespace legacy
