/*
 * Lists the events of the base in date order, one page at a time, and lets the user jump to a
 * year, add, open, print, delete or drag an event. PositionDebut and PositionFin are ranks in the
 * date order, not event numbers; the number of each event sits in the grid's first column, where
 * the commands read it. Regler_Page derives the scroll bar and the positions from the number of
 * events and then fills the grid, so it must run again after a change to the order. While reglage_
 * is set, the bar's own changes are ignored.
 */
#include "ui/events/frm_lst_evt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/base_file.h"
#include "base/events.h"
#include "base/link_repair.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"
#include "ui/events/sortie_evenements.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// Sizes of the layout, in twips.
constexpr double kMarge = 120, kHauteurLigne = 240, kBouton = 375, kLargeur = 8400;
constexpr int32_t kMsgLigneAChoisir = 558;
constexpr double kHauteurGrille = FrmLstEvt::kLignes * kHauteurLigne + 90;
constexpr double kHauteurPanneau = kBouton + 2 * kMarge;
constexpr int kToucheF12 = 123;

// Str puts a space where the sign would be, and substr(1) cuts it: 12 gives " 12", then "12". A
// negative number would lose its minus sign, so n must be 0 or more.
std::string Nombre(int32_t n) { return vb::Str(n).substr(1); }

// Both ends are included. The callers ask this before YmdOfDay, since a damaged header can give a
// day that no calendar date matches.
bool Dans_Calendrier(int32_t jour) {
  static const int32_t premier = vb::DayNumber(vb::kMinYear, 1, 1);
  static const int32_t dernier = vb::DayNumber(vb::kMaxYear, 12, 31);
  return jour >= premier && jour <= dernier;
}

// The year of a day number; false outside the calendar.
bool Annee_Jour(int32_t jour, int& annee) {
  // annee keeps its old value here, so a caller must test the result before using it.
  if (!Dans_Calendrier(jour)) return false;
  int mois, quantieme;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  return true;
}

}  // namespace

// Writes the day as dd/mm/yyyy with leading zeros: 12 May 1850 gives 12/05/1850. Without a day it
// is the year alone, or nothing when that is 0 too.
std::string Texte_JourListe(int32_t jour, int anneeSeule) {
  // An event known by its year only, an event without a date or without header.
  if (jour == kJourSansDate) return anneeSeule != 0 ? std::to_string(anneeSeule) : "";
  if (!Dans_Calendrier(jour)) return "??????";
  int annee, mois, quantieme;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  auto deux = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  std::string an = std::to_string(annee);
  // The test on the size comes first because sizes are unsigned: for a longer text, 4 - size()
  // would wrap to a huge count.
  an.insert(0, an.size() < 4 ? 4 - an.size() : 0, '0');
  return deux(quantieme) + "/" + deux(mois) + "/" + an;
}

// Takes an event out of its participants' lists, the base and the date order, then closes its
// window. A number out of range or an event already deleted changes nothing. The list on screen is
// not refreshed here; the caller does that.
void Supprimer_Evenement(int32_t n) {
  if (n <= 0 || n > NumeroMaxEvenement || Position_Evenement(n) == 0) return;
  // Every participant, however many the event has.
  const std::string liens = Lire_LiensEvenement(n);
  // The links were read beforehand, because they are reached through the header that is emptied
  // below.
  for (int32_t k = 1; k <= Nombre_NumerosListe(liens); ++k)
    if (const int32_t p = Lire_NumeroListe(liens, k); p != 0) Maj_EvenementsPersonne(p, n, "", "S");
  Ecrire_EnteteEvenement(n, "");
  for (int32_t p = 1; p <= NombreEvenements; ++p) {
    if (Evenement_Trie(p) != n) continue;
    const auto largeur = static_cast<size_t>(Taille_NumeroListe());
    // Each rank takes a fixed number of bytes in TriEvenements. With a width of 2, rank 3 starts
    // at byte (3 - 1) * 2 = 4. The count must go down with it, as the ranks after this one move
    // up.
    TriEvenements.erase(static_cast<size_t>(p - 1) * largeur, largeur);
    --NombreEvenements;
    TriEvenementsModifie = "1";
    break;
  }
  // Its window would save it back outside the date order.
  if (vb::Form* f = vb::FindFormByTag("FrmDesEvt", "E" + Nombre(n))) {
    // Without its tag, the closing window can no longer be found under this event's number.
    f->SetTag("");
    f->Unload();
  }
}

