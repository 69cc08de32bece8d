/*
 * Searches the date order for events that match a type, a place and a range of years, and lists
 * them in a grid from which they can be opened, set aside, dragged or printed. C_Recherche_Click
 * checks and folds the criteria, turns the years into day limits and walks the order once. The
 * event number in column 0, kept almost invisible, links the rows to the base: opening, dragging
 * and printing all read it back from there. Setting a row aside changes the grid only.
 */
#include "ui/events/frm_rech_evt.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <initializer_list>
#include <map>
#include <set>

#include "base/base_file.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/centrage.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/sortie_evenements.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// Sizes of the layout, in twips.
constexpr double kLargeur = 7950, kMarge = 120, kLigne = 315, kBouton = 375;
// Comes to 480 + 945 + 360 = 1785 twips; the button strip below takes 375 + 240 = 615. Disposer
// uses both to share out the window.
constexpr double kHauteurCriteres = 4 * kMarge + 3 * kLigne + 360;
constexpr double kHauteurBoutons = kBouton + 2 * kMarge;

// Str puts a blank before a number that is not negative, and substr(1) drops it: " 12" becomes
// "12". A negative number would lose its sign, so this is for event numbers only.
std::string Nombre(int32_t n) { return vb::Str(n).substr(1); }

// Today as a whole day number: after noon, the next day.
int32_t Aujourdhui_Arrondi() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The share of the day already gone: 18:00 gives 64800 / 86400 = 0.75, which CLng rounds up to
  // tomorrow.
  const double fraction = (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec) / 86400.0;
  return vb::CLng(vb::Today() + fraction);
}

// Handed to Date_VueEvenement as the way to write a day. A day that is not known gives an empty
// text and is not converted.
std::string Texte_Jour(int32_t jour) {
  if (!Jour_Connu(jour)) return {};
  int a, m, j;
  vb::YmdOfDay(jour, a, m, j);
  return std::to_string(j) + "/" + std::to_string(m) + "/" + std::to_string(a);
}

}  // namespace

// Typed criteria and stored values must both pass through here before they are compared, or
// spellings such as "Saint-Étienne" and "saint etienne" would not meet.
std::string Plier_Critere(const std::string& texte) { return vb::Trim(Normaliser_Majuscules(texte)); }

bool Annee_Recherche(const std::string& texte, int& annee) {
  const std::string t = vb::Trim(texte);
  // The limit of four digits also protects std::stoi below, which would throw on an empty text or
  // on a number too large for int.
  if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  annee = std::stoi(t);
  return annee >= vb::kMinYear && annee <= vb::kMaxYear;
}

