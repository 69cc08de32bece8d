// What the person window and the relative choosers hand each other: the
// person a chooser works for (its input) and the person chosen or selected
// (its output, also the row selected in the person window's grids; 0 = none).
#pragma once

#include <cstdint>
#include <string>

// Inputs of the parent, spouse, child and link choosers.
extern int32_t PersonneParents, PersonneConjoints, PersonneEnfants, PersonneLiens;
// The spouse, child and linked person chosen, selected or dropped.
extern int32_t ConjointChoisi, EnfantChoisi, LienChoisi;

// The marks of a person's row in the person lists: "xx" no parent recorded,
// "ox" the father alone, "xo" the mother alone, "" both.
std::string Marque_ParentsManquants(int32_t p);
// The family picture of a person, from its first union and first child:
// 111 both, 127 a union alone, 110 a child alone, 0 neither.
int Image_Famille(int32_t p);
