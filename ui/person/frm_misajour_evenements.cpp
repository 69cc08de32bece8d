// The events tab of the person window: opening an event of the grid and
// starting a new event of the person.
#include "platform/runtime.h"
#include "platform/ui/form.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/person/frm_misajour.h"

void FrmMisajour::Brancher_Evenements() {
  CmdCréEvt.Click = [] { Nouvelle_FenetreEvenement(PersonneCourante); };
  CmdEditEvt.Click = [this] { CmdEditEvt_Click(); };
  GrdEvts.Click = [this] { GrdEvts_Click(); };
}

void FrmMisajour::CmdEditEvt_Click() {
  if (GrdEvts.Rows() == 0) return;
  GrdEvts.SetCol(0);
  const std::string cellule = GrdEvts.Text();
  if (cellule.empty()) return;
  if (vb::Form* f = Afficher_FenetreEvenement(static_cast<int32_t>(vb::Val(cellule)))) FenetreEvenement = f;
}

void FrmMisajour::GrdEvts_Click() {
  if (GrdEvts.Rows() == 0) return;
  GrdEvts.SetCol(0);
  const std::string cellule = GrdEvts.Text();
  if (!cellule.empty()) {
    const int32_t n = static_cast<int32_t>(vb::Val(cellule));
    const bool ouverte = vb::FindFormByTag("FrmDesEvt", "E" + vb::Str(n).substr(1)) != nullptr;
    Afficher_FenetreEvenement(n);
    if (ouverte) return;
  }
  GrdEvts.SetCol(0);
  GrdEvts.SetColSel(3);
}
