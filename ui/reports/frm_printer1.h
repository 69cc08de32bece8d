// FrmPrinter1: the modal print options window of the list and sheet windows.
// The user picks the output (printer, RTF, one HTML file, an HTML site), how
// much of each person is written (a quick list, complete sheets, or sheets
// with the data items ticked), the sheets added at the end (spouses, events,
// documents), the printer, the paper and the font. Validating writes the
// report options (common/report_options.h) and closes; cancelling, by its
// command or by the close box, sets DemandeArret.
//
// Callers go through Demander_OptionsImpression, then test SortieRtf and
// SortieHtml; with neither they print, and end the job with
// Terminer_Impression (reports/print/r1fiche.h), which puts the printer the
// window found back.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/basic_controls.h"
#include "ui/reports/fenetre_options.h"
#include "ui/reports/panneau_imprimante.h"

class FrmPrinter1 : public FenetreOptions {
 public:
  FrmPrinter1();

  // ---- the output ----
  vb::Frame Frame1{*this, "Frame1"};
  vb::ControlArray<vb::OptionButton> OptFormat{*this, "OptFormat"};

  // ---- the content of the sheets ----
  vb::Frame Frame3D2{*this, "Frame3D2"};
  vb::ControlArray<vb::OptionButton> Chx_Liste{*this, "Chx_Liste"};
  vb::Frame Panel3D2{*this, "Panel3D2"};
  vb::CheckBox Chx_Conjoint{*this, "Chx_Conjoint"};
  vb::CheckBox Chx_Evt{*this, "Chx_Evt"};
  vb::CheckBox Chx_Doc{*this, "Chx_Doc"};
  vb::Frame Cdr_Fiche{*this, "Cdr_Fiche"};
  vb::ControlArray<vb::CheckBox> Chx_Données{*this, "Chx_Données"};

  // ---- the printer and the font ----
  vb::Frame Panel3D1{*this, "Panel3D1"};
  vb::ComboBox CboImprimante{*this, "CboImprimante", -1, 2};
  vb::ComboBox CboOrientation{*this, "CboOrientation", -1, 2};
  vb::ComboBox CboPapier{*this, "CboPapier", -1, 2};
  vb::Frame Frame3D1{*this, "Frame3D1"};
  vb::ComboBox LDPolice{*this, "LDPolice", -1, 2};

  void Form_Load() override;

  // Writes the report options from the controls, then unloads.
  void MnuValider_Click() override;
  // Element 2 ("Fiches partielles") shows the data items, 0 and 1 hide them.
  void Chx_Liste_Click(int Index);

 private:
  void Placer_Controles();
  std::unique_ptr<PanneauImprimante> panneau_;
};

// The protocol of every caller: DemandeArret cleared, the window loaded
// afresh, `preReglages` run on it (captions, values and visibility of the
// check boxes), the window shown modally. False when the user cancelled
// (DemandeArret is then True); true when the report options were written.
bool Demander_OptionsImpression(const std::function<void(FrmPrinter1&)>& preReglages = {});
