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

// The edit history: slot 0 the person the person window shows (or showed
// last), slots 1 to 10 the persons it showed before, most recent first;
// 0 is an empty slot. Not saved; emptied whenever a base is opened.
extern int32_t HistoriquePersonnes[11];
// The person window shows p: p goes to slot 0. The slots before the first one
// that is empty or holds p (or before slot 10) move one place down, so that p
// is never listed twice and, once the list is full, slot 10 drops out.
void Ajouter_HistoriquePersonnes(int32_t p);
// Every slot becomes empty.
void Vider_HistoriquePersonnes();
// The person window's history button: the main window's items MnuEdit(1) to
// MnuEdit(10) show slots 1 to 10 (name with life dates, Tag the number; a
// slot that is empty or whose person was deleted since is not shown), then
// the pop-up MnuHistorique opens at the mouse. Nothing when slot 1 is empty
// or no item is left to show.
void Montrer_HistoriquePersonnes();
