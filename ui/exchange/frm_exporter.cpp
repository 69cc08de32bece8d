/*
 * Lets the user choose which persons an export covers and in which format, then runs the writer
 * installed for that format. The selection lives outside the form, in shared marks and
 * CasesSelectionExport: Form_Load dimensions and resets them, the walks or the whole-base box fill
 * them, and unloading or the end of a run releases them. Launching needs both a selection
 * announced through Activer_Lancer and a writer for the chosen format. Enregistrer_FenetreExporter
 * installs the writers, so it has to run before the window opens for the formats to be offered.
 */
#include "ui/exchange/frm_exporter.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/settings_base.h"
#include "common/message.h"
#include "exchange/gedcom/exporter_gedcom.h"
#include "exchange/selection_export.h"
#include "exchange/tvr/exporter_tvr.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int32_t kMsgOccupe = 503, kMsgTrouves = 565, kMsgExportation = 652, kMsgAuteur = 959;
constexpr int32_t kMsgEchec = 2940;
constexpr int kEchap = 27;
constexpr int kGenerations = 30, kGenerationsMax = 99;

constexpr double kMarge = 120, kLigne = 285, kBouton = 375;
constexpr double kLargeurType = 2500, kLargeurPartielle = 4500, kHautCadres = 2900;
// Two columns and the three margins around and between them: 2500 + 4500 + 3 * 120 = 7360.
constexpr double kLargeur = kLargeurType + kLargeurPartielle + 3 * kMarge, kHautBoutons = 600;

// Indexed by FormatExport, hence two slots. An empty function means that the format cannot be
// exported.
std::array<EcrivainExport, 2> g_ecrivains;

// vb::Str reserves a place for the sign, so 12 comes back as " 12" and dropping the first
// character leaves "12". Meant for counts: a negative number would lose its minus.
std::string Nombre(int32_t n) { return vb::Str(n).substr(1); }

}  // namespace

// Replaces whatever the slot held. A window already open enabled its format options in Form_Load
// and does not show a later change there.
void Installer_EcrivainExport(FormatExport format, EcrivainExport ecrivain) { g_ecrivains[format] = std::move(ecrivain); }

