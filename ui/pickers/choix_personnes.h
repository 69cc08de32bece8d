// What the person window and the relative choosers hand each other: the
// person a chooser works for (its input) and the person chosen or selected
// (its output, also the row selected in the person window's grids; 0 = none).
#pragma once

#include <cstdint>

// Inputs of the parent, spouse, child and link choosers.
extern int32_t PersonneParents, PersonneConjoints, PersonneEnfants, PersonneLiens;
// The spouse, child and linked person chosen, selected or dropped.
extern int32_t ConjointChoisi, EnfantChoisi, LienChoisi;
