// FrmCalendrier: the converter between a date of the republican calendar and
// the Gregorian date, both ways, from 1 Vendémiaire I (22 September 1792) to
// 10 Nivôse XIV (31 December 1805). One window; it reads and writes nothing
// of the base.
#pragma once

#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

class FrmCalendrier : public vb::Form {
 public:
  FrmCalendrier();

  vb::Frame CdrGregorien{*this, "CdrGregorien"};
  vb::Label TxtJourG{*this, "TxtJourG"};
  vb::UpDown UpDownG{*this, "UpDownG"};
  vb::ComboBox LstMoisG{*this, "LstMoisG", -1, 2};
  vb::ComboBox LstAnnéeG{*this, "LstAnnéeG", -1, 2};
  vb::CommandButton CmdGR{*this, "CmdGR"};
  vb::Frame CdrRepublicain{*this, "CdrRepublicain"};
  vb::Label TxtJourR{*this, "TxtJourR"};
  vb::UpDown UpDownR{*this, "UpDownR"};
  vb::ComboBox LstMoisR{*this, "LstMoisR", -1, 2};
  vb::ComboBox LstAnnéeR{*this, "LstAnnéeR", -1, 2};
  vb::CommandButton CmdRG{*this, "CmdRG"};
  // 0 to 2 head the Gregorian day, month and year, 3 to 5 the republican ones.
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;
  // Gregorian to republican, and back.
  void CmdGR_Click();
  void CmdRG_Click();

 private:
  void Disposer();
};

// Registers the window with the program; called once at start-up.
void Enregistrer_FenetreCalendrier();
