/*
 * Keeps two histories of persons, one in the menu of a toolbar button, the other in
 * HistoriquePersonnes, newest first. A person met again moves to the front instead of appearing
 * twice. The second list is shown as a popup whose items carry the person's number in their Tag,
 * which the click handler reads back.
 */
#include "ui/main/historiques.h"

#include <exception>
#include <string>

#include "base/display_names.h"
#include "base/ranks.h"
#include "platform/runtime.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"

namespace {

// The first button of the toolbar: the "Historique" drop-down, when it is there.
vb::Button* BoutonHistorique() {
  MDIForm1* principale = FenetrePrincipale();
  if (!principale || principale->Toolbar1.Count() == 0) return nullptr;
  return &principale->Toolbar1.Buttons(1);
}

}  // namespace

void Ajouter_HistoriqueGraphique(int32_t p) {
  try {
    vb::Button* bouton = BoutonHistorique();
    if (!bouton) return;
    const std::string cle = "I" + std::to_string(p);
    // The old entry goes first, so a key such as "I12" is never there twice.
    if (bouton->HasMenu(cle)) bouton->RemoveMenu(bouton->Menu(cle).Index());
    bouton->AddMenu(1, cle, Nom_DatesVie(p));
  } catch (const std::exception&) {
  }
}

void Vider_HistoriqueGraphique() {
  if (vb::Button* bouton = BoutonHistorique()) bouton->ClearMenus();
}

// ---- the edit history ------------------------------------------------------

int32_t HistoriquePersonnes[11] = {};

void Ajouter_HistoriquePersonnes(int32_t p) {
  if (p <= 0) return;  // a new person, not yet a record
  int i = 0;
  while (i < 10 && HistoriquePersonnes[i] != 0 && HistoriquePersonnes[i] != p) ++i;
  // With 5, 3, 8 and p = 8, i stops at 2 and the result is 8, 5, 3. When the list is full without
  // p, i is 10 and the oldest entry is overwritten.
  for (int j = i; j > 0; --j) HistoriquePersonnes[j] = HistoriquePersonnes[j - 1];
  HistoriquePersonnes[0] = p;
}

void Vider_HistoriquePersonnes() {
  for (int32_t& slot : HistoriquePersonnes) slot = 0;
}

void Montrer_HistoriquePersonnes() {
  MDIForm1* principale = FenetrePrincipale();
  if (!principale || HistoriquePersonnes[1] == 0) return;
  bool unElement = false;
  for (int k = 1; k <= 10; ++k) {
    // Slot 0, the latest person, is not offered. A number that is no longer valid gives 0, which
    // hides its item.
    const int32_t p = Personne_Valide(HistoriquePersonnes[k]);
    vb::Menu& item = principale->MnuEdit()(k);
    item.SetCaption(p != 0 ? Nom_DatesVie(p) : std::string());
    item.SetTag(p != 0 ? std::to_string(p) : std::string());
    item.SetVisible(p != 0);
    unElement = unElement || p != 0;
  }
  if (unElement) principale->PopupMenu(principale->Mnu("MnuHistorique"));
}

void MDIForm1::MnuEdit_Click(int Index) {
  // Checked again, as the Tag is empty for a hidden item.
  const int32_t p = Personne_Valide(MnuEdit()(Index).Tag());
  if (p != 0) Ouvrir_FichePersonne(p);
}

void MDIForm1::PersonHistoryCleared() { Vider_HistoriquePersonnes(); }
