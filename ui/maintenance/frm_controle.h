// FrmControle: the anomaly window of the consistency check, one child of the
// main window. One row per kind of anomaly (its count and text); picking a
// kind lists its persons, which the user can dismiss or open; the whole list
// can be written to a text file in the work folder and opened in the editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/controle.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class QTimer;

class FrmControle : public vb::Form, public ListeAnomalies {
 public:
  FrmControle();

  // Kinds: column 0 the message number with a blank before it, 1 the count,
  // 2 the text, 3 the persons reported (hidden).
  vb::MSFlexGrid GrdAno{*this, "GrdAno"};
  vb::Label LblAno{*this, "LblAno"};
  // The persons of the kind picked: number (hidden), name and life dates.
  vb::MSFlexGrid GrdFiche{*this, "GrdFiche"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdTexte{*this, "CmdTexte"};
  vb::CommandButton CmdQuitter{*this, "CmdQuitter"};

  // ---- what the check calls ----
  void Vider_Anomalies() override;
  void Ajouter_Anomalie(const int32_t& message, const int32_t& personne) override;
  void Fin_Controle() override;

  // The person list of row r as column 3 holds it: the numbers separated by
  // single blanks, in the order they were reported.
  std::string Liste_Personnes(int r) const;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& KeyAscii) override;
  void GrdAno_Click();
  void GrdFiche_Click();
  void GrdFiche_KeyDown(int& KeyCode, int Shift);
  void GrdFiche_DblClick();
  void CmdEcarter_Click();
  void CmdTexte_Click();
  void CmdQuitter_Click();

 private:
  // A row of GrdAno below the header, kept beside the grid: the check
  // reports persons by the hundred thousand, and writing the whole list
  // into its cell at each report would cost more with each one.
  struct Genre {
    int32_t message = 0;  // 0: a row emptied by a dismissal
    int32_t nombre = 0;
    std::vector<int32_t> personnes;
    bool cellule_a_jour = true;  // column 3 holds the list
    bool nombre_a_jour = true;   // column 1 holds the count
  };
  // The counts changed since the last turn of the event loop written.
  void Montrer_Nombres();
  // Column 3 of row r written from its list.
  void Publier(int r);
  std::vector<Genre> genres_;  // genres_[r - 1] is row r
  bool dimensionnee_ = false;
  QTimer* comptes_ = nullptr;  // writes the counts; owned by the client area
};

// Registers the window and installs the way the check reaches it,
// Fenetre_Anomalies (maintenance/controle.h).
void Enregistrer_FenetreControle();
