// The rules of the entry fields of the person window and of the quick
// creation of a relative: capitalisation of names and places by the base's
// settings, the day-month rewrite, the selection on entry.
#pragma once

#include <string>

namespace vb {
class TextBox;
}

// The text by a capitalisation setting ("1" upper case, "2" initial
// capitals with the particles of the genre, "N" or "P"; other values leave
// it as it is).
std::string Convertir_Casse(const std::string& texte, const std::string& reglage, const std::string& genre);
// While typing (the box's Change): only when the caret is not at the end of
// the text, the text is converted and the caret put back.
void Convertir_EnSaisie(vb::TextBox& boite, const std::string& reglage, const std::string& genre);
// On leaving: the whole text converted; the caret put back when `garderCurseur`.
void Convertir_EnSortie(vb::TextBox& boite, const std::string& reglage, const std::string& genre,
                        bool garderCurseur);
// A day and a month typed day first ("3/5"), as the interface writes them
// ("3 mai", "1er mai"); any other text ("31/2", "ABT 5/3") as it stands.
std::string Reecrire_JourMois(const std::string& texte);
void Reecrire_JourMois(vb::TextBox& boite);
// The day and month of a text that holds only them, typed day first
// ("12/3", "12 mars", "1er mars"); false for any other text.
bool Lire_JourMois(const std::string& texte, int& jour, int& mois);
// A day and month followed by a year of 3 or 4 digits ("12/03/1850",
// "12 mars 1850"): true with the day-month part and the year apart.
bool Separer_Annee(const std::string& texte, std::string& jourMois, std::string& annee);
// Whether the day and month of a text exist, in the year when it is a
// number from 100 to 9999 (29 February then follows the leap years), in a
// leap year otherwise. A text that is no day and month passes.
bool JourMois_Existe(const std::string& texte, const std::string& annee);
// A year typed after a day and month goes to the year box (asked first,
// message 2975, when that box holds another year); the day-month box keeps
// the day and month, rewritten.
void Prendre_Annee(vb::TextBox& jour, vb::TextBox& annee);
// Whether a year box's text is a year: empty, up to four digits ("1905",
// " 850"), a minus and up to three digits ("-50"), or digits whose last ones
// are unknown ("185?", "18??").
bool Annee_Valide(const std::string& annee);
// Before a save: a year that is no year refused (message 2925, the focus in
// the box); false when refused.
bool Verifier_Annee(vb::TextBox& annee);
// Before a save: the year taken, the year checked, then a day the month
// cannot have refused (message 2976, the focus in the box); false when
// refused.
bool Verifier_JourMois(vb::TextBox& jour, vb::TextBox& annee);
// On entry: with the caret at the start of the text, or at or past its end,
// the whole text is selected; a caret placed inside by a click stays.
void Selectionner_EnEntree(vb::TextBox& boite);
