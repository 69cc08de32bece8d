// Marriage (union) records of the base file: FicheMariage, 30 bytes, 100 to
// a 3000-byte block, read and written through a cache of 40 blocks that
// evicts the block loaded longest ago. Numbers inside a record are
// little-endian 32-bit integers:
//   0 Epoux   4 Epouse   8 AnneeDebut (4 characters)   12 AnneeFin
//   16 PositionTexte   20 to 29 reserved (kept as read)
//
// Marriage text, "#"-ended: line 1 the day and month as a stored date, then
// " @" and the place written with "." for blanks when it is known; then the
// keyword lines of the marriage data keywords and the notes, each after
// CR LF, as in a person text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/person_texts.h"

namespace Mariage {

constexpr int32_t kTailleFiche = 30;
constexpr int32_t kParBloc = 100;
constexpr int32_t kTailleBloc = 3000;
constexpr int kEmplacements = 40;

// Makes marriage m the current record, loading its block when needed.
bool Charger_BlocMariages(const int32_t& m);
// Writes a slot's block back when it is dirty (slots 1 to 40).
void Ecrire_BlocMariages(int emplacement);
// Every dirty block, slots 1 to 40 in order.
void Ecrire_Mariages();
// Whether a slot holds a dirty block (one that Ecrire_Mariages would write).
bool Blocs_Modifies();
// Copies to the journal the blocks that Ecrire_Mariages will rewrite in place.
void Journaliser_Mariages();
// Empties the cache and the text cache (a base is created or opened).
void Initialiser_Mariages();
int32_t Position_BlocMariages(const int32_t& b);
// A hint for a walk that reads marriage m soon: its record in the file. It
// does nothing for a record whose block is in the cache, and reads, moves
// or counts nothing.
void Annoncer_Mariage(const int32_t& m);

int32_t Lire_Epoux(const int32_t& m);
int32_t Lire_Epouse(const int32_t& m);
void Ecrire_Epoux(const int32_t& m, const int32_t& personne);
void Ecrire_Epouse(const int32_t& m, const int32_t& personne);
std::string Lire_AnneeDebutMariage(const int32_t& m);
std::string Lire_AnneeFinMariage(const int32_t& m);
void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee);
void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee);
std::string Cle_AnneeDebutMariage(const int32_t& m);
std::string Cle_AnneeFinMariage(const int32_t& m);

std::string Lire_TexteMariage(const int32_t& m);
// A "#" in the text becomes "*".
void Ecrire_TexteMariage(const int32_t& m, const std::string& texte);
std::string Lire_JourMariageCode(const int32_t& m);
std::string Lire_JourMariage(const int32_t& m);
std::string Lire_LieuMariage(const int32_t& m);
std::string Lire_NotesMariage(const int32_t& m);
void Lire_MotsClesMariage(const int32_t& m, TableMotsCles& table);
void Extraire_MotsClesMariage(const std::string& texte, std::string& reste, TableMotsCles& table);

// The texts (the notes) of every union of person n, each under a heading.
std::string Lire_TexteUnions(const int32_t& n);
std::string Lire_NotesUnions(const int32_t& n);
// "×" and the date and place of the union.
std::string Dates_LieuMariage(const int32_t& m);

// The 30 bytes of record m as the file holds them once written back.
std::string Lire_Fiche(const int32_t& m);
// The block held at each position of the load order (position 1 the oldest),
// 0 for a free position.
std::array<int32_t, kEmplacements + 1> Blocs_Cache();

}  // namespace Mariage

// ---- date and place of a birth, a death or a union --------------------------
//
// The text that chart boxes, chart notes and the HTML tables write for an
// event: its date, then a blank and the place when the place is known.
// The date is
//   - with a day and month (stored `jourCode`, shown `jour`): the stored
//     day and month, "/" and the year ("12/3/1850") when the shown day and
//     month, a blank and the year make a complete date (Nommer_JourSemaine
//     gives it a weekday); otherwise the shown day and month, a blank and
//     the year ("vers 12 mars 1850");
//   - without one: the year alone, with its surrounding blanks removed when
//     `rognerAnnee` is true, as given otherwise;
// so a place without date gives " Brest", and nothing known gives "".
// Mariage::Dates_LieuMariage is "×" and this text of the union, its year
// trimmed.
std::string Texte_DateLieu(const std::string& jourCode, const std::string& jour, const std::string& annee,
                           const std::string& lieu, bool rognerAnnee);
// The same text read from the open base (through the record layer): the
// birth and the death of person p, union m.
std::string DateLieu_Naissance(const int32_t& p, bool rognerAnnee);
std::string DateLieu_Deces(const int32_t& p, bool rognerAnnee);
std::string DateLieu_Mariage(const int32_t& m, bool rognerAnnee);
