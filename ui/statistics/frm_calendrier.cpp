/*
 * Converts a date between the Gregorian and republican calendars in a window with two mirrored
 * frames, each holding a day, a month list and a year list. Both arrow buttons go through one
 * template, which reads the source side, converts, and writes the other side only on success.
 * Months and years travel as 1-based list positions, so the order of the list items is part of the
 * conversion. The load must fill the lists before the layout measures them.
 */
#include "ui/statistics/frm_calendrier.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/statistics/calendrier_republicain.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int kMsgJourGregorien = 726, kMsgJourRepublicain = 727, kMsgMois = 728, kMsgAnnee = 729;
// Outside 22 September 1792 - 31 December 1805.
constexpr int kMsgHorsPlage = 2411;
constexpr int kMsgAideGR = 1093, kMsgAideRG = 1094;
// Wingdings: a right and a left arrow.
constexpr char kFlecheDroite = '\xF0', kFlecheGauche = '\xEF';

// The position counts: item 0 is month 1 of a calendrier::Date, and the complementary days stand
// as a thirteenth month.
constexpr const char* kMoisRepublicains[] = {"Vendémiaire", "Brumaire",  "Frimaire", "Nivôse",  "Pluviôse",
                                             "Ventôse",     "Germinal",  "Floréal",  "Prairial", "Messidor",
                                             "Thermidor",   "Fructidor", "Sans-culottide"};
constexpr const char* kAnneesRepublicaines[] = {"I",   "II", "III", "IV",  "V",   "VI",   "VII",
                                                "VIII", "IX", "X",   "XI", "XII", "XIII", "XIV"};

// The design, in twips.
constexpr double kMarge = 120, kLigne = 315, kPas = 420, kHauteurCadre = 2 * kMarge + 3 * kPas + 180;
constexpr double kLargeurJour = 480, kLargeurFleche = 255, kBouton = 480;

// The 1-based position of the first item equal to the box's text; 0 when
// none is.
int Indice_Texte(const vb::ComboBox& liste) {
  // Matching is on the exact text and stops at the first hit, so the items of a list have to
  // differ from one another.
  const std::string texte = liste.Text();
  for (int i = 0; i < liste.ListCount(); ++i)
    if (liste.List(i) == texte) return i + 1;
  return 0;
}

}  // namespace

// Sets what lasts for the window's life: containers, day ranges, fonts and handlers. Texts, list
// items and positions wait for Form_Load.
FrmCalendrier::FrmCalendrier() : vb::Form("FrmCalendrier", true) {
  SetBorderStyle(vb::vbFixedSingle);
  for (int i = 0; i <= 5; ++i) Etiquette.Add(i).SetContainer(i <= 2 ? &CdrGregorien : &CdrRepublicain);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&TxtJourG, &UpDownG, &LstMoisG, &LstAnnéeG, &CmdGR})
    c->SetContainer(&CdrGregorien);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&TxtJourR, &UpDownR, &LstMoisR, &LstAnnéeR, &CmdRG})
    c->SetContainer(&CdrRepublicain);
  for (vb::Label* jour : {&TxtJourG, &TxtJourR}) {
    jour->SetBorderStyle(1);
    jour->SetAlignment(vb::vbRightJustify);
  }
  UpDownG.SetMin(1);
  UpDownG.SetMax(31);
  // As buddy, the label takes the value of the arrows, so stepping them changes the caption that a
  // conversion reads.
  UpDownG.SetBuddyControl(&TxtJourG);
  UpDownR.SetMin(1);
  UpDownR.SetMax(30);
  UpDownR.SetBuddyControl(&TxtJourR);
  CmdGR.SetFontName("Wingdings");
  // The byte is an arrow only in Wingdings, hence the font set on the same button.
  CmdGR.SetCaption(std::string(1, kFlecheDroite));
  CmdRG.SetFontName("Wingdings");
  CmdRG.SetCaption(std::string(1, kFlecheGauche));
  CmdGR.Click = [this] { CmdGR_Click(); };
  CmdRG.Click = [this] { CmdRG_Click(); };
  textes::Poser_LignesAide({{&CmdGR, kMsgAideGR}, {&CmdRG, kMsgAideRG}});
}