// The panels come first, because the other controls are then placed inside them and their
// positions count from the panel's corner. The grid has no fixed rows, so row 0 is the first
// match.
FrmRechEvt::FrmRechEvt() : vb::Form("FrmRechEvt", true) {
  Panel3D.Add(0);
  for (int i : {0, 1, 2}) Etiquette.Add(i).SetContainer(&Panel3D(0));
  Panel3D(0).SetBorderStyle(0);
  Panel3D1.SetBorderStyle(0);
  Etiquette(0).SetCaption("Type");
  for (vb::Control* c : std::initializer_list<vb::Control*>{&CboType, &CboLieu, &Panel3D13, &C_Recherche, &MnuFin})
    c->SetContainer(&Panel3D(0));
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Label1, &TxtDébut, &Label2, &TxtFin})
    c->SetContainer(&Panel3D13);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&C_Maj, &CmdEcarter, &CmdImprimer})
    c->SetContainer(&Panel3D1);
  Grid1.SetCols(4);
  Grid1.SetFixedRows(0);
  Grid1.SetFixedCols(0);
  Grid1.SetRows(0);
  Grid1.SetSelectionMode(1);  // whole rows
  C_Recherche.SetDefault(true);
  MnuFin.SetCancel(true);
  Move(vb::kKeep, vb::kKeep, kLargeur, kHauteurCriteres + kHauteurBoutons + 4200);

  C_Recherche.Click = [this] { C_Recherche_Click(); };
  MnuFin.Click = [this] { Unload(); };
  CboType.DropDown = [this] { CboType_DropDown(); };
  CboLieu.DropDown = [this] { CboLieu_DropDown(); };
  // The pointer is captured by value: the loop variable is gone when the handler runs, while the
  // box is a member that lasts as long as the form.
  for (vb::ComboBox* c : {&CboType, &CboLieu}) c->LostFocus = [c] { c->SetText(Plier_Critere(c->Text())); };
  for (vb::TextBox* t : {&TxtDébut, &TxtFin}) t->Change = [this] { C_Recherche.SetEnabled(true); };
  Grid1.DblClick = [this] {
    if (Grid1.Rows() > 0) C_Maj_Click();
  };
  Grid1.KeyDown = [this](int& KeyCode, int) {
    if (KeyCode == vb::vbKeyDelete && Grid1.Rows() > 0) CmdEcarter_Click();
  };
  // A drag starts when the mouse moves with the button held on a row.
  Grid1.MouseDown = [this](int bouton, int, double, double) {
    // Each press starts afresh, so a press on empty space cannot drag the event of an earlier one.
    // The tag, such as E12, is set before the drag starts and names the event being dragged.
    glisser_ = false;
    if (bouton != vb::vbLeftButton || Grid1.Rows() == 0) return;
    const int ligne = Grid1.MouseRow();
    const int32_t n = ligne >= 0 && ligne < Grid1.Rows() ? static_cast<int32_t>(vb::Val(Grid1.TextMatrix(ligne, 0))) : 0;
    if (n <= 0) return;
    Grid1.SetTag("E" + Nombre(n));
    glisser_ = true;
  };
  Grid1.MouseMove = [this](int boutons, int, double, double) {
    if (!glisser_ || (boutons & vb::vbLeftButton) == 0) return;
    // Cleared before the drag starts, so that further movement during the same press does not
    // start another.
    glisser_ = false;
    Grid1.Drag(vb::vbBeginDrag);
  };
  Grid1.MouseUp = [this](int, int, double, double) { glisser_ = false; };
  C_Maj.Click = [this] { C_Maj_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
}

void FrmRechEvt::Form_Load() {
  textes::Traduire_Feuille(*this);
  C_Recherche.SetEnabled(true);
  SetWidth(kLargeur);
  vb::Centrer_DansCadre(*this);
  SetKeyPreview(true);
  Activer_Liste(false);
  // The fixed parts of the criteria panel.
  const double x0 = kMarge, x1 = 1000, droite = kLargeur - 2 * kMarge - 1500;
  Etiquette(0).Move(x0, kMarge + 45, x1 - x0, kLigne);
  CboType.Move(x1, kMarge, droite - x1 - kMarge);
  Etiquette(1).Move(x0, 2 * kMarge + kLigne + 45, x1 - x0, kLigne);
  CboLieu.Move(x1, 2 * kMarge + kLigne, droite - x1 - kMarge);
  Etiquette(2).Move(x0, 3 * kMarge + 2 * kLigne + 300, x1 - x0, kLigne);
  Panel3D13.Move(x1, 3 * kMarge + 2 * kLigne, 4200, kLigne + 400);
  Label1.Move(kMarge, 300, 500, kLigne);
  TxtDébut.Move(kMarge + 550, 255, 1200, kLigne);
  Label2.Move(kMarge + 1900, 300, 500, kLigne);
  TxtFin.Move(kMarge + 2450, 255, 1200, kLigne);
  C_Recherche.Move(droite, kMarge, 1500, kBouton);
  MnuFin.Move(droite, 2 * kMarge + kBouton, 1500, kBouton);
  double x = kMarge;
  for (vb::CommandButton* b : {&C_Maj, &CmdEcarter, &CmdImprimer}) {
    b->Move(x, kMarge, 1500, kBouton);
    x += 1500 + kMarge;
  }
}

void FrmRechEvt::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  Disposer();
  // The layout settles once the window system has applied the sizes.
  if (repetition_) return;
  // DoEvents can deliver another resize while this one is still running. The flag lets that inner
  // call lay out once and return, so the calls do not nest further.
  repetition_ = true;
  vb::DoEvents();
  Disposer();
  repetition_ = false;
}

