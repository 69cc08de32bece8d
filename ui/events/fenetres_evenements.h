// Opening the event windows, for every window that shows an event or starts
// a new one. FrmDesEvt is registered by name, so that callers below this
// library reach it through the forms registry.
#pragma once

#include <cstdint>

namespace vb {
class Form;
}

// Registers the event windows (the event, the list of events and the event
// search) with the program; called once at start-up.
void Enregistrer_FenetresEvenements();
// Brings forward the window of event n, the open one when there is one,
// else a new one. Nothing (nullptr) for 0, a number above
// NumeroMaxEvenement or a deleted event.
vb::Form* Afficher_FenetreEvenement(int32_t n);
// A new window for a new event of person p (0: of nobody), brought forward.
vb::Form* Nouvelle_FenetreEvenement(int32_t p);
