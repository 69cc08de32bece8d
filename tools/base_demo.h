// The demo base: 40 persons of a fictional family over five generations
// (born 1838 to 1960), their unions, births, deaths and marriages as events
// with their participants, a few godparents as links, occupations and notes.
#pragma once

// Fills the new, empty base open as the base file (the base is not saved).
void Remplir_BaseDemo();
