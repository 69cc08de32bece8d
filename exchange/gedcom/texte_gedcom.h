// Text rules of the whole-base GEDCOM writer: a note cut into lines of at
// most 60 characters, the values marked in a note, and the date line of a
// data keyword.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gedcom {

// Receives one line of the GEDCOM file, without its line end.
using EcrireLigne = std::function<void(const std::string&)>;

// Writes a note: cut at CR LF, each line converted to the GEDCOM character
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
// order, every occurrence of its marker gives a value, up to the next blank or
// CR (dots as blanks), handed to `valeur` with the definition's code; the
// marker alone is removed from the note. Gives the note that remains: its
// text followed by one blank.
std::string Extraire_ValeursMarquees(const std::string& texte, const std::vector<Marqueur>& marqueurs,
                                     const std::function<void(const std::string& code, const std::string& valeur)>& valeur);

// Whether a text is a date as GEDCOM writes one: numbers, month names,
// qualifiers ("ABT", "BET … AND", "FROM … TO" …) and calendar escapes only.
bool Est_DateGedcom(const std::string& date);

// The "2 DATE" line of a data keyword from its stored day and month and its
// year; "" when both are empty.
std::string Ligne_DateMotCle(const std::string& jourMois, const std::string& annee);

}  // namespace gedcom
