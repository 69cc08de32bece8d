/*
 * Shows one page of the sorted persons at a time, with the scroll bar as the master of what is
 * shown. Each new scroll value sets PremierePosition and DernierePosition, and the grid is then
 * refilled from them. A typed key is searched for by bisection, turned into a scroll value and
 * shown by that same path. A click adds the grid row to PremierePosition, so the two positions
 * must match the rows on screen whenever control returns to the user.
 */
#include "ui/pickers/frm_nom.h"

#include <QGuiApplication>
#include <QIcon>
#include <QRect>
#include <QScreen>
#include <algorithm>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/life_dates.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/texts/ressources.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// In twips. Both the grid's height and each row's height come from it, so a full page fits and the
// grid need not scroll by itself.
constexpr double kHauteurLigne = 240;
constexpr int32_t kLignesPage = 30;  // a page shows its first position and 30 more

QIcon Image(int numero) { return textes::Image_Ressource(textes::GenreRessource::Bitmap, numero); }

// The first name is appended as stored, which is why Chercher_Position folds the whole key before
// comparing it.
std::string Cle_Nom(int32_t p) { return Calculer_CleNom(Lire_Nom(p)) + " " + Lire_Prenom(p); }

}  // namespace

FrmNom::FrmNom() : Form("FrmNom") {
  Move(0, 0, 8400, 8400);
  TxPosition.Move(120, 120, 2500, 315);
  C_Préc.Move(2740, 105, 1600, 345);
  TxtNombre.Move(4500, 150, 3000, 285);
  Grille1.Move(120, 600, 7680, kLignes * kHauteurLigne + 90);
  DéfilementV1.Move(7800, 600, 255, kLignes * kHauteurLigne + 90);
  Picture1.Move(7800, 120, 255, 255);
  Picture1.SetVisible(false);
  Grille1.SetFixedRows(0);
  Grille1.SetFixedCols(0);
  Grille1.SetCols(5);
  Grille1.SetRows(0);

  DéfilementV1.Change = [this] { DéfilementV1_Change(); };
  DéfilementV1.FollowWheelOf(Grille1);
  C_Préc.Click = [this] { C_Préc_Click(); };
  TxPosition.Change = [this] { TxPosition_Change(); };
  TxPosition.GotFocus = [this] { TxPosition_GotFocus(); };
  Grille1.Click = [this] { Grille1_Click(); };
  C_Préc.SetHelpLine([] { return Lire_Message(1100); });
  Grille1.SetHelpLine([] { return Lire_Message(1101); });
  TxPosition.SetHelpLine([] { return Lire_Message(1102); });
}

void FrmNom::Form_Load() {
  // The scale keeps the scroll value within 16 bits: 32000 persons give 1, 32001 give 2.
  const int32_t n = NbPersonnesTriees;
  // An empty base would give a scale of 0, which no position can be divided by.
  echelle_ = std::max<int32_t>(1, static_cast<int32_t>(vb::Int((n - 1) / 32000.0)) + 1);
  SetKeyPreview(true);
  textes::Traduire_Feuille(*this);
  if (QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect zone = ecran->geometry();
    Move(vb::ToTwips(zone.width()) / 2 - Width() / 2, vb::ToTwips(zone.height()) / 2 - Height() / 2);
  }

  // Read before PersonneChoisie is cleared below; clearing it makes leaving without a click return
  // 0.
  const int32_t depart = PersonneChoisie != 0 ? Chercher_RangPersonne(PersonneChoisie) : 1;
  if (n <= kLignesPage) {
    DéfilementV1.SetVisible(false);
  } else {
    DéfilementV1.SetMin(1);
    // The last value ends the page on the last person: with 40 persons at scale 1 it is 11, which
    // shows positions 10 to 40.
    DéfilementV1.SetMax(vb::CInt(static_cast<double>(n - kLignesPage) / echelle_ + 1));
    DéfilementV1.SetSmallChange(1);
    DéfilementV1.SetLargeChange(vb::CInt(static_cast<double>(kLignesPage) / echelle_));
  }
  PersonneChoisie = 0;

  Grille1.SetColWidth(0, 250);
  Grille1.SetColWidth(1, 300);
  Grille1.SetColWidth(2, 300);
  Grille1.SetColWidth(4, TextWidth("99999999999"));
  // The name column takes what the others leave, so the width of column 4 must be set first.
  Grille1.SetColWidth(3, Grille1.Width() - 250 - 300 - 300 - Grille1.ColWidth(4) - TextWidth("****"));
  Grille1.SetColAlignment(3, 2);
  Grille1.SetColAlignment(4, 2);

  if (n == 0) {
    Grille1.SetRows(0);
    return;
  }
  DéfilementV1.SetValue(n > kLignesPage ? Valeur_Position(depart) : 1);
  // Setting the value it already had raises no change: the page is filled here.
  if (DéfilementV1.Value() == 1) DéfilementV1_Change();
}

void FrmNom::Form_Resize() {
  if (TxPosition.Visible()) TxPosition.SetFocus();
}

void FrmNom::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    Unload();
  } else if (KeyAscii == 13) {
    KeyAscii = 0;
    C_Préc_Click();
  }
}

void FrmNom::DéfilementV1_Change() {
  // At scale 1, value 1 starts at position 0, the empty row, and value v puts position v in row 1.
  // At scale 2, value 1 already starts at position 1.
  PremierePosition = DéfilementV1.Value() * echelle_ - 1;
  DernierePosition = std::min(PremierePosition + kLignesPage, NbPersonnesTriees);
  Afficher_Page();
}

