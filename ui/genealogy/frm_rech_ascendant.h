// FrmRechAscendant: the kinship search, a new window for each use. The user
// gathers a list of persons (the chooser, drops from other windows) and asks
// for their nearest common ancestors or their common descendants, which open
// the tree viewer; F12 writes the list as a small script for web pages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmRechAscendant;

// The cousinship analyses run on a kinship window's list and group marks;
// installed by whoever provides them (empty until then: their buttons stay
// disabled).
extern std::function<void(FrmRechAscendant&)> Analyser_AscendanceSelection;
extern std::function<void(FrmRechAscendant&)> Classer_CousinagesSelection;

class FrmRechAscendant : public vb::Form {
 public:
  FrmRechAscendant();

  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::Frame Panel3D2{*this, "Panel3D2"};
  vb::CommandButton CmdRechercher{*this, "CmdRechercher"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::PictureBox Panel3D4{*this, "Panel3D4"};
  vb::Label LblGénérations{*this, "LblGénérations"};
  vb::Label TxtGénérations{*this, "TxtGénérations"};
  vb::UpDown UDGénérations{*this, "UDGénérations"};
  vb::Frame CdrAsc{*this, "CdrAsc"};
  vb::CommandButton CmdAscCom{*this, "CmdAscCom"};
  vb::CommandButton CmdAscComMult{*this, "CmdAscComMult"};
  vb::CommandButton CmdSpécial{*this, "CmdSpécial"};
  vb::CommandButton CmdDescCom{*this, "CmdDescCom"};
  vb::CommandButton CmdFiliation{*this, "CmdFiliation"};

  // The listed persons in grid order: row r shows ListePersonnes[r].
  const std::vector<int32_t>& ListePersonnes() const { return liste_; }
  // The generation count G (the listed persons' own generation counts).
  int Generations() const;
  // Whether row r carries the group mark "*".
  bool Marque_Groupe(int r) const { return Grille1.TextMatrix(r, 2) == "*"; }

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

  void CmdRechercher_Click();
  void Grille1_DragOver(const vb::DragSource& Source, int State);
  void Grille1_DragDrop(const vb::DragSource& Source);
  void Grille1_Click();
  void Grille1_DblClick();
  void Grille1_KeyDown(int& KeyCode, int Shift);
  void CmdEcarter_Click();
  void CmdAscCom_Click();
  void CmdDescCom_Click();
  void CmdFiliation_Click();
  void CmdAscComMult_Click();
  void CmdSpécial_Click();

  // The list written as ListeCousins.js in the work folder, sorted by
  // name; a file that cannot be written raises run-time error 75.
  void Ecrire_ListeCousins() const;

 private:
  // Person p at the end of the list, a row for it.
  void Ajouter(int32_t p);
  bool Listee(int32_t p) const;
  // The searches of common ancestors (true) or descendants.
  void Chercher_Communs(bool ascendants);
  // The refusals of every command on the list: 503 during a long job (unless
  // `tache` is false), 555 for an empty list.
  bool Refuser(bool tache) const;

  std::vector<int32_t> liste_;
  bool premierAffichage_ = true;
};

// The text of ListeCousins.js for the persons of `liste` (Windows-1252,
// CR LF).
std::string Texte_ListeCousins(const std::vector<int32_t>& liste);

// Registers the window with the program; called once at start-up.
void Enregistrer_FenetreRechAscendant();
