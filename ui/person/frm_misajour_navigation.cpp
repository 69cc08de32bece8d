// The person window's moves to another person and its hand-overs to other
// windows: previous and next in the person order, the typed number or the
// chooser, the history, a person dropped on the names box; the family chart,
// the ancestor and descendant lists and the duplicate merge on the person
// shown.
#include <cstdint>
#include <string>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "platform/strings.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/regles_saisie.h"

namespace {

// The person a typed number names: a whole number (blanks around it aside)
// from 1 to the highest record that is a person of the base, else 0.
int32_t Numero_Saisi(const std::string& texte) {
  const std::string t = vb::Trim(texte);
  if (t.empty() || t.size() > 9) return 0;
  for (char c : t)
    if (c < '0' || c > '9') return 0;
  const int32_t n = std::stoi(t);
  if (n < 1 || n > NumeroMaxPersonne) return 0;
  return Personne_Valide(n);
}

// A dragged control's Tag that names a document ("I…") or an event ("E…").
bool Tag_DocumentOuEvenement(const std::string& tag) { return !tag.empty() && (tag[0] == 'I' || tag[0] == 'E'); }

}  // namespace

void FrmMisajour::Brancher_Navigation() {
  // The number box: selected on entry (the default-button role is taken
  // away by the handler already there), Enter goes to the number.
  TxtIndice.GotFocus = [this, avant = TxtIndice.GotFocus] {
    Selectionner_EnEntree(TxtIndice);
    if (avant) avant();
  };
  TxtIndice.KeyPress = [this](int& KeyAscii) {
    if (KeyAscii != vb::vbKeyReturn) return;
    KeyAscii = 0;
    C_Nom_Click();
  };
  C_Nom.Click = [this] { C_Nom_Click(); };
  CmdHisto.Click = [] { Montrer_HistoriquePersonnes(); };
  Picture3.DragOver = [this](const vb::DragSource& Source, double, double, int State) {
    Picture3_DragOver(Source, State);
  };
  Picture3.DragDrop = [this](const vb::DragSource& Source, double, double) { Picture3_DragDrop(Source); };
}

// ---- previous and next -----------------------------------------------------------

void FrmMisajour::Afficher_Precedent() {
  // Nothing before the first position; 0 is a person that left the order
  // (the last one deleted).
  if (RangTri <= 1) return;
  if (!Valider_FicheEnCours()) return;
  // The save may have moved the person to the first position.
  if (RangTri <= 1) return;
  RangTri -= 1;
  PersonneCourante = Personne_Triee(RangTri);
  Afficher_Personne();
}

void FrmMisajour::Afficher_Suivant() {
  if (RangTri >= NbPersonnesTriees) return;
  if (!Valider_FicheEnCours()) return;
  if (RangTri >= NbPersonnesTriees) return;
  RangTri += 1;
  PersonneCourante = Personne_Triee(RangTri);
  Afficher_Personne();
}

// ---- the typed number, the chooser -------------------------------------------------

void FrmMisajour::C_Nom_Click() {
  const std::string affiche = vb::Trim(E_Indice.Caption());
  const std::string saisi = vb::Trim(TxtIndice.Text());
  if (saisi != affiche) {
    const int32_t n = Numero_Saisi(saisi);
    if (n != 0 && std::to_string(n) != affiche) {
      if (!Valider_FicheEnCours()) return;
      PersonneCourante = n;
      Afficher_Personne();
      return;
    }
  }
  // The person's own number, or a number refused: the chooser, preset on
  // the person shown.
  TxtIndice.SetText(affiche);
  PersonneChoisie = PersonneCourante;
  vb::ShowModal("FrmNom");
  if (PersonneChoisie != 0 && Valider_FicheEnCours()) {
    PersonneCourante = PersonneChoisie;
    Afficher_Personne();
  }
  Marquer_Onglets();
}

// ---- a person dropped on the names box ----------------------------------------------

void FrmMisajour::Picture3_DragOver(const vb::DragSource& Source, int State) {
  if (Tag_DocumentOuEvenement(Source.Tag)) return;
  if (State == vb::vbEnter) Picture3.SetBackColor(vb::SystemColor(13));
  if (State == vb::vbLeave) Picture3.SetBackColor(vb::SystemColor(15));
}

void FrmMisajour::Picture3_DragDrop(const vb::DragSource& Source) {
  if (Tag_DocumentOuEvenement(Source.Tag)) return;
  Picture3.SetBackColor(vb::SystemColor(15));
  // A Tag that names no person of the base is no person.
  const int32_t p = Personne_Valide(Source.Tag);
  if (p == 0) return;
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  PersonneCourante = p;
  Afficher_Personne();
}

// ---- hand-overs to other windows -------------------------------------------------------

void FrmMisajour::Centrer_Famille() {
  // A new person is no record yet: there is nothing to centre.
  if (PersonneCourante == 0) return;
  if (PersonneCourante != PersonneAffichee) {
    PersonneAffichee = PersonneCourante;
    DonneesModifiees = '1';  // a char: g++ 12 warns wrongly (-Wrestrict) on "1" here
  }
  if (MDIForm1* principale = FenetrePrincipale()) principale->Dessiner_Famille();
  if (DonneesModifiees == "2")
    if (FrmDébut* graphique = Graphique()) graphique->Rafraichir_Affichage();
}

void FrmMisajour::Ouvrir_Ascendants() {
  RacineAscendants = PersonneCourante;
  RecalculAscendants = true;
  if (vb::FormRegistered("FrmAscendants")) vb::BringForward("FrmAscendants");
}

void FrmMisajour::Ouvrir_Descendants() {
  RacineDescendants = PersonneCourante;
  RecalculDescendants = true;
  if (vb::FormRegistered("FrmDescendants")) vb::BringForward("FrmDescendants");
}

void FrmMisajour::CmdDoublon() {
  if (L_Conjoint.Rows() == 0) return;
  const int32_t m = Union_Grille(L_Conjoint.Row() + 1);
  // A row that names no union leaves nothing to search.
  if (m == 0 || !Ouvrir_FusionUnions) return;
  Ouvrir_FusionUnions(m, m);
}
