// The two texts of a person, each appended at FinBase + 1 and ended by "#".
//
// Identity text: surname;first name;other first names;birth day and
// month;death day and month (the fifth part keeps any further ";").
//
// Person text:
//   line 1    marked words: a value marker then the value with its blanks
//             written "." ("|Martin ¶Jean $Saint.Malo"), separated by blanks
//   CR LF     a keyword line per person data keyword that has data: its
//             code, then " " and the date when the keyword is dated, then
//             " ", its marker and the value ("OCCU 1850 \Cultivateur")
//   CR LF     the notes, plain text or one RTF document
//
// The keyword lines are the lines that follow line 1 and begin with the code
// of a data keyword and a blank; the first other line starts the notes, so
// words of the notes are never taken for keyword data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Keyword data of one person or marriage: column j for data keyword j
// (columns 0 to the number of data keywords; column 0 unused), rows 1 the
// day and month of its date, 2 its year, 3 its value (row 0 unused).
using TableMotsCles = std::vector<std::array<std::string, 4>>;

// The keyword data of the person last named by Nom_Personne with a keyword
// in its display order, and of the windows that fill it.
extern TableMotsCles DonneesMotsCles;

namespace Personne {

// ---- identity -------------------------------------------------------------------

// Loads person n's identity text into the identity cache and splits it.
void Lire_Identite(const int32_t& n);
// Splits the cached identity text into its five parts.
void Decouper_Identite();
std::string Lire_Nom(const int32_t& n);
std::string Lire_Prenom(const int32_t& n);
std::string Lire_AutresPrenoms(const int32_t& n);
// The day and month of birth and death as stored, and as shown.
std::string Lire_JourNaissanceCode(const int32_t& n);
std::string Lire_JourDecesCode(const int32_t& n);
std::string Lire_JourNaissance(const int32_t& n);
std::string Lire_JourDeces(const int32_t& n);
// `texte`: the five parts joined by ";". A "#" in it becomes "*", and it is
// kept to what the reader reads (Identite_Stockable).
void Ecrire_Identite(const int32_t& n, const std::string& texte);
// The longest identity text the reader reads back.
constexpr size_t kLongueurIdentiteMax = 1199;
// The identity text as it is stored: "#" made "*"; past
// kLongueurIdentiteMax characters its longest parts are cut at their end, so
// that every part keeps its place.
std::string Identite_Stockable(const std::string& texte);

// ---- person text -------------------------------------------------------------

std::string Lire_TextePersonne(const int32_t& n);
// A "#" in the text becomes "*".
void Ecrire_TextePersonne(const int32_t& n, const std::string& texte);
// The birth ("$") and death ("~") places of the marked words.
std::string Lire_LieuNaissance(const int32_t& n);
std::string Lire_LieuDeces(const int32_t& n);
// The notes; when not empty they end with CR LF.
std::string Lire_NotesPersonne(const int32_t& n);
void Lire_MotsClesPersonne(const int32_t& n, TableMotsCles& table);
// Takes the keyword lines out of `texte` (the text after line 1): `reste`
// receives the rest followed by CR LF, `table` the keyword data.
void Extraire_MotsCles(const std::string& texte, std::string& reste, TableMotsCles& table);

// The person text followed by the texts of its unions, and the same for notes.
std::string Lire_TexteComplet(const int32_t& n);
std::string Lire_NotesCompletes(const int32_t& n);

// One RTF document with the notes of the person and, under a bold heading,
// those of each of its unions; "" when none has notes. Value markers are
// taken out of the notes.
std::string Construire_NotesRtf(const int32_t& n);
// The body of an RTF document, to embed in another one; "\pard" removed.
std::string Extraire_CorpsRtf(const std::string& texte);

// Empties the identity and person-text caches (a base is created or opened).
void Vider_CachesTextes();

}  // namespace Personne

// ---- shared with the marriage texts -------------------------------------------

namespace TextesFiches {

// Reads the "#"-ended text at `position`, up to FinBase. A text without "#"
// before FinBase is damaged: `incident` (a message number) is shown with
// `numero` and the text reads as empty.
std::string Lire_TexteDiese(int32_t position, int32_t incident, int32_t numero);
// The same into `texte`, in what it holds.
void Lire_TexteDiese(int32_t position, int32_t incident, int32_t numero, std::string& texte);
// Appends `texte` and "#" ("#" inside becoming "*"); its position, 0 for "".
int32_t Ajouter_TexteDiese(const std::string& texte);
// The text after line 1, without CR LF pairs at its ends; "" when none.
std::string_view Partie_ApresLigne1(std::string_view texte);
// The value after the first `marqueur` of the text: cut at the first blank
// and CR, "." as blanks, trimmed.
std::string Valeur_Marquee(const std::string& texte, char marqueur);
// A new table of the data keywords whose markers are `codes` (slots 1 to 10).
TableMotsCles Table_Vide(const std::string (&codes)[11]);
// Makes `table` a table of `colonnes` columns with nothing in them, reusing
// what it holds.
void Vider_Table(TableMotsCles& table, size_t colonnes);
// Takes the keyword lines out of the start of `texte` (see above) into
// `table` (made anew in what it holds); `reste`, when given, receives the
// rest followed by CR LF. `mariage`: every non-empty rest of a line is split
// into day-month and year, and the value comes only from the marker.
void Extraire(std::string_view texte, std::string* reste, TableMotsCles& table, const std::string (&codes)[11],
              const std::string (&libelles)[11], const std::string (&affichage)[11], bool mariage);
// Notes of a person or marriage text.
std::string Notes(const std::string& texte, const std::string (&codes)[11], const std::string (&libelles)[11],
                  const std::string (&affichage)[11], bool mariage);

}  // namespace TextesFiches
