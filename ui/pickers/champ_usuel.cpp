#include "ui/pickers/champ_usuel.h"

#include <algorithm>

#include <QApplication>
#include <QMainWindow>

#include "platform/strings.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/rich_text_box.h"

ReferenceChamp ChampUsuel;
ReferenceChamp ChampLieu;

void ReferenceChamp::Set(vb::Control* champ) {
  champ_ = champ;
  fenetre_ = champ ? &champ->Parent() : nullptr;
  nom_ = champ ? champ->Name() : std::string();
  index_ = champ ? champ->Index() : -1;
}

vb::Control* ReferenceChamp::Get() const {
  if (!champ_ || !vb::IsLiveControl(champ_)) return nullptr;
  // A control made later at the same address is not the field.
  if (&champ_->Parent() != fenetre_ || champ_->Name() != nom_ || champ_->Index() != index_) return nullptr;
  const auto& chargees = vb::Forms();
  if (std::find(chargees.begin(), chargees.end(), fenetre_) == chargees.end()) return nullptr;
  return champ_;
}

bool ReferenceChamp::Remplacer_Selection(const std::string& texte) const {
  vb::Control* champ = Get();
  if (auto* boite = dynamic_cast<vb::TextBox*>(champ)) {
    boite->SetSelText(texte);
  } else if (auto* riche = dynamic_cast<vb::RichTextBox*>(champ)) {
    riche->SetSelText(texte);
  } else {
    return false;
  }
  champ->SetFocus();
  return true;
}

void Cibler_ChampUsuel(vb::Control& champ, bool aussiCommune) {
  ChampUsuel.Set(&champ);
  if (aussiCommune) ChampLieu.Set(&champ);
}

namespace {

// The child window of the main window that is active once the focus has
// gone: a field loses the focus before the window the user clicked into is
// activated, so the window that holds the widget taking the focus counts.
vb::Form* Fenetre_Active() {
  vb::MDIForm* principale = vb::TheMDIFrame();
  if (!principale) return nullptr;
  if (QWidget* focus = QApplication::focusWidget()) {
    for (vb::Form* f : vb::Forms())
      if (f->MDIChild() && f->window() && (f->window() == focus || f->window()->isAncestorOf(focus))) return f;
  }
  return principale->ActiveChild();
}

}  // namespace

void Relacher_ChampUsuel(bool aussiCommune) {
  if (vb::Form* active = Fenetre_Active()) {
    const std::string nom = vb::UCase(active->Name());
    if (nom == "FRMUSUELS" || (aussiCommune && nom == "FRMCOMMUNE")) return;
  }
  ChampUsuel.Set(nullptr);
}
