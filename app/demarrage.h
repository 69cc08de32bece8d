// The start-up both programs run, in the steps that come before the event
// loop: the edition's record layer, every window class of the program and
// what ties the main window to the family chart and the person window.
// RunProgram runs them in this order; so do the tests of the program.
#pragma once

#include "common/edition.h"

class FrmDébut;
class MDIForm1;
namespace vb {
template <class F>
class Instance;
}

// The edition, its record layer and its reorganisation.
void Installer_Edition(Edition edition);
// The window classes of the program and the hooks between its modules.
void Enregistrer_Fenetres();
// The family chart (drawn from the event loop whenever a base opens), the
// person window and the reference-person numbering, wired to the main
// window before it loads.
void Brancher_FenetrePrincipale(MDIForm1& principale, vb::Instance<FrmDébut>& graphique);
