#include "ui/reports/fenetre_options.h"

#include "platform/jobs.h"

namespace {

constexpr int kEntree = 13;

}  // namespace

FenetreOptions::FenetreOptions(std::string name, double largeur, double hauteur)
    : vb::Form(std::move(name)), largeur_(largeur), hauteur_(hauteur) {
  SetBorderStyle(vb::vbFixedDialog);
  MnuValider.Click = [this] { MnuValider_Click(); };
  MnuAnnuler.Click = [this] { MnuAnnuler_Click(); };
}

void FenetreOptions::Centrer() {
  Move(0, 0, largeur_ + (Width() - ScaleWidth()), hauteur_ + (Height() - ScaleHeight()));
  Move((vb::ScreenWidth() - Width()) / 2, (vb::ScreenHeight() - Height()) / 2);
}

void FenetreOptions::Form_Activate() {
  // Shown, the window knows the room its menu bar takes.
  Centrer();
}

void FenetreOptions::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEntree) return;
  KeyAscii = 0;
  MnuValider.Choose();
}

void FenetreOptions::Form_QueryUnload(int& /*Cancel*/, int UnloadMode) {
  // The close box cancels, as MnuAnnuler does.
  if (UnloadMode == vb::vbFormControlMenu) DemandeArret = true;
}

void FenetreOptions::MnuAnnuler_Click() {
  DemandeArret = true;
  Unload();
}

bool Montrer_OptionsModales(std::string_view nom, const std::function<vb::Form&()>& charger) {
  DemandeArret = false;
  // One instance: a window left loaded would keep its old choices.
  if (vb::Form* ancienne = vb::FindForm(nom)) ancienne->Unload();
  charger().Show(vb::vbModal);
  // Hidden without either command: nothing was chosen.
  if (vb::Form* reste = vb::FindForm(nom)) {
    DemandeArret = true;
    reste->Unload();
  }
  return !DemandeArret;
}
