// The buttons that open the keyword rows window (FrmMot) over the person
// window: the person's rows, or those of the union chosen in the spouse grid.
#include "common/packed.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/person/frm_misajour.h"

namespace {

void Ouvrir_Mots(const std::string& mode, const std::string& mariage) {
  vb::Form* mots = vb::DefaultForm("FrmMot");
  if (!mots) return;
  mots->SetTag(mode);
  if (vb::Control* panneau = mots->FindControl("PnlCmd")) panneau->SetTag(mariage);
  mots->Show(vb::vbModal);
  if (mots->Loaded()) mots->Unload();
}

}  // namespace

void FrmMisajour::Brancher_Mots() {
  CmdPnlMot.Click = [] { Ouvrir_Mots("Individu", ""); };
  CmdPnlMotMar.Click = [this] {
    const int r = L_Conjoint.Row();
    const int32_t m = L_Conjoint.Rows() > 0 && r >= 0 ? Lire_Numero(UnionsAffichees, r + 1) : 0;
    Ouvrir_Mots("Mariage", std::to_string(m));
  };
}