int FrmNom::Valeur_Position(int32_t p) const {
  if (NbPersonnesTriees <= kLignesPage) return 1;
  const int maximum = vb::CInt(static_cast<double>(NbPersonnesTriees - kLignesPage) / echelle_ + 1);
  // The clamp takes in a search that ran past the end: among 100 persons, 102 becomes 71, and the
  // page starts at 70.
  return std::clamp<int>(vb::CInt(static_cast<double>(p) / echelle_), 1, std::max(maximum, 1));
}

void FrmNom::C_Préc_Click() {
  // The window gives up its keys until the box changes; TxPosition_Change takes them back.
  SetKeyPreview(false);
  if (TxPosition.Text() == CleAffichee) return;
  // Chercher_Position overwrites PremierePosition, so the shown range is kept for the case where
  // the page stays.
  const int32_t premiere = PremierePosition, derniere = DernierePosition;
  const int avant = DéfilementV1.Value();
  Chercher_Position();
  if (PremierePosition == 0) PremierePosition = 1;
  // The position found heads the page, so that the box shows the key asked
  // for (or the next one after it), not the one of the person above.
  if (NbPersonnesTriees > kLignesPage) DéfilementV1.SetValue(Valeur_Position(PremierePosition + 1));
  // When the page does not move (the value stays, or every person fits on
  // one page), the rows still show the page they showed: a click must pick
  // the person it shows.
  if (DéfilementV1.Value() == avant) {
    PremierePosition = premiere;
    DernierePosition = derniere;
  }
}

void FrmNom::TxPosition_Change() { SetKeyPreview(true); }

void FrmNom::TxPosition_GotFocus() {
  const long longueur = static_cast<long>(TxPosition.Text().size());
  // A caret at either end selects the whole text, so typing replaces it; a caret placed inside is
  // left alone.
  if (TxPosition.SelStart() == 0 || TxPosition.SelStart() >= longueur) {
    TxPosition.SetSelStart(0);
    TxPosition.SetSelLength(longueur);
  }
}

void FrmNom::Grille1_Click() {
  PersonneChoisie = Personne_Triee(Grille1.Row() + PremierePosition);
  Unload();
}

void FrmNom::Afficher_Page() {
  const int32_t premiere = Personne_Triee(PremierePosition);
  if (ModeTri == "1" || ModeTri == "2") {
    // Remembered before the box is filled, so that C_Préc_Click can tell an untouched key from a
    // typed one.
    CleAffichee = premiere == 0 ? std::string() : ModeTri == "1" ? Cle_AnneeNaissance(premiere) : Cle_Nom(premiere);
    TxPosition.SetText(CleAffichee);
  } else {
    TxPosition.SetVisible(false);
    C_Préc.SetVisible(false);
  }
  Grille1.SetVisible(false);
  Grille1.SetRows(0);
  for (int32_t position = PremierePosition; position <= DernierePosition; ++position) {
    const int32_t p = Personne_Triee(position);
    if (p == 0) {
      Grille1.AddItem("\txx\t\t\t");
    } else {
      const std::string dates = Calculer_DatesVie(p);
      Grille1.AddItem("\t" + Marque_ParentsManquants(p) + "\t\t" + Nom_Personne(p) + "\t" + dates);
      // Dates wider than the width set at load widen the column, which never narrows again while
      // the window is open.
      if (Grille1.ColWidth(4) < TextWidth(dates + "9")) Grille1.SetColWidth(4, TextWidth(dates + "9"));
    }
    const int ligne = Grille1.Rows() - 1;
    Grille1.SetRowHeight(ligne, kHauteurLigne);
    if (p == 0) continue;
    // CellPicture applies to the current cell, so row and column are set before each picture.
    Grille1.SetRow(ligne);
    const std::string sexe = Lire_Sexe(p);
    Grille1.SetCol(0);
    Grille1.SetCellPicture(sexe == "H" ? Image(172) : sexe == "F" ? Image(171) : QIcon());
    Grille1.SetCol(2);
    const int famille = Image_Famille(p);
    Grille1.SetCellPicture(famille ? Image(famille) : QIcon());
  }
  Grille1.SetVisible(true);
}

void FrmNom::Chercher_Position() {
  const std::string t = Normaliser_Majuscules(TxPosition.Text());
  CleAffichee = t;
  if (ModeTri != "1" && ModeTri != "2") return;
  const bool annee = ModeTri == "1";
  auto cle = [annee](int32_t k) {
    const int32_t p = Personne_Triee(k);
    if (p == 0) return std::string();
    // The added space puts "1850 " above a typed "1850", so the bisection does not stop in the
    // middle of that year's persons but closes in on the first.
    return annee ? Cle_AnneeNaissance(p) + " " : Normaliser_Majuscules(Cle_Nom(p));
  };
  int32_t lo = 1, hi = NbPersonnesTriees, mid = 1;
  while (lo <= hi) {
    mid = vb::CLng(lo + (hi - lo) / 2.0);
    const std::string c = cle(mid);
    if (c < t)
      lo = mid + 1;
    else if (c == t)
      break;
    else
      hi = mid - 1;
  }
  // The last probe is either the position wanted or the one just before it. When every key is
  // below the text, this gives one past the last person.
  if (cle(mid) < t) ++mid;
  PremierePosition = mid;
}
