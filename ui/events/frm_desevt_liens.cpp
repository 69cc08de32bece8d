// The participants tab of the event window: adding a person through the
// chooser or by dragging it onto the grid, removing, moving and opening a
// participant. Every change is written to the base at once.
#include <cctype>
#include <initializer_list>
#include <utility>

#include "base/base_file.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/events/frm_desevt.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/pickers/frm_nom.h"

namespace {

// The grid's colour is also the state of the drag: black means GrdLien_DragOver accepted the
// person, and GrdLien_DragDrop acts on nothing else.
constexpr int32_t kNoir = 0, kBlanc = 0xFFFFFF;
// A type or a role holding "#" (it would end the stored code early).
constexpr int kMessageDiese = 2966;

std::string Code(const std::string& libelle) { return Convertir_LibelleCode(vb::Trim(libelle)); }

bool Libelle_Parmi(const std::string& libelle, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (libelle == Convertir_CodeLibelle(c)) return true;
  return false;
}

}  // namespace

// The sex the type table asks of a role of a type: the second character of
// the first role string of the first row of that type, ' ' when either sex
// does or the table has no such row or role.
char FrmDesEvt::Sexe_Role(const std::string& type, const std::string& role) {
  // The first row of the type decides alone: when it lacks the role the answer is ' ', without a
  // look at later rows. In a cell the role's code starts at index 2, so "xHFATH" gives 'H' for the
  // label of FATH.
  for (int i = 1; i <= TableTypesEvenements.Derniere(); ++i) {
    if (Convertir_CodeLibelle(TableTypesEvenements(0, i)) != type) continue;
    for (int k = 1; k <= TableTypes::kDerniereColonne; ++k) {
      const std::string& r = TableTypesEvenements(k, i);
      // Ajouter_TypeRole fills the first empty cell, so an empty one ends the roles.
      if (r.empty()) break;
      if (r.size() > 2 && Convertir_CodeLibelle(r.substr(2)) == role) return r[1];
    }
    return ' ';
  }
  return ' ';
}

void FrmDesEvt::Brancher_Liens() {
  CmdRechLien.Click = [this] { CmdRechLien_Click(); };
  CmdSupLien.Click = [this] { CmdSupLien_Click(); };
  CmdLienUp.Click = [this] { CmdLienUp_Click(); };
  CmdLienDown.Click = [this] { CmdLienDown_Click(); };
  CmdMajInd.Click = [this] { CmdMajInd_Click(); };
  GrdLien.DblClick = [this] { CmdMajInd_Click(); };
  GrdLien.DragOver = [this](const vb::DragSource& s, double, double, int etat) { GrdLien_DragOver(s, etat); };
  GrdLien.DragDrop = [this](const vb::DragSource& s, double, double) { GrdLien_DragDrop(s); };
}

EvenementEnCours FrmDesEvt::Evenement_EnCours() const {
  return {NumeroEvenement, CboTypeEvt.Text(), CboRole.Text(), TxtDate.Text(), TxtLieu.Text()};
}

// Column 0 holds the person's number as text. 0 stands for nobody, and callers must test it before
// writing.
int32_t FrmDesEvt::Participant_Selectionne() const {
  const int r = GrdLien.Row();
  if (GrdLien.Rows() == 0 || r < 0 || r >= GrdLien.Rows()) return 0;
  return static_cast<int32_t>(vb::Val(GrdLien.TextMatrix(r, 0)));
}

// Shows the message itself, so a caller has only to stop.
bool FrmDesEvt::Role_Refuse() const {
  if (Code(CboTypeEvt.Text()).find('#') == std::string::npos && Code(CboRole.Text()).find('#') == std::string::npos)
    return false;
  vb::MsgBox(Lire_Message(kMessageDiese), vb::vbOKOnly);
  return true;
}

// The link is written on both sides, the person's events with the role, then the event's persons;
// CmdSupLien_Click has to undo both. The display comes last, since it reads what was just written.
void FrmDesEvt::Ajouter_Participant(int32_t p) {
  const int32_t n = NumeroEvenement;
  Reporter_EvenementPersonne(Evenement_EnCours(), p);
  Maj_EvenementsPersonne(p, n, Code(CboRole.Text()), "A");
  Maj_LiensEvenement(n, p, "A");
  Ajouter_TypeRole(Code(CboTypeEvt.Text()), Code(CboRole.Text()));
  Afficher_LiensEvenement();
  Selectionner_DerniereLigne();
  Montrer_Participant(p);
}

bool FrmDesEvt::Enregistrer_AvantParticipant() {
  // A refused save has already told the user why and leaves the number at 0.
  if (NumeroEvenement == 0) CmdMaj_Click();
  return NumeroEvenement != 0;
}

void FrmDesEvt::Montrer_Participant(int32_t personne) {
  Rafraichir_FicheFamille(personne);
  // Refreshing the person window can take the front, so this window is raised after it.
  if (Loaded()) ZOrder(0);
}

