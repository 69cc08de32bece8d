// The pieces of a person sheet that the printed, RTF and HTML sheets share:
// union and child letters, the qualifier of a union's year, the reference
// numbers, the keyword lines, the participants' roles and the brothers
// and sisters. Texts are not escaped; each sheet escapes them for its
// output.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// At most this many unions, children, links, events and documents of a
// person are shown, and gathered on each side for the siblings.
constexpr int32_t kMaxListeFiche = 200;

// The letter of a person's k-th union: "a" to "z", then "A" to "Z"; "" from
// the 53rd union on.
std::string Lettre_Union(int32_t k);

// The qualifier before a union's start year, from its stored day and month:
// the label of BEF for "BEF" and "BET", of AFT for "AFT", of ABT for "ABT",
// "EST" and "CAL", each followed by a blank; "" otherwise.
std::string Qualificatif_Union(const std::string& jourCode);

// The mark of child c in the sheet of person p: the letter of the first
// union of p whose other spouse is c's other parent ("" when p has a single
// union); without such a union "?" when c lacks a parent, else "¥".
std::string Lettre_Enfant(int32_t p, int32_t c);

// The person's numbers under the two reference persons: "[" K1 "] " then
// "{" K2 "} ", each when it has one (a Sosa number or a descendant code).
std::string Numeros_References(int32_t p);

// The keyword lines of a sheet from DonneesMotsCles (filled by
// Lire_MotsClesPersonne or Lire_MotsClesMariage): for each keyword up to the
// first blank code that has data, its label and its value (for a dated one
// the weekday, date and year, then a blank and the place).
std::vector<std::pair<std::string, std::string>> Lignes_MotsCles(const std::string (&codes)[11],
                                                                  const std::string (&libelles)[11],
                                                                  const std::string (&affichage)[11]);

// The role of participant p in event e (its label), from p's own event
// list; "" when the list does not hold e.
std::string Role_Participant(int32_t p, int32_t e);

// A brother or sister and its kind: "P" the father's child only, "M" the
// mother's child only, "" a child of both.
struct Frere {
  int32_t personne = 0;
  std::string sorte;
};
// The children of p's father in his order, then those of the mother: one
// already there becomes a full sibling, another is put before the entries
// born later (by Cle_AnneeNaissance). The person itself is in the list.
std::vector<Frere> Liste_Fratrie(int32_t p);
