// FrmRechTexte: the text and keyword search, a new window for each use. Up
// to four rows of a keyword type and a value, a birth-year range and the
// orphans-only box; one grid row per occurrence found, with the person's
// number hidden in column 0, its sex, parents, family, name, life dates and
// the line of its text that holds the value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "ui/search/resultats.h"

class FrmRechTexte : public vb::Form {
 public:
  FrmRechTexte();

  vb::PictureBox Picture2{*this, "Picture2"};
  vb::ControlArray<vb::ComboBox> L_MClé{*this, "L_MClé", 2};
  vb::ControlArray<vb::TextBox> T_Recherche{*this, "T_Recherche"};
  vb::ControlArray<vb::CommandButton> C_MotClé{*this, "C_MotClé"};
  vb::Frame Panel3D4{*this, "Panel3D4"};
  vb::CheckBox ChkOrpheline{*this, "ChkOrpheline"};
  vb::Frame Panel3D13{*this, "Panel3D13"};
  vb::ControlArray<vb::Label> Label1{*this, "Label1"};
  vb::TextBox TxtAdeb{*this, "TxtAdeb"};
  vb::TextBox TxtAfin{*this, "TxtAfin"};
  vb::CheckBox ChxCumul{*this, "ChxCumul"};
  vb::Label TxtNombre{*this, "TxtNombre"};
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::CommandButton C_Recherche{*this, "C_Recherche"};
  vb::CommandButton C_Affichage{*this, "C_Affichage"};
  vb::CommandButton C_Maj{*this, "C_Maj"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::CommandButton CmdArbre{*this, "CmdArbre"};
  vb::CommandButton CmdStats{*this, "CmdStats"};
  vb::CommandButton MnuFin{*this, "MnuFin"};
  vb::CommandButton CmdExporter{*this, "CmdExporter"};

  // The marker of the type chosen in each row ("" for none).
  std::array<std::string, 4> MarqueCritere;

  // The person number of grid row r (0 when none).
  int32_t Personne_Ligne(int r) const;
  // The distinct persons of the rows, in the order they first come.
  std::string Ensemble_Personnes() const;
  bool RechercheEnCours() const { return parcours_.EnCours(); }

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  void L_MClé_Click(int Index);
  void C_MotClé_Click(int Index);
  void T_Recherche_Change(int Index);
  void TxtAnnee_Change();
  void C_Recherche_Click();
  void Grille1_Click();
  void Grille1_DblClick();
  void Grille1_KeyDown(int& KeyCode, int Shift);
  void Grille1_MouseDown(int Button, int Shift, double X, double Y);
  void C_Affichage_Click();
  void C_Maj_Click();
  void CmdEcarter_Click();
  void CmdArbre_Click();
  void CmdStats_Click();
  // Every row to the printer, RTF or HTML.
  void CmdImprimer_Click();
  // The listed persons and their relatives marked for the export window.
  void CmdExporter_Click();
  void MnuFin_Click();

  // One grid row for person p and its found line.
  void Ajouter_Ligne(int32_t p, const std::string& ligne);

 private:
  // The marker of the last search, handed to the writers of its output.
  std::string marqueSortie_;
  void Activer_Sorties(bool actif);
  bool Indexee(int Index) const;

  recherche::GlisserPersonne glisser_;
  recherche::RechercheArretable parcours_;
  bool miseEnPage_ = false;
};
