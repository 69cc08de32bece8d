// What the two modal print option windows (the list and sheet options, the
// chart options) have in common: centred on the screen at their design size,
// the menu bar of their two commands, Enter anywhere validating, and
// cancelling, by MnuAnnuler or by the close box, setting DemandeArret.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class FenetreOptions : public vb::Form {
 public:
  // `largeur` x `hauteur`: the inner area of the design, in twips.
  FenetreOptions(std::string name, double largeur, double hauteur);

  vb::Menu MnuValider{*this, "MnuValider"};
  vb::Menu MnuAnnuler{*this, "MnuAnnuler"};

  void Form_Activate() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Writes the options and unloads.
  virtual void MnuValider_Click() = 0;
  // DemandeArret := True, then unloads.
  void MnuAnnuler_Click();

 protected:
  // The design's inner size, centred on the screen.
  void Centrer();

 private:
  double largeur_, hauteur_;
};

// The callers' protocol: DemandeArret cleared, the window of that name loaded
// afresh by `charger` (which also presets it), shown modally. False when the
// user cancelled (DemandeArret is then True), also when the window was hidden
// without either command; true when the options were written.
bool Montrer_OptionsModales(std::string_view nom, const std::function<vb::Form&()>& charger);
