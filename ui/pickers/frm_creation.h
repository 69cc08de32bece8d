// FrmCréation: the quick creation of a relative, a small modal window that
// writes one new person (names, sex, birth and death, the base's individual
// data keyword rows) without going through the person window.
//
// The caller makes it (vb::NewForm, a new window for each use), sets its Tag
// (a sex word "Homme" or "Femme" or nothing, then optionally "/" and a
// surname), keeps NumeroMaxPersonne, shows it modally and, when
// NumeroMaxPersonne has grown, joins that new person to the relative itself.
#pragma once

#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmCréation : public vb::Form {
 public:
  FrmCréation();

  vb::ImageList ImageList1{*this, "ImageList1"};
  vb::Toolbar Toolbar1{*this, "Toolbar1"};
  // names
  vb::Label Etiquette1{*this, "Etiquette1"};
  vb::TextBox T_Nom{*this, "T_Nom"};
  vb::CommandButton CmdSelNom{*this, "CmdSelNom"};
  vb::TextBox T_Prénom{*this, "T_Prénom"};
  vb::CommandButton CmdSelPrénom{*this, "CmdSelPrénom"};
  vb::TextBox Tx_PrénomAutres{*this, "Tx_PrénomAutres"};
  // sex: 0 man, 1 woman, 2 indeterminate
  vb::PictureBox Picture3{*this, "Picture3"};
  vb::ControlArray<vb::OptionButton> O_Sexe{*this, "O_Sexe"};
  // birth and death: day-month, year, place
  vb::Label Label3{*this, "Label3"};
  vb::Label Label1{*this, "Label1"};
  vb::Label E_Naiss{*this, "E_Naiss"};
  vb::TextBox TxtJNaiss{*this, "TxtJNaiss"};
  vb::TextBox T_Naiss{*this, "T_Naiss"};
  vb::TextBox TxtLieuNaiss{*this, "TxtLieuNaiss"};
  vb::CommandButton CmdLieuNaiss{*this, "CmdLieuNaiss"};
  vb::Label E_Décès{*this, "E_Décès"};
  vb::TextBox TxtJDécès{*this, "TxtJDécès"};
  vb::TextBox T_Décès{*this, "T_Décès"};
  vb::TextBox TxtLieuDécès{*this, "TxtLieuDécès"};
  vb::CommandButton CmdLieuDécès{*this, "CmdLieuDécès"};
  // the data keyword rows, row i for individual keyword i + 1
  vb::PictureBox Picture4{*this, "Picture4"};
  vb::ControlArray<vb::Label> PnlInd{*this, "PnlInd"};
  vb::ControlArray<vb::TextBox> TxtIndJ{*this, "TxtIndJ"};
  vb::ControlArray<vb::TextBox> TxtIndA{*this, "TxtIndA"};
  vb::ControlArray<vb::TextBox> TxtIndL{*this, "TxtIndL"};
  vb::ControlArray<vb::CommandButton> CmdIndSel{*this, "CmdIndSel"};

  // How many data keyword rows the window shows.
  int NombreLignes() const { return lignes_; }

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  // Button 1 closes without creating, button 2 creates.
  void Toolbar1_ButtonClick(vb::Button& Button);

  // Writes the new person from the fields and closes the window; with both
  // names empty it writes nothing and the window stays open.
  void Valider_Creation();

 private:
  void Placer_Controles();
  void Brancher_Saisie();
  void Ecrire_Aides();
  std::string Texte_Personne();
  void Ajuster_Hauteur();
  bool hauteurAjustee_ = false;
  int lignes_ = 0;
};

// Registers the window by name (the event window opens it for a participant).
void Installer_FrmCréation();
