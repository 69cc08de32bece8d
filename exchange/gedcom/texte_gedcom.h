// Text rules of the two whole-base GEDCOM writers (the converter's and the
// export window's): the header's first lines, a note cut into lines of at
// most 60 characters, the values marked in a note, and the lines of the data
// keywords.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace gedcom {

// Receives one line of the GEDCOM file, without its line end.
using EcrireLigne = std::function<void(const std::string&)>;

// Writes a note: cut at CR LF (or a lone CR or LF), each line converted to the GEDCOM character
// set; the first line with `prefixe`, every later one with "2 CONT " (an empty
// later line is left out); a line longer than 60 characters goes on in
// "2 CONC " lines, cut at the last blank of its first 60 characters (the blank
// dropped), or after 60 characters where there is none.
void Decouper_Texte(const std::string& texte, const std::string& prefixe, const EcrireLigne& ecrire);

// A keyword definition's marker and its code.
struct Marqueur {
  std::string marqueur, code;
};

// Takes the marked values out of a note (plain text): for each definition, in
// order, every occurrence of its marker gives a value, up to the next blank,
// CR or LF (dots as blanks), handed to `valeur` with the definition's code; the
// marker alone is removed from the note. Gives the note that remains: its
// text followed by one blank.
std::string Extraire_ValeursMarquees(const std::string& texte, const std::vector<Marqueur>& marqueurs,
                                     const std::function<void(const std::string& code, const std::string& valeur)>& valeur);

// Whether a text is a date as GEDCOM writes one: numbers, month names,
// qualifiers ("ABT", "BET … AND", "FROM … TO" …) and calendar escapes only.
bool Est_DateGedcom(const std::string& date);

// The "2 DATE" line of a data keyword from its stored day and month and its
// year, joined by a blank and trimmed; "" when both are empty.
std::string Ligne_DateMotCle(const std::string& jourMois, const std::string& annee);

// The character set of the "1 CHAR" line by JeuCaracteres "1", "2", "3",
// "0": "ANSI", "ANSEL", "HTML", "ASCII"; "" for any other value.
std::string Jeu_Declare();
// Today as GEDCOM writes a date ("7 DEC 2026"), whatever the language.
std::string Date_DuJour();
// The header's first lines, "0 HEAD" to "1 CHAR " + `jeu` (no CHAR line when
// `jeu` is empty), with `date` on its "1 DATE" line.
void Ecrire_Entete(const std::string& date, const std::string& jeu, const EcrireLigne& ecrire);

// How a data keyword, or a value marked in a note, is written, by its code.
enum class Sorte { Nom, Attribut, Adresse, Evenement, Bapteme, Residence, Autre };
// A person's code: a name piece, an attribute ("1 RESI …"), ADDR, an event,
// CHR, or another; with `pediBapl`, PEDI is an attribute and BAPL an event.
Sorte Sorte_Individu(const std::string& code, bool pediBapl);
// A union's code: RESI, ADDR (the marriage's address), an event of the
// couple, or another.
Sorte Sorte_Union(const std::string& code);

// A keyword row: column 1 its day and month, 2 its year, 3 its value.
using LigneMotCle = std::array<std::string, 4>;
// An attribute: "1 " + code + " " + the converted value, then the date line;
// a residence "1 RESI", the date line, "2 PLAC " + the converted value.
void Ecrire_Attribut(const std::string& code, const LigneMotCle& ligne, const EcrireLigne& ecrire);
// A keyword left for the events: "1 " + code (an event; "1 BAPM" for CHR), the
// date line, "2 PLAC " + value; any other kind "1 EVEN", "2 TYPE " + label,
// the date line, "2 NOTE " + value. Values are converted.
void Ecrire_MotCleEvenement(const std::string& code, Sorte sorte, const LigneMotCle& ligne, const EcrireLigne& ecrire);
// A birth or death block: `balise`, "2 DATE " + the normalised day and year
// joined by a blank and trimmed (no line when both are empty), "2 PLAC " +
// the converted place; nothing when all three are empty.
void Ecrire_NaissanceDeces(const char* balise, const std::string& lieu, const std::string& jour,
                           const std::string& annee, const EcrireLigne& ecrire);
// A union's marriage date as GEDCOM reads one: the normalised day and year,
// else the year alone, else "".
std::string Date_Mariage(const std::string& jour, const std::string& annee);
// The values marked in a note (Extraire_ValeursMarquees), each written by its
// kind: an attribute "1 " + code + " " + value, a residence "1 RESI" and
// "2 PLAC " + value, an event "1 " + code and "2 PLAC " + value, any other
// nothing; values as stored, or
// converted to the GEDCOM character set when `convertir`. `sorte` gives the
// kind of a code. The note that remains.
std::string Ecrire_ValeursMarquees(const std::string& texte, const std::vector<Marqueur>& marqueurs,
                                   Sorte (*sorte)(const std::string& code), const EcrireLigne& ecrire,
                                   bool convertir = false);
// A line as the file gets it: a CR, LF or NUL left in a value (a name or a
// place typed elsewhere) as a blank, one line of the file staying one.
std::string Ligne_Fichier(std::string ligne);
// A text without the line ends after its last line.
std::string Sans_FinsDeLigne(std::string texte);

}  // namespace gedcom
