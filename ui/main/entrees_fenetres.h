// The input variables of the windows that the main window, the family chart
// and the window tab bar feed: the caller sets one, then brings the window
// up, which reads it when it activates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vb {
class Form;
}

// The person the person window shows when it next activates (0: a new person).
extern int32_t PersonneCourante;
// The root person of the ancestor list.
extern int32_t RacineAscendants;
// The root person of the descendant list.
extern int32_t RacineDescendants;
// True asks the ancestor list to compute its list again for RacineAscendants.
extern bool RecalculAscendants;
// True asks the descendant list to compute its list again for RacineDescendants.
extern bool RecalculDescendants;
// The person chosen for the person chooser and the export dialog (0: none).
extern int32_t PersonneChoisie;

// The persons the tree viewer and the statistics window are opened on (a
// list of person numbers), the tree viewer's direction ("D" descendants, "A"
// ancestors) and its number of generations.
extern std::string EnsembleVisu;
extern std::string ModeVisu;
extern int32_t GenerationsRecherche;

// The person window, loaded when it is not; installed by whoever provides
// that window (empty until then).
extern std::function<vb::Form*()> FenetreFiche;
// The person window's event and document grids filled again from the base,
// for the windows that change the person's events or documents; installed
// by the person window while it is loaded (empty otherwise).
extern std::function<void()> Remplir_GrilleEvenementsFiche, Remplir_GrilleDocumentsFiche;
// The person window shows its person again from the base, for the windows
// that change persons' own fields and families (an event's participants);
// installed by the person window while it is loaded. Callers leave a pending
// edit alone (SaisieEnCours).
extern std::function<void()> Reafficher_Fiche;
// The duplicate merge window opened on the unions from `premiere` to
// `derniere`; installed by whoever provides that window (empty until then).
extern std::function<void(int32_t premiere, int32_t derniere)> Ouvrir_FusionUnions;
// A new description window made ready for the document that describes the
// base: its file fields give way to an e-mail address.
void Preparer_DescriptionBase(vb::Form& f);
// The description window of document d (not 0), which becomes the current
// document: the window open on it comes to the front, else a new one opens,
// made ready for the base's description when d describes the base.
void Ouvrir_DescriptionDocument(int32_t d);
// Shows person n in the person window, after the pending-edit guard (nothing
// when its save is refused): the window is sent behind, PersonneCourante := n,
// then it comes to the front, so that its activation shows n even when it was
// the active window. Nothing while there is no person window.
void Ouvrir_FichePersonne(int32_t n);
