/*
 * Runs a print options window's printer and font lists: fills them, refreshes them when a
 * selection changes and applies the choice to the current printer. Selecting an entry raises the
 * list's Click, so the fill itself passes through the refresh methods, and the order of its steps
 * decides what is finally shown. Printers are matched by device name, papers by the code kept as
 * item data. The fill writes the saved printer state and, when it is empty, NomPolice; applying
 * changes only the current printer.
 */
#include "ui/reports/panneau_imprimante.h"

#include <cstdint>
#include <string>

#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/printer_choice.h"
#include "common/report_options.h"
#include "platform/draw/polices.h"
#include "platform/draw/printer.h"
#include "platform/runtime.h"
#include "platform/ui/basic_controls.h"
#include "ui/pickers/frm_texte.h"

namespace {

struct FormatPapierListe {
  const char* libelle;
  // Becomes the entry's item data and is what reaches the printer, since position and code can
  // differ: index 27 (C3) carries 29, index 41 carries 256.
  int16_t code;
};

// The paper sizes in list order, with their paper codes; the C3, C4 and C5
// envelopes are listed in another order than their codes. The labels are
// kept as they stand, blanks included.
const FormatPapierListe kFormatsPapier[] = {
    {"Lettre US (21,59 x 27,94 cm)", 1},
    {"Petite lettre US (21,59 x 27,94 cm)", 2},
    {"Tabloïd US (27,94 x 43,18 cm)", 3},
    {"Ledger US (43,18 x 27,94 cm) ", 4},
    {"Legal US (21,59 x 35,56 cm)", 5},
    {"Statement US (13,97 x 21,59 cm)", 6},
    {"Executive US (19,05 x 25,04 cm)", 7},
    {"A3 (29,7 x 42 cm)", 8},
    {"A4 (21 x 29,7 cm)", 9},
    {"Petit A4 (21 x 29,7 cm)", 10},
    {"A5 (14,8 x 21 cm)", 11},
    {"B4 (25 x 35,3 cm)", 12},
    {"B5 (17,65 x 25 cm)", 13},
    {"Folio US (21,59 x 33,02 cm)", 14},
    {"Quarto US (21,5 x 27,5 cm)", 15},
    {"25,4 x 35,56 cm", 16},
    {"27,94 x 43,18 cm", 17},
    {"Note US (21,59 x 27,94 cm)", 18},
    {"Enveloppe US # 9 (9,84 x 22,54 cm)", 19},
    {"Enveloppe US  # 10 (10,48 x 24,13 cm)", 20},
    {"Enveloppe US # 11 (11,43 x 26,35 cm)", 21},
    {"Enveloppe US # 12 (12,38 x 27,94 cm)", 22},
    {"Enveloppe US # 14 (12,7 x 29,21 cm)", 23},
    {"Feuille US de taille C", 24},
    {"Feuille US de taille D", 25},
    {"Feuille US de taille E", 26},
    {"Enveloppe DL (11 x 22 cm)", 27},
    {"Enveloppe C3 (32,4 x 45,8 cm)", 29},
    {"Enveloppe C4 (22,9 x 32,4 cm)", 30},
    {"Enveloppe C5 (16,2 x 22,9 cm)", 28},
    {"Enveloppe C6 (11,4 x 16,2 cm)", 31},
    {"Enveloppe C65 (11,4 x 22,9 cm)", 32},
    {"Enveloppe B4 (25,0 x 35,3 cm)", 33},
    {"Enveloppe B5 (17,6 x 25 cm)", 34},
    {"Enveloppe B6 (17,6 x 12,5 cm)", 35},
    {"Enveloppe (11 x 23 cm)", 36},
    {"Enveloppe Monarch (9,84 x 19,5 cm)", 37},
    {"Enveloppe (9,20 x 16,51 cm)", 38},
    {"Fanfold US (37,78 x 27,94 cm)", 39},
    {"Fanfold German (21,59 x 30,48 cm)", 40},
    {"Fanfold German Legal (21,59 x 33,02 cm)", 41},
    {"Défini par l'utilisateur", 256},
};

// Selects the first paper entry with that code; none: the selection stays.
void Selectionner_Papier(vb::ComboBox& papiers, int code) {
  // An unknown code runs through the loop without touching the selection, so the caller sees no
  // error and the previous paper stays shown.
  for (int i = 0; i < papiers.ListCount(); ++i) {
    if (papiers.ItemData(i) == code) {
      papiers.SetListIndex(i);
      return;
    }
  }
}

// The first member of the printer collection with that device name.
bool Chercher_Imprimante(const std::string& nom, vb::PrinterInfo& trouvee) {
  // Writes trouvee only on a match, so callers must test the result before using it.
  for (const vb::PrinterInfo& imprimante : vb::Printers()) {
    if (imprimante.DeviceName == nom) {
      trouvee = imprimante;
      return true;
    }
  }
  return false;
}

}  // namespace

