// The unions box of the person window: a spouse chosen in the spouse
// chooser, created on the spot or dragged onto the spouse grid becomes a new
// union; a union is removed, or moved up or down in the person's list.
#include <string>
#include <utility>

#include "base/base_file.h"
#include "base/index.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/messages.h"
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

bool Sexe_Connu(const std::string& sexe) { return sexe == "H" || sexe == "F"; }

bool Refuse_Tag(const std::string& tag) { return !tag.empty() && (tag[0] == 'I' || tag[0] == 'E'); }

// Offers the person's children the spouse as their other parent (and,
// with `reciproque`, the spouse's children the person), then records the
// union in the person's list and in the spouse's.
void Unir(int32_t personne, int32_t conjoint, bool reciproque) {
  const bool homme = Lire_Sexe(personne) == "H";
  Proposer_Parent(personne, conjoint, !homme);
  if (reciproque) Proposer_Parent(conjoint, personne, homme);
  Creer_Union(homme ? personne : conjoint, homme ? conjoint : personne, personne);
}

}  // namespace

void FrmMisajour::Brancher_Unions() {
  C_Rechconjoint.Click = [this] { Choisir_Conjoint(); };
  CmdCréConjoint.Click = [this] { Creer_Conjoint(); };
  C_Smar.Click = [this] { Supprimer_Union(); };
  CmdMarUp.Click = [this] { Deplacer_Union(true); };
  CmdMarDown.Click = [this] { Deplacer_Union(false); };
  L_Conjoint.DragOver = [this](const vb::DragSource& s, double, double, int etat) { Survoler_Conjoints(s, etat); };
  L_Conjoint.DragDrop = [this](const vb::DragSource& s, double, double) { Deposer_Conjoint(s); };
}

void FrmMisajour::Attacher_Conjoint() {
  const int32_t S = ConjointChoisi;
  if (S == 0 || Personne_Valide(S) == 0) return;
  Unir(PersonneCourante, S, true);
  Reafficher();
}

void FrmMisajour::Selectionner_DerniereUnion() {
  if (L_Conjoint.Rows() == 0) return;
  L_Conjoint.SetRow(L_Conjoint.Rows() - 1);
  L_Conjoint_Click();
}

void FrmMisajour::Choisir_Conjoint() {
  const int32_t PC = PersonneCourante;
  if (!Sexe_Connu(Lire_Sexe(PC))) {
    vb::MsgBox(Lire_Message(627), vb::vbOKOnly);
    return;
  }
  PersonneConjoints = PC;
  ConjointChoisi = 0;
  Montrer_Modal(vb::NewForm<FrmConjoints>());
  if (ConjointChoisi == 0) return;
  Attacher_Conjoint();
  for (vb::TextBox* t : {&TxtJMar, &TxtLieuMar, &T_Dmar, &T_Fmar}) t->SetText("");
  L_Conjoint.SetRow(L_Conjoint.Rows() - 1);
  SaisieMariageEnCours = 0;
  Selectionner_DerniereUnion();
}

void FrmMisajour::Creer_Conjoint() {
  const int32_t PC = PersonneCourante;
  const std::string sexe = Lire_Sexe(PC);
  if (!Sexe_Connu(sexe)) {
    vb::MsgBox(Lire_Message(634), vb::vbOKOnly);
    return;
  }
  FrmCréation& creation = vb::NewForm<FrmCréation>();
  creation.SetTag(sexe == "H" ? "Femme" : "Homme");
  const int32_t avant = NumeroMaxPersonne;
  Montrer_Modal(creation);
  if (NumeroMaxPersonne == avant) return;
  Unir(PC, NumeroMaxPersonne, false);
  Reafficher();
  Selectionner_DerniereUnion();
}

int32_t FrmMisajour::Conjoint_Depose(const vb::DragSource& source, bool& oppose) const {
  oppose = false;
  const std::string sexe = Lire_Sexe(PersonneCourante);
  if (!Sexe_Connu(sexe) || Refuse_Tag(source.Tag)) return 0;
  // Only a person of the base: no field of anything else is read.
  const int32_t S = Personne_Valide(Numero_Tag(source.Tag));
  if (S == 0) return 0;
  const std::string autre = Lire_Sexe(S);
  oppose = Sexe_Connu(autre) && autre != sexe;
  return S;
}

void FrmMisajour::Survoler_Conjoints(const vb::DragSource& source, int etat) {
  bool oppose = false;
  const int32_t S = Conjoint_Depose(source, oppose);
  if (S == 0) return;
  // The person dragged over is kept, dropped or not.
  ConjointChoisi = S;
  if (!oppose) return;
  if (etat == vb::vbEnter) L_Conjoint.SetBackColor(vb::SystemColor(13));
  else if (etat == vb::vbLeave) L_Conjoint.SetBackColor(vb::SystemColor(5));
}

void FrmMisajour::Deposer_Conjoint(const vb::DragSource& source) {
  if (L_Conjoint.BackColor() != vb::SystemColor(13)) return;
  bool oppose = false;
  const int32_t S = Conjoint_Depose(source, oppose);
  if (S == 0) return;
  ConjointChoisi = S;
  if (oppose) {
    Attacher_Conjoint();
    L_Conjoint.SetBackColor(vb::SystemColor(5));
  }
  Selectionner_DerniereUnion();
}

void FrmMisajour::Supprimer_Union() {
  const int r = L_Conjoint.Row();
  if (L_Conjoint.Rows() == 0 || r < 0) return;
  const int32_t m = Union_Grille(r + 1);
  if (m == 0) return;
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo) != vb::vbYes) return;
  const int32_t PC = PersonneCourante;
  const int32_t S = Conjoint_Grille(r + 1);
  const std::string texte = Lire_TexteMariage(m);
  if (!texte.empty()) {
    Maj_IndexPersonne(PC, texte, "");
    Maj_IndexPersonne(S, texte, "");
    Ecrire_TexteMariage(m, "");
  }
  Ecrire_Epoux(m, 0);
  Ecrire_Epouse(m, 0);
  Ecrire_AnneeDebutMariage(m, "");
  Ecrire_AnneeFinMariage(m, "");
  Maj_UnionsPersonne(PC, m, "S");
  Maj_UnionsPersonne(S, m, "S");
  // A pending edit is saved next: the removed union's fields must not be
  // written back into it.
  if (Union_Grille(LigneConjoint) == m) LigneConjoint = 0;
  Reafficher();
}

void FrmMisajour::Deplacer_Union(bool monter) {
  const int32_t PC = PersonneCourante;
  const int r = L_Conjoint.Row();
  std::string liste = Lire_UnionsPersonne(PC);
  const size_t w = static_cast<size_t>(Taille_NumeroListe());
  // Entries (from 1) r and r + 1 going up, r + 1 and r + 2 going down.
  const int a = monter ? r : r + 1;
  if (a < 1 || static_cast<size_t>(a + 1) * w > liste.size()) return;
  const size_t i = static_cast<size_t>(a - 1) * w;
  std::string premiere = liste.substr(i, w);
  liste.replace(i, w, liste.substr(i + w, w));
  liste.replace(i + w, w, premiere);
  Ecrire_UnionsPersonne(PC, liste);
  Afficher_Personne();
  L_Conjoint.SetRow(monter ? r - 1 : r + 1);
  L_Conjoint_Click();
}
