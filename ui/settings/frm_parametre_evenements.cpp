// The event-types page of the settings window: the types and their roles,
// edited in the program-wide table itself. Every change is final at once:
// neither closing the window nor validating it touches the table again.
#include <QIcon>

#include "base/event_types.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/settings/frm_parametre.h"
#include "ui/texts/ressources.h"

namespace {

// A second main role that the type cannot have.
constexpr int kMessageRolePrincipal = 974;
// A type or a role holding "#" (it would end the stored text early).
constexpr int kMessageDiese = 2966;
constexpr int kImageHomme = 172, kImageFemme = 171;
// Column 0 of the role grid holds the label, column 1 the "*" of a main role.
constexpr int kColonneImage = 2;

std::string Code(const std::string& texte) { return Convertir_LibelleCode(vb::Trim(texte)); }

// A name that would cut the text it is stored in.
bool Nom_Refuse(const std::string& nom) {
  // True means refused, with the message already shown, so callers just return.
  if (nom.find('#') == std::string::npos && nom.find('\xFF') == std::string::npos) return false;
  vb::MsgBox(Lire_Message(kMessageDiese), vb::vbOKOnly);
  return true;
}

QIcon Signe(char sexe) {
  if (sexe == 'H') return textes::Image_Ressource(textes::GenreRessource::Bitmap, kImageHomme);
  if (sexe == 'F') return textes::Image_Ressource(textes::GenreRessource::Bitmap, kImageFemme);
  // The empty icon also serves to wipe the sign of a role that no longer has a sex.
  return {};
}

}  // namespace

// Returns the type's row in the table, or 0 when nothing is selected. The row comes from ItemData
// because list positions differ from rows: deleted types keep their row but are not listed.
int FrmParametre::Type_Choisi() const {
  const int i = LstEvt.ListIndex();
  return i < 0 ? 0 : LstEvt.ItemData(i);
}

char FrmParametre::Sexe_Choisi() const {
  if (OptRole(0).Value()) return 'H';
  if (OptRole(1).Value()) return 'F';
  return ' ';
}

// Builds the stored form of a role: 'M' or a space, then 'H', 'F' or a space, then the code. A
// main male role labelled as HUSB gives "MHHUSB".
std::string FrmParametre::Chaine_Role() const {
  std::string role(ChkRole.Value() == vb::vbChecked ? "M" : " ");
  role.push_back(Sexe_Choisi());
  return role.append(Code(TxtRole.Text()));
}

void FrmParametre::Ajouter_LigneRole(const std::string& libelle, bool principal, char sexe) {
  GrdRole.AddItem(std::string(libelle).append("\t").append(principal ? "*" : "").append("\t"));
  // The picture goes into the current cell, so the new line is made current first. The grid is
  // left on the picture column, whose text is empty, until a label is clicked.
  GrdRole.SetRow(GrdRole.Rows() - 1);
  GrdRole.SetCol(kColonneImage);
  GrdRole.SetCellPicture(Signe(sexe));
}

void FrmParametre::LstEvt_Click() {
  const int k = Type_Choisi();
  if (k == 0) return;
  const std::string libelle = Convertir_CodeLibelle(TableTypesEvenements(0, k));
  TxtEvt.SetText(libelle);
  // Drops the former type's role lines and keeps the header.
  GrdRole.SetRows(1);
  GrdRole.SetTextMatrix(0, 0, libelle);
  for (int s = 1; s <= TableTypes::kDerniereColonne; ++s) {
    const std::string& role = TableTypesEvenements(s, k);
    // Roles fill the columns from 1 without a gap, so the first empty one ends them.
    if (role.empty()) break;
    // The bounds keep a stored role shorter than two characters from throwing in substr or being
    // read past its end.
    Ajouter_LigneRole(Convertir_CodeLibelle(role.substr(std::min<size_t>(2, role.size()))), role[0] == 'M',
                      role.size() > 1 ? role[1] : ' ');
  }
}

void FrmParametre::CmdEvtAjt_Click() {
  const std::string t = vb::Trim(TxtEvt.Text());
  if (Nom_Refuse(t)) return;
  for (int i = 0; i < LstEvt.ListCount(); ++i)
    if (LstEvt.List(i) == t) return;
  LstEvt.AddItem(t);
  const int entree = LstEvt.NewIndex();
  TableTypesEvenements.Redimensionner(TableTypesEvenements.Derniere() + 1);
  const int k = TableTypesEvenements.Derniere();
  // The row number and the name must both be in place before the entry is selected, because
  // LstEvt_Click reads them to fill the fields.
  LstEvt.SetItemData(entree, k);
  TableTypesEvenements(0, k) = Convertir_LibelleCode(t);
  // Selecting it shows it.
  LstEvt.SetListIndex(-1);
  LstEvt.SetListIndex(entree);
}

void FrmParametre::CmdEvtMaj_Click() {
  const int i = LstEvt.ListIndex();
  if (i < 0) return;
  const std::string t = vb::Trim(TxtEvt.Text());
  if (Nom_Refuse(t)) return;
  // The selected entry is compared too, so an unchanged name ends here.
  for (int j = 0; j < LstEvt.ListCount(); ++j)
    if (LstEvt.List(j) == t) return;
  LstEvt.SetList(i, t);
  TableTypesEvenements(0, LstEvt.ItemData(i)) = Convertir_LibelleCode(t);
}

