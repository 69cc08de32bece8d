// FrmMot: the data keyword rows of the person shown in the person window
// (Tag "Individu") or of one of its unions (any other Tag; the union's
// number in PnlCmd's Tag), modal. The rows are copied in from the person
// window's row fields and copied back by Valider; the person window writes
// them to the base when the person is saved.
#pragma once

#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

class FrmMot : public vb::Form {
 public:
  FrmMot();

  // Row k uses index k - 1.
  vb::ControlArray<vb::Label> PnlInd{*this, "PnlInd"};
  vb::ControlArray<vb::TextBox> TxtIndJ{*this, "TxtIndJ"};
  vb::ControlArray<vb::TextBox> TxtIndA{*this, "TxtIndA"};
  vb::ControlArray<vb::TextBox> TxtIndL{*this, "TxtIndL"};
  vb::ControlArray<vb::CommandButton> CmdIndSel{*this, "CmdIndSel"};
  vb::ControlArray<vb::CommandButton> CmdIndEvt{*this, "CmdIndEvt"};
  vb::PictureBox PnlCmd{*this, "PnlCmd"};
  vb::CommandButton CmdValider{*this, "CmdValider"};
  vb::CommandButton CmdAnnuler{*this, "CmdAnnuler"};

  // The number of rows built (0 to 10).
  int Lignes() const { return lignes_; }

  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;
  void TxtIndJ_LostFocus(int Index);
  void CmdIndSel_Click(int Index);
  void CmdIndEvt_Click(int Index);
  void CmdValider_Click();

 private:
  bool Individu() const { return Tag() == "Individu"; }
  // In union mode, the union's number (PnlCmd's Tag; 0 for none).
  int32_t Mariage() const;
  // The person window's field of row k (index k - 1): "J", "A", "L" or the
  // event button "E"; nullptr when it has none.
  vb::Control* Champ_Fiche(char champ, int index) const;
  void Construire_Lignes();
  bool construit_ = false;
  int lignes_ = 0;
};