// The order matters: texts and list items first, since Disposer sizes the frames from them, and
// centring last, since it needs the final size.
void FrmCalendrier::Form_Load() {
  textes::Traduire_Feuille(*this);
  // Lets the form see Escape even while one of its lists has the focus.
  SetKeyPreview(true);
  TxtJourG.SetCaption("1");
  TxtJourR.SetCaption("1");
  UpDownG.SetValue(1);
  UpDownR.SetValue(1);
  LstMoisR.Clear();
  for (const char* mois : kMoisRepublicains) LstMoisR.AddItem(mois);
  LstAnnéeG.Clear();
  for (int a = 0; a < calendrier::kAnnees; ++a)
    LstAnnéeG.AddItem(std::to_string(calendrier::kPremiereAnneeGregorienne + a));
  LstAnnéeR.Clear();
  for (const char* annee : kAnneesRepublicaines) LstAnnéeR.AddItem(annee);
  // With no item chosen, a conversion is refused until the user picks a month and a year.
  for (vb::ComboBox* liste : {&LstMoisG, &LstAnnéeG, &LstMoisR, &LstAnnéeR}) liste->SetListIndex(-1);
  Disposer();
  vb::Centrer_DansCadre(*this);
}

// Both frames alike, side by side, each arrow on the side of the other frame:
// labels in a column, then the day with its arrows and the two lists.
void FrmCalendrier::Disposer() {
  // Both frames share the widest label and the widest item of either side, so they come out equal.
  double etiquettes = 0, listes = 0;
  for (int i = 0; i <= 5; ++i) etiquettes = std::max(etiquettes, TextWidth(Etiquette(i).Caption()));
  for (const vb::ComboBox* liste : {&LstMoisG, &LstAnnéeG, &LstMoisR, &LstAnnéeR})
    for (int i = 0; i < liste->ListCount(); ++i) listes = std::max(listes, TextWidth(liste->List(i)));
  etiquettes += kMarge;
  // Room for the drop-down arrow.
  listes = std::max(listes + 480, kLargeurJour + kLargeurFleche);
  // Four margins in all. On the Gregorian side they fall two before the labels, one between lists
  // and button, one after the button; on the republican side one before the button, two after it,
  // one after the lists.
  const double largeurCadre = 3 * kMarge + etiquettes + listes + kMarge + kBouton;
  double titres = 0;
  for (const vb::Frame* cadre : {&CdrGregorien, &CdrRepublicain}) titres = std::max(titres, TextWidth(cadre->Caption()));
  // A long translated title can need more width than the controls.
  const double cadre = std::max(largeurCadre, titres + 4 * kMarge);

  struct Disposition {
    vb::Frame& cadre;
    int premiere;
    vb::Label& jour;
    vb::UpDown& fleches;
    vb::ComboBox& mois;
    vb::ComboBox& annee;
    vb::CommandButton& bouton;
    bool boutonADroite;
  };
  const Disposition cotes[] = {
      {CdrGregorien, 0, TxtJourG, UpDownG, LstMoisG, LstAnnéeG, CmdGR, true},
      {CdrRepublicain, 3, TxtJourR, UpDownR, LstMoisR, LstAnnéeR, CmdRG, false},
  };
  double gauche = kMarge;
  for (const Disposition& c : cotes) {
    c.cadre.Move(gauche, kMarge, cadre, kHauteurCadre);
    // The republican labels start further right because their button stands at the left edge of
    // the frame.
    const double x = c.boutonADroite ? 2 * kMarge : 3 * kMarge + kBouton;
    const double xListe = x + etiquettes;
    for (int k = 0; k < 3; ++k) {
      // Rows fall at 360, 780 and 1200 twips; each label sits 45 lower to line up with the text of
      // its field.
      const double y = 2 * kMarge + 120 + k * kPas;
      Etiquette(c.premiere + k).Move(x, y + 45, etiquettes, kLigne - 45);
    }
    const double y0 = 2 * kMarge + 120;
    c.jour.Move(xListe, y0, kLargeurJour, kLigne);
    c.fleches.Move(xListe + kLargeurJour, y0 - 15, kLargeurFleche, kLigne + 30);
    c.mois.Move(xListe, y0 + kPas - 30, listes);
    c.annee.Move(xListe, y0 + 2 * kPas - 30, listes);
    const double xBouton = c.boutonADroite ? cadre - kMarge - kBouton : kMarge;
    c.bouton.Move(xBouton, (kHauteurCadre - kBouton) / 2 + 60, kBouton, kBouton);
    // After the second frame this already includes the right margin, so it serves as the inner
    // width.
    gauche += cadre + kMarge;
  }
  const double largeur = gauche, hauteur = kHauteurCadre + 2 * kMarge;
  // The border and the caption bar around the inner area.
  Move(vb::kKeep, vb::kKeep, largeur + 120, hauteur + 420);
}

