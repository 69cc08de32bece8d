// The children box and the siblings tab of the person window: a child
// chosen in the child chooser, created on the spot or dragged onto the
// children grid is attached; a child is detached; a sibling is opened.
#include <string>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/main/frm_debut.h"
#include "ui/main/r_affich.h"
#include "ui/person/fiche_outils.h"
#include "platform/ui/system_colors.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/choix_pages.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/frm_creation.h"
#include "ui/pickers/liens_parents.h"

namespace {

// The sex decides whether the person is written as father or mother, so a person with any other
// value can be given no child.
bool Sexe_Connu(const std::string& sexe) { return sexe == "H" || sexe == "F"; }

// "I" marks a dragged document and "E" an event; neither is a person. An empty tag passes here and
// is left to Numero_Tag.
bool Refuse_Tag(const std::string& tag) { return !tag.empty() && (tag[0] == 'I' || tag[0] == 'E'); }

// A child can be given to the person: a live person who is neither the
// person nor one of its ancestors.
bool Enfant_Acceptable(int32_t personne, int32_t enfant) {
  // The ancestor test keeps the tree free of loops: somebody already above the person would
  // otherwise stand below as well.
  return Personne_Valide(enfant) != 0 && !Est_Ancetre(personne, enfant);
}

}  // namespace

void FrmMisajour::Brancher_Enfants() {
  CmdRechEnft.Click = [this] { Choisir_Enfant(); };
  CmdCréEnfant.Click = [this] { Creer_Enfant(); };
  CmdSupEnft.Click = [this] { Detacher_Enfant(); };
  L_Enfants.DragOver = [this](const vb::DragSource& s, double, double, int etat) {
    // Moves inside the grid are ignored; the colour changes only on entering (13) and leaving (5),
    // and only for a child that could be attached.
    if (etat == vb::vbOver || Enfant_Depose(s) == 0) return;
    L_Enfants.SetBackColor(vb::SystemColor(etat == vb::vbEnter ? 13 : 5));
  };
  L_Enfants.DragDrop = [this](const vb::DragSource& s, double, double) {
    const int32_t c = Enfant_Depose(s);
    if (c == 0 || L_Enfants.BackColor() != vb::SystemColor(13)) return;
    L_Enfants.SetBackColor(vb::SystemColor(5));
    // The dropped child goes through EnfantChoisi, as a chosen one does, so both ways share the
    // same checks and question.
    EnfantChoisi = c;
    Attacher_Enfant();
  };
  GrdFratrie.Click = [this] { GrdFratrie_Click(); };
}

// Gives the number of the person dragged, or 0 for whatever cannot become a child here.
int32_t FrmMisajour::Enfant_Depose(const vb::DragSource& source) const {
  const int32_t P = PersonneCourante;
  if (!Sexe_Connu(Lire_Sexe(P)) || Refuse_Tag(source.Tag)) return 0;
  const int32_t c = Numero_Tag(source.Tag);
  return Enfant_Acceptable(P, c) ? c : 0;
}

void FrmMisajour::Attacher_Enfant() {
  const int32_t c = EnfantChoisi, P = PersonneCourante;
  if (c == 0) return;
  const bool homme = Lire_Sexe(P) == "H";
  const int32_t o = homme ? Lire_Pere(c) : Lire_Mere(c);
  // A child who already has the person in this parent field needs no change.
  if (o == P || !Enfant_Acceptable(P, c)) return;
  if (o != 0) {
    const std::string texte = Remplacer_Param1(Lire_Message(628), Nom_Personne(o)) + "\n" + Lire_Message(629);
    // The question comes before any write, so refusing leaves the former parent and both lists as
    // they were. Cancel is the default button.
    if (vb::MsgBox(texte, vb::vbOKCancel + vb::vbQuestion + vb::vbDefaultButton2) != vb::vbOK) return;
    // The former parent's list gives the child up first; otherwise the child would stay listed
    // there beside the new parent.
    Maj_EnfantsPersonne(o, c, "S");
  }
  Donner_Parent(c, P, homme);
  // The other parent is offered only where that field is still empty, so a known one is not
  // replaced.
  if ((homme ? Lire_Mere(c) : Lire_Pere(c)) == 0) Offrir_AutreParent(c, P, homme);
  Remplir_GrilleEnfants();
  EnfantChoisi = 0;
  CmdSupEnft.SetEnabled(false);
}

