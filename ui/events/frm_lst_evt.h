// FrmLstEvt: the journal of every event of the base in date order, a child
// of the main window with one instance. It shows 21 events of the date
// order at a time and reads nothing else; a scroll bar pages through the
// order (one unit standing for PasDefilement() positions) and a typed year
// jumps to the first event of that year. From it the user creates, opens,
// deletes and drags events, and F12 repairs the participants' roles.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmLstEvt : public vb::Form {
 public:
  FrmLstEvt();

  vb::PictureBox Picture1{*this, "Picture1"};
  vb::MSFlexGrid LstEvt{*this, "LstEvt"};
  vb::VScrollBar DéfilementV1{*this, "DéfilementV1"};
  vb::TextBox TxPosition{*this, "TxPosition"};
  vb::CommandButton CmdAjout{*this, "CmdAjout"};
  vb::CommandButton CmdMaj{*this, "CmdMaj"};
  vb::CommandButton CmdSupp{*this, "CmdSupp"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};

  // Positions in the date order of the first and the last event shown.
  int32_t PositionDebut = 0, PositionFin = 0;
  static constexpr int32_t kLignes = 21;

  // Positions of the order that one unit of the scroll bar stands for, so
  // that its 16-bit range covers any number of events (at least 1).
  static int32_t PasDefilement();

  // The scroll bar set up for the current count, the positions taken from
  // its value and the page filled.
  void Regler_Page();
  void Afficher_PageEvenements();
  // Enter in TxPosition: the first event of the typed year.
  void Aller_Annee();
  // The event of the grid's current row, 0 when there is none.
  int32_t Evenement_Choisi();

  void CmdAjout_Click();
  void CmdMaj_Click();
  // The selected event to the printer, RTF or HTML.
  void CmdImprimer_Click();
  void CmdSupp_Click();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  bool reglage_ = false;  // the scroll bar is being set up: its Change waits
  bool glisser_ = false;  // the button went down on a row: moving drags it
};

// The day number as the event lists show it, "dd/mm/yyyy"; for an undated
// event its year when it is known by its year only (`anneeSeule`, 0 when
// not), else ""; "??????" for another day outside the calendar.
std::string Texte_JourListe(int32_t jour, int anneeSeule = 0);
// Removes event n from the base: from every participant's event list, its
// header, the date order (counted once, when found there); the window that
// shows it is closed. Its number is not given again.
void Supprimer_Evenement(int32_t n);
