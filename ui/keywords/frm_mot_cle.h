// FrmMotClé: the keyword types of the open base, in two tabs. The first
// lists the keyword definitions (marker, indexed or not, label) and adds,
// updates, deletes and reorders them; the second edits the two ordered data
// keyword lists of persons and unions, copied into the program-wide arrays
// (base/base_file.h) when the window closes. A child window of the main
// window, with one instance.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmMotClé : public vb::Form {
 public:
  FrmMotClé();

  // The tab titles and the two tab pages, elements 1 and 2.
  vb::ControlArray<vb::OptionButton> TitreOnglet{*this, "TitreOnglet"};
  vb::ControlArray<vb::Frame> Onglet{*this, "Onglet"};
  vb::CommandButton MnuFin{*this, "MnuFin"};

  // ---- the definitions tab ----
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::TextBox Tx_MClé{*this, "Tx_MClé"};
  vb::ComboBox Tx_LMClé{*this, "Tx_LMClé", -1, 0, true};
  vb::CheckBox ChxIndex{*this, "ChxIndex"};
  vb::CommandButton C_Ajout{*this, "C_Ajout"};
  vb::CommandButton C_Maj{*this, "C_Maj"};
  vb::CommandButton C_Supp{*this, "C_Supp"};
  vb::CommandButton C_Liste{*this, "C_Liste"};
  vb::CommandButton CmdMotUp{*this, "CmdMotUp"};
  vb::CommandButton CmdMotDown{*this, "CmdMotDown"};

  // ---- the data keyword tab ----
  vb::MSFlexGrid GrdMotClé{*this, "GrdMotClé"};
  vb::MSFlexGrid GrdDonnéeInd{*this, "GrdDonnéeInd"};
  vb::MSFlexGrid GrdDonnéeMar{*this, "GrdDonnéeMar"};
  vb::CommandButton CmdAjtMotInd{*this, "CmdAjtMotInd"};
  vb::CommandButton CmdAjtMotMar{*this, "CmdAjtMotMar"};
  vb::CommandButton CmdSupMotInd{*this, "CmdSupMotInd"};
  vb::CommandButton CmdSupMotMar{*this, "CmdSupMotMar"};
  vb::CommandButton CmdMotIndUp{*this, "CmdMotIndUp"};
  vb::CommandButton CmdMotIndDown{*this, "CmdMotIndDown"};
  vb::CommandButton CmdMotMarUp{*this, "CmdMotMarUp"};
  vb::CommandButton CmdMotMarDown{*this, "CmdMotMarDown"};

  // The definition last chosen in Grille1 (its row there), 0 for none.
  int16_t NumeroIndiceChoisi = 0;
  // "0" after loading, "1" once a row of a data keyword list changed, ""
  // after a closing that went through.
  std::string ListesDonneesModifiees;

  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void TitreOnglet_Click(int Index);
  void Grille1_Click();
  void C_Ajout_Click();
  void C_Maj_Click();
  void C_Supp_Click();
  void C_Liste_Click();
  void CmdMotUp_Click();
  void CmdMotDown_Click();
  void MnuFin_Click();

  // The data keyword tab (frm_mot_cle_donnees.cpp).
  void Remplir_Donnees();
  // Appends definition n to GrdMotClé, by the rule for a type just added.
  void Ajouter_TypeDonnee(int16_t n);
  void Grille_Clic(vb::MSFlexGrid& liste);
  void Grille_DoubleClic(vb::MSFlexGrid& liste);
  void Ajouter_Donnee(vb::MSFlexGrid& liste);
  void Retirer_Donnee(vb::MSFlexGrid& liste);
  void Deplacer_Donnee(vb::MSFlexGrid& liste, int sens);
  // The label of a definition changed: carried into the three grids.
  void Renommer_Donnee(const std::string& marqueur, const std::string& libelle);
  // A definition was deleted: its first row goes from each grid.
  void Supprimer_Donnee(const std::string& marqueur);
  // Copies both lists into the program-wide arrays.
  void Enregistrer_Donnees();

 private:
  void Rafraichir();
  void Remplir_Grille1();
  void Vider_Saisie();
  // A refused marker or label: the message, and nothing changes.
  bool Refuser(int32_t message);
  void Deplacer(int16_t a, int16_t b);
  vb::CommandButton& Monter(vb::MSFlexGrid& liste);
  vb::CommandButton& Descendre(vb::MSFlexGrid& liste);
  bool dimensionnee_ = false;
};
