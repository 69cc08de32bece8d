// FrmPrinter: the modal print options window of the charts of the tree
// viewer. The user picks whether the boxes show dates, the one further data
// item of the boxes, colour, the preview instead of the printer, the number
// of sheets across and down (99: computed by the chart), the largest font
// size of the boxes, the font, the printer and its paper.
//
// Every opening starts from the same state; only the font, the largest size
// and the sheet counts carry over, through their report options
// (common/report_options.h). A load turns counts and a size of 0 into 99 and
// 9 in the options too. Validating writes the options and makes the printer
// chosen current for one job; cancelling, by its command or by the close
// box, sets DemandeArret and changes nothing else.
//
// The caller goes through Demander_OptionsGraphe, then prints the chart or
// previews it when Apercu is 1, and ends the job with Terminer_Impression
// (reports/print/r1fiche.h), which puts the printer the window found back.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/basic_controls.h"
#include "ui/reports/fenetre_options.h"
#include "ui/reports/panneau_imprimante.h"

class FrmPrinter : public FenetreOptions {
 public:
  FrmPrinter();

  // ---- left: the data of the boxes, then the sheet counts ----
  vb::Frame Cadre3{*this, "Cadre3"};
  vb::CheckBox Chx_Date{*this, "Chx_Date"};
  vb::CheckBox ChkCouleur{*this, "ChkCouleur"};
  vb::CheckBox ChkVisu{*this, "ChkVisu"};
  // Entry 0 the spouses, entry n keyword definition n.
  vb::ListBox LstMotClé{*this, "LstMotClé"};
  vb::Frame Cadre1{*this, "Cadre1"};
  vb::Label Etiquette1{*this, "Etiquette1"};
  vb::TextBox TxHorizon{*this, "TxHorizon"};
  vb::Label Etiquette2{*this, "Etiquette2"};
  vb::TextBox TxVertical{*this, "TxVertical"};

  // ---- right: the font and the largest size, then the printer ----
  vb::Frame Cadre2{*this, "Cadre2"};
  vb::ComboBox LDPolice{*this, "LDPolice", -1, 2};
  vb::Label Etiquette3{*this, "Etiquette3"};
  vb::Label TxMaxPolice{*this, "TxMaxPolice"};
  vb::UpDown UDMaxPolice{*this, "UDMaxPolice"};
  vb::Frame Frame1{*this, "Frame1"};
  vb::ComboBox CboImprimante{*this, "CboImprimante", -1, 2};
  vb::ComboBox CboOrientation{*this, "CboOrientation", -1, 2};
  vb::ComboBox CboPapier{*this, "CboPapier", -1, 2};

  void Form_Load() override;
  void Form_Activate() override;

  // Writes the options from the controls, applies the printer, unloads. A
  // count or a size beyond 16 bits raises the overflow error and leaves the
  // window open.
  void MnuValider_Click() override;

 private:
  void Placer_Controles();
  void Brancher_Evenements();
  std::unique_ptr<PanneauImprimante> panneau_;
};

// The protocol of the chart print command: DemandeArret cleared, the window
// loaded afresh, `propositions` run on it (the caller's own sheet counts
// written into TxHorizon and TxVertical), the window shown modally. False
// when the user cancelled (DemandeArret is then True); true when the options
// were written.
bool Demander_OptionsGraphe(const std::function<void(FrmPrinter&)>& propositions = {});
