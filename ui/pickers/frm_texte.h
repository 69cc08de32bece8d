// FrmTexte: the note editor, a modal window over the main window in which
// the user writes the notes of a person, a union, an event or a document.
// It edits a copy of a rich text the caller hands it (Texte1) and never
// touches the base: Tag "1" when the user saved, anything else when not.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/rich_text_box.h"

// The screen fonts, read once in a run by the first editor that needs them
// (the print option windows read them too).
extern std::vector<std::string> ListePolices;
// Fills ListePolices from the screen fonts when it is still empty.
void Remplir_ListePolices();
// How many times the screen fonts were read in this run.
int Lectures_ListePolices();

class FrmTexte : public vb::Form {
 public:
  FrmTexte();

  vb::ImageList ImageList2{*this, "ImageList2"};
  vb::Toolbar Toolbar1{*this, "Toolbar1"};
  vb::ComboBox CboPolice{*this, "CboPolice", -1, 2};
  vb::TextBox TxtTaille{*this, "TxtTaille"};
  vb::UpDown UDTaille{*this, "UDTaille"};
  vb::RichTextBox Texte1{*this, "Texte1"};
  vb::Frame CdrMot{*this, "CdrMot"};
  vb::ListBox LstMot{*this, "LstMot"};
  vb::CommandButton CmdMot{*this, "CmdMot"};

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Unload(int& Cancel) override;

  void Toolbar1_ButtonClick(vb::Button& Button);
  void Toolbar1_ButtonMenuClick(vb::ButtonMenu& ButtonMenu);
  void CboPolice_Click();
  void UDTaille_Change();
  void LstMot_Click();
  // The buttons' pressed states, the font and the size from the selection.
  void Rafraichir_Barre();

 private:
  bool policeParUtilisateur_ = false;  // the font list was opened by the user
  std::string tailleAvant_, tailleAffichee_;  // TxtTaille before and after its last change
  bool minuterieArretee_ = false;       // the main window's timer was on and is held off
};

// The calling protocol of every window whose notes the editor edits: the
// editor is loaded, `champ`'s rich text copied in, the editor shown modally,
// the text copied back when the user saved, the editor unloaded. True when
// the text was copied back.
bool Editer_Texte(vb::RichTextBox& champ);
