// FrmUsuels: the usual words, one list per category (titles, relations,
// events and the user's own), kept in the settings store for every base. A
// double-click on a word types it into the field that last had the focus
// (ChampUsuel).
#pragma once

#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

class FrmUsuels : public vb::Form {
 public:
  FrmUsuels();

  vb::Frame Panel3D1{*this, "Panel3D1"};
  vb::ComboBox CboRubrique{*this, "CboRubrique", -1, 0, true};
  vb::CommandButton CmdNouvRubr{*this, "CmdNouvRubr"};
  vb::CommandButton CmdSupRub{*this, "CmdSupRub"};
  vb::Frame Panel3D2{*this, "Panel3D2"};
  vb::ListBox LstMot{*this, "LstMot", -1, true};
  vb::TextBox TxtMot{*this, "TxtMot"};
  vb::CommandButton CmdMotNouveau{*this, "CmdMotNouveau"};
  vb::CommandButton CmdMotSup{*this, "CmdMotSup"};

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Resize() override;

  void CboRubrique_Click();
  void CmdNouvRubr_Click();
  void CmdSupRub_Click();
  void CmdMotNouveau_Click();
  void CmdMotSup_Click();
  void LstMot_DblClick();

 private:
  // Fills LstMot with the words of category i of CboRubrique.
  void Remplir_Mots(int i);
  // The settings section of the category shown in the combo.
  std::string Section_Rubrique() const;
};
