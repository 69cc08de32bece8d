// FrmNom: the general person chooser, shown modally and loaded anew for each
// use. The caller sets PersonneChoisie to the person the list opens at (0:
// the top), shows the window, then reads PersonneChoisie: the chosen
// person, or 0 when the user left without choosing or chose the empty row.
//
// The sorted person order is shown in pages of 31 rows; row r shows position
// PremierePosition + r, position 0 being the empty row. When the order is
// keyed (ModeTri "1" birth year then name, "2" name), the position box shows
// the key of the first row and jumps to a typed key.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmNom : public vb::Form {
 public:
  FrmNom();

  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::VScrollBar DéfilementV1{*this, "DéfilementV1"};
  vb::TextBox TxPosition{*this, "TxPosition"};
  vb::CommandButton C_Préc{*this, "C_Préc"};
  vb::Label TxtNombre{*this, "TxtNombre"};
  vb::PictureBox Picture1{*this, "Picture1"};

  // Rows of a page.
  static constexpr int32_t kLignes = 31;

  // Positions shown in row 0 and in the last row, and the key last shown in
  // the position box (or the folded text last searched for).
  int32_t PremierePosition = 0;
  int32_t DernierePosition = 0;
  std::string CleAffichee;
  // Positions a scroll step: the scroll value is a 16-bit number.
  int32_t Echelle() const { return echelle_; }

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void DéfilementV1_Change();
  void C_Préc_Click();
  void TxPosition_Change();
  void TxPosition_GotFocus();
  void Grille1_Click();

  // Fills the grid with positions PremierePosition to DernierePosition and
  // the position box with the key of the first.
  void Afficher_Page();
  // PremierePosition := the first position whose key is not below the
  // folded text of the position box (mode "1" or "2" only).
  void Chercher_Position();
  // The scroll value that brings position p into row 1, within the bar.
  int Valeur_Position(int32_t p) const;

 private:
  int32_t echelle_ = 1;
};
