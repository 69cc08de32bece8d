// FrmParentéVisu: the graphical tree viewer. A set of persons (EnsembleVisu,
// arranged as ModeVisu says) is shown as labelled boxes in generation rows
// on a picture, joined by lines from each child to its parents, with the
// persons who connect the set added as further boxes. Every opening makes a
// new window with its own copy of the set; nothing is saved.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "charts/arbre_visu.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class FrmParentéVisu : public vb::Form {
 public:
  FrmParentéVisu();

  vb::Toolbar Toolbar1{*this, "Toolbar1"};
  vb::PictureBox Cadre{*this, "Cadre"};
  vb::ControlArray<vb::Label> Descendant{*this, "Descendant"};
  vb::HScrollBar DéfilementH1{*this, "DéfilementH1"};
  vb::VScrollBar DéfilementV1{*this, "DéfilementV1"};
  vb::Menu MnuPopup{*this, "MnuPopup"};
  vb::Menu MnuNom{*this, "MnuNom", -1, &MnuPopup};
  vb::Menu MnuSep{*this, "MnuSep", -1, &MnuPopup};
  vb::Menu MnuMaj{*this, "MnuMaj", -1, &MnuPopup};
  vb::Menu MnuSuppression{*this, "MnuSuppression", -1, &MnuPopup};
  vb::Menu MnuAffichage{*this, "MnuAffichage", -1, &MnuPopup};

  // The viewer's data: the set, the boxes, their links and rows.
  const ArbreVisu& Arbre() const { return arbre_; }
  const std::string& CasesCreees() const { return casesCreees_; }
  // "" the rows as horizontal bands, "1" as vertical columns.
  const std::string& ArbreHorizontal() const { return arbreHorizontal_; }
  // Pairs of adjacent boxes whose persons are spouses, as last drawn.
  const std::vector<std::pair<int32_t, int32_t>>& CouplesCases() const { return couplesCases_; }
  // The person of the box last pressed with the left button.
  int32_t PersonneMenu() const { return personneMenu_; }
  // The button whose drop-down menu was opened last.
  int16_t BoutonDeroule() const { return boutonDeroule_; }

  // Creates, places and labels the boxes and draws the lines.
  void Dessiner_Arbre();
  // The rows computed again, then drawn.
  void Rafraichir_Arbre();
  void Choisir_Ascendants();
  void Choisir_Descendants();
  // The rows as bands or as columns, the picture back to the visible area.
  void Basculer_Disposition();
  // The picture 1.5 times wider or narrower, longer or shorter, on the same
  // centre, with its scroll bar.
  void Elargir_Arbre();
  void Retrecir_Arbre();
  void Allonger_Arbre();
  void Raccourcir_Arbre();
  // The persons of the boxes, their spouses, children and linked persons
  // marked in the export window, which shows their count.
  void Exporter_Ensemble();
  // The kinship report of the boxes (printed, RTF document, HTML page or
  // site) through the print options window.
  void Editer_Parente();
  // The boxes laid out again as a chart over printer sheets, printed or
  // shown in the preview, through the chart options window: the rows as
  // bands from top to bottom, or (ArbreHorizontal "1") as columns, the
  // oldest at the left. A view without rows prints nothing.
  void Imprimer_Visu();

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Toolbar1_ButtonClick(vb::Button& Button);
  void Toolbar1_ButtonMenuClick(vb::ButtonMenu& ButtonMenu);
  void DéfilementH1_Change();
  void DéfilementV1_Change();
  void Descendant_MouseDown(int Index, int Button, int Shift, double X, double Y);
  void MnuMaj_Click();
  void MnuSuppression_Click();
  void MnuAffichage_Click();

 private:
  void Dessiner();
  // Box j's label (element j - 1 of Descendant).
  vb::Label& Case(int32_t j) const { return Descendant(j - 1); }
  void Preparer_Case(vb::Label& l, int32_t j) const;
  void Ajuster_Police(vb::Label& l) const;
  // The toolbar's height, the visible width and the visible height below it.
  double TH() const { return Toolbar1.Height(); }
  double W0() const { return ScaleWidth(); }
  double H0() const { return ScaleHeight() - TH(); }
  // The scroll bars after a stretch; false (nothing set) when the picture's
  // excess would pass the bars' range.
  bool Barre_Horizontale(bool poser);
  bool Barre_Verticale(bool poser);
  void Menu_Famille(int32_t p);
  // The chart's records once the options are final; false when stopped.
  bool Ecrire_Graphe(bool horizontal);

  ArbreVisu arbre_;
  std::string casesCreees_ = "0";
  std::string arbreHorizontal_;
  int16_t boutonDeroule_ = 0;
  int32_t personneMenu_ = 0;
  std::vector<std::pair<int32_t, int32_t>> couplesCases_;
};

// Registers the viewer with the program; called once at start-up.
void Enregistrer_FenetreParenteVisu();