// Builds the controls and their layout; the shared export state is left to Form_Load. The handlers
// are attached after the initial values are set, so those SetValue calls do not run them on a
// half-built window.
FrmExporter::FrmExporter() : vb::Form("FrmExporter", true) {
  SetCaption("Exporter");
  for (int i = 0; i < 3; ++i) Panel3D.Add(i);
  for (int i = 0; i < 2; ++i) {
    ChxFormat.Add(i);
    OptExport.Add(i);
  }
  Move(0, 0, kLargeur + 240, kHautCadres + kHautBoutons + 2 * kMarge + 480);

  // The selection type, at the left: the whole base, the 1900 option, the format.
  vb::Frame& type = Panel3D(0);
  type.SetCaption("Type de Sélection");
  type.Move(kMarge, kMarge, kLargeurType, kHautCadres);
  ChkComplet.SetContainer(&type);
  ChkComplet.SetCaption("Complête");
  ChkComplet.Move(kMarge, 330, kLargeurType - 2 * kMarge, kLigne);
  Frame1.SetContainer(&type);
  Frame1.SetCaption("Naissance après 1900");
  Frame1.Move(kMarge, 720, kLargeurType - 2 * kMarge, 720);
  Chk1900.SetContainer(&Frame1);
  Chk1900.SetCaption("Écarter");
  Chk1900.Move(kMarge, 300, kLargeurType - 4 * kMarge, kLigne);
  vb::Frame& format = Panel3D(1);
  format.SetContainer(&type);
  format.SetCaption("Format");
  format.Move(kMarge, 1560, kLargeurType - 2 * kMarge, 1200);
  ChxFormat(kFormatTelvora).SetCaption("Telvora");
  ChxFormat(kFormatGedcom).SetCaption("Gedcom");
  for (int i = 0; i < 2; ++i) {
    ChxFormat(i).SetContainer(&format);
    ChxFormat(i).Move(kMarge, 330 + i * 390, kLargeurType - 4 * kMarge, kLigne);
  }
  ChxFormat(kFormatTelvora).SetValue(true);

  // The partial selection, at the right: the start person, the walk, the
  // number of generations and the count.
  Picture2.Move(kLargeurType + 2 * kMarge, kMarge, kLargeurPartielle, kHautCadres);
  EtiNom.SetContainer(&Picture2);
  EtiNom.SetBackColor(0xFFFFFF);
  EtiNom.Move(kMarge, 150, kLargeurPartielle - 3 * kMarge - 360, 315);
  CmdListe.SetContainer(&Picture2);
  CmdListe.SetFontName("Wingdings");
  CmdListe.SetCaption("\xF2");
  CmdListe.Move(kLargeurPartielle - kMarge - 360, 150, 360, 315);
  PnlSelect.SetContainer(&Picture2);
  PnlSelect.Move(kMarge, 600, 2500, 1500);
  OptExport(0).SetCaption("Ascendants");
  OptExport(1).SetCaption("Descendants");
  for (int i = 0; i < 2; ++i) {
    OptExport(i).SetContainer(&PnlSelect);
    OptExport(i).Move(kMarge, 240 + i * 390, 2500 - 2 * kMarge, kLigne);
  }
  OptExport(0).SetValue(true);
  ChkCollateraux.SetContainer(&PnlSelect);
  ChkCollateraux.SetCaption("Collatéraux");
  ChkCollateraux.Move(kMarge, 1020, 2500 - 2 * kMarge, kLigne);
  vb::Frame& generations = Panel3D(2);
  generations.SetContainer(&Picture2);
  generations.SetCaption("Nb Générations");
  // Starts one margin after PnlSelect (120 + 2500 + 120 = 2740); the width 4500 - 2860 = 1640
  // leaves another margin at the right edge.
  generations.Move(2740, 600, kLargeurPartielle - 2860, 1500);
  TxtGen.SetContainer(&generations);
  TxtGen.SetCaption(std::to_string(kGenerations));
  TxtGen.SetBackColor(0xFFFFFF);
  TxtGen.Move(kMarge + 60, 560, 600, 315);
  UpDown1.SetContainer(&generations);
  UpDown1.Move(kMarge + 660, 520, 300, 400);
  // Down to 0: the walk then stops at the parents or the children.
  UpDown1.SetMin(0);
  UpDown1.SetMax(kGenerationsMax);
  UpDown1.SetIncrement(1);
  UpDown1.SetValue(kGenerations);
  UpDown1.SetBuddyControl(&TxtGen);
  LblFiche.SetContainer(&Picture2);
  LblFiche.Move(kMarge, 2300, kLargeurPartielle - 2 * kMarge, kLigne);

  // The buttons.
  Picture1.Move(0, kHautCadres + 2 * kMarge, kLargeur, kHautBoutons);
  vb::CommandButton* boutons[] = {&CmdSélection, &CmdLancer, &MnuFin};
  const double largeur = 1500;
  for (int i = 0; i < 3; ++i) {
    boutons[i]->SetContainer(&Picture1);
    // Aligned to the right: the left edges fall at 2500, 4120 and 5740, and the last button ends
    // at 7240, one margin short of 7360.
    boutons[i]->Move(kLargeur - kMarge - (3 - i) * (largeur + kMarge) + kMarge, 100, largeur, kBouton);
  }
  CmdSélection.SetCaption("Sélection");
  CmdLancer.SetCaption("Exporter");
  MnuFin.SetCaption("Quitter");
  CmdSélection.SetDefault(true);
  CmdLancer.SetEnabled(false);
  MnuFin.SetCancel(true);

  CmdListe.Click = [this] { CmdListe_Click(); };
  CmdSélection.Click = [this] { CmdSélection_Click(); };
  ChkCollateraux.Click = [this] {
    // Written before the handler runs, so whatever the handler calls already finds the new choice
    // in the shared state.
    CasesSelectionExport.collateraux = ChkCollateraux.Value() == 1;
    ChkCollateraux_Click();
  };
  ChkComplet.Click = [this] {
    CasesSelectionExport.complet = ChkComplet.Value() == 1;
    ChkComplet_Click();
  };
  // ChkComplet_Click unticks this box through SetValue, and this handler is what carries that
  // change to CasesSelectionExport.
  Chk1900.Click = [this] { CasesSelectionExport.sans1900 = Chk1900.Value() == 1; };
  for (int i = 0; i < 2; ++i) ChxFormat(i).Click = [this] { Activer_Lancer(selection_); };
  CmdLancer.Click = [this] { CmdLancer_Click(); };
  MnuFin.Click = [this] { MnuFin_Click(); };

  textes::Poser_LignesAide({{&ChxFormat(0), 1168},
                            {&ChxFormat(1), 1168},
                            {&CmdLancer, 1169},
                            {&CmdListe, 1170},
                            {&CmdSélection, 1171},
                            {&EtiNom, 1172},
                            {&MnuFin, 1039},
                            {&OptExport(0), 1173},
                            {&OptExport(1), 1173}});
}