// The controls are held by reference and the Click handlers capture this, so the panel must stay
// at its address for as long as its lists can raise Click.
PanneauImprimante::PanneauImprimante(vb::ComboBox& CboImprimante, vb::ComboBox& CboOrientation,
                                     vb::ComboBox& CboPapier, vb::ComboBox& LDPolice,
                                     vb::Control& cadrePolice,
                                     std::vector<vb::Control*> autresPolices)
    : imprimantes_(CboImprimante),
      orientations_(CboOrientation),
      papiers_(CboPapier),
      polices_(LDPolice),
      cadrePolice_(cadrePolice),
      autresPolices_(std::move(autresPolices)) {
  imprimantes_.Click = [this] { Actualiser_Imprimante(); };
  polices_.Click = [this] { Afficher_Police(); };
}

void PanneauImprimante::Remplir_PanneauImprimante() {
  Remplir_Polices();
  Remplir_Imprimantes();
}

void PanneauImprimante::Remplir_Polices() {
  Remplir_ListePolices();
  polices_.Clear();
  for (const std::string& police : ListePolices) polices_.AddItem(police);
  // Fills the shared setting itself, not just the list: with TypePresentation 2 the name comes
  // from the third element of PoliceNiveau.
  if (NomPolice.empty()) NomPolice = Police_Presentation();
  // The last entry equal to the font wins, as the pass goes on to the end.
  // A stored Windows name selects the installed family that stands for it
  // (NomPolice keeps the stored name until the user picks another).
  const auto choisir = [this](const std::string& nom) {
    bool trouve = false;
    for (int i = 0; i < polices_.ListCount(); ++i) {
      if (polices_.List(i) != nom) continue;
      polices_.SetListIndex(i);
      trouve = true;
    }
    return trouve;
  };
  // The installed family is looked up only when the exact name is not listed. If that misses too,
  // the list is left with nothing selected.
  if (!choisir(NomPolice)) choisir(vb::Famille_Installee(NomPolice));
}

void PanneauImprimante::Remplir_Imprimantes() {
  orientations_.Clear();
  orientations_.AddItem("Portrait");
  orientations_.SetItemData(orientations_.NewIndex(), vb::vbPRORPortrait);
  orientations_.AddItem("Paysage");
  orientations_.SetItemData(orientations_.NewIndex(), vb::vbPRORLandscape);
  papiers_.Clear();
  for (const FormatPapierListe& format : kFormatsPapier) {
    papiers_.AddItem(format.libelle);
    papiers_.SetItemData(papiers_.NewIndex(), format.code);
  }
  // Orientations and papers must already be filled here, because selecting a printer below runs
  // Actualiser_Imprimante, which selects in both lists.
  imprimantes_.Clear();
  vb::PrinterSurface& courante = vb::Printer();
  for (const vb::PrinterInfo& imprimante : vb::Printers()) {
    imprimantes_.AddItem(imprimante.DeviceName);
    if (imprimante.DeviceName != courante.DeviceName()) continue;
    imprimantes_.SetListIndex(imprimantes_.NewIndex());
    ImprimanteChoisie = imprimante;
    // Must follow the printer selection, whose Click has just shown the orientation and paper from
    // the collection. The current printer may differ: B is landscape by itself, but if it was set
    // to portrait, index 0 replaces index 1 here.
    orientations_.SetListIndex(courante.Orientation() == vb::vbPRORPortrait ? 0 : 1);
    Selectionner_Papier(papiers_, courante.PaperSize());
    // Recorded even when the list has no such paper: code 70 selects nothing but is still saved.
    FormatPapier = static_cast<int16_t>(courante.PaperSize());
    OrientationImpression = static_cast<int16_t>(courante.Orientation());
  }
}

void PanneauImprimante::Actualiser_Imprimante() {
  vb::PrinterInfo imprimante;
  if (!Chercher_Imprimante(imprimantes_.Text(), imprimante)) return;
  // Portrait is 1 and landscape 2, giving indexes 0 and 1 in the order of the fill; other values
  // fail the range test and keep the selection.
  int entree = imprimante.Orientation - 1;
  if (entree >= 0 && entree < orientations_.ListCount()) orientations_.SetListIndex(entree);
  Selectionner_Papier(papiers_, imprimante.PaperSize);
}

void PanneauImprimante::Afficher_Police() {
  const std::string police = polices_.Text();
  cadrePolice_.SetFontName(police);
  for (vb::Control* controle : autresPolices_) controle->SetFontName(police);
}

void PanneauImprimante::Appliquer_PanneauImprimante() {
  vb::PrinterInfo imprimante;
  // Looks the name up again at validation, as the collection may have changed since the fill.
  if (!Chercher_Imprimante(imprimantes_.Text(), imprimante)) return;
  // Comes first because the orientation and paper below are set on whichever printer is current.
  vb::SetPrinter(imprimante);
  if (orientations_.ListIndex() >= 0) {
    vb::Printer().SetOrientation(orientations_.ItemData(orientations_.ListIndex()));
  }
  // Only the paper is guarded: when it is refused, the printer and orientation already set remain
  // in force.
  try {
    if (papiers_.ListIndex() >= 0) vb::Printer().SetPaperSize(papiers_.ItemData(papiers_.ListIndex()));
  } catch (const vb::RuntimeError&) {
    // A paper the printer refuses leaves its paper as it was.
  }
}
