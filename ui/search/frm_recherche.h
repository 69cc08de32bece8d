// FrmRecherche: the name search, one window for the program. The persons
// whose display name holds the typed text are kept in ascending person
// numbers, each once; the grid shows them in that order and is rebuilt after
// every change. Hits of several searches can be cumulated, persons added
// through the person chooser or dropped from other windows, rows removed,
// and a row's person opened, centred in the family chart or dragged out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "ui/search/resultats.h"

class FrmRecherche : public vb::Form {
 public:
  FrmRecherche();

  vb::ControlArray<vb::Frame> Panel3D{*this, "Panel3D"};
  vb::TextBox T_Recherche{*this, "T_Recherche"};
  vb::CommandButton C_Recherche{*this, "C_Recherche"};
  vb::CheckBox ChxCumul{*this, "ChxCumul"};
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::CommandButton C_Maj{*this, "C_Maj"};
  vb::CommandButton C_Affichage{*this, "C_Affichage"};
  vb::CommandButton CmdAjouter{*this, "CmdAjouter"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::CommandButton CmdParenté{*this, "CmdParenté"};
  vb::CommandButton CmdStats{*this, "CmdStats"};
  vb::CommandButton MnuQuitter{*this, "MnuQuitter"};

  // The result as a list of person numbers, ascending.
  std::string ListeResultat() const;
  const std::vector<int32_t>& Resultat() const { return resultat_; }
  // The person of grid position r (from 1); 0 for 0 or beyond the list.
  int32_t Lire_PersonneLigne(int32_t r) const;
  // True while a search runs.
  bool RechercheEnCours() const { return parcours_.EnCours(); }

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void T_Recherche_Change();
  void C_Recherche_Click();
  void Grille1_Click();
  void Grille1_DblClick();
  void Grille1_KeyDown(int& KeyCode, int Shift);
  void Grille1_MouseDown(int Button, int Shift, double X, double Y);
  void Grille1_DragOver(const vb::DragSource& Source, int State);
  void Grille1_DragDrop(const vb::DragSource& Source);
  void C_Maj_Click();
  void C_Affichage_Click();
  void CmdAjouter_Click();
  void CmdEcarter_Click();
  void CmdParenté_Click();
  void CmdStats_Click();
  // The result to the printer, RTF or HTML.
  void CmdImprimer_Click();
  void MnuQuitter_Click();

  // The grid filled again from the result.
  void Remplir_Grille();
  // The result replaced by these persons (sorted, each once), the grid filled.
  void Definir_Resultat(std::vector<int32_t> personnes);

 private:
  // Puts p into the result at its place; false when it was there already.
  bool Inserer(int32_t p);
  void Activer_Resultat(bool actif);
  void Activer_Ligne(bool actif);
  // The commands refuse to run over a search that lets events run.
  bool Occupee() const { return parcours_.EnCours(); }

  std::vector<int32_t> resultat_;
  recherche::GlisserPersonne glisser_;
  recherche::RechercheArretable parcours_;
};
