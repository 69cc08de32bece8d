// The three sorted orders of the base: persons (by name, or by birth year
// then name, as ModeTri says), events (by date) and documents (by title).
// Each is a list of record numbers packed as the installed layout packs
// them (a LongCode in a .tv2 base, a 2-byte number in a .tvd base), held
// whole in memory while the base is open and written back at close in
// blocks of 1000 entries (4000 bytes in a .tv2 base, 2000 in a .tvd base,
// whose person order holds its first 32,000 entries in blocks 1 to 32),
// the last one padded with blanks; base/store_geometry.h says where the
// blocks lie. Changes are made in memory; the callers raise the modified
// flags (base/base_file.h) except where said below.
#pragma once

#include <cstdint>
#include <string>

extern std::string TriPersonnes, TriEvenements, TriDocuments;

// ---- loading and writing (open and close of the base) ----------------------

// Read an order from its blocks. A block never written ends the loading,
// and the count of the kind then becomes the number of entries loaded
// (unless none was: a count of 0 would give up the records' map).
void Charger_TriPersonnes();
void Charger_TriEvenements();
void Charger_TriDocuments();
// Write an order back (the person order first cut to NbPersonnesTriees).
void Ecrire_TriPersonnes();
void Ecrire_TriEvenements();
void Ecrire_TriDocuments();
// Copy to the journal the blocks of the flagged orders that the write-back
// rewrites in place.
void Journaliser_Tris();
// Empties the three orders (a new base).
void Initialiser_Tris();

int32_t Position_BlocTriPersonnes(const int16_t& b);
int32_t Position_BlocTriEvenements(const int16_t& b);
int32_t Position_BlocTriDocuments(const int16_t& b);

// ---- reading -----------------------------------------------------------------

// The record at position pos, 0 below 1 or above the count of the kind.
int32_t Personne_Triee(const int32_t& pos);
int32_t Evenement_Trie(const int32_t& pos);
int32_t Document_Trie(const int32_t& pos);

// ---- keys ----------------------------------------------------------------------

// Folded surname key and first name.
std::string Cle_NomPersonne(const int32_t& p);
// Birth-year key, a blank and the name key (the year as it stands).
std::string Cle_AnneeNomPersonne(const int32_t& p);
// Folded title of a document.
std::string Cle_Document(const int32_t& d);

// ---- maintenance ---------------------------------------------------------------

// "A" inserts personne at pos (past the end: appended); "S" removes
// personne, which should stand at pos: when it does not, the error is shown
// and the person is removed where it stands, or nothing is removed when it
// is not in the order. Any other operation: nothing.
void Maj_TriPersonnes(const int32_t& pos, const int32_t& personne, const std::string& operation);
// Set entry pos; nothing when pos is 0 or above the count; appended when the
// order holds fewer than pos entries.
void Placer_TriPersonnes(const int32_t& pos, const int32_t& personne);
void Placer_TriEvenements(const int32_t& pos, const int32_t& evenement);
void Placer_TriDocuments(const int32_t& pos, const int32_t& document);
// After the key of the entry at depart changed, move it toward arrivee by
// adjacent swaps (each pair of the range compared once); set the flag.
void Maj_TriEvenements(const int32_t& depart, const int32_t& arrivee);
void Maj_TriDocuments(const int32_t& depart, const int32_t& arrivee);

// Full re-sorts of a packed person list, by the name key, and by the birth
// year and the name key. Among equal keys entry 1 comes first and the
// others in the order 2, K+2, 2K+2, ... 99K+2, 3, K+3, ... with
// K = Int(n / 100) + 1.
void Trier_Personnes(std::string& liste);
void Trier_PersonnesAnnee(std::string& liste);