FrmLstEvt::FrmLstEvt() : vb::Form("FrmLstEvt", true) {
  Move(vb::kKeep, vb::kKeep, kLargeur, 2 * kMarge + kHauteurGrille + kHauteurPanneau + 420);
  LstEvt.SetCols(4);
  // With no heading row, row 0 is already an event.
  LstEvt.SetFixedRows(0);
  LstEvt.SetFixedCols(0);
  LstEvt.SetRows(0);
  // The grid holds one page only, so its own scroll bars are off and DéfilementV1 does the moving.
  LstEvt.SetScrollBars(0);
  LstEvt.SetSelectionMode(1);  // whole rows
  for (vb::Control* c : std::initializer_list<vb::Control*>{&TxPosition, &CmdAjout, &CmdMaj, &CmdSupp, &CmdImprimer})
    c->SetContainer(&Picture1);
  // The form gets the keys before its controls, so Escape and F12 work wherever the focus is.
  SetKeyPreview(true);

  textes::Poser_LignesAide({{&CmdAjout, 1259}, {&CmdMaj, 1260}, {&CmdSupp, 1261}, {&CmdImprimer, 1262}});

  DéfilementV1.Change = [this] {
    if (!reglage_) Regler_Page();
  };
  DéfilementV1.FollowWheelOf(LstEvt);
  TxPosition.KeyPress = [this](int& KeyAscii) {
    if (KeyAscii != 13) return;
    // Clearing the key keeps the Enter from going on to the text box.
    KeyAscii = 0;
    Aller_Annee();
  };
  LstEvt.DblClick = [this] { CmdMaj_Click(); };
  // A drag starts when the mouse moves with the button held on a row; the
  // button released first (a click) drags nothing.
  LstEvt.MouseDown = [this](int bouton, int, double, double) {
    glisser_ = false;
    if (bouton != vb::vbLeftButton || LstEvt.Rows() == 0) return;
    // The row under the mouse, which may differ from the selected one.
    const int ligne = LstEvt.MouseRow();
    const int32_t n = ligne >= 0 && ligne < LstEvt.Rows() ? static_cast<int32_t>(vb::Val(LstEvt.TextMatrix(ligne, 0))) : 0;
    if (n <= 0) return;
    LstEvt.SetTag("E" + Nombre(n));
    glisser_ = true;
  };
  LstEvt.MouseMove = [this](int boutons, int, double, double) {
    if (!glisser_ || (boutons & vb::vbLeftButton) == 0) return;
    // Lowered at once, so that one press starts a single drag however far the mouse moves.
    glisser_ = false;
    LstEvt.Drag(vb::vbBeginDrag);
  };
  LstEvt.MouseUp = [this](int, int, double, double) {
    glisser_ = false;
    LstEvt.Drag(vb::vbCancel_Drag);
  };
  CmdAjout.Click = [this] { CmdAjout_Click(); };
  CmdMaj.Click = [this] { CmdMaj_Click(); };
  CmdSupp.Click = [this] { CmdSupp_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
}

// Number of ranks per step of the bar, which keeps its values within about 32000. Up to 32000
// events the step is 1; 32001 give Int(32000 / 32000) + 1 = 2.
int32_t FrmLstEvt::PasDefilement() {
  // With no event the formula would give 0, which the year jump divides by.
  if (NombreEvenements <= 0) return 1;
  return static_cast<int32_t>(vb::Int((NombreEvenements - 1) / 32000.0)) + 1;
}

void FrmLstEvt::Form_Load() {
  textes::Traduire_Feuille(*this);
  vb::Centrer_DansCadre(*this);
  Form_Resize();
  LstEvt.SetColAlignment(1, 2);
  LstEvt.SetColAlignment(2, 2);
  // Setting the value would otherwise fill the page before the order is arranged below.
  reglage_ = true;
  DéfilementV1.SetMin(1);
  DéfilementV1.SetValue(1);
  reglage_ = false;
  // A base whose order holds events known by their year only at its head
  // shows them in their years (the order left alone while a job reads it).
  if (!vb::Jobs().Visible() && !vb::Jobs().Running()) Ranger_EvenementsAnnee();
  Regler_Page();
}

// Other windows may have changed events in the meantime, so the page is read again when this one
// comes forward.
void FrmLstEvt::Form_Activate() { Regler_Page(); }

void FrmLstEvt::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  // The floor of 3000 keeps the sizes positive in a narrow window: x starts at 1560, and (3000 -
  // 1560) / 4 - 120 still leaves each button 240.
  const double largeur = std::max(ScaleWidth() - 2 * kMarge, 3000.0);
  const double barre = 255;
  LstEvt.Move(kMarge, kMarge, largeur - barre, kHauteurGrille);
  DéfilementV1.Move(kMarge + largeur - barre, kMarge, barre, kHauteurGrille);
  Picture1.Move(0, 2 * kMarge + kHauteurGrille, ScaleWidth(), kHauteurPanneau);
  TxPosition.Move(kMarge, kMarge, 1200, kBouton);
  double x = kMarge + 1200 + 2 * kMarge;
  const double bouton = std::min(1500.0, (largeur - x) / 4 - kMarge);
  for (vb::CommandButton* b : {&CmdAjout, &CmdMaj, &CmdSupp, &CmdImprimer}) {
    b->Move(x, kMarge, bouton, kBouton);
    x += bouton + kMarge;
  }
}

