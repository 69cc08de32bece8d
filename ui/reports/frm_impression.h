// FrmImpression: the report window, one instance, a child of the main window
// with a fixed border. The user picks the family of report (chart, sheets,
// table) and its kind, the report person, the output of sheets, the printer,
// the paper and the font, and the options of the kind, whose frames the
// window shows and hides as the kind changes. It stays open between reports,
// with its choices, until Escape or closing it; the chart engine and the
// table writers read some of its controls while a report runs.
#pragma once

#include <memory>

#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"
#include "ui/reports/panneau_imprimante.h"

class FrmImpression : public vb::Form {
 public:
  FrmImpression();

  // ---- the person band ----
  vb::Frame Panel3D1{*this, "Panel3D1"};
  vb::CommandButton CmdPers{*this, "CmdPers"};
  vb::CommandButton MnuImprimer{*this, "MnuImprimer"};
  vb::Label E_Pers{*this, "E_Pers"};

  // ---- the report type (left column): 1 the families, 4 the symbols,
  // 0 the other box content, 2 the font ----
  vb::ControlArray<vb::Frame> Panel3D{*this, "Panel3D"};
  vb::ControlArray<vb::OptionButton> OptTypeImp{*this, "OptTypeImp"};
  vb::Frame CdrGraphe{*this, "CdrGraphe"};
  vb::Frame CdrFiches{*this, "CdrFiches"};
  vb::Frame CdrTableau{*this, "CdrTableau"};
  // The kinds, split over the three family frames (no element 9).
  vb::ControlArray<vb::OptionButton> OptImpression{*this, "OptImpression"};
  vb::ControlArray<vb::Frame> PnlType{*this, "PnlType"};
  vb::CheckBox ChkFormat{*this, "ChkFormat"};
  vb::CheckBox ChkCouleur{*this, "ChkCouleur"};
  vb::CheckBox ChkSansImplexe{*this, "ChkSansImplexe"};
  vb::Frame Panel3D2{*this, "Panel3D2"};
  // The chart orientation is the index of the element selected.
  vb::ControlArray<vb::OptionButton> PnlChrono{*this, "PnlChrono"};
  vb::ControlArray<vb::OptionButton> OptType{*this, "OptType"};
  vb::TextBox TxtGenPage{*this, "TxtGenPage"};
  vb::UpDown UpDown1{*this, "UpDown1"};
  vb::Label Label2{*this, "Label2"};
  vb::CheckBox ChkMultFic{*this, "ChkMultFic"};

  // ---- the option frames (right column) ----
  vb::ControlArray<vb::Frame> Cdr{*this, "Cdr"};
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};
  vb::Label TxNbAsc{*this, "TxNbAsc"};
  vb::UpDown UDNbAsc{*this, "UDNbAsc"};
  vb::Label TxNbDesc{*this, "TxNbDesc"};
  vb::UpDown UDNbDesc{*this, "UDNbDesc"};
  vb::Label TxGener{*this, "TxGener"};
  vb::UpDown UDGener{*this, "UDGener"};
  vb::CheckBox ChkDonnées{*this, "ChkDonnées"};
  vb::TextBox TxtAbnaiss{*this, "TxtAbnaiss"};
  vb::TextBox TxtAbMariage{*this, "TxtAbMariage"};
  vb::TextBox TxtAbDécès{*this, "TxtAbDécès"};
  vb::CheckBox Chx_Date{*this, "Chx_Date"};
  vb::CheckBox ChxAutre{*this, "ChxAutre"};
  vb::ListBox LstMClé{*this, "LstMClé"};
  vb::TextBox TxHorizon{*this, "TxHorizon"};
  vb::TextBox TxVertical{*this, "TxVertical"};
  vb::Label TxMaxPolice{*this, "TxMaxPolice"};
  vb::UpDown UDMaxPolice{*this, "UDMaxPolice"};
  vb::CheckBox Chx_Evt{*this, "Chx_Evt"};
  vb::CheckBox Chx_Doc{*this, "Chx_Doc"};
  vb::CheckBox Chx_Conjoint{*this, "Chx_Conjoint"};
  vb::ControlArray<vb::OptionButton> Chx_Fiche{*this, "Chx_Fiche"};
  vb::CheckBox ChkCouple{*this, "ChkCouple"};
  vb::ControlArray<vb::CheckBox> ChxContRapport{*this, "ChxContRapport"};
  vb::Label TxNiveaux{*this, "TxNiveaux"};
  vb::UpDown UDNiveaux{*this, "UDNiveaux"};
  vb::Label Label1{*this, "Label1"};
  vb::CheckBox ChkImplexe{*this, "ChkImplexe"};
  vb::ControlArray<vb::OptionButton> OptTri{*this, "OptTri"};

  // ---- the printer and the font ----
  vb::Frame Frame2{*this, "Frame2"};
  vb::ComboBox CboImprimante{*this, "CboImprimante", -1, 2};
  vb::ComboBox CboOrientation{*this, "CboOrientation", -1, 2};
  vb::ComboBox CboPapier{*this, "CboPapier", -1, 2};
  vb::ComboBox LDPolice{*this, "LDPolice", -1, 2};

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

  // The report command (the button and Enter): the choices of the window
  // written into the report options, the output prepared (the printer, an
  // RTF or HTML file picked in the save dialog, a site folder), then the
  // chart, sheets or table report of the kind chosen for PersonneRapport,
  // and the offer to show an HTML result. The window stays open.
  void MnuImprimer_Click();
  // The kind switch: the option frames of kind `Index` shown and the others
  // hidden, the caption and the generations it proposes; 9 or a number
  // outside 0 to 10 changes nothing.
  void OptImpression_Click(int Index);
  // The family switch: 0 charts, 1 sheets, 2 tables, whose frame comes to the
  // front and whose first kind (0, 1, 8) is switched to.
  void OptTypeImp_Click(int Index);
  void CmdPers_Click();
  void ChkDonnées_Click();
  void ChxAutre_Click();
  void Chx_Fiche_Click(int Index);
  // A person dragged over or dropped on the person band.
  void Panel3D1_DragOver(const vb::DragSource& Source, int State);
  void Panel3D1_DragDrop(const vb::DragSource& Source);

 private:
  // The steps of the report command; false ends it.
  bool Choisir_Union(int32_t& mariage);
  void Lire_OptionsFiches();
  bool Lire_DonneeGraphe();
  bool Preparer_SortieFiches();
  void Imprimer_Graphe(int32_t mariage);
  void Imprimer_Fiches();
  void Ecrire_Tableau();
  // The birth, marriage and death marks typed, for the charts and tables.
  void Lire_Abreviations();
  // The kinds and outputs whose back-end is installed are offered.
  void Activer_Choix();
  void Placer_Controles();
  void Brancher_Evenements();
  void Montrer_Personne();
  // Over the printer frame's lists, the font list and its frame Panel3D(2).
  std::unique_ptr<PanneauImprimante> panneau_;
};

// The report window's number in ProprietaireAscDesc, after an ancestor or
// descendant sheet report rewrote the work files.
inline constexpr int32_t kProprietaireImpression = 3;

// Registers the report window; called once at start-up. Its registration
// enables the Print command of the main window.
void Enregistrer_FenetreImpression();
