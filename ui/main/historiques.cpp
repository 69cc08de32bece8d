#include "ui/main/historiques.h"

#include <exception>
#include <string>

#include "base/display_names.h"
#include "platform/runtime.h"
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
    if (bouton->HasMenu(cle)) bouton->RemoveMenu(bouton->Menu(cle).Index());
    bouton->AddMenu(1, cle, Nom_DatesVie(p));
  } catch (const std::exception&) {
  }
}

void Vider_HistoriqueGraphique() {
  if (vb::Button* bouton = BoutonHistorique()) bouton->ClearMenus();
}
