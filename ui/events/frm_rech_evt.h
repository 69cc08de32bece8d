// FrmRechEvt: the search of events by type, place and a range of years, a
// child of the main window with one instance. The matches are listed in
// date order; a row can be opened, dragged or discarded from the list.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmRechEvt : public vb::Form {
 public:
  FrmRechEvt();

  vb::ControlArray<vb::Frame> Panel3D{*this, "Panel3D"};
  vb::Frame Panel3D1{*this, "Panel3D1"};
  vb::Frame Panel3D13{*this, "Panel3D13"};
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};
  vb::Label Label1{*this, "Label1"};
  vb::Label Label2{*this, "Label2"};
  vb::ComboBox CboType{*this, "CboType", -1, 0, true};
  vb::ComboBox CboLieu{*this, "CboLieu", -1, 0, true};
  vb::TextBox TxtDébut{*this, "TxtDébut"};
  vb::TextBox TxtFin{*this, "TxtFin"};
  vb::CommandButton C_Recherche{*this, "C_Recherche"};
  vb::CommandButton MnuFin{*this, "MnuFin"};
  vb::MSFlexGrid Grid1{*this, "Grid1"};
  vb::CommandButton C_Maj{*this, "C_Maj"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};

  void C_Recherche_Click();
  void C_Maj_Click();
  void CmdEcarter_Click();
  // Every row of the list to the printer, RTF or HTML.
  void CmdImprimer_Click();
  // The criterion lists, filled at their first drop-down.
  void CboType_DropDown();
  void CboLieu_DropDown();
  // The event of the grid's current row, 0 when there is none.
  int32_t Evenement_Choisi();

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void Disposer();
  // The three buttons that act on the list.
  void Activer_Liste(bool actif);
  bool repetition_ = false;  // the layout runs a second time once
  bool glisser_ = false;     // the button went down on a row: moving drags it
};

// The folded form of a criterion or a value: upper case without accents,
// the signs turned into blanks, outer blanks removed.
std::string Plier_Critere(const std::string& texte);
// A year of the search: a whole number from 100 to 9999; false otherwise.
bool Annee_Recherche(const std::string& texte, int& annee);
