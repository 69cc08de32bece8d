// Typed values of the keyword types in the person and union texts: the
// definitions that hold a marker, the index entry of a key, the raw values
// behind a marker, and the value as a person's text writes it. The value
// picker's three protocol variables live here too, beside MarqueDonnee
// (base/index.h), so that every window that opens the picker reaches them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Start text of the value picker ("" for none); the picker clears it once
// its list is shown.
extern std::string TexteDepart;
// The value chosen in the picker; "" means nothing was chosen. The caller
// empties it before opening the picker.
extern std::string ValeurChoisie;

// The first definition whose text begins with `marqueur`, 0 when none (or
// when the marker is empty).
int16_t Definition_Marqueur(std::string_view marqueur);
// The first definition with that marker that is indexed, 0 when none.
int16_t Definition_Indexee(std::string_view marqueur);

// The index entry of definition d whose key equals `cle` without its
// trailing blanks, found by bisection in the type's index list; 0 when the
// list has no such key.
int32_t Chercher_EntreeIndex(int16_t d, std::string_view cle);

// One value after a marker in a text: `debut` is the 0-based position of the
// character after the marker, `fin` the position of the blank or carriage
// return that ends it (or the text's length).
struct ValeurBrute {
  size_t marqueur, debut, fin;
  std::string_view Texte(std::string_view texte) const { return texte.substr(debut, fin - debut); }
};
// The first value of `marqueur` at or after 0-based position `depuis`.
std::optional<ValeurBrute> Valeur_Suivante(std::string_view texte, char marqueur, size_t depuis);
// Where the search for the next value goes on after `v`, as the picking and
// the replacement walk a text: from the value's last character, or one
// character after the marker when the value is empty.
size_t Reprise_Apres(const ValeurBrute& v);
// The form a value is compared in: "." as blanks, trimmed, folded, without
// trailing blanks.
std::string Forme_Comparee(std::string_view brut);

// Where the value as written is read in the first person of a key's entry:
// a value of that person's complete text, the surname or first name of the
// record, or the place of the first of that person's unions that has it.
enum class LectureValeur { Texte, Nom, Prenom, LieuMariage };

// The value as written: the key `cle` of the indexed type whose marker is
// `marqueur` looked up in its index list, the first person of its entry, and
// then, by `lecture`: in that person's complete text (as plain text) the
// first value whose folded form is the key, with blanks where the text has
// dots; the person's surname or first name; the place of the first of the
// person's unions (200 at most) whose folded place is the key, as stored.
// Nothing when the type is not indexed, the key is not in the index, its
// entry has no person or nothing of that person matches.
std::optional<std::string> Valeur_Ecrite(std::string_view marqueur, std::string_view cle,
                                         LectureValeur lecture = LectureValeur::Texte);
