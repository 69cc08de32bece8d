// The pending edit of the person window and the guard that commands run
// before they move to another person, another base, or quit.
#pragma once

#include <cstdint>
#include <functional>

// True (-1) while the person window holds an edit that was not saved; the
// union fields set SaisieMariageEnCours with it.
extern int16_t SaisieEnCours;
extern int16_t SaisieMariageEnCours;

// The person window's save (its save button), installed by the person
// window while it is loaded: true when the person was saved, false when its
// checks refused the save (they have shown their own message).
extern std::function<bool()> EnregistrerFicheEnCours;

// With an edit pending, asks whether to save it (message 847) and saves it on
// Yes. Returns false when the save was refused: the edit stays pending and the
// command that asked must stop, so that nothing typed is lost. Returns true
// otherwise, with no edit pending any more.
bool Valider_FicheEnCours();
