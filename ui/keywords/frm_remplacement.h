// FrmRemplacement: replaces one value of an indexed keyword type by another
// wherever persons and unions hold it (their texts and the index). The user
// chooses the type, types or picks the value to replace and the new value,
// and presses "Remplacer". Its captions are French, not from the catalogue.
#pragma once

#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

class FrmRemplacement : public vb::Form {
 public:
  FrmRemplacement();

  vb::ComboBox Combo1{*this, "Combo1", -1, 2};
  // 0: the value to replace; 1: the new value.
  vb::ControlArray<vb::TextBox> T_Recherche{*this, "T_Recherche"};
  vb::ControlArray<vb::CommandButton> C_MotClé{*this, "C_MotClé"};
  vb::CheckBox ChkTout{*this, "ChkTout"};
  vb::CommandButton CmdRemplacer{*this, "CmdRemplacer"};

  // The marker of the type chosen in Combo1, "" until one is.
  std::string MarqueRemplacement;

  void Form_Load() override;
  void Form_Activate() override;
  void Combo1_Click();
  void C_MotClé_Click(int Index);
  void CmdRemplacer_Click();

 private:
  // Replaces the value folded as `cherchee` of definition d by `code`.
  void Remplacer_Type(int16_t d, const std::string& cherchee, const std::string& code);
  bool dimensionnee_ = false;
};
