// The event window's button that creates a new person in the chosen role:
// the quick creation window comes up with the sex of the role and, for a
// child at a birth or the deceased at a death, the event's date and place;
// the new person then gets the family links the event implies and joins it.
#include "base/base_file.h"
#include "base/events.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "ui/events/frm_desevt.h"
#include "ui/pickers/frm_creation.h"

namespace {

bool Est(const std::string& libelle, const char* code) { return libelle == Convertir_CodeLibelle(code); }

}  // namespace

void FrmDesEvt::CmdCréLien_Click() {
  if (vb::Trim(CboRole.Text()).empty()) {
    vb::MsgBox(Lire_Message(929), vb::vbOKOnly);
    return;
  }
  if (Role_Refuse() || !Enregistrer_AvantParticipant()) return;
  const int32_t avant = NumeroMaxPersonne;
  FrmCréation& creation = vb::NewForm<FrmCréation>();
  const std::string type = CboTypeEvt.Text(), role = CboRole.Text();
  if (const char sexe = Sexe_Role(type, role); sexe == 'H' || sexe == 'F') {
    creation.O_Sexe(sexe == 'H' ? 0 : 1).SetValue(true);
    creation.Picture3.SetEnabled(false);
  }
  const DateEvenement date = Decouper_DateEvenement(TxtDate.Text());
  if ((Est(type, "BIRT") || Est(type, "CHR")) && Est(role, "CHIL")) {
    creation.TxtLieuNaiss.SetText(TxtLieu.Text());
    creation.T_Naiss.SetText(date.annee);
    creation.TxtJNaiss.SetText(date.jour);
  } else if ((Est(type, "DEAT") || Est(type, "BURI")) && Est(role, "DEAD")) {
    creation.TxtLieuDécès.SetText(TxtLieu.Text());
    creation.T_Décès.SetText(date.annee);
    creation.TxtJDécès.SetText(date.jour);
  }
  creation.Show(vb::vbModal);
  if (NumeroMaxPersonne == avant) return;
  const int32_t n = NumeroMaxPersonne;
  Lier_NouveauParticipant(Evenement_EnCours(), n);
  Maj_EvenementsPersonne(n, NumeroEvenement, Convertir_LibelleCode(vb::Trim(role)), "A");
  Maj_LiensEvenement(NumeroEvenement, n, "A");
  Afficher_LiensEvenement();
  Selectionner_DerniereLigne();
  Montrer_Participant(n);
}
