// Person records of the base file: FichePersonne, 60 bytes, 100 to a
// 6000-byte block, read and written through a cache of 20 blocks. Numbers
// inside a record are little-endian 32-bit integers:
//   0 Sexe "H"/"F"/"I"   1 Pere   7 Mere   13 AnneeNaissance (4 characters)
//   17 AnneeDeces   21 PositionIdentite   25 PositionTexte   29 PositionUnions
//   33 PositionEnfants   37 PositionLiens   41 PositionEvenements
//   45 PositionDocuments   5, 6, 11, 12, 49 to 59 reserved (kept as read)
// These are the record layer of the current edition; the program reaches
// them through the seam of base/record_layer.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// "1" when data shown by the family chart changed (it redraws).
extern std::string DonneesModifiees;

namespace Personne {

constexpr int32_t kTailleFiche = 60;
constexpr int32_t kParBloc = 100;
constexpr int32_t kTailleBloc = 6000;
constexpr int kEmplacements = 20;

// Makes person n the current record, loading its block when needed; false,
// with nothing changed, when n cannot be a person number (below 1 or above
// the highest count a base may hold). Every accessor then reads as for a
// record with nothing in it and writes nothing.
bool Charger_BlocPersonnes(const int32_t& n);
// A person number read from record n: itself when it is 0 or can name a
// person, else 0, with the incident of person n told once.
int32_t Personne_Lue(int32_t numero, int32_t n);
// Writes a slot's block back when it is dirty (slots 1 to 20).
void Ecrire_BlocPersonnes(int emplacement);
// Every dirty block, slots 1 to 20 in order.
void Ecrire_Personnes();
// Whether a slot holds a dirty block (one that Ecrire_Personnes would write).
bool Blocs_Modifies();
// Copies to the journal the blocks that Ecrire_Personnes will rewrite in
// place, so that a write-back flushes the journal once.
void Journaliser_Personnes();
// Empties the cache (a base is created or opened).
void Initialiser_Personnes();
int32_t Position_BlocPersonnes(const int32_t& b);
// A hint for a walk that reads person n soon, in two steps a while apart
// (a person of the walk apart), the second reaching what the first brought
// near: 0 its record in the file; 1 what the record points to (its
// parents' records, its identity text, its lists of unions, children and
// events). Step 2, for a walk down the family links that reads n's record
// and lists now, goes one link further: the records of its first unions
// and children, as its lists give them. It looks at the file's copy of the
// record (and of the lists) where its mapping holds it, does nothing for a
// record whose block is in the cache, and reads, moves or counts nothing.
void Annoncer_Personne(const int32_t& n, int etape);

std::string Lire_Sexe(const int32_t& n);
void Ecrire_Sexe(const int32_t& n, const std::string& sexe);
int32_t Lire_Pere(const int32_t& n);
int32_t Lire_Mere(const int32_t& n);
void Ecrire_Pere(const int32_t& n, const int32_t& pere);
void Ecrire_Mere(const int32_t& n, const int32_t& mere);
std::string Lire_AnneeNaissance(const int32_t& n);
std::string Lire_AnneeDeces(const int32_t& n);
void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee);
void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee);
// The sort key of a stored year: 4 characters, blanks as "0", a "-" moved to
// the front (" 850" gives "0850").
std::string Cle_Annee(std::string annee);
std::string Cle_AnneeNaissance(const int32_t& n);
std::string Cle_AnneeDeces(const int32_t& n);

// The position fields of the current record for the list and text stores
// (offsets 21 to 45); writing one marks the block dirty.
int32_t Lire_Champ(const int32_t& n, int decalage);
void Ecrire_Champ(const int32_t& n, int decalage, int32_t valeur);

// The 60 bytes of record n as the file holds them once written back.
std::string Lire_Fiche(const int32_t& n);

// The cache as it stands: the block held at each position of the slot order
// (position 20 the most recently used end), 0 for a free position.
std::array<int32_t, kEmplacements + 1> Blocs_Cache();

}  // namespace Personne
