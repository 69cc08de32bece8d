// FrmUtilImage: the persons, then the events, of the base that cite one
// document (the number after the "I" of the window's tag). A new window at
// each opening, filled at its first activation. A row opens its person or
// event, centres the family chart on its person, or is dragged out; a
// person dropped on the list is made to cite the document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmUtilImage : public vb::Form {
 public:
  FrmUtilImage();

  vb::MSFlexGrid GrdIndiv{*this, "GrdIndiv"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::CommandButton CmdAffichage{*this, "CmdAffichage"};
  vb::CommandButton CmdMaj{*this, "CmdMaj"};
  vb::CommandButton CmdQuitter{*this, "CmdQuitter"};

  // Only the first entries of each document list are looked at.
  static constexpr int32_t kDocumentsLus = 200;

  // The document whose usages are listed (0 until the first activation).
  int32_t DocumentAffiche = 0;

  void Form_Load() override;
  void Form_Activate() override;

  void CmdAffichage_Click();
  void CmdMaj_Click();
  void GrdIndiv_MouseDown(int Button, int Shift, double X, double Y);
  void GrdIndiv_MouseMove(int Button, int Shift, double X, double Y);
  void GrdIndiv_DragOver(const vb::DragSource& Source, double X, double Y, int State);
  void GrdIndiv_DragDrop(const vb::DragSource& Source, double X, double Y);

  // The fill, over the whole base.
  void Remplir_Utilisations();
  // The key of the selected row ("" when the list is empty).
  std::string Cle_Selectionnee() const;

 private:
  void Activer_Boutons();
  bool glisserArme_ = false;
  double appuiX_ = 0, appuiY_ = 0;
};

// The rows of the list: a person's (number, name, life dates) and an
// event's ("E" and its number, type and label, date).
std::string Ligne_PersonneUtilisation(int32_t p);
std::string Ligne_EvenementUtilisation(int32_t e);
// The rows of the persons (in the person order), then of the events (in
// the event order), that cite document d, a row for each citation among the
// first kDocumentsLus entries of each list. Runs over the whole base.
std::vector<std::string> Lignes_Utilisations(int32_t d);