void FrmParametre::CmdEvtSup_Click() {
  const int i = LstEvt.ListIndex();
  if (i < 0) return;
  // Only the name is emptied. The row stays, so the row numbers held by the other entries remain
  // valid.
  TableTypesEvenements(0, LstEvt.ItemData(i)).clear();
  LstEvt.RemoveItem(i);
  LstEvt.SetListIndex(-1);
}

// Finds the role's column from the text of the current grid cell, not from its line number, since
// a deletion can leave the grid and the table in different orders. Returns 0 when no role matches,
// as on a marker cell; a column returned holds at least two characters, which GrdRole_Click relies
// on.
int FrmParametre::Role_Choisi() const {
  const int k = Type_Choisi();
  if (k == 0) return 0;
  const std::string code = Convertir_LibelleCode(GrdRole.Text());
  for (int s = 1; s <= TableTypes::kDerniereColonne; ++s) {
    const std::string& role = TableTypesEvenements(s, k);
    if (!role.empty() && role.size() >= 2 && role.substr(2) == code) return s;
  }
  return 0;
}

void FrmParametre::GrdRole_Click() {
  const int s = Role_Choisi();
  if (s == 0) return;
  const std::string& role = TableTypesEvenements(s, Type_Choisi());
  TxtRole.SetText(GrdRole.Text());
  ChkRole.SetValue(role[0] == 'M' ? vb::vbChecked : vb::vbUnchecked);
  const char sexe = role[1];
  OptRole(sexe == 'H' ? 0 : sexe == 'F' ? 1 : 2).SetValue(true);
}

// Allows one main role for each sex, or a single one for either sex. With "MHHUSB" and "MFWIFE"
// stored, turning the husband into a main female role meets the wife and is refused. The column
// given in sauf is skipped, so that a role does not clash with itself; 0 skips none.
bool FrmParametre::Role_PrincipalAdmis(int sauf) const {
  if (ChkRole.Value() != vb::vbChecked) return true;
  const int k = Type_Choisi();
  const char sexe = Sexe_Choisi();
  for (int s = 1; s <= TableTypes::kDerniereColonne; ++s) {
    if (s == sauf) continue;
    const std::string& role = TableTypesEvenements(s, k);
    if (role.size() < 2 || role[0] != 'M') continue;
    if (role[1] == ' ' || role[1] == sexe || sexe == ' ') {
      vb::MsgBox(Lire_Message(kMessageRolePrincipal), vb::vbOKOnly);
      return false;
    }
  }
  return true;
}

void FrmParametre::CmdRoleAjt_Click() {
  const int k = Type_Choisi();
  if (k == 0) return;
  const std::string code = Code(TxtRole.Text());
  for (int s = 1; s <= TableTypes::kDerniereColonne; ++s) {
    const std::string& role = TableTypesEvenements(s, k);
    // An empty slot counts as an empty name, so an empty name is refused as long as a slot is
    // free.
    if (role.size() >= 2 ? role.substr(2) == code : code.empty()) return;
  }
  if (Nom_Refuse(code)) return;
  if (!Role_PrincipalAdmis(0)) return;
  int libre = 0;
  for (int s = 1; s <= TableTypes::kDerniereColonne && libre == 0; ++s)
    if (TableTypesEvenements(s, k).empty()) libre = s;
  // Tested before the grid is touched, so a full type changes neither the grid nor the table.
  if (libre == 0) return;
  Ajouter_LigneRole(vb::Trim(TxtRole.Text()), ChkRole.Value() == vb::vbChecked, Sexe_Choisi());
  TableTypesEvenements(libre, k) = Chaine_Role();
}

void FrmParametre::CmdRoleMaj_Click() {
  // Looked up before the grid is rewritten: once the new label is in the cell, the old role could
  // no longer be found by it.
  const int s = Role_Choisi();
  if (s == 0) return;
  if (Nom_Refuse(Code(TxtRole.Text()))) return;
  if (!Role_PrincipalAdmis(s)) return;
  const int ligne = GrdRole.Row();
  GrdRole.SetTextMatrix(ligne, 0, vb::Trim(TxtRole.Text()));
  GrdRole.SetTextMatrix(ligne, 1, ChkRole.Value() == vb::vbChecked ? "*" : "");
  GrdRole.SetCellPicture(ligne, kColonneImage, Signe(Sexe_Choisi()));
  // Back on the label cell, so that the next Change or Delete finds this role again.
  GrdRole.SetCol(0);
  TableTypesEvenements(s, Type_Choisi()) = Chaine_Role();
}

void FrmParametre::CmdRoleSup_Click() {
  const int s = Role_Choisi();
  if (s == 0) return;
  const int k = Type_Choisi();
  // A grid keeps at least one line below its fixed one: the only role
  // line goes by shrinking the grid.
  if (GrdRole.Rows() <= 2) GrdRole.SetRows(1);
  else GrdRole.RemoveItem(GrdRole.Row());
  // Finds the last filled column, which then moves into the hole so that the roles stay without a
  // gap. Deleting column 2 of four puts the fourth role in column 2 and empties column 4; the grid
  // keeps its own order until the type is shown again.
  int derniere = TableTypes::kDerniereColonne;
  while (derniere > 1 && TableTypesEvenements(derniere, k).empty()) --derniere;
  TableTypesEvenements(s, k) = TableTypesEvenements(derniere, k);
  if (derniere != s) TableTypesEvenements(derniere, k).clear();
  else TableTypesEvenements(s, k).clear();
}
