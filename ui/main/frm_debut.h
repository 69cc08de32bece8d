// FrmDébut: the family chart, an MDI child of the main window. The displayed
// person's box in the middle, the ancestors in columns to the left, the
// descendants to the right, the spouses at the top of the central column.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "ui/main/chart_canvas.h"
#include "ui/main/entrees_fenetres.h"

// Boxes loaded so far and used by the last drawing.
extern int32_t NombreCasesChargees, NombreCasesUtilisees;
// True while a drawing runs: a drawing asked for meanwhile does nothing.
extern bool AffichageEnCours;
// Rank of the displayed person in the alphabetical order.
extern int32_t RangPersonneAffichee;
// Relief colours of the last drawing.
extern int32_t CouleurTrait1, CouleurTrait2, CouleurTrait3;
// The highest item of the main window's pop-up array MnuIndividu loaded so
// far (0 at start-up): the family pop-up and the tree viewer share the items.
extern int32_t NombreMnuIndividu;

// An item of the family pop-up of a box: a heading or separator has tag "".
struct ElementFamille {
  std::string caption;
  bool enabled;
  std::string tag;
};
// The pop-up of person p: the person window item, a separator, p, then the
// parents, spouses, children and linked persons under their headings.
std::vector<ElementFamille> Elements_Famille(int32_t p);
// The chart's background picture, read from a file when a base opens or the
// setting changes ("" for none); the chart window takes it now, or when it
// loads. A file that cannot be read as a picture gives none.
void Charger_ImageFond(const std::string& chemin);
// The family pop-up of the main window: its items MnuIndividu(0) and up take
// the elements (items loaded as needed, those left over hidden), then the
// pop-up MnuFamille opens at the mouse. Nothing without a main window.
void Montrer_MenuFamille(const std::vector<ElementFamille>& elements);

class FrmDébut;
// The family chart window while it is loaded, nullptr otherwise.
FrmDébut* Graphique();

class FrmDébut : public vb::Form {
 public:
  FrmDébut();

  CadreFamille Cadre{*this, "Cadre"};
  vb::ControlArray<CaseFamille> Circle1{*this, "Circle1"};
  vb::HScrollBar DéfilementH1{*this, "DéfilementH1"};
  vb::VScrollBar DéfilementV1{*this, "DéfilementV1"};
  vb::Image Image1{*this, "Image1"};

  // Draws the chart of PersonneAffichee.
  void Afficher_Famille();
  // After a failed drawing: the level's generation window, its geometry, a drawing.
  void Rafraichir_Affichage();
  // The level's box geometry on the canvas as it stands.
  void Calculer_Cases();
  // Box fonts fitted to the box.
  void Ajuster_PoliceCase(int32_t index, int32_t personne);

  void MnuAgrandir_Click();
  void MnuDiminuer_Click();
  void MnuDroite_Click();
  void MnuGauche_Click();

  // Recentres the chart on n (ignored when n names no person).
  void Recentrer(int32_t n);
  // Opens the person window on n.
  std::function<void(int32_t)> Ouvrir_Fiche = Ouvrir_FichePersonne;
  // Shows the family pop-up (the main window's); nullptr: not shown.
  std::function<void(const std::vector<ElementFamille>&)> Afficher_MenuFamille = Montrer_MenuFamille;
  void MnuIndividu_Click(const ElementFamille& element, int index);

  void Circle1_Click(int index);
  void Circle1_DblClick(int index);
  void Circle1_MouseDown(int index, int button);
  void Circle1_MouseMove(int index);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

 private:
  CaseFamille& Case(int32_t index);
  void Remplir_Case(int32_t index, int32_t personne, bool conjoint, const std::string& sexeAffiche);
  void Montrer_Barres();
  void Montrer_Defilements();
  double LargeurFenetre() const;
  double HauteurFenetre() const;
  // A resize came while the chart was drawn: it is laid out again after.
  bool redimensionnee_ = false;
};
