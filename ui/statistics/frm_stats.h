// FrmStats: the statistics of the base, or of the persons a list handed over
// in EnsembleVisu, counted once when the window loads and shown on eight
// pages of charts and grids chosen by the tab strip of the top bar. The
// window fills the main window's inside; Copy and Print act on the charts of
// the page shown.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/graph.h"
#include "platform/ui/tab_strip.h"
#include "ui/statistics/pages_stats.h"

class FrmStats : public vb::Form {
 public:
  FrmStats();

  // The inner size of the design, in twips (the load then fills the main
  // window's inside).
  static constexpr double kLargeur = 9600, kHauteur = 6600;

  vb::Frame Panel3D1{*this, "Panel3D1"};
  vb::TabStrip TabStrip1{*this, "TabStrip1", -1, 8};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::CommandButton CmdCopier{*this, "CmdCopier"};
  vb::ControlArray<vb::Frame> Panel{*this, "Panel"};
  vb::ControlArray<vb::MSFlexGrid> Grille{*this, "Grille"};
  vb::Graph Graph1{*this, "Graph1", -1, vb::gphBars, 1};
  vb::Graph Graph2{*this, "Graph2", -1, vb::gphPie, 0};
  vb::Graph Graph3{*this, "Graph3", -1, vb::gphPie, 0};
  vb::Graph Graph4{*this, "Graph4", -1, vb::gphStackedBars, 2};
  vb::Graph Graph5{*this, "Graph5", -1, vb::gphStackedBars, 2};
  vb::Graph Graph6{*this, "Graph6", -1, vb::gphLines, 1};
  vb::Graph Graph7{*this, "Graph7", -1, vb::gphLines, 1};
  vb::Graph Graph8{*this, "Graph8", -1, vb::gphLines, 1};
  vb::Graph Graph9{*this, "Graph9", -1, vb::gphLines, 1};
  vb::ControlArray<vb::Graph> Graph10{*this, "Graph10", vb::gphBars, 0};

  // The count over the persons, then the pages filled, then the window
  // sized to the main window's inside.
  void Form_Load() override;
  // The layout of the bar and of the eight pages; it ends on the first tab.
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Shows the page of the current tab, and it only.
  void TabStrip1_Click();
  // The help line of the tab under the pointer (x in twips from the strip's
  // left edge).
  void TabStrip1_MouseMove(double X);
  // Each chart of the page shown, in order: copied, then message 962.
  void CmdCopier_Click();
  // Each chart of the page shown, in order, printed.
  void CmdImprimer_Click();

  // The charts of a page, in copy and print order.
  std::vector<vb::Graph*> Graphiques(int page);
  // The generator of the walk's order (the clock's when empty).
  static std::function<double()> Tirage;
  // True while the load counts the persons.
  bool ComptageEnCours() const { return enCours_; }
  // Persons visited by the last count.
  int32_t Visites() const { return visites_; }

 private:
  statistiques::PagesStats Pages();
  // The grids as wide and high as their columns and rows need, at least
  // their design size.
  void Ajuster_Grilles();

  bool enCours_ = false, fermerApres_ = false;
  int32_t visites_ = 0;
};

// Registers the window with the program; called once at start-up.
void Enregistrer_FenetreStats();