void FrmRechEvt::Disposer() {
  Panel3D(0).Move(0, 0, ScaleWidth(), kHauteurCriteres);
  Panel3D1.Move(0, std::max(ScaleHeight() - kHauteurBoutons, kHauteurCriteres), ScaleWidth(), kHauteurBoutons);
  // Too low a window is raised to an inner height of 1785 + 615 + 800 = 3200, plus its frame. The
  // grid is left alone here and placed by a later pass with the new height.
  if (ScaleHeight() < 2000) {
    SetHeight(Panel3D1.Height() + Panel3D(0).Height() + 800 + (Height() - ScaleHeight()));
    return;
  }
  Grid1.Move(0, Panel3D(0).Height(), ScaleWidth(), std::max(ScaleHeight() - Panel3D1.Height() - Panel3D(0).Height(), 0.0));
}

void FrmRechEvt::Activer_Liste(bool actif) {
  C_Maj.SetEnabled(actif);
  CmdEcarter.SetEnabled(actif);
  CmdImprimer.SetEnabled(actif);
}

void FrmRechEvt::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  KeyAscii = 0;
  Unload();
}

void FrmRechEvt::C_Recherche_Click() {
  if (CboType.Text().empty() && CboLieu.Text().empty() && TxtDébut.Text().empty() && TxtFin.Text().empty()) {
    vb::MsgBox(Lire_Message(550));
    return;
  }
  int premiere = 0, derniere = 0;
  // The first bad year stops the search and gets the focus. An empty box is skipped and its year
  // stays 0, which is not used since the limits below test the box again.
  for (auto [boite, annee] : {std::pair<vb::TextBox*, int*>{&TxtDébut, &premiere}, {&TxtFin, &derniere}}) {
    if (!boite->Text().empty() && !Annee_Recherche(boite->Text(), *annee)) {
      vb::MsgBox(Lire_Message(931));
      boite->SetFocus();
      return;
    }
  }
  // Without a first year the range begins at the marker for events without a date, which lets them
  // in. A typed 1850 begins at 1 January 1850 and so excludes them.
  const int32_t debut = TxtDébut.Text().empty() ? kJourSansEntete : vb::DayNumber(premiere, 1, 1);
  const int32_t fin = TxtFin.Text().empty() ? Aujourdhui_Arrondi() : vb::DayNumber(derniere, 12, 31);
  // Enter presses the search without the boxes losing the focus: the
  // criteria are folded here.
  const std::string type = Plier_Critere(CboType.Text()), lieu = Plier_Critere(CboLieu.Text());

  vb::Hourglass sablier;
  // The matches in date order, events known by their year only in their
  // years (the order left alone while a job reads it).
  if (!vb::Jobs().Visible() && !vb::Jobs().Running()) Ranger_EvenementsAnnee();
  // Cleared only after the checks, so a refused criterion leaves the previous results on screen.
  Grid1.SetRows(0);
  Grid1.SetColWidth(0, 1);
  Grid1.SetColWidth(1, TextWidth("99/99/99999"));
  Grid1.SetColAlignment(1, 2);
  Grid1.SetColWidth(2, TextWidth("WWWWW"));
  Grid1.SetColWidth(3, std::max(Grid1.Width() - Grid1.ColWidth(1) - Grid1.ColWidth(2), 0.0));
  // Enabled even if nothing is found: Evenement_Choisi then gives 0, and CmdEcarter_Click turns
  // the buttons off again.
  Activer_Liste(true);
  // The folded label of each type code, looked up once.
  std::map<std::string, std::string> libelles;
  double largeurLieu = Grid1.ColWidth(2), largeurTexte = Grid1.ColWidth(3);
  for (int32_t p = 1; p <= NombreEvenements; ++p) {
    const int32_t e = Evenement_Trie(p);
    // An event known by its year only is found in that year.
    const int32_t jour = Lire_DateEvenement(e);
    // Compares the event's place in the order, not its raw day: one known only as 1865 is found by
    // 1865 to 1865 although it has no day. The date is tested first, so place and label are not
    // read for events outside the range.
    if (const int32_t place = Jour_OrdreEvenement(jour, Annee_EvenementSansJour(e)); place < debut || place > fin)
      continue;
    const std::string libelleType = Libelle_TypeEvenement(e);
    if (!type.empty()) {
      auto it = libelles.find(libelleType);
      if (it == libelles.end()) it = libelles.emplace(libelleType, vb::Trim(Normaliser_Majuscules(libelleType))).first;
      if (it->second != type) continue;
    }
    const std::string lieuEvenement = Lire_LieuEvenement(e);
    if (!lieu.empty() && Plier_Critere(lieuEvenement) != lieu) continue;
    const std::string libelle = Lire_LibelleEvenement(e);
    // Tabs separate the columns, and the number must stay first because the other methods read it
    // from column 0.
    Grid1.AddItem(Nombre(e) + "\t" + Date_VueEvenement(e, Texte_Jour) + "\t" + lieuEvenement + "\t" + libelleType + " " + libelle);
    largeurLieu = std::max(largeurLieu, TextWidth(lieuEvenement + " "));
    largeurTexte = std::max(largeurTexte, TextWidth(libelleType + "  " + libelle));
  }
  Grid1.SetColWidth(2, largeurLieu);
  Grid1.SetColWidth(3, largeurTexte);
  if (Grid1.Rows() > 0) {
    Grid1.SetRow(0);
    Grid1.SetTopRow(0);
  }
}