void FrmDesEvt::CmdRechLien_Click() {
  if (vb::Trim(CboRole.Text()).empty()) {
    vb::MsgBox(Lire_Message(929), vb::vbOKOnly);
    return;
  }
  // The role is checked before the save, so that a refused "#" creates no event.
  if (Role_Refuse() || !Enregistrer_AvantParticipant()) return;
  // PersonneChoisie carries the preselection into the chooser and its answer back.
  PersonneChoisie = PersonneCourante != 0 ? PersonneCourante : PersonneAffichee;
  vb::NewForm<FrmNom>().Show(vb::vbModal);
  // A number that names no person of the base links nothing.
  const int32_t p = Personne_Valide(PersonneChoisie);
  if (p == 0) return;
  const char sexe = Sexe_Role(CboTypeEvt.Text(), CboRole.Text());
  // A person with no recorded sex is refused too when the table asks for one. An event saved above
  // stays saved.
  if ((sexe == 'H' || sexe == 'F') && Lire_Sexe(p) != std::string(1, sexe)) {
    vb::MsgBox(Lire_Message(936), vb::vbOKOnly);
    return;
  }
  Ajouter_Participant(p);
}

// Gives the person a drag may link, 0 for none. Unlike the chooser, it goes by the fixed role
// lists below and not by the type table.
int32_t FrmDesEvt::Personne_Glissee(const std::string& tag) const {
  if (tag.empty() || tag[0] == 'I' || tag[0] == 'E' || vb::Trim(CboRole.Text()).empty()) return 0;
  // The number follows one leading character; the family chart's boxes carry
  // the bare number.
  const int32_t p = Personne_Valide(vb::Trim(std::isdigit(static_cast<unsigned char>(tag[0])) ? tag : tag.substr(1)));
  // " 12" and "12" both give 12; "abc" is tried as "bc" and refused.
  if (p == 0) return 0;
  const std::string role = CboRole.Text(), sexe = Lire_Sexe(p);
  if (Libelle_Parmi(role, {"HUSB", "FATH", "WIDR", "SON"}) && sexe != "H") return 0;
  if (Libelle_Parmi(role, {"WIFE", "MOTH", "WIDW", "DAUG"}) && sexe != "F") return 0;
  return p;
}

void FrmDesEvt::GrdLien_DragOver(const vb::DragSource& Source, int State) {
  // A drag never saves a new event, as the chooser does; it is ignored until the event has a
  // number.
  if (NumeroEvenement == 0) return;
  const int32_t p = Personne_Glissee(Source.Tag);
  if (p == 0) return;
  PersonneChoisie = p;
  if (State == vb::vbEnter) GrdLien.SetBackColor(kNoir);
  else if (State == vb::vbLeave) GrdLien.SetBackColor(kBlanc);
}

void FrmDesEvt::GrdLien_DragDrop(const vb::DragSource& Source) {
  if (NumeroEvenement == 0 || GrdLien.BackColor() != kNoir) return;
  // The drag is over: the grid is white again whatever the drop gives.
  GrdLien.SetBackColor(kBlanc);
  const int32_t p = Personne_Glissee(Source.Tag);
  if (p == 0 || Role_Refuse()) return;
  PersonneChoisie = p;
  Ajouter_Participant(p);
}

void FrmDesEvt::CmdSupLien_Click() {
  // Read before the grid is refilled, which changes the selection.
  const int32_t p = Participant_Selectionne();
  if (NumeroEvenement == 0 || p == 0) return;
  Maj_EvenementsPersonne(p, NumeroEvenement, "", "S");
  Maj_LiensEvenement(NumeroEvenement, p, "S");
  Afficher_LiensEvenement();
  if (GrdLien.Rows() > 0) {
    GrdLien.SetRow(0);
    GrdLien_Click();
  }
  Rafraichir_Fiche(p);
}

// The grid's row is the 0-based position in the event's list, so row 2 with sens -1 swaps
// positions 2 and 1. The persons' own event lists are untouched.
void FrmDesEvt::Deplacer_Participant(int sens) {
  const int32_t n = NumeroEvenement;
  const int r = GrdLien.Row();
  if (n == 0 || Participant_Selectionne() == 0) return;
  std::string liste = Lire_LiensEvenement(n);
  const int autre = r + sens;
  // Refuses a move past either end before anything is written.
  if (!Echanger_Numeros(liste, r, autre)) return;
  Ecrire_LiensEvenement(n, liste);
  Afficher_LiensEvenement();
  GrdLien.SetRow(autre);
  GrdLien_Click();
}

// Numbers have one fixed width t, so a swap shifts nothing: with t = 4, positions 1 and 2 are
// bytes 4-7 and 8-11. The first is copied out because the next line overwrites it.
bool Echanger_Numeros(std::string& liste, int a, int b) {
  const int n = Nombre_NumerosListe(liste);
  if (a < 0 || b < 0 || a >= n || b >= n) return false;
  const size_t t = static_cast<size_t>(Taille_NumeroListe());
  const std::string x = liste.substr(static_cast<size_t>(a) * t, t);
  liste.replace(static_cast<size_t>(a) * t, t, liste, static_cast<size_t>(b) * t, t);
  liste.replace(static_cast<size_t>(b) * t, t, x);
  return true;
}

void FrmDesEvt::CmdLienUp_Click() { Deplacer_Participant(-1); }
void FrmDesEvt::CmdLienDown_Click() { Deplacer_Participant(1); }

void FrmDesEvt::CmdMajInd_Click() {
  const int32_t p = Participant_Selectionne();
  if (p != 0) Ouvrir_FichePersonne(p);
}
