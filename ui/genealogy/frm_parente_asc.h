// FrmParentéAsc: the common ancestors found by the cousinship analysis of a
// kinship window's list, one row each (the ancestor, the count, the listed
// persons below it, the common ancestors one level higher); a new window for
// each analysis. The user removes rows, sorts them by marriage place and
// shows a row's persons in the tree viewer.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

namespace r_cousin {
struct Analyse;
}
namespace cousinage {
struct LigneResultat;
}

class FrmParentéAsc : public vb::Form {
 public:
  FrmParentéAsc();

  vb::MSFlexGrid GrdListe{*this, "GrdListe"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::Label NbCous{*this, "NbCous"};
  vb::CommandButton CmdAfficher{*this, "CmdAfficher"};
  vb::CommandButton CmdCousinage{*this, "CmdCousinage"};
  vb::CommandButton CmdHTML{*this, "CmdHTML"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdTriLieu{*this, "CmdTriLieu"};

  // "5" once the rows were sorted by place key through "Tri Lieu".
  std::string TriCourant;

  // The rows of the analysis, then the count; sorted by place key, save in
  // the earlier edition, which keeps them in order.
  void Remplir(const r_cousin::Analyse& analyse);

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void CmdAfficher_Click();
  void GrdListe_DblClick();
  void CmdEcarter_Click();
  void CmdTriLieu_Click();
  // "Tableaux": the person pages and their rankings, or the place pages
  // when the rows were sorted by place.
  void CmdCousinage_Click();
  // The list page of every row, in a file the user chooses.
  void CmdHTML_Click();
  // A page per marriage place of the rows (in place order) and Lieux.htm.
  void CmdLieu();

 private:
  // The cells of every row, in grid order.
  std::vector<cousinage::LigneResultat> Lignes() const;
  void Compter();
  void Trier_Lieux();
};

// Registers the window and the analysis of the kinship window's list.
void Enregistrer_FenetreParenteAsc();
