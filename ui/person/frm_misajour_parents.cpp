// The parents block of the person window: choosing a father or a mother in
// the parent chooser, detaching one, opening one, and a person dragged onto
// the father's or the mother's grid.
#include <string>

#include "base/display_names.h"
#include "base/record_layer.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"
#include "ui/person/fiche_outils.h"
#include "platform/ui/system_colors.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/frm_pere.h"
#include "ui/pickers/liens_parents.h"

namespace {

int32_t Parent(int32_t p, bool pere) { return pere ? Lire_Pere(p) : Lire_Mere(p); }

}  // namespace

void FrmMisajour::Brancher_Parents() {
  // Each handler captures pere by value, so it keeps its own side after the loop ends; grille is
  // only a local shortcut and is not captured.
  for (const bool pere : {true, false}) {
    vb::MSFlexGrid& grille = pere ? N_Père : N_Mère;
    (pere ? C_Rechpère : C_Rechmère).Click = [this, pere] { Choisir_Parent(pere); };
    (pere ? C_Spère : C_Smère).Click = [this, pere] { Detacher_Parent(pere); };
    grille.Click = [this, pere] { Ouvrir_Parent(pere); };
    grille.DragOver = [this, pere](const vb::DragSource& s, double, double, int etat) {
      Survoler_Parent(pere, s, etat);
    };
    grille.DragDrop = [this, pere](const vb::DragSource& s, double, double) { Deposer_Parent(pere, s); };
  }
}

void FrmMisajour::Choisir_Parent(bool pere) {
  const int32_t PC = PersonneCourante;
  // With no current person there is no child to give a parent to, so the chooser stays closed.
  if (PC == 0) return;
  PersonneParents = PC;
  FrmPère& choix = vb::NewForm<FrmPère>();
  choix.SetTag(pere ? "H" : "F");
  // The father's chooser opens on the persons of the child's surname.
  if (pere) {
    choix.TxtNom.SetText(Normaliser_Majuscules(Lire_Nom(PC)));
    choix.Commande1.SetValue(true);
  }
  Montrer_Modal(choix);
  // The chooser's outcome is read from the record, not from a return value: a parent already there
  // before it opened also causes the refresh.
  if (Parent(PC, pere) != 0) Reafficher();
}

void FrmMisajour::Detacher_Parent(bool pere) {
  const int32_t PC = PersonneCourante;
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo) != vb::vbYes) return;
  // The parent must be read before the link is set to 0 below, since it tells whose children list
  // loses the child. Both sides of the link are thus undone.
  const int32_t p = Parent(PC, pere);
  if (p != 0) Maj_EnfantsPersonne(p, PC, "S");
  if (pere) Ecrire_Pere(PC, 0);
  else Ecrire_Mere(PC, 0);
  Reafficher();
}

void FrmMisajour::Ouvrir_Parent(bool pere) {
  const int32_t p = Parent(PersonneCourante, pere);
  if (p == 0) return;
  // A refused save leaves the window on the child, because PersonneCourante changes only after
  // this test.
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  PersonneCourante = p;
  Afficher_Personne();
}

// Returns the dragged person's number if it can fill this side, else 0. A side already filled
// takes no drop: its parent has to be detached first. A Tag such as "I3" or "E3" is refused before
// its number is read.
int32_t FrmMisajour::Parent_Depose(bool pere, const vb::DragSource& source) const {
  const int32_t PC = PersonneCourante;
  if (PC == 0 || Parent(PC, pere) != 0) return 0;
  const std::string& tag = source.Tag;
  if (!tag.empty() && (tag[0] == 'I' || tag[0] == 'E')) return 0;
  const int32_t p = Numero_Tag(tag);
  // A live person of the right sex, neither the child nor a descendant.
  if (!Parent_Acceptable(PC, p) || Lire_Sexe(p) != (pere ? "H" : "F")) return 0;
  return p;
}

void FrmMisajour::Survoler_Parent(bool pere, const vb::DragSource& source, int etat) {
  // Moving over the grid changes nothing.
  if (etat == vb::vbOver || Parent_Depose(pere, source) == 0) return;
  vb::MSFlexGrid& grille = pere ? N_Père : N_Mère;
  if (etat == vb::vbEnter) grille.SetBackColor(vb::SystemColor(13));
  else if (etat == vb::vbLeave) grille.SetBackColor(vb::SystemColor(5));
}

void FrmMisajour::Deposer_Parent(bool pere, const vb::DragSource& source) {
  vb::MSFlexGrid& grille = pere ? N_Père : N_Mère;
  const int32_t p = Parent_Depose(pere, source);
  // Colour 13, set on entering the grid, doubles as the sign that the hover was accepted; without
  // it the drop is ignored.
  if (p == 0 || grille.BackColor() != vb::SystemColor(13)) return;
  grille.SetBackColor(vb::SystemColor(5));
  const int32_t PC = PersonneCourante;
  Donner_Parent(PC, p, pere);
  const int32_t autre = Parent(PC, !pere);
  if (autre != 0) {
    // The question is asked only if the couple has no union yet. Creer_Union gets the father's
    // side first: for a dropped mother, that is autre, then p.
    if (Union_Couple(p, autre, pere) == 0 &&
        vb::MsgBox(Remplacer_Param1(Lire_Message(639), Nom_Personne(autre)), vb::vbYesNo) == vb::vbYes)
      Creer_Union(pere ? p : autre, pere ? autre : p, p);
  } else {
    Offrir_AutreParent(PC, p, pere);
  }
  // Both parents are read again from the record, so that what the steps above stored counts too.
  const int32_t f = Lire_Pere(PC), w = Lire_Mere(PC);
  if (f != 0 && w != 0) {
    Proposer_Parent(f, w, false);
    Proposer_Parent(w, f, true);
  }
  Reafficher();
}
