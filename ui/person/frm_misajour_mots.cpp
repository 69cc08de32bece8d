// The pick buttons of the person window, which offer the values already in
// the base for the box beside them, and the buttons that open the keyword
// rows window (FrmMot) over the person window: the person's rows, or those
// of the union chosen in the spouse grid.
#include "base/base_file.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/main/choix_valeur.h"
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
  CmdSelNom.Click = [this] { Choisir_Valeur(T_Nom, "|", LectureValeur::Nom); };
  CmdSelPrénom.Click = [this] { Choisir_Valeur(T_Prénom, "¶", LectureValeur::Prenom); };
  CmdLieuNaiss.Click = [this] { Choisir_Valeur(TxtLieuNaiss, "$"); };
  CmdLieuDécès.Click = [this] { Choisir_Valeur(TxtLieuDécès, "~"); };
  CmdLieuMar.Click = [this] { Choisir_Valeur(TxtLieuMar, "@", LectureValeur::LieuMariage); };
  CmdIndSel.Wire([this](vb::CommandButton& b) {
    b.Click = [this, i = b.Index()] { Choisir_Valeur(TxtIndL(i), CodesDonneesIndividu[i + 1]); };
  });
  CmdMarSel.Wire([this](vb::CommandButton& b) {
    b.Click = [this, i = b.Index()] { Choisir_Valeur(TxtMarL(i), CodesDonneesMariage[i + 1]); };
  });
  CmdPnlMot.Click = [] { Ouvrir_Mots("Individu", ""); };
  CmdPnlMotMar.Click = [this] {
    const int r = L_Conjoint.Row();
    Ouvrir_Mots("Mariage", std::to_string(L_Conjoint.Rows() > 0 && r >= 0 ? Union_Grille(r + 1) : 0));
  };
}