void FrmMisajour::Choisir_Enfant() {
  const int32_t P = PersonneCourante;
  const std::string sexe = Lire_Sexe(P);
  if (!Sexe_Connu(sexe)) {
    vb::MsgBox(Lire_Message(640), vb::vbOKOnly);
    return;
  }
  PersonneEnfants = P;
  // Cleared so that a chooser closed without a choice leaves 0 and nothing is attached.
  EnfantChoisi = 0;
  FrmEnfants& choix = vb::NewForm<FrmEnfants>();
  // A man's children open on his surname.
  if (sexe == "H") {
    choix.TxtNom.SetText(Normaliser_Majuscules(Lire_Nom(P)));
    choix.Commande1.SetValue(true);
  }
  Montrer_Modal(choix);
  if (EnfantChoisi != 0) Attacher_Enfant();
  Marquer_Onglets();
}

void FrmMisajour::Creer_Enfant() {
  const int32_t P = PersonneCourante;
  const std::string sexe = Lire_Sexe(P);
  if (!Sexe_Connu(sexe)) {
    vb::MsgBox(Lire_Message(635), vb::vbOKOnly);
    return;
  }
  const bool homme = sexe == "H";
  FrmCréation& creation = vb::NewForm<FrmCréation>();
  creation.SetTag(homme ? "/" + Lire_Nom(P) : "");
  // The creation window returns no result: a higher NumeroMaxPersonne afterwards means that a
  // person was created, and gives its number.
  const int32_t avant = NumeroMaxPersonne;
  Montrer_Modal(creation);
  if (NumeroMaxPersonne == avant) {
    Marquer_Onglets();
    return;
  }
  const int32_t n = NumeroMaxPersonne;
  Donner_Parent(n, P, homme);
  Avertir_DecesAvantNaissance(n, P);
  // The other parent, from the person's unions.
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t u = Union_Personne(P, k);
    if (u == 0) break;
    const int32_t autre = homme ? Lire_Epouse(u) : Lire_Epoux(u);
    if (autre == 0) continue;
    if (vb::MsgBox(Remplacer_Param1(Lire_Message(637), Nom_Personne(autre)), vb::vbYesNo + vb::vbQuestion) !=
        vb::vbYes)
      continue;
    // The partner takes the opposite field: mother when the person is the father, father
    // otherwise.
    Donner_Parent(n, autre, !homme);
    Avertir_DecesAvantNaissance(n, autre, 638);
    break;
  }
  Reafficher();
  Marquer_Onglets();
}

void FrmMisajour::Detacher_Enfant() {
  const int32_t c = EnfantChoisi, P = PersonneCourante;
  if (c == 0) return;
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo) != vb::vbYes) return;
  // Only a parent field that names the person is cleared.
  if (Lire_Sexe(P) == "H") {
    if (Lire_Pere(c) == P) Ecrire_Pere(c, 0);
  } else if (Lire_Mere(c) == P) {
    Ecrire_Mere(c, 0);
  }
  // The list entry goes even when the child's parent field names somebody else and was left alone.
  Maj_EnfantsPersonne(P, c, "S");
  Remplir_GrilleEnfants();
  EnfantChoisi = 0;
  CmdSupEnft.SetEnabled(false);
}

void FrmMisajour::GrdFratrie_Click() {
  if (GrdFratrie.Rows() == 0) return;
  GrdFratrie.SetCol(0);
  LienChoisi = static_cast<int32_t>(vb::Val(GrdFratrie.TextMatrix(GrdFratrie.Row(), 0)));
  if (LienChoisi == 0) return;
  // An entry in progress belongs to the current person, so it is validated before PersonneCourante
  // changes. If that fails, the window stays on the same person.
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  PersonneCourante = LienChoisi;
  Afficher_Personne();
}
