// The two lists of persons looked at recently: the chart history, the
// drop-down of the toolbar's first button, and the edit history of the person
// window.
#pragma once

#include <cstdint>

// Puts person p at the top of the chart history (key "I" and the number, text
// its name with life dates), removing the entry it had. Errors are ignored:
// the drawing that calls it is never disturbed. Nothing without a main window.
void Ajouter_HistoriqueGraphique(int32_t p);
// Empties the chart history.
void Vider_HistoriqueGraphique();