void FrmExporter::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  vb::Centrer_DansCadre(*this);
  // The marks are indexed by person number and have a slot 0: a base whose highest number is 2
  // starts with three null characters.
  Dimensionner_SelectionExport();
  // This state outlives the window, so it is reset to agree with the unticked boxes of a new form.
  CasesSelectionExport = {};
  PersonneChoisie = PersonneAffichee;
  EtiNom.SetCaption(Nom_DatesVie(PersonneChoisie));
  // A format whose writer is not there is not offered.
  for (int i = 0; i < 2; ++i) ChxFormat(i).SetEnabled(static_cast<bool>(g_ecrivains[i]));
  // The constructor selected Telvora. The choice moves to Gedcom when that is the one format with
  // a writer; with neither, Activer_Lancer keeps CmdLancer disabled.
  if (!g_ecrivains[kFormatTelvora] && g_ecrivains[kFormatGedcom]) ChxFormat(kFormatGedcom).SetValue(true);
}

void FrmExporter::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEchap) return;
  KeyAscii = 0;
  MnuFin_Click();
}

void FrmExporter::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  // CmdLancer_Click is still on the stack at that moment and goes on using the form once the
  // writer returns.
  if (enCours_) Cancel = 1;
}

// After a run CmdLancer_Click has already released the marks, so the release has to accept being
// called twice.
void FrmExporter::Form_Unload(int& /*Cancel*/) { Liberer_SelectionExport(); }

void FrmExporter::CmdListe_Click() {
  // The chooser hands its answer back in PersonneChoisie, where 0 means that nobody was chosen;
  // the previous person is then restored.
  const int32_t avant = PersonneChoisie;
  vb::ShowModal("FrmNom");
  if (PersonneChoisie == 0) {
    PersonneChoisie = avant;
    return;
  }
  EtiNom.SetCaption(Nom_DatesVie(PersonneChoisie));
}

// The marks are not cleared here, so successive walks add up: a first walk of 3 persons followed
// by one over 3 others shows 6. The counts come from the normalisation of all marks, not from the
// walk just made.
void FrmExporter::CmdSélection_Click() {
  vb::Hourglass sablier;
  NbSelection = NbSelectionCollateraux = 0;
  const auto limite = static_cast<int32_t>(vb::Val(TxtGen.Caption()));
  // Without a start person there is nothing to walk.
  if (PersonneChoisie != 0) {
    if (OptExport(0).Value())
      Marquer_Ascendants(PersonneChoisie, 0, limite);
    else if (OptExport(1).Value())
      Marquer_Descendants(PersonneChoisie, 0, limite);
  }
  // Runs without a start person too, so that the marks of earlier walks are counted again, or 0 is
  // shown if there are none.
  Normaliser_SelectionExport(NbSelection, NbSelectionCollateraux);
  Afficher_Selection(NbSelection, NbSelectionCollateraux);
}

void FrmExporter::ChkCollateraux_Click() {
  // The marks counted again, the count the box chooses shown; no walk.
  Normaliser_SelectionExport(NbSelection, NbSelectionCollateraux);
  Ecrire_Compte(NbSelection, NbSelectionCollateraux);
}

// Writes the count without touching CmdLancer. ChkCollateraux_Click relies on this: ticking the
// box before any walk shows 0 and must not enable the export.
void FrmExporter::Ecrire_Compte(int32_t nbSelection, int32_t nbSelectionCollateraux) {
  // The message begins with its blank.
  LblFiche.SetCaption(Nombre(ChkCollateraux.Value() == 1 ? nbSelectionCollateraux : nbSelection) +
                      Lire_Message(kMsgTrouves));
}

