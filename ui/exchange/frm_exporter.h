// FrmExporter: the export window, one instance, a child of the main window.
// It chooses the persons an export writes (a walk over the ancestors or the
// descendants of a start person, the whole base, or a result set that
// another window marked) and the format, then runs that format's writer
// with the execution frame shown and unloads itself.
#pragma once

#include <cstdint>
#include <functional>

#include "exchange/fin_export.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/form.h"

// The formats, by the index of their option button ChxFormat.
enum FormatExport : int { kFormatTelvora = 0, kFormatGedcom = 1 };

// The writer of a format, installed by the library that writes it; a format
// without one is not offered. nullptr removes it.
using EcrivainExport = std::function<FinExport()>;
void Installer_EcrivainExport(FormatExport format, EcrivainExport ecrivain);

class FrmExporter : public vb::Form {
 public:
  FrmExporter();

  vb::ControlArray<vb::Frame> Panel3D{*this, "Panel3D"};
  vb::CheckBox ChkComplet{*this, "ChkComplet"};
  vb::Frame Frame1{*this, "Frame1"};
  vb::CheckBox Chk1900{*this, "Chk1900"};
  vb::ControlArray<vb::OptionButton> ChxFormat{*this, "ChxFormat"};
  vb::PictureBox Picture2{*this, "Picture2"};
  vb::Label EtiNom{*this, "EtiNom"};
  vb::CommandButton CmdListe{*this, "CmdListe"};
  vb::Frame PnlSelect{*this, "PnlSelect"};
  vb::ControlArray<vb::OptionButton> OptExport{*this, "OptExport"};
  vb::CheckBox ChkCollateraux{*this, "ChkCollateraux"};
  vb::Label TxtGen{*this, "TxtGen"};
  vb::UpDown UpDown1{*this, "UpDown1"};
  vb::Label LblFiche{*this, "LblFiche"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::CommandButton CmdSélection{*this, "CmdSélection"};
  vb::CommandButton CmdLancer{*this, "CmdLancer"};
  vb::CommandButton MnuFin{*this, "MnuFin"};

  // The counts of the last normalisation: the persons selected, and those
  // with the collaterals.
  int32_t NbSelection = 0;
  int32_t NbSelectionCollateraux = 0;

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;
  // Refused while the writer runs.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  void CmdListe_Click();
  void CmdSélection_Click();
  void ChkCollateraux_Click();
  void ChkComplet_Click();
  void CmdLancer_Click();
  void MnuFin_Click();

  // After the marks were normalised with these counts: LblFiche shows the
  // one the collaterals box chooses, and the export can run. The windows
  // that export their result sets call it too.
  void Afficher_Selection(int32_t nbSelection, int32_t nbSelectionCollateraux);

 private:
  void Ecrire_Compte(int32_t nbSelection, int32_t nbSelectionCollateraux);
  void Activer_Lancer(bool selection);
  bool selection_ = false;
  bool enCours_ = false;
};

// Registers the export window; called once at start-up.
void Enregistrer_FenetreExporter();
