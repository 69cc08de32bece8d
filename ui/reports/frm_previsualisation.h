// FrmPrévisualisation: the chart preview, one instance, over the main
// window's client area. It reads the display list of the chart just laid
// out once, keeps its records, and draws the whole chart into one picture
// at a zoom, with the sheet borders in red dotted lines; the strip at the
// top right prints it, saves the picture as a bitmap, zooms in and out, and
// closes the window (deleting the list). The print and every redraw use the
// records, sheet counts, colour choice and font kept at load, whatever
// chart was laid out since.
#pragma once

#include <cstdint>
#include <string>

#include "charts/lecture_liste.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

class FrmPrévisualisation : public vb::Form {
 public:
  FrmPrévisualisation();

  vb::PictureBox Picture1{*this, "Picture1"};
  vb::PictureBox Picture2{*this, "Picture2"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::CommandButton CmdSauve{*this, "CmdSauve"};
  vb::CommandButton CmdAgrandir{*this, "CmdAgrandir"};
  vb::CommandButton CmdRéduire{*this, "CmdRéduire"};
  vb::CommandButton CmdQuitter{*this, "CmdQuitter"};
  vb::HScrollBar HScroll1{*this, "HScroll1"};
  vb::VScrollBar VScroll1{*this, "VScroll1"};

  // From the display list's header: the sheets down and across, the
  // drawing's height and width in twips; and the zoom.
  int16_t LignesApercu = 0, ColonnesApercu = 0;
  int32_t HauteurApercu = 0, LargeurApercu = 0;
  float EchelleApercu = 1;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  // A new chart for a window already open: the list read again, the zoom
  // set and the picture drawn anew.
  void Recharger();
  // The drawing of the kept records into Picture1 at EchelleApercu.
  void Dessiner_Apercu();
  void CmdAgrandir_Click();
  void CmdRéduire_Click();
  void CmdImprimer_Click();
  void CmdSauve_Click();
  void CmdQuitter_Click();
  // False when the display list could not be read at load (message 590 was
  // shown).
  bool Chargee() const { return chargee_; }

 private:
  void Lire_Liste();
  void Dimensionner();
  void Disposer();

  R_GRAPHE::ListeGraphe liste_;
  int16_t couleurs_ = 0;
  std::string police_;
  bool aDessiner_ = false;
  bool chargee_ = false;
};

// Registers the preview window and installs the chart engine's hand-off to
// it (Afficher_Apercu), which offers the preview in the report windows.
void Enregistrer_FenetrePrevisualisation();