// Escape is swallowed by zeroing the key before the window closes; other keys pass through
// untouched.
void FrmCalendrier::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != vb::vbKeyEscape) return;
  KeyAscii = 0;
  Unload();
}

namespace {

// Only references to the form's controls, so a Cote must not outlive the form.
struct Cote {
  vb::Label& jour;
  vb::ComboBox& mois;
  vb::ComboBox& annee;
};

// The date shown on one side: the day's value within 1 to `jourMax`
// (message `msgJour` otherwise), rounded; the month and the year as their
// positions in the lists. Only the first refusal is shown.
std::optional<calendrier::Date> Lire_Date(const Cote& c, int jourMax, int msgJour) {
  // Val skips the leading blank that Montrer_Date leaves, so " 22" reads as 22.
  const double jour = vb::Val(c.jour.Caption());
  // The range is tested before rounding: 30.6 is refused on the republican side, while 19.6 passes
  // and becomes 20.
  if (jour < 1 || jour > jourMax) {
    vb::MsgBox(Lire_Message(msgJour), vb::vbOKOnly);
    return std::nullopt;
  }
  const int mois = Indice_Texte(c.mois);
  if (mois == 0) {
    vb::MsgBox(Lire_Message(kMsgMois), vb::vbOKOnly);
    return std::nullopt;
  }
  const int annee = Indice_Texte(c.annee);
  if (annee == 0) {
    vb::MsgBox(Lire_Message(kMsgAnnee), vb::vbOKOnly);
    return std::nullopt;
  }
  // The day is not checked against the month's length: 30 February 1800 goes on to the conversion
  // and gives 11 Ventôse VIII.
  return calendrier::Date{vb::CInt(jour), mois, annee};
}

// Str puts a blank before a positive number, so a converted day shows as " 26". Positions drop by
// one for the 0-based lists.
void Montrer_Date(const Cote& c, const calendrier::Date& d) {
  c.jour.SetCaption(vb::Str(d.jour));
  c.mois.SetListIndex(d.mois - 1);
  c.annee.SetListIndex(d.annee - 1);
  c.jour.Refresh();
  c.mois.Refresh();
  c.annee.Refresh();
}

// One conversion, from side `source` to side `cible`; a date without
// counterpart in the span is refused, nothing changed.
template <class Conversion>
void Convertir(const Cote& source, int jourMax, int msgJour, Conversion convertir, const Cote& cible) {
  // Lire_Date has already shown its message when it returns nothing, so no second one follows.
  const std::optional<calendrier::Date> date = Lire_Date(source, jourMax, msgJour);
  if (!date) return;
  const std::optional<calendrier::Date> resultat = convertir(*date);
  if (!resultat) {
    vb::MsgBox(Lire_Message(kMsgHorsPlage), vb::vbOKOnly);
    return;
  }
  Montrer_Date(cible, *resultat);
}

}  // namespace

// 31 is the upper limit for every Gregorian month, the same as the maximum of UpDownG.
void FrmCalendrier::CmdGR_Click() {
  Convertir({TxtJourG, LstMoisG, LstAnnéeG}, 31, kMsgJourGregorien, calendrier::Vers_Republicain,
            {TxtJourR, LstMoisR, LstAnnéeR});
}

void FrmCalendrier::CmdRG_Click() {
  Convertir({TxtJourR, LstMoisR, LstAnnéeR}, 30, kMsgJourRepublicain, calendrier::Vers_Gregorien,
            {TxtJourG, LstMoisG, LstAnnéeG});
}

// The factory builds a new form at each call, so a window opened after a close starts with its
// initial values.
void Enregistrer_FenetreCalendrier() {
  vb::RegisterForm("FrmCalendrier", [] { return new FrmCalendrier; });
}
