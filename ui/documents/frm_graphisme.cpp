/*
 * Lets the user answer yes or no for each picture format in a two-column grid and stores the
 * answers as settings. Form_Load reads the settings into marques_ and builds the rows, Grid1_Click
 * flips a mark in memory, and CmdValider_Click compares the marks with the stored values before it
 * writes. marques_, the grid's rows and Formats() share one order, so a row number serves as the
 * index into all three.
 */
#include "ui/documents/frm_graphisme.h"

#include <algorithm>

#include "base/settings_general.h"
#include "common/message.h"
#include "platform/settings.h"
#include "ui/texts/apres_traduction.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int kMsgNon = 713, kMsgOui = 714;
constexpr const char* kSection = "Graphisme";

// The design, in twips.
constexpr double kMarge = 120, kLargeurGrille = 2900, kHauteurBouton = 400, kLargeurBouton = 1300;

}  // namespace

const std::vector<std::string>& FrmGraphisme::Formats() {
  static const std::vector<std::string> formats = {"BMP", "CUT", "DIB", "GEM", "GIF", "IFF", "IMG", "LBM", "MAC",
                                                   "MSP", "PCX", "PIC", "RLE", "TGA", "TIF", "WMF", "WPG", "EMF"};
  return formats;
}

FrmGraphisme::FrmGraphisme() : vb::Form("FrmGraphisme", true) {
  SetCaption("Graphisme");
  SetBorderStyle(vb::vbFixedDialog);
  Grid1.SetCols(2);
  Grid1.SetFixedCols(0);
  Grid1.SetFixedRows(0);
  Grid1.SetRows(0);
  Grid1.SetScrollBars(vb::flexScrollBarVertical);
  Grid1.SetContainer(&Panel3D1);
  const double hauteurGrille = 3600;
  Panel3D1.Move(kMarge, kMarge, kLargeurGrille + 2 * kMarge, hauteurGrille + 3 * kMarge);
  Grid1.Move(kMarge, 2 * kMarge, kLargeurGrille, hauteurGrille);
  // The panel ends at 120 + 3600 + 360 = 4080 and the buttons start at 360 + 3600 + 360 = 4320.
  // The right-hand button ends at 3260, level with the panel's right edge.
  const double bas = 3 * kMarge + hauteurGrille + 3 * kMarge;
  CmdValider.Move(kMarge, bas, kLargeurBouton, kHauteurBouton);
  CmdAbandon.Move(kLargeurGrille + 3 * kMarge - kLargeurBouton, bas, kLargeurBouton, kHauteurBouton);
  CmdValider.SetCaption("Valider");
  CmdAbandon.SetCaption("Quitter");
  Move(vb::kKeep, vb::kKeep, kLargeurGrille + 4 * kMarge + 120, bas + kHauteurBouton + kMarge + 420);
  CmdValider.SetHelpLine([] { return Lire_Message(1212); });

  Grid1.Click = [this] { Grid1_Click(); };
  CmdValider.Click = [this] { CmdValider_Click(); };
  // Leaves without saving: flipped marks live in marques_ alone until CmdValider_Click writes
  // them.
  CmdAbandon.Click = [this] { Unload(); };
}

void FrmGraphisme::Form_Load() {
  textes::Traduire_Feuille(*this);
  if (const vb::MDIForm* principale = vb::TheMDIFrame())
    Move((principale->ScaleWidth() - Width()) / 2, std::max(0.0, (principale->ScaleHeight() - Height()) / 2));
  const double premiere = TextWidth("******");
  Grid1.SetColWidth(0, premiere);
  Grid1.SetColWidth(1, Grid1.Width() - premiere);
  Grid1.SetColAlignment(0, vb::flexAlignLeftBottom);
  Grid1.SetColAlignment(1, vb::flexAlignLeftBottom);
  // Marks and rows are emptied together, so loading again cannot append a second set.
  marques_.clear();
  Grid1.SetRows(0);
  for (const std::string& format : Formats()) {
    // Any value but the empty one shows as no.
    const bool oui = vb::GetSetting(kAppReglages, kSection, format).empty();
    marques_.push_back(oui);
    Grid1.AddItem(format + "\t" + Lire_Message(oui ? kMsgOui : kMsgNon));
  }
  textes::Apres_Traduction(*this, [this] { Afficher_Marques(); });
}

void FrmGraphisme::Afficher_Marques() {
  for (int r = 0; r < Grid1.Rows() && r < static_cast<int>(marques_.size()); ++r)
    Grid1.SetTextMatrix(r, 1, Lire_Message(Marque(r) ? kMsgOui : kMsgNon));
}

void FrmGraphisme::Grid1_Click() {
  const int r = Grid1.Row();
  // A row number outside the marks is ignored; indexing marques_ with it would be undefined.
  if (r < 0 || r >= static_cast<int>(marques_.size())) return;
  marques_[static_cast<size_t>(r)] = !marques_[static_cast<size_t>(r)];
  Afficher_Marques();
}

void FrmGraphisme::CmdValider_Click() {
  for (int r = 0; r < static_cast<int>(marques_.size()); ++r) {
    const std::string& format = Formats()[static_cast<size_t>(r)];
    const std::string stocke = vb::GetSetting(kAppReglages, kSection, format);
    // A no already stored as "Non" and a yes over an empty value write nothing. Turning a yes into
    // a no finds "" instead of "Non" and writes "Non".
    if (!Marque(r) && stocke != "Non") vb::SaveSetting(kAppReglages, kSection, format, "Non");
    else if (Marque(r) && stocke == "Non") vb::SaveSetting(kAppReglages, kSection, format, "");
  }
  Unload();
}
