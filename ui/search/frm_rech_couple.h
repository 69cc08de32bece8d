// FrmRechCouple: the couple search, a new window for each use. The unions
// found by the spouses' names and first names, the marriage place and a
// range of years, one grid row each with the union number hidden in
// column 0; the row commands act on the spouse the search was led by.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "ui/search/resultats.h"

class FrmRechCouple : public vb::Form {
 public:
  FrmRechCouple();

  vb::PictureBox Picture1{*this, "Picture1"};
  vb::Label LblEpoux{*this, "LblEpoux"};
  vb::TextBox TxtEpoux{*this, "TxtEpoux"};
  vb::CommandButton CmdEpoux{*this, "CmdEpoux"};
  vb::TextBox TxtPrEpoux{*this, "TxtPrEpoux"};
  vb::Label LblEpouse{*this, "LblEpouse"};
  vb::TextBox TxtEpouse{*this, "TxtEpouse"};
  vb::CommandButton CmdEpouse{*this, "CmdEpouse"};
  vb::TextBox TxtPrEpouse{*this, "TxtPrEpouse"};
  vb::Label LblLieuMar{*this, "LblLieuMar"};
  vb::TextBox TxtLieuMar{*this, "TxtLieuMar"};
  vb::CommandButton CmdLieuMar{*this, "CmdLieuMar"};
  vb::Frame Panel3D13{*this, "Panel3D13"};
  vb::ControlArray<vb::Label> Label1{*this, "Label1"};
  vb::TextBox TxtAdeb{*this, "TxtAdeb"};
  vb::TextBox TxtAfin{*this, "TxtAfin"};
  vb::Label TxtNombre{*this, "TxtNombre"};
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::PictureBox Picture2{*this, "Picture2"};
  vb::CommandButton C_Recherche{*this, "C_Recherche"};
  vb::CommandButton C_Affichage{*this, "C_Affichage"};
  vb::CommandButton C_Maj{*this, "C_Maj"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::CommandButton CmdExporter{*this, "CmdExporter"};
  vb::CommandButton MnuFin{*this, "MnuFin"};

  // The union of grid row r (0 when none).
  int32_t Union_Ligne(int r) const;
  // The spouse the commands take for union m: the husband when the
  // husband's surname is given, else the wife; the other one when that
  // spouse is missing; 0 when neither is recorded.
  int32_t Conjoint_Affiche(int32_t m) const;
  bool RechercheEnCours() const { return parcours_.EnCours(); }

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void Critere_Change();
  void C_Recherche_Click();
  void Choisir_Valeur(vb::TextBox& boite, const std::string& marque);
  void Grille1_Click();
  void Grille1_DblClick();
  void Grille1_KeyDown(int& KeyCode, int Shift);
  void Grille1_MouseDown(int Button, int Shift, double X, double Y);
  void C_Affichage_Click();
  void C_Maj_Click();
  // The spouses of every row to the printer, RTF or HTML.
  void CmdImprimer_Click();
  // The listed couples and their relatives marked for the export window.
  void CmdExporter_Click();
  void CmdEcarter_Click();
  void MnuFin_Click();

  // One grid row for union m.
  void Ajouter_Ligne(int32_t m);

 private:
  // The marker of the last search, handed to the writers of its output.
  std::string marqueSortie_;
  recherche::GlisserPersonne glisser_;
  recherche::RechercheArretable parcours_;
  bool miseEnPage_ = false;
};
