// FrmLstImage: the documents of the open base in title order (TriDocuments),
// one page of 21 rows at a time under a scroll bar. It adds, opens, deletes,
// displays a document and opens the list of who cites it; a row can be
// dragged ("I" and the document's number) onto the windows that take
// documents. One program-wide instance, refreshed at each activation.
#pragma once

#include <cstdint>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmLstImage : public vb::Form {
 public:
  FrmLstImage();

  vb::MSFlexGrid LstImage{*this, "LstImage"};
  vb::VScrollBar DéfilementV1{*this, "DéfilementV1"};
  vb::PictureBox Panel3D2{*this, "Panel3D2"};
  vb::CommandButton CmdAjout{*this, "CmdAjout"};
  vb::CommandButton CmdMaj{*this, "CmdMaj"};
  vb::CommandButton CmdSupp{*this, "CmdSupp"};
  vb::CommandButton CmdUtilisation{*this, "CmdUtilisation"};
  vb::CommandButton CmdVisu{*this, "CmdVisu"};
  vb::CommandButton CmdQuitter{*this, "CmdQuitter"};

  // The rows shown at once.
  static constexpr int kLignesPage = 21;

  // Positions in TriDocuments (from 1) of the first and last rows shown.
  int32_t PremierePosition = 1, DernierePosition = 0;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& KeyAscii) override;

  void CmdAjout_Click();
  void CmdMaj_Click();
  void CmdSupp_Click();
  void CmdUtilisation_Click();
  void CmdVisu_Click();
  void LstImage_MouseDown(int Button, int Shift, double X, double Y);
  void LstImage_MouseMove(int Button, int Shift, double X, double Y);
  void LstImage_MouseUp(int Button, int Shift, double X, double Y);

  // The scroll set-up and the fill of the page.
  void Rafraichir();
  // The document of the selected row (0 when the list is empty).
  int32_t Document_Selectionne() const;

 private:
  void Regler_Defilement();
  void Remplir_ListeDocuments();
  void Largeurs_Colonnes();
  // A press on a row arms the drag; it starts once the mouse moves away.
  bool glisserArme_ = false;
  double appuiX_ = 0, appuiY_ = 0;
};

// The scroll step: how many positions of the sorted table one unit of the
// bar covers, so that the bar stays within its 16-bit range.
int32_t Pas_Defilement(int32_t nombre);