void FrmRechEvt::CboType_DropDown() {
  // A filled list is kept, so events added later do not appear in it while this window stays open.
  // The set drops duplicates and sorts the values.
  if (CboType.ListCount() > 0) return;
  vb::Hourglass sablier;
  std::set<std::string> valeurs;
  for (int32_t p = 1; p <= NombreEvenements; ++p) valeurs.insert(Plier_Critere(Libelle_TypeEvenement(Evenement_Trie(p))));
  for (const std::string& v : valeurs) CboType.AddItem(v);
}

void FrmRechEvt::CboLieu_DropDown() {
  if (CboLieu.ListCount() > 0) return;
  vb::Hourglass sablier;
  std::set<std::string> valeurs;
  for (int32_t p = 1; p <= NombreEvenements; ++p) valeurs.insert(Plier_Critere(Lire_LieuEvenement(Evenement_Trie(p))));
  for (const std::string& v : valeurs) CboLieu.AddItem(v);
}

int32_t FrmRechEvt::Evenement_Choisi() {
  if (Grid1.Rows() == 0) return 0;
  const int ligne = Grid1.Row();
  // The current row may lie outside the grid after rows were removed; 0 then means no event, and
  // C_Maj_Click does nothing.
  if (ligne < 0 || ligne >= Grid1.Rows()) return 0;
  const int32_t n = static_cast<int32_t>(vb::Val(Grid1.TextMatrix(ligne, 0)));
  return n > 0 ? n : 0;
}

void FrmRechEvt::C_Maj_Click() {
  if (const int32_t n = Evenement_Choisi(); n != 0) Afficher_FenetreEvenement(n);
}

void FrmRechEvt::CmdEcarter_Click() {
  // With one row or none the grid is emptied whichever row is current, and the buttons are
  // disabled with it.
  if (Grid1.Rows() < 2) {
    Grid1.SetRows(0);
    Activer_Liste(false);
    return;
  }
  const int ligne = Grid1.Row();
  if (ligne >= 0 && ligne < Grid1.Rows()) Grid1.RemoveItem(ligne);
}

void FrmRechEvt::CmdImprimer_Click() {
  // Every row, in the grid's order.
  std::string liste;
  // The numbers are joined in the same coding as the date order, and rows set aside are no longer
  // in the grid, so they are not printed.
  for (int ligne = 0; ligne < Grid1.Rows(); ++ligne)
    liste += Coder_NumeroListe(static_cast<int32_t>(vb::Val(Grid1.TextMatrix(ligne, 0))));
  Sortie_Evenements(liste, kMsgFichesPersonnes, std::nullopt);
}
