// The printer set-up panel of the three print option windows (the report
// chooser, the list and sheet print options, the chart print options): the
// printer, the page orientation, the paper size and the output font.
//
// Each window makes one panel over its own controls and runs its operations
// from its own handlers: the fill from its load, the application from its
// validation when the output goes to the printer. The panel sets the Click
// handlers of the printer and font lists itself, so that selecting a printer
// (by the user or by the fill) runs Actualiser_Imprimante and selecting a
// font runs Afficher_Police.
//
// Loading records the printer in effect, its orientation and its paper size
// as the saved printer state (ImprimanteChoisie, OrientationImpression,
// FormatPapier of common/printer_choice.h); Selectionner_Imprimante puts it
// back after a job. Applying never changes that state.
#pragma once

#include <vector>

namespace vb {
class ComboBox;
class Control;
}  // namespace vb

class PanneauImprimante {
 public:
  // `cadrePolice` is the font frame, whose caption is shown in the font
  // picked; `autresPolices` take that font as well (the report chooser's
  // three date-symbol boxes).
  PanneauImprimante(vb::ComboBox& CboImprimante, vb::ComboBox& CboOrientation,
                    vb::ComboBox& CboPapier, vb::ComboBox& LDPolice, vb::Control& cadrePolice,
                    std::vector<vb::Control*> autresPolices = {});

  // The fill at load: Remplir_Polices, then Remplir_Imprimantes. A window may
  // run the two parts in the other order; the result is the same.
  void Remplir_PanneauImprimante();
  // The screen fonts into LDPolice (ListePolices is read once in a run); an
  // empty NomPolice gets the font of the family chart's layout in use
  // (PoliceNiveau(TypePresentation)); the entry equal to NomPolice is selected.
  void Remplir_Polices();
  // "Portrait"/"Paysage" (item data 1, 2), the 42 paper sizes (item data the
  // paper code), then the printer collection, selecting the current printer
  // with its orientation and paper and recording it as the saved state.
  void Remplir_Imprimantes();

  // Shows the orientation and paper of the printer selected in CboImprimante
  // as the printer collection reports them; a paper not in the list keeps the
  // paper selection as it was.
  void Actualiser_Imprimante();
  // Puts the font selected in LDPolice on the font frame (and the other
  // controls given).
  void Afficher_Police();
  // Makes the printer selected current with the orientation and paper size
  // selected. A printer no longer installed changes nothing; a paper size
  // the printer refuses, or none selected, leaves its paper as it was.
  void Appliquer_PanneauImprimante();

 private:
  vb::ComboBox& imprimantes_;
  vb::ComboBox& orientations_;
  vb::ComboBox& papiers_;
  vb::ComboBox& polices_;
  vb::Control& cadrePolice_;
  std::vector<vb::Control*> autresPolices_;
};

