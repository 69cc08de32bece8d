/*
 * Registers the event windows and opens FrmDesEvt with a tag saying what to show: "E12" for event
 * 12, "E0" for a new event, "F7" for a new event of person 7. The tag is set before BringForward
 * because Form_Activate reads it.
 */
#include "ui/events/fenetres_evenements.h"

#include "base/base_file.h"
#include "base/events.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "ui/events/frm_desevt.h"
#include "ui/events/frm_lst_evt.h"
#include "ui/events/frm_rech_evt.h"

namespace {

// Str puts a space before a number that is not negative; substr(1) drops it, so " 12" gives "12".
std::string Nombre(int32_t n) { return vb::Str(n).substr(1); }

}  // namespace

void Enregistrer_FenetresEvenements() {
  vb::RegisterForm("FrmDesEvt", [] { return new FrmDesEvt(); });
  vb::RegisterForm("FrmLstEvt", [] { return new FrmLstEvt(); });
  vb::RegisterForm("FrmRechEvt", [] { return new FrmRechEvt(); });
}

vb::Form* Afficher_FenetreEvenement(int32_t n) {
  // A deleted or unknown event has no header: saved, it would come back
  // outside the date order.
  if (n <= 0 || n > NumeroMaxEvenement || Position_Evenement(n) == 0) return nullptr;
  const std::string tag = "E" + Nombre(n);
  if (vb::Form* ouverte = vb::FindFormByTag("FrmDesEvt", tag)) return vb::BringForward(ouverte);
  vb::Form* f = vb::NewInstance("FrmDesEvt");
  if (!f) return nullptr;
  f->SetTag(tag);
  return vb::BringForward(f);
}

vb::Form* Nouvelle_FenetreEvenement(int32_t p) {
  vb::Form* f = vb::NewInstance("FrmDesEvt");
  if (!f) return nullptr;
  f->SetTag(p != 0 ? "F" + Nombre(p) : "E0");
  return vb::BringForward(f);
}
