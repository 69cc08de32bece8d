// The index of typed values: for each indexed keyword type, from each value
// typed after its marker in the persons' texts to the persons whose text
// holds it.
//
// Entry (numbered from 1 to NombreEntreesIndex): LongCode position of the
// key text (the value followed by "#"), the number of persons, LongCode
// position of the person list (that many person numbers); zero bytes: an
// emptied entry. Counts and numbers have the installed layout's width
// (base/store_geometry.h): in a .tv2 base LongCodes, so that an entry is
// 12 bytes and a block of 400 entries 4800 bytes; in a .tvd base 2-byte
// numbers, an entry of 10 bytes and a block of 4000. Blocks are read
// through a cache of two. The keyword list of a type (its position in the
// keyword definition) is a count of the same width and the entry numbers in
// ascending order of their keys. Keys, lists and keyword lists are never
// changed in place: a change appends a new copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The marker of the keyword type handled last.
extern std::string MarqueDonnee;

// ---- entries and blocks -----------------------------------------------------

std::string Lire_EntreeIndex(const int32_t& k);
// Stores a 12-character entry; marks the base modified.
void Placer_EntreeIndex(const int32_t& k, const std::string& entree);
int32_t Position_BlocIndex(const int16_t& blk);
void Ecrire_BlocIndexA();
void Ecrire_BlocIndexB();
// Both buffers (the close of the base).
void Ecrire_Index();
// Copies to the journal the blocks that Ecrire_Index rewrites in place.
void Journaliser_Index();
// Empties the cache (a base is created or opened).
void Initialiser_Index();

// ---- readers --------------------------------------------------------------------

// The person list of entry k, "" when it has none.
std::string Lire_ListeIndex(const int32_t& k);
// The key text of entry k without its "#".
std::string Lire_CleIndex(const int32_t& k);

// The values of `marqueur` in a plain text, in text order: after each
// occurrence of the marker up to the next blank or carriage return, folded,
// without trailing blanks; empty values skipped.
std::vector<std::string> Valeurs_Marqueur(const std::string& texte, char marqueur);

// ---- maintenance -----------------------------------------------------------------

// After a person's texts changed (its complete texts before and after).
void Maj_IndexPersonne(const int32_t& personne, const std::string& ancienTexte, const std::string& nouveauTexte);
// After a person's birth year changed (its birth-year keys before and after).
void Indexer_Personne(const int32_t& personne, const std::string& ancienneCle, const std::string& nouvelleCle);
// Builds the index of the type whose marker is `marqueur` from every person
// of the person order. The caller has just appended the keyword definition
// with FinBase + 41 as its index position; when something else had to be
// appended before the keyword list, the definition is written again with
// the list's real position.
void Construire_Index(const std::string& marqueur);
// For each marker of `marqueurs` in turn, the first definition with that
// marker (none: the marker is passed over) written again with FinBase + 41
// as its index position and its index built as Construire_Index builds it;
// when reading the records writes nothing (RecordLayer::Fiches_AuDisque),
// the persons' texts are read once for all the markers.
void Construire_Indexes(const std::string& marqueurs);

// Merge of the values of incoming persons (the integration of an exchange
// file): Ouvrir_IndexTemp once, Indexer_PersonneTemp for each incoming
// person, Fusionner_Index once at the end.
void Ouvrir_IndexTemp();
void Indexer_PersonneTemp(const int32_t& personne, const std::string& texte);
void Fusionner_Index();
