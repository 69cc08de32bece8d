// The value picker (FrmLMotClé) as the windows open it: the caller sets
// MarqueDonnee, ValeurChoisie and TexteDepart (base/keyword_values.h), shows
// the picker, and reads ValeurChoisie afterwards.
#pragma once

#include <optional>
#include <string>

#include "base/keyword_values.h"

namespace vb {
class TextBox;
}

// Shows the picker modally, loaded afresh for this opening; nothing while no
// picker is registered.
void Afficher_ChoixValeur();

// The picker as an entry field uses it for the indexed type whose marker is
// `marqueur`, with the field's text `champ`: nothing happens when no indexed
// type has that marker; otherwise the picker starts at the field's text
// (when not empty) and the chosen key comes back as the first person holding
// it writes it (read as `lecture` says). Nothing (the field stays as it is)
// when the user chose nothing, the key is no longer in the index, or nothing
// of that person matches.
std::optional<std::string> Choisir_ValeurIndexee(const std::string& marqueur, const std::string& champ,
                                                 LectureValeur lecture = LectureValeur::Texte);
// The pick buttons of the entry windows: the picker for `boite`, whose text
// becomes the value chosen (through its change handler, as a typed value).
void Choisir_Valeur(vb::TextBox& boite, const std::string& marqueur, LectureValeur lecture = LectureValeur::Texte);
