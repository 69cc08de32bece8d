// The detailed person boxes of a detailed chart, written to the display
// list in the slot LargeurCase x HauteurCase centred on (X, Y): the outline,
// two stubs joining the box to the edges of its slot, then the text lines
// fitted as by Ajuster_TexteCase (charts/texte_case.h), every line at the
// box's inner left edge.
//
// The box is 90% of the slot wide; an ancestor box is 0.8 of its height
// (its text band too, provisional size 0.75 x TaillePoliceMaxi), a
// descendant box 0.95 (provisional size 0.6 x TaillePoliceMaxi). The
// outline is, with ImprCouleurs, one rectangle filled with the frame colour
// of the person's sex; otherwise four black lines (top, left, bottom, right).
// The stubs run left and right at mid-height for generations across the
// page, above and below at mid-width for the Verticale forms.
//
// Text lines: the name (Nom_Personne); the occupation, the value of the
// first individual keyword labelled "OCCU"; AbreviationNaissance and the
// birth's date and place (always, even alone); AbreviationDeces and the
// death's when anything of the death is known. A descendant box adds its
// unions: with one union, AbreviationMariage and the spouse's Nom_DatesVie,
// then "  " and the union's date and place when it has one; with several,
// AbreviationMariage and the next legend number NumeroRenvoi in
// parentheses, the unions going to the legend TexteRenvois as
//   "(N)", then for each union u: TAB letter(u) "-" spouse LF TAB, and when
//   the union has a date or a place: TAB "  ×" date and place LF TAB.
// A descendant's name is preceded by the letter of the union it comes from
// in its parent's legend ("b) "), or in a couple chart (GrapheCouple) by
// "M) " for a child of the wife only and "P) " for a child of the husband
// only.
#pragma once

#include <cstdint>
#include <string>

namespace R_GRAPHE {

// The letter of a person's u-th union in the legend and before the names of
// its children: "a" to "z", then "A" to "Z", "" from the 53rd on.
std::string Lettre_Union(int32_t u);

// The frame colour of a person's box: CouleurCadreHomme for sex "H",
// CouleurCadreFemme for "F", CouleurCadreIndetermine otherwise.
int32_t Couleur_Cadre(const int32_t& personne);

// What precedes the name of the descendant of entry `entree` (0: the
// root): in a couple chart, for a child of the root couple, "M) " when its
// father is not RacineGraphe, else "P) " when its mother is not
// ConjointRacine; otherwise, when its parent (the person of the parent
// entry, RacineGraphe for the root) has several unions, the letter of the
// first of its first 200 unions with the child's other parent and ") ";
// else nothing.
std::string Prefixe_Descendant(const int32_t& personne, const int32_t& entree);

void Ecrire_CaseAscendant(const int32_t& personne, const int32_t& X, const int32_t& Y);
void Ecrire_CaseAscendantVerticale(const int32_t& personne, const int32_t& X, const int32_t& Y);
// `entree`: the person's entry of the descendant table, 0 for the chart's
// root box.
void Ecrire_CaseDescendant(const int32_t& personne, const int32_t& X, const int32_t& Y, const int32_t& entree);
void Ecrire_CaseDescendantVerticale(const int32_t& personne, const int32_t& X, const int32_t& Y,
                                    const int32_t& entree);

}  // namespace R_GRAPHE
