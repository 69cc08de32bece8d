// FrmAscendants and FrmDescendants: the ancestors or the descendants of a
// root person, one grid row per person (generation, Sosa numbers or
// descendant label, occurrence count, name and life dates), in one of four
// presentations and over 1 to 20 generations. The two windows are twins
// built on one frame; each exists once. An opener sets the window's root
// (RacineAscendants, RacineDescendants) and recompute flag, then brings it
// forward: its activation computes the list.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "ui/search/resultats.h"

// What the work files hold after a computation of each window
// (ProprietaireAscDesc).
inline constexpr int32_t kProprietaireAscendants = 1, kProprietaireDescendants = 2;

class FrmListeAscDesc : public vb::Form {
 public:
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::Frame Cadre1{*this, "Cadre1"};
  vb::ControlArray<vb::OptionButton> CmdPrésentation{*this, "CmdPrésentation"};
  vb::Frame Frame1{*this, "Frame1"};
  vb::Label TxNiveaux{*this, "TxNiveaux"};
  vb::UpDown UpDown1{*this, "UpDown1"};
  vb::MSFlexGrid Grille1{*this, "Grille1"};
  vb::CommandButton CmdAscendants{*this, "CmdAscendants"};
  vb::CommandButton CmdDescendants{*this, "CmdDescendants"};
  vb::CommandButton CmdMaj{*this, "CmdMAJ"};
  vb::CommandButton CmdImpression{*this, "CmdImpression"};
  vb::CommandButton CmdArbre{*this, "CmdArbre"};
  vb::CommandButton CmdStats{*this, "CmdStats"};
  vb::CommandButton MnuFin{*this, "MnuFin"};

  bool Ascendants() const { return ascendants_; }
  // Generations and entry count of the last computation, its presentation.
  int16_t NiveauxDemandes() const { return niveaux_; }
  int32_t NombreLignes() const { return lignes_; }
  int16_t Presentation() const { return presentation_; }

  // Computes the list again with the selected presentation.
  void Rafraichissement();
  // The computation: nothing while the family chart is drawn or when the
  // recompute flag is clear.
  void CmdPrésentation_Click();

  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_KeyPress(int& KeyAscii) override;

  void Grille1_Click();
  void Grille1_DblClick();
  void Grille1_MouseDown(int Button, int Shift, double X, double Y);
  void Grille1_DragOver(const vb::DragSource& Source, int State);
  void Grille1_DragDrop(const vb::DragSource& Source);
  void CmdAscendants_Click();
  void CmdDescendants_Click();
  void CmdMaj_Click();
  // The report of the list (printed, RTF document, HTML page or site) with
  // its generations and presentation, through the print options window;
  // the writers run for the window's root.
  void CmdImpression_Click();
  void CmdArbre_Click();
  void CmdStats_Click();
  void MnuFin_Click();

 protected:
  explicit FrmListeAscDesc(bool ascendants);

 private:
  int32_t& Racine() const;
  bool& Recalcul() const;
  int32_t Proprietaire() const { return ascendants_ ? kProprietaireAscendants : kProprietaireDescendants; }
  // The person of the selected row (0: none).
  int32_t Personne_Choisie() const;
  // The guard of the output buttons: false during a long job (503); the
  // list computed again when another window owns the work files.
  bool Entrees_Pretes();
  void Remplir_Grille();
  void Boutons_Personne(bool actifs);
  // The options and buttons placed for their captions in the window's font;
  // the window width they need.
  double Disposer_Bas();
  // This window's list re-rooted on p and computed again.
  void Rafraichir_Sur(int32_t p);
  // The persons of the current entries, each once, in entry order.
  std::string Ensemble_Entrees() const;

  const bool ascendants_;
  int16_t niveaux_ = 5, presentation_ = 0;
  int32_t lignes_ = 0;
  bool miseEnPage_ = false, optionDejaChoisie_ = false;
  recherche::GlisserPersonne glisser_;
  int32_t couleurSurvol_, couleurFond_;
};

class FrmAscendants : public FrmListeAscDesc {
 public:
  FrmAscendants() : FrmListeAscDesc(true) {}
};

class FrmDescendants : public FrmListeAscDesc {
 public:
  FrmDescendants() : FrmListeAscDesc(false) {}
};

// Registers both windows with the program; called once at start-up.
void Enregistrer_FenetresAscDesc();
