// The message catalogue: texts by number from the <language>.mes file, which
// stays open for the whole run, and the "&1"/"&2" placeholders.
#pragma once

#include <cstdint>
#include <string>

// Opens the catalogue file (read only) in place of the one that was open and
// resets the cache. Returns false, keeping the open catalogue, when the file
// cannot be opened.
bool Ouvrir_Catalogue(const std::string& chemin);
// Closes the catalogue; texts read afterwards are "".
void Fermer_Catalogue();
bool Catalogue_Ouvert();
const std::string& Chemin_Catalogue();

// The text of message `numero`, or "" when the catalogue has none.
std::string Lire_Message(int32_t numero);
// The next Lire_Message reads the header again.
void Reinitialiser_Messages();
// A number that changes whenever the texts may: at each opening, reopening
// or closing of a catalogue and at Reinitialiser_Messages, so that what is
// made from the texts knows when to be made again.
int64_t Version_Catalogue();
// Reopens the same catalogue file after all files were closed, keeping the
// cached header and table (the reorganisation does this).
bool Rouvrir_Catalogue();

// While one lives, the texts read are kept in memory, so that a long job
// that converts dates and codes line after line reads each text once. It
// holds for the catalogue open when it was made; opening, reopening or
// closing a catalogue empties it.
class MessagesRetenus {
 public:
  MessagesRetenus();
  ~MessagesRetenus();
  MessagesRetenus(const MessagesRetenus&) = delete;
  MessagesRetenus& operator=(const MessagesRetenus&) = delete;
};

// The text with its first "&1" (or "&2") replaced by `valeur`; a "de" just
// before it is elided as French writes it when `valeur` begins with a vowel
// or an h ("fils de &1" with "Odette" gives "fils d'Odette").
std::string Remplacer_Param1(const std::string& texte, const std::string& valeur);
std::string Remplacer_Param2(const std::string& texte, const std::string& valeur);

// Counts of the reads made, for tests of the cache.
struct StatistiquesCatalogue {
  int lecturesEntete = 0;
  int lecturesTable = 0;
  int lecturesTexte = 0;
};
const StatistiquesCatalogue& Statistiques_Catalogue();