void FrmLstEvt::Regler_Page() {
  const int32_t k = PasDefilement();
  reglage_ = true;
  if (NombreEvenements > kLignes) {
    // Enabled again whenever the events outgrow one page.
    DéfilementV1.SetEnabled(true);
    DéfilementV1.SetMin(1);
    // The highest value puts the last events on the page. With 50 events and k = 1 it is 31, which
    // shows ranks 31 to 50; with 40000 and k = 2 it is 19991, which starts at rank 39981.
    DéfilementV1.SetMax(vb::CLng(static_cast<double>(NombreEvenements - 20) / k) + 1);
    DéfilementV1.SetLargeChange(vb::CLng(20.0 / k));
    DéfilementV1.SetSmallChange(1);
  } else {
    // Every event on one page.
    DéfilementV1.SetValue(1);
    DéfilementV1.SetEnabled(false);
  }
  reglage_ = false;
  PositionDebut = (DéfilementV1.Value() - 1) * k + 1;
  // A page has at most 21 rows, both ends included. On an empty base this gives 1 to 0, and the
  // filling loop does not run.
  PositionFin = std::min(PositionDebut + 20, NombreEvenements);
  Afficher_PageEvenements();
}

void FrmLstEvt::Afficher_PageEvenements() {
  LstEvt.SetRows(0);
  const double largeur = LstEvt.Width();
  // One twip wide: the event number is there for the code to read but not for the eye.
  LstEvt.SetColWidth(0, 1);
  LstEvt.SetColWidth(1, std::floor(largeur / 6));
  LstEvt.SetColWidth(2, std::floor(largeur / 3));
  LstEvt.SetColWidth(3, std::floor(largeur - TextWidth("999") - LstEvt.ColWidth(1) - LstEvt.ColWidth(2)));
  for (int32_t p = PositionDebut; p <= PositionFin; ++p) {
    const int32_t n = Evenement_Trie(p);
    // A rank without an event gets no row, so a row's index cannot stand for its rank.
    if (n == 0) continue;
    const int32_t jour = Lire_DateEvenement(n);
    const int anneeSeule = Annee_EvenementSansJour(n);
    int annee = 0;
    // The year box follows the first row of the page and keeps its text when that event has no
    // year.
    if (p == PositionDebut && Annee_Jour(Jour_OrdreEvenement(jour, anneeSeule), annee))
      TxPosition.SetText(std::to_string(annee));
    const std::string lieu = Lire_LieuEvenement(n);
    const std::string description = Libelle_TypeEvenement(n) + " " + Lire_LibelleEvenement(n);
    LstEvt.AddItem(Nombre(n) + "\t" + Texte_JourListe(jour, anneeSeule) + "\t" + lieu + "\t" + description);
    LstEvt.SetRowHeight(LstEvt.Rows() - 1, kHauteurLigne);
    // The width only grows, to the longest text of the page; it was set back above before the rows
    // were added.
    if (const double w = TextWidth(lieu + " "); w > LstEvt.ColWidth(2)) LstEvt.SetColWidth(2, w);
    if (const double w = TextWidth(description + " "); w > LstEvt.ColWidth(3)) LstEvt.SetColWidth(3, w);
  }
}