void FrmExporter::Afficher_Selection(int32_t nbSelection, int32_t nbSelectionCollateraux) {
  Ecrire_Compte(nbSelection, nbSelectionCollateraux);
  Activer_Lancer(true);
}

// Replaces a partial selection in both directions: unticking blanks the marks instead of bringing
// back an earlier walk, which has to be made again.
void FrmExporter::ChkComplet_Click() {
  const bool complet = ChkComplet.Value() == 1;
  // Slot 0 too: the writers judge a missing spouse by it, so that the
  // unions without a husband or a wife are written with the whole base.
  Marquer_Tout(complet ? '3' : ' ');
  // The count is that of the sorted persons, not of the marks. With numbers 1 to 3 of which one is
  // deleted, four marks are set and the label says 2.
  LblFiche.SetCaption(complet ? Nombre(NbPersonnesTriees) + Lire_Message(kMsgTrouves) : std::string());
  Picture2.SetVisible(!complet);
  Chk1900.SetValue(0);
  CmdSélection.SetEnabled(!complet);
  Activer_Lancer(complet);
}

void FrmExporter::Activer_Lancer(bool selection) {
  // Kept for the Click handlers of the format options, which pass it back when the format changes
  // but the selection does not.
  selection_ = selection;
  int format = ChxFormat(kFormatGedcom).Value() ? kFormatGedcom : kFormatTelvora;
  CmdLancer.SetEnabled(selection && g_ecrivains[format]);
}

void FrmExporter::CmdLancer_Click() {
  // The checks come before anything is changed, so a refusal leaves the window and its marks as
  // they were and the user can launch again.
  if (vb::Jobs().Visible()) {
    vb::MsgBox(Lire_Message(kMsgOccupe), vb::vbOKOnly);
    return;
  }
  const FormatExport format = ChxFormat(kFormatTelvora).Value() ? kFormatTelvora : kFormatGedcom;
  // A GEDCOM submitter needs a name; its address is optional.
  if (format == kFormatGedcom && Auteur.empty()) {
    vb::MsgBox(Lire_Message(kMsgAuteur), vb::vbOKOnly);
    return;
  }
  // A copy, so that replacing the slot during the run cannot destroy the function being executed.
  const EcrivainExport ecrivain = g_ecrivains[format];
  if (!ecrivain) return;
  // A stop requested during an earlier job must not be carried into this one.
  DemandeArret = false;
  vb::Job exportation(Lire_Message(kMsgExportation), this);
  // The marks and the boxes stay as the writer reads them until it returns.
  enCours_ = true;
  SetEnabled(false);
  // However the writer ends, the frame is hidden and the window unloaded:
  // a frame left shown would refuse every later command.
  std::string cause;
  try {
    // Only Echec gives a message; a complete or stopped run leaves cause empty. The writer's own
    // text in ErreurExport goes before the description of error 5.
    if (ecrivain() == FinExport::Echec) cause = ErreurExport.empty() ? vb::ErrorDescription(5) : ErreurExport;
  } catch (const vb::RuntimeError& e) {
    cause = e.description();
  } catch (const std::bad_alloc&) {
    // bad_alloc is also a std::exception, so its clause has to stand before the general one to get
    // this text instead of what().
    cause = vb::ErrorDescription(7);
  } catch (const std::exception& e) {
    cause = e.what();
  }
  // Has to be cleared before Unload below, which Form_QueryUnload would otherwise refuse.
  enCours_ = false;
  exportation.End();
  Liberer_SelectionExport();
  // The message box waits for the user, so the frame is ended and the marks are released before
  // it.
  if (!cause.empty()) vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), cause), vb::vbExclamation);
  Unload();
}

void FrmExporter::MnuFin_Click() { Unload(); }

void Enregistrer_FenetreExporter() {
  vb::RegisterForm("FrmExporter", [] { return new FrmExporter; });
  Installer_EcrivainExport(kFormatTelvora, Exporter_FichierExport);
  // A cancelled save dialog ends the run silently, as a stop does.
  Installer_EcrivainExport(kFormatGedcom,
                           [] { return Choisir_FichierGedcom() ? Exporter_Gedcom() : FinExport::Arretee; });
}
