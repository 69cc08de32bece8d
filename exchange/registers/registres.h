// What the parish-register imports share: the transcription file read into
// the program's character set, the fields made storable, the date of an act,
// the birth year an age gives, the room left in the base, and the run of an
// import (the new base beside the one it replaces, the source document, the
// execution frame, the event order kept in memory, the end).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/edition_base.h"
#include "common/line_split.h"

class BaseNeuve;

namespace vb {
class Job;
}

namespace registres {

// The file's bytes in Windows-1252: a UTF-8 file (byte-order mark, or valid
// UTF-8 holding bytes above 127) is converted; "#" becomes "*" and NUL a
// blank, as nothing stored may hold them.
std::string Texte_Transcription(std::string octets);
// A text to store: "#" becomes "*", NUL a blank.
std::string Stockable(std::string texte);

// The year of a field: digits only, 1 to 4 of them (one or two digits fall
// in 1930 to 2029); false for an empty field or any other text.
bool Lire_Annee(const std::string& champ, int& annee);
// The day number of an act dated by its day, month and year fields: the
// date itself when real, else the first of its month, else the first of
// January. False when the year field gives no year.
bool Jour_Acte(const std::string& jour, const std::string& mois, const std::string& annee, int32_t& numero);
// The birth year of a person of that age in that year, as plain decimal
// text; "" for an age of 0, not a number, or one that gives no year.
std::string Annee_Naissance(int annee, double age);
// The year that many years before, as plain decimal text (an age of 0
// gives the year itself); "" for a negative or infinite age, or a year
// outside 100 to 9999.
std::string Annee_Moins(int annee, double age);
// A date as a French user types it, day first whatever the short-date
// setting: day, month and year parted by "/", "-", "." or blanks, the month
// a number or its name ("12 mars 1720", "12 03 1722", "1er mai 1730"), the
// year read as Lire_Annee reads it: true for a real date, with its year and
// its day and month as typed, a month name by its number ("12/03" for
// "12/03/1720", "12/3" for "12 mars 1720").
bool Lire_Date(const std::string& texte, int& annee, std::string& jourMois);
// The day and month of a day number as "dd/mm", and its year.
std::string Jour_Mois(int32_t jour, int& annee);

// Raises NumeroMaxPersonne to n when it is lower and tells the record layer
// (Maj_DebordementPersonnes): the earlier edition reserves its person
// overflow area when the highest number passes 32,000.
void Monter_NumeroMaxPersonne(int32_t n);

// Whether the base can take that many more persons, unions and events
// within the capacities of the imports.
bool Place_Suffisante(int32_t personnes, int32_t unions, int32_t evenements);
// The capacities the imports check against: the running edition's, or
// those a test set (nullptr gives the edition's back).
CapacitesBase Capacites_Import();
void Fixer_CapacitesImport(const CapacitesBase* capacites);

// One import run. Commencer makes the new base and its source document and
// shows the frame; the caller writes its acts, calls Ajouter_Evenement for
// each event and Progression after each act; Terminer finishes the base.
class Import {
 public:
  // A person to create for an act.
  struct Fiche {
    std::string sexe, identite, texte, naissance, deces, role;
  };

  Import();
  ~Import();
  Import(const Import&) = delete;
  Import& operator=(const Import&) = delete;

  // The new, empty base at a work file beside CheminBase, its names shown
  // first names first, with its source document titled `titre` (the
  // transcription file as its file; none for an empty title, the caption
  // then stays the base's path). False after a message when no base can be
  // made there.
  bool Commencer(const std::string& titre);
  // Counts the event and places it in the event order by its day number.
  void Ajouter_Evenement(int32_t evenement, int32_t jour);
  // Every 100 acts: message 644 and the number in the frame's second line.
  void Progression(int32_t acte);
  // Sorts the persons (NumeroMaxPersonne at least their count), builds the
  // surname index, puts the base in the place of CheminBase and opens it.
  // False after a message when it cannot.
  bool Terminer();
  // The work file is deleted, the base there before kept: the import gave
  // nothing; Echec: a write failure, whose cause is named in a message.
  void Abandonner();
  void Echec(const std::string& cause);
  // The line of the file whose act is being written.
  void Ligne(int32_t numero) { ligne_ = numero; }
  // Tells the lines whose acts had a text cut, when there are any.
  void Signaler_Coupures() const;

  // The act's event: its note, its main text (place, label and type code)
  // and its day number; the new event number.
  int32_t Nouvel_Evenement(const std::string& note, const std::string& texte, int32_t jour);
  // A new person of the last event, with its role there, appended to the
  // person order.
  int32_t Nouvelle_Personne(const Fiche& fiche);
  // A new union of the two, in both union lists; no year, no text.
  int32_t Nouvelle_Union(int32_t homme, int32_t femme);
  // The parent of a child, and the child in the parent's list.
  void Lier_Pere(int32_t enfant, int32_t pere);
  void Lier_Mere(int32_t enfant, int32_t mere);

 private:
  // The text within what the readers of event and document texts read
  // back (its end cut, or the longest of its parts, the act's line noted).
  std::string Lisible(const std::string& texte);
  std::string Lisible_Parties(const std::string& texte, char separateur);
  void Noter_Coupure();

  int32_t evenement_ = 0, ligne_ = 0;
  std::vector<int64_t> coupees_;
  std::unique_ptr<BaseNeuve> base_;
  std::vector<int32_t> jours_, ordre_;
  // The import's job, from the base's setting up to its end.
  std::unique_ptr<vb::Job> cadre_;
};

// One kind of register: what sets its import apart.
struct Genre {
  // The kind named in the source document's title.
  std::string libelle;
  void (*decouper)(const std::string& ligne, ChampsLigne& champs);
  // Whether the base has room for the persons, unions and event the act
  // creates (Place_Suffisante).
  bool (*place)(const ChampsLigne& champs);
  // Marriages keep a residence in the individual data keyword slot 4.
  bool residence;
  // The fields the edition's transcriptions hold; the splitter's fields
  // after them are dropped (0: all of them).
  size_t champs = 0;
};
// Writes one act of a good line, its year and its day number read.
using Ecrivain = std::function<void(const ChampsLigne& champs, int annee, int32_t jour, Import& import)>;

// Imports NomFichier into a new base at CheminBase, which replaces a base
// there only once it is complete: the header line skipped, every further
// line split and written by `ecrire`. Stops at a bad line (no separator,
// no usable year: message 979 with its number) or when the base is full
// (2989), keeping the acts before it; rows of empty cells are passed over.
// A file that gives no act (empty, a header alone, a first act unreadable)
// makes no base and replaces none, and says so. The lines whose acts had a
// text too long for the base cut are told at the end.
// True when the new base is open afterwards.
bool Importer_Releve(const Genre& genre, const std::string& paroisse, const Ecrivain& ecrire);

// Ends an import whose file gives no act: the work file deleted, no base
// made nor replaced, and a message that says so (naming the unreadable
// first line when `ligne` is not 0). False.
bool Sans_Acte(Import& import, int32_t ligne);

// The short form of a person text: "|", K(surname), " ¶", K(first names).
std::string Forme_Courte(const std::string& nom, const std::string& prenoms);
// The text without its leading, or trailing, blanks.
std::string Gauche(const std::string& s);
std::string Droite(const std::string& s);

}  // namespace registres
