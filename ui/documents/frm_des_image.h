// FrmDesImage: the description of one document of the base (title, file or
// address, type, comment), one window per document. Its tag names the
// document ("I" and its number) or, for a new one, what its first save
// links it to ("I0" nothing, "M0" the person of the person window, "E0/e"
// event e). Saving a new document numbers it, writes its record, puts it in
// the title order and turns the tag into "I" and the new number.
//
// A file name ending in "tvo" names a link file of an object made in
// another program. Such links cannot be made here; an existing one shows its
// object's type and file in OLE1, whose double-click opens the file with the
// program the desktop gives it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/rich_text_box.h"

class FrmDesImage : public vb::Form {
 public:
  FrmDesImage();

  vb::Frame Frame1{*this, "Frame1"};
  vb::ControlArray<vb::Label> Label{*this, "Label"};
  vb::TextBox TxtIntitulé{*this, "TxtIntitulé"};
  vb::TextBox TxtNomfic{*this, "TxtNomfic"};
  vb::CommandButton CmdFichier{*this, "CmdFichier"};
  vb::ComboBox CboTypeDoc{*this, "CboTypeDoc"};
  vb::CheckBox ChkOle{*this, "ChkOle"};
  vb::Label OLE1{*this, "OLE1"};
  vb::ImageList ImageList1{*this, "ImageList1"};
  vb::Toolbar Toolbar1{*this, "Toolbar1"};
  vb::RichTextBox TxtComment{*this, "TxtComment"};
  vb::CommandButton CmdUtilisation{*this, "CmdUtilisation"};
  vb::CommandButton CmdVisu{*this, "CmdVisu"};

  // The document shown (-1: none yet, so that the first activation fills).
  int32_t DocumentAffiche = -1;
  bool DescriptionModifiee = false;
  // Always False here: no object is ever saved into a link file.
  bool LienOleModifie = false;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // The save; false when it was refused (no title).
  bool Enregistrer_Description();
  void Toolbar1_ButtonClick(vb::Button& Button);
  void CmdFichier_Click();
  void TxtNomfic_OLEDragDrop(const std::vector<std::string>& fichiers);
  void ChkOle_Click();
  void CboTypeDoc_DropDown();
  void CmdUtilisation_Click();
  void CmdVisu_Click();
  void OLE1_DblClick();

  // The number of the tag: the value after its first character, up to a "/".
  int32_t Numero_Tag() const;
  // The window shows the description of the base (Label(1) reads "E-Mail").
  bool Mode_DescriptionBase() const;

 private:
  void TxtNomfic_Change();
  bool Lire_LienOle();
  bool typesRemplis_ = false;
};

// Registers the document windows and installs what Afficher_Document uses.
void Enregistrer_FenetresDocuments();

// A file name relative to `dossier` (which ends with "/") when it lies in it
// or in one of its subfolders, whole otherwise.
std::string Nom_RelatifDossier(const std::string& chemin, const std::string& dossier);
// True for a link file's name: its last three letters are "tvo" in any case.
bool Est_LienOle(const std::string& fichier);
