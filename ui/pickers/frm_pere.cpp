#include "ui/pickers/frm_pere.h"

#include <string>

#include "base/display_names.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "platform/messages.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/liens_parents.h"

namespace {

ClesChoix Cles_Pere(int32_t P, bool) {
  ClesChoix c{Cle_AnneeNaissance(P), Cle_AnneeDeces(P), {}, {}, {}};
  c.seuil = Decaler_Cle(c.naissance, -1);
  c.bas = Decaler_Cle(c.naissance, -10);
  return c;
}

// Of the chosen sex, born at least 11 years before the child and not dead
// before its birth year.
bool Candidat_Pere(const ChoixPages& f, int32_t p) {
  if (Lire_Sexe(p) != f.Tag()) return false;
  if (!(Cle_AnneeNaissance(p) < f.Cles.seuil)) return false;
  const std::string d = Cle_AnneeDeces(p);
  return d >= f.Cles.naissance || d == "0000";
}

bool Arret_Pere(const ChoixPages& f, int32_t p) { return Cle_AnneeNaissance(p) < f.Cles.bas; }

using D = ReglesChoix::Depart;
const ReglesChoix kPere{"C_Préc", "C_Suiv", &PersonneParents, nullptr, true,
                        true,     false,    D::Activation,    false,   true,
                        Cles_Pere, Candidat_Pere, Arret_Pere};

}  // namespace

FrmPère::FrmPère() : ChoixPages("FrmPère", kPere) {}

void FrmPère::Legende() { SetCaption(Lire_Message(Tag() == "H" ? 114 : 115)); }

void FrmPère::Form_Activate() {
  Legende();
  ChoixPages::Form_Activate();
}

void FrmPère::Form_Resize() { Legende(); }

void FrmPère::Choisir(int32_t nouveau) {
  const int32_t C = PersonneParents;
  const bool pere = Tag() == "H";
  // Never the child itself or one of its descendants.
  if (!Parent_Acceptable(C, nouveau)) return;
  const int32_t ancien = pere ? Lire_Pere(C) : Lire_Mere(C);
  if (ancien != 0) Maj_EnfantsPersonne(ancien, C, "S");
  Donner_Parent(C, nouveau, pere);

  const int32_t autre = pere ? Lire_Mere(C) : Lire_Pere(C);
  if (autre != 0) {
    // The parents' union, when the new parent's list ends without one.
    if (Union_Couple(nouveau, autre, pere) == 0 &&
        vb::MsgBox(Remplacer_Param1(Lire_Message(639), Nom_Personne(autre)), vb::vbYesNo) == vb::vbYes)
      Creer_Union(pere ? nouveau : autre, pere ? autre : nouveau, nouveau);
  } else {
    Offrir_AutreParent(C, nouveau, pere);
  }

  // Brothers and sisters who lack one of the two parents.
  const int32_t F = Lire_Pere(C), M = Lire_Mere(C);
  if (F != 0 && M != 0) {
    Proposer_Parent(F, M, false);
    Proposer_Parent(M, F, true);
  }
  Unload();
}
