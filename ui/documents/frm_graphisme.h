// FrmGraphisme: a yes or no mark for each of eighteen picture formats, kept
// in the settings section "Graphisme" ("Non" for no, empty for yes). Saving
// writes only the marks that changed; "JPG" is neither shown nor changed.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmGraphisme : public vb::Form {
 public:
  FrmGraphisme();

  vb::Frame Panel3D1{*this, "Panel3D1"};
  vb::MSFlexGrid Grid1{*this, "Grid1"};
  vb::CommandButton CmdValider{*this, "CmdValider"};
  vb::CommandButton CmdAbandon{*this, "CmdAbandon"};

  // The formats in the order of the rows.
  static const std::vector<std::string>& Formats();

  void Form_Load() override;
  void Grid1_Click();
  void CmdValider_Click();

  // The mark of row r: true for yes.
  bool Marque(int r) const { return marques_.at(static_cast<size_t>(r)); }

 private:
  // Each row's cell shows its mark in the language of the moment.
  void Afficher_Marques();
  std::vector<bool> marques_;
};