// Searches the date order by halves for the first event of the wanted year or later, which works
// only while the order is sorted. A text without a number counts as 0 and leads to the first event
// that has a year.
void FrmLstEvt::Aller_Annee() {
  const int32_t k = PasDefilement();
  const double cible = vb::Val(TxPosition.Text());
  int32_t bas = 1, haut = NombreEvenements;
  while (bas <= haut) {
    // CLng rounds halves to the even number, 2.5 to 2 and 3.5 to 4. The middle still lies between
    // bas and haut, so the range shrinks at each turn.
    const int32_t milieu = vb::CLng((bas + haut) / 2.0);
    int annee = 0;
    // An event known by its year only counts in that year; one without a
    // date as earlier than every year.
    const int32_t e = Evenement_Trie(milieu);
    const bool atteinte =
        Annee_Jour(Jour_OrdreEvenement(Lire_DateEvenement(e), Annee_EvenementSansJour(e)), annee) && annee >= cible;
    if (atteinte)
      haut = milieu - 1;
    else
      bas = milieu + 1;
  }
  // If no event is late enough, this is one past the last rank, and the last page is shown.
  const int32_t p = bas;
  if (p > NombreEvenements - 20) {
    PositionDebut = std::max<int32_t>(NombreEvenements - 20, 1);
    PositionFin = NombreEvenements;
  } else {
    PositionDebut = p;
    PositionFin = std::min(p + 20, NombreEvenements);
  }
  // A new value runs the page set-up, which takes the positions from it
  // and fills the page; the same value leaves the positions found.
  const int avant = DéfilementV1.Value();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  DéfilementV1.SetValue(std::clamp<int>(vb::CLng(static_cast<double>(PositionDebut) / k), DéfilementV1.Min(),
                                        std::max(DéfilementV1.Min(), DéfilementV1.Max())));
  if (DéfilementV1.Value() != avant) return;
  Afficher_PageEvenements();
}

// Gives 0 when the grid is empty, no row is selected or the row holds no number; the commands take
// 0 as nothing chosen.
int32_t FrmLstEvt::Evenement_Choisi() {
  if (LstEvt.Rows() == 0) return 0;
  const int ligne = LstEvt.Row();
  if (ligne < 0 || ligne >= LstEvt.Rows()) return 0;
  const int32_t n = static_cast<int32_t>(vb::Val(LstEvt.TextMatrix(ligne, 0)));
  return n > 0 ? n : 0;
}

void FrmLstEvt::CmdAjout_Click() { Nouvelle_FenetreEvenement(0); }

void FrmLstEvt::CmdMaj_Click() {
  if (const int32_t n = Evenement_Choisi(); n != 0) Afficher_FenetreEvenement(n);
}

void FrmLstEvt::CmdSupp_Click() {
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo, Lire_Message(618)) != vb::vbYes) return;
  LstEvt.SetCol(0);
  const int32_t n = Evenement_Choisi();
  if (n == 0) return;
  Supprimer_Evenement(n);
  // The ranks have moved and the bar may need a lower maximum, so the whole page is set up again.
  Regler_Page();
}

void FrmLstEvt::CmdImprimer_Click() {
  LstEvt.SetCol(0);
  const int32_t n = Evenement_Choisi();
  // No event to write (an empty base, a row without one): said, not ignored.
  if (n == 0) {
    vb::MsgBox(Lire_Message(kMsgLigneAChoisir), vb::vbOKOnly);
    return;
  }
  // The output takes a list of events, here a list of one.
  Sortie_Evenements(Coder_NumeroListe(n), kMsgFichesPersonnes, std::nullopt);
}

void FrmLstEvt::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  KeyAscii = 0;
  Unload();
}

void FrmLstEvt::Form_KeyDown(int& KeyCode, int) {
  // The repair of the participants' roles: not in the earlier edition.
  if (KeyCode != kToucheF12 || EditionCourante().Programme() != Edition::Telvora2001) return;
  KeyCode = 0;
  Rectifier_Liens();
  Regler_Page();
}
