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
// On entry: with the caret at the start of the text, or at or past its end,
// the whole text is selected; a caret placed inside by a click stays.
void Selectionner_EnEntree(vb::TextBox& boite);
