// FrmCommune: the places window, a child of the main window with one
// instance for the whole program. It owns the places base from its load to
// its unload: the user pages through the word index, lists the places of a
// word and its near matches, reads a place's details, corrects the spelling
// of its name and writes its comment, reorganises the base, and hands a
// place's name on to the editing field that last had the focus.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmCommune : public vb::Form {
 public:
  FrmCommune();

  vb::Frame CdrMots{*this, "CdrMots"};
  vb::TextBox TxtIndex{*this, "TxtIndex"};
  vb::CommandButton Commande1{*this, "Commande1"};
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::VScrollBar DéfilementV1{*this, "DéfilementV1"};
  vb::Frame CdrApprochants{*this, "CdrApprochants"};
  vb::ListBox LstApprochants{*this, "LstApprochants"};
  vb::Frame CdrCommunes{*this, "CdrCommunes"};
  vb::ListBox LstCommune{*this, "LstCommune", -1, true};
  vb::Frame CdrCommune{*this, "CdrCommune"};
  vb::Label LblTno{*this, "LblTno"}, LblLcom{*this, "LblLcom"}, LblLAgl{*this, "LblLAgl"},
      LblLLoc{*this, "LblLLoc"}, LblLdep{*this, "LblLdep"}, LblLcp{*this, "LblLcp"},
      LblLPop{*this, "LblLPop"}, LblLSup{*this, "LblLSup"};
  vb::Label TxtNo{*this, "TxtNo"};
  vb::TextBox TxtCommune{*this, "TxtCommune"};
  vb::Label TxtAgglo{*this, "TxtAgglo"}, TxtComReg{*this, "TxtComReg"},
      LblDépartement{*this, "LblDépartement"}, TxtCodPos{*this, "TxtCodPos"},
      LblPopulation{*this, "LblPopulation"}, LblSuperficie{*this, "LblSuperficie"};
  vb::TextBox TxtComment{*this, "TxtComment", -1, true};
  vb::CommandButton MnuMaj{*this, "MnuMaj"};
  vb::CommandButton MnuRéorganiser{*this, "MnuRéorganiser"};
  vb::CommandButton MnuFin{*this, "MnuFin"};

  // Numbers of the first and last word of the grid page.
  int32_t PremierMotAffiche = 0, DernierMotAffiche = 0;
  // The search text last used, capitalised.
  std::string MotRecherche;
  // The place last read from LstCommune, and the places of the clicked word.
  int32_t CommuneAffichee = 0;
  std::string CommunesMotAffiche;

  // True while the window has the places base open.
  bool BaseChargee() const { return baseChargee_; }
  // True while a reorganisation of the places base runs.
  bool ReorganisationEnCours() const { return reorganisation_; }

  void Afficher_Mots();
  void Commande1_Click();
  void DéfilementV1_Change();
  void Grille1_Click();
  void LstApprochants_Click();
  void LstCommune_Click();
  void LstCommune_DblClick();
  void TxtCommune_LostFocus();
  void TxtIndex_GotFocus();
  void TxtIndex_LostFocus();
  void TxtComment_GotFocus();
  void MnuMaj_Click();
  void MnuRéorganiser_Click();
  void MnuFin_Click();

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  // Steps 3 and 4 of the search: the page brought within the index, then
  // the scroll bar set to it.
  void Placer_Page();
  // Refused while a reorganisation runs (message 503): true.
  bool Refuser_PendantReorganisation();
  void Disposer();

  bool baseChargee_ = false;
  bool reorganisation_ = false;
};

// The name guard's reduction: an apostrophe becomes a period, every other
// character its folded capital.
std::string Reduire_NomCommune(const std::string& nom);
// The département part of a place name: what follows its first "(" (the
// whole name without one), less its last character.
std::string Partie_Departement(const std::string& nom);
