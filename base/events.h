// The events of the open base. A directory (base/directory_blocks.h) gives
// each event number the position of its current 20-byte header, five
// LongCode fields: date key (day number + 1000000), then the positions of
// the comment, the link list, the document list and the main text.
//   main text  place NUL label NUL type "#"
//   comment    any text "#"
//   lists      ListeNumeros of person or document numbers, then LongCode 0
// Every change appends the new piece and a new header, then repoints the
// directory entry; nothing else is rewritten in place. Each piece keeps the
// last event read in a cache (the comment excepted). Participants' roles
// live in the persons' event lists, not here.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class RepertoireBlocs;

// The day number of an event that has no header.
constexpr int32_t kJourSansEntete = -1000000;
constexpr int32_t kDecalageDateEvenement = 1000000;
// The day number stored for an event without a date: date key 0, read as an
// event without header reads, outside the calendar; day 0 (30 December 1899)
// stays a date like any other.
constexpr int32_t kJourSansDate = kJourSansEntete;

// True when an event's day number is a date to show: a day of the calendar.
// An undated event and an event without header both read as no date.
bool Jour_Connu(int32_t jour);

// An event known by its year only is an undated event whose comment holds
// that year on a line wholly a date (Annee_LigneDate): the GEDCOM import
// keeps there the date of a source it cannot place on a day. Its year, or 0
// for any other event (a dated one, an undated one without such a line).
int Annee_EvenementSansJour(const int32_t& n);
// The key of the date order for an event of day number `jour` and, when
// undated, of year `annee` (0 when none): dated events by their day; an
// event known by its year only just before the first day of that year, so
// ahead of the dated events of its year; other undated events before all.
// The keys of dated events keep the order of their days.
int64_t Cle_OrdreEvenement(int32_t jour, int annee);
// The same for event n (its day through the readers in use, Sources()).
int64_t Cle_OrdreEvenement(const int32_t& n);
// The date of event n as a list or a sheet shows it: `forme` of its day
// when it has one, its year when it is known by its year only, "" else.
std::string Date_VueEvenement(const int32_t& n, std::string (*forme)(int32_t));
// The day an event stands at in the date order: its own day, the first day
// of its year for an event known by its year only, else its day as stored.
int32_t Jour_OrdreEvenement(int32_t jour, int annee);

// ---- readers ---------------------------------------------------------------
void Lire_EnteteEvenement(const int32_t& n);
// A hint for a walk that reads these events next: the memory of their
// directory entries, then their headers in the file, then their lists of
// links and their texts are asked for, each step over all of them, so that
// their reads wait for the memory once rather than once each. Only what the
// directory holds in memory and the file's mapping hold is looked at;
// nothing is read, moved or counted.
void Annoncer_Evenements(std::span<const int32_t> evenements);
int32_t Lire_DateEvenement(const int32_t& n);
int32_t Lire_PositionCommentaireEvenement(const int32_t& n);
int32_t Lire_PositionLiensEvenement(const int32_t& n);
int32_t Lire_PositionDocumentsEvenement(const int32_t& n);
int32_t Lire_PositionTexteEvenement(const int32_t& n);
void Lire_TexteEvenement(const int32_t& n);
std::string Lire_LieuEvenement(const int32_t& n);
std::string Lire_LibelleEvenement(const int32_t& n);
std::string Lire_TypeEvenement(const int32_t& n);
// The type's label in the interface language, the type itself when unknown.
std::string Libelle_TypeEvenement(const int32_t& n);
// The type's label and the event's own label, one blank between them; an
// empty one leaves no blank ("Naissance", "Naissance Jean").
std::string Intitule_Evenement(const int32_t& n);
std::string Lire_CommentaireEvenement(const int32_t& n);
std::string Lire_LiensEvenement(const int32_t& n);
std::string Lire_DocumentsEvenement(const int32_t& n);
// The k-th linked person or document (k from 1), 0 beyond the list.
int32_t Lien_Evenement(const int32_t& n, const int32_t& k);
int32_t Document_Evenement(const int32_t& n, const int32_t& k);

// ---- writers ---------------------------------------------------------------
// A 20-byte header, or "" to delete the event.
void Ecrire_EnteteEvenement(const int32_t& n, const std::string& entete);
// place NUL label NUL type, without the final "#".
void Ecrire_TexteEvenement(const int32_t& n, const std::string& texte);
// "" removes the piece.
void Ecrire_CommentaireEvenement(const int32_t& n, const std::string& texte);
void Ecrire_LiensEvenement(const int32_t& n, const std::string& liste);
void Ecrire_DocumentsEvenement(const int32_t& n, const std::string& liste);
// operation "A" appends the number, "S" removes its first occurrence; the
// list is written again in every case.
void Maj_LiensEvenement(const int32_t& n, const int32_t& personne, const std::string& operation);
void Maj_DocumentsEvenement(const int32_t& n, const int32_t& document, const std::string& operation);

// The 20-byte header of the given fields.
std::string Construire_EnteteEvenement(int32_t jour, int32_t commentaire, int32_t liens, int32_t documents,
                                       int32_t texte);

// ---- directory ---------------------------------------------------------------
// A count that moves on at every change of an event (each goes through its
// directory entry, Placer_Evenement) and when the events are emptied (a
// base created or opened): what was read of the events stays true while it
// stands still.
uint64_t Version_Evenements();
int32_t Position_Evenement(const int32_t& n);
void Placer_Evenement(const int32_t& n, const int32_t& position);
int32_t Position_BlocEvenements(const int16_t& b);
void Ecrire_BlocEvenementsA();
void Ecrire_BlocEvenementsB();
// Both buffers, a first (save and close).
void Ecrire_Evenements();
// The pre-images of the blocks Ecrire_Evenements will rewrite in place.
void Journaliser_Evenements();
// Buffers and caches emptied (a base is created or opened).
void Initialiser_Evenements();
// The directory itself, for tests.
RepertoireBlocs& Repertoire_Evenements();
