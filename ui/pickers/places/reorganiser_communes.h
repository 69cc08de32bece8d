// Reorganisation of the open places base: every record copied once, in
// number order, into "Commune.reo" beside it, which then takes its place.
#pragma once

#include <functional>

// Runs the reorganisation with its progress in the execution frame. False
// when it was stopped or failed: the places base is then still open,
// unchanged, and "Commune.reo" is gone.
bool Reorganiser_Communes();

// What the places window does once the reorganised base is open (hide the
// shown place, disable its update); null: nothing.
extern std::function<void()> FinReorganisationCommunes;
