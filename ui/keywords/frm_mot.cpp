/*
 * Builds a dialog of data rows on first activation, fills it from the matching fields of the
 * person window, and copies the texts back when the user confirms. One code path serves a person
 * and a union: the form's Tag chooses the code, label and display tables as well as the control
 * names used on the other side. Row index i goes with table entry i + 1 throughout. Both Tags must
 * therefore be set before the first activation, and the person window must be open for values to
 * travel either way.
 */
#include "ui/keywords/frm_mot.h"

#include "base/base_file.h"
#include "base/event_creation.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form_ways.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/main/choix_valeur.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/pickers/regles_saisie.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// The design of row 1, in twips: left edge and width of each box.
constexpr double kGaucheJour = 1710, kLargeurJour = 1395, kGaucheAnnee = 3360, kLargeurAnnee = 750;
constexpr double kGaucheValeur = 4320, kLargeurValeur = 3195, kGaucheChoix = 7545, kGaucheEvt = 7800;
// The inner width ends at the right edge of the event button: 7800 + 255 = 8055.
constexpr double kLargeurBouton = 255, kHauteurBoite = 315, kHauteurBouton = 300, kLargeur = 8055;
constexpr double kHauteurPanneau = 495;

std::string Valeur_Convertie(const std::string& texte) { return Convertir_Casse(texte, ConversionLieu, "N"); }

}  // namespace

// Only index 0 of each control array is created here; Construire_Lignes loads the further ones
// once the number of rows is known. Handlers that need their row capture the control's index,
// since one method serves the whole array.
FrmMot::FrmMot() : vb::Form("FrmMot") {
  PnlInd.Add(0);
  TxtIndJ.Add(0);
  TxtIndA.Add(0);
  TxtIndL.Add(0);
  CmdIndSel.Add(0);
  CmdIndEvt.Add(0);
  CmdValider.SetContainer(&PnlCmd);
  CmdAnnuler.SetContainer(&PnlCmd);
  TxtIndJ.Wire([this](vb::TextBox& b) {
    b.GotFocus = [&b] { Selectionner_EnEntree(b); };
    b.LostFocus = [this, i = b.Index()] { TxtIndJ_LostFocus(i); };
    b.SetHelpLine([] { return Lire_Message(1322); });
  });
  TxtIndA.Wire([](vb::TextBox& b) {
    b.GotFocus = [&b] { Selectionner_EnEntree(b); };
    b.SetHelpLine([] { return Lire_Message(1323); });
  });
  TxtIndL.Wire([](vb::TextBox& b) {
    b.GotFocus = [&b] { Selectionner_EnEntree(b); };
    // The value is converted at each change and once more when the box is left; both calls use the
    // same conversion arguments as Valeur_Convertie, so typed and copied-in values follow one
    // rule.
    b.Change = [&b] { Convertir_EnSaisie(b, ConversionLieu, "N"); };
    b.LostFocus = [&b] { Convertir_EnSortie(b, ConversionLieu, "N", false); };
    b.SetHelpLine([] { return Lire_Message(1324); });
  });
  CmdIndSel.Wire([this](vb::CommandButton& b) {
    b.Click = [this, i = b.Index()] { CmdIndSel_Click(i); };
    b.SetHelpLine([] { return Lire_Message(1325); });
  });
  CmdIndEvt.Wire([this](vb::CommandButton& b) { b.Click = [this, i = b.Index()] { CmdIndEvt_Click(i); }; });
  CmdValider.Click = [this] { CmdValider_Click(); };
  CmdAnnuler.Click = [this] { Unload(); };
}

// Lays out row 1 and the button panel at a provisional height. Texts and further rows wait for
// Form_Activate, which sets the final height.
void FrmMot::Form_Load() {
  // Row 1 as designed: there but hidden, its event button disabled.
  PnlInd(0).Move(0, 0, kGaucheJour, kHauteurBoite);
  TxtIndJ(0).Move(kGaucheJour, 0, kLargeurJour, kHauteurBoite);
  TxtIndA(0).Move(kGaucheAnnee, 0, kLargeurAnnee, kHauteurBoite);
  TxtIndA(0).SetMaxLength(4);
  TxtIndL(0).Move(kGaucheValeur, 0, kLargeurValeur, kHauteurBoite);
  CmdIndSel(0).Move(kGaucheChoix, 0, kLargeurBouton, kHauteurBouton);
  CmdIndEvt(0).Move(kGaucheEvt, 0, kLargeurBouton, kHauteurBouton);
  CmdIndSel(0).SetFontName("Wingdings");
  CmdIndSel(0).SetCaption("\xF2");
  CmdIndEvt(0).SetFontName("Wingdings");
  CmdIndEvt(0).SetCaption("\xFE");
  CmdIndEvt(0).SetEnabled(false);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&PnlInd(0), &TxtIndJ(0), &TxtIndA(0), &TxtIndL(0),
                                                            &CmdIndSel(0), &CmdIndEvt(0)})
    c->SetVisible(false);
  PnlCmd.SetAlign(vb::vbAlignBottom);
  PnlCmd.SetHeight(kHauteurPanneau);
  CmdValider.SetCaption("Valider");
  CmdAnnuler.SetCaption("Annuler");
  // Places the two buttons from the right edge: Valider starts at 8055 - 2430 - 180 = 5445 and
  // ends at 6660, Annuler starts at 6750, which leaves 90 twips between them.
  CmdValider.Move(kLargeur - 2 * 1215 - 180, 90, 1215, 330);
  CmdAnnuler.Move(kLargeur - 1215 - 90, 90, 1215, 330);
  CmdValider.SetDefault(true);
  CmdAnnuler.SetCancel(true);
  // Width() - ScaleWidth() is the share taken by the window frame; adding it makes the inner area,
  // not the outer window, kLargeur wide. The height is treated the same way.
  Move(Left(), Top(), kLargeur + (Width() - ScaleWidth()), 2 * kHauteurPanneau + (Height() - ScaleHeight()));
  // Over the person window's top-left corner.
  vb::Form* fiche = vb::FindForm("FrmMisajour");
  vb::MDIForm* principale = vb::TheMDIFrame();
  // Without both windows the form stays where it is.
  if (fiche && principale)
    Move(fiche->Left() + principale->Width() - principale->ScaleWidth(),
         fiche->Top() + principale->Height() - principale->ScaleHeight());
}

void FrmMot::Form_Resize() { textes::Traduire_Feuille(*this); }

// Finds the counterpart of a row's control by name and index. A letter other than 'J', 'A' or 'L'
// selects the event button. Callers must test for nullptr, which is what they get when the person
// window is closed.
vb::Control* FrmMot::Champ_Fiche(char champ, int index) const {
  static const char* const kIndividu[] = {"TxtIndJ", "TxtIndA", "TxtIndL", "CmdIndEvt"};
  static const char* const kMariage[] = {"TxtMarJ", "TxtMarA", "TxtMarL", "CmdMarEvt"};
  vb::Form* fiche = vb::FindForm("FrmMisajour");
  if (!fiche) return nullptr;
  const int rang = champ == 'J' ? 0 : champ == 'A' ? 1 : champ == 'L' ? 2 : 3;
  return fiche->FindControl((Individu() ? kIndividu : kMariage)[rang], index);
}

void FrmMot::Form_Activate() {
  // The activation that follows the value picker keeps every row as it is.
  if (CmdValider.Tag() == "1") {
    // The mark set by CmdIndSel_Click is used up here, so it covers one activation only.
    CmdValider.SetTag("");
    return;
  }
  // Later activations must not rebuild: the rows would be loaded a second time and the user's
  // unsaved entries overwritten by the person window's texts.
  if (construit_) return;
  construit_ = true;
  Construire_Lignes();
}

void FrmMot::Construire_Lignes() {
  const std::string* codes = Individu() ? CodesDonneesIndividu : CodesDonneesMariage;
  const std::string* affichage = Individu() ? AffichageDonneesIndividu : AffichageDonneesMariage;
  const std::string* libelles = Individu() ? LibellesDonneesIndividu : LibellesDonneesMariage;
  // The rows, each a copy of row 1 as designed, one box height apart.
  lignes_ = 0;
  // Entry 0 of the tables is not used. Counting stops at the first empty or blank code, or at 10
  // rows: with codes 1 and 2 filled and code 3 blank, lignes_ ends at 2 and the rows have indexes
  // 0 and 1. Codes after a gap are not reached.
  while (lignes_ < 10 && !codes[lignes_ + 1].empty() && codes[lignes_ + 1] != " ") {
    const int i = lignes_++;
    // Index 0 exists since the constructor and already stands at the top.
    if (i == 0) continue;
    PnlInd.Load(i);
    TxtIndJ.Load(i);
    TxtIndA.Load(i);
    TxtIndL.Load(i);
    CmdIndSel.Load(i);
    CmdIndEvt.Load(i);
    const double y = i * kHauteurBoite;
    for (vb::Control* c : std::initializer_list<vb::Control*>{&PnlInd(i), &TxtIndJ(i), &TxtIndA(i), &TxtIndL(i),
                                                              &CmdIndSel(i), &CmdIndEvt(i)})
      c->SetTop(y);
  }
  double bas = 0;
  for (int k = 1; k <= lignes_; ++k) {
    const int i = k - 1;
    PnlInd(i).SetCaption(Convertir_CodeLibelle(libelles[k]));
    PnlInd(i).SetVisible(true);
    CmdIndSel(i).SetVisible(true);
    TxtIndL(i).SetVisible(true);
    // Only a row marked "1" shows the day and year boxes and the event button. In another row the
    // value box moves left over their place and widens to 7545 - 1710 = 5835 twips, up to the
    // choice button.
    const bool date = affichage[k] == "1";
    TxtIndJ(i).SetVisible(date);
    TxtIndA(i).SetVisible(date);
    CmdIndEvt(i).SetVisible(date);
    if (!date) {
      TxtIndL(i).SetLeft(kGaucheJour);
      TxtIndL(i).SetWidth(kGaucheChoix - kGaucheJour);
    }
    // The event of the row may be made while the person window found none of
    // its type; never for union 0 (no union chosen in the spouse grid).
    vb::Control* evt = Champ_Fiche('E', i);
    CmdIndEvt(i).SetEnabled(date && evt && evt->Tag() == "1" && (Individu() || Mariage() > 0) &&
                            vb::FormRegistered("FrmDesEvt"));
    for (char c : {'J', 'A', 'L'}) {
      vb::Control* champ = Champ_Fiche(c, i);
      const std::string texte = champ ? champ->Text() : std::string();
      vb::TextBox& boite = c == 'J' ? TxtIndJ(i) : c == 'A' ? TxtIndA(i) : TxtIndL(i);
      // A field that was not found gives an empty text. Only the value goes through the
      // conversion; the day and year texts are copied unchanged.
      boite.SetText(c == 'L' ? Valeur_Convertie(texte) : texte);
    }
    bas = TxtIndL(i).Top() + TxtIndL(i).Height();
  }
  // bas is the lower edge of the last row: three rows end at 630 + 315 = 945, so the inner height
  // becomes 945 + 990 = 1935. With no rows bas is 0 and only the two panel heights remain.
  Move(Left(), Top(), kLargeur + (Width() - ScaleWidth()), bas + 2 * kHauteurPanneau + (Height() - ScaleHeight()));
  if (lignes_ > 0) {
    // The focus goes to the first box that is visible, since the day box of row 1 is hidden when
    // that row has no date.
    if (TxtIndJ(0).Visible()) TxtIndJ(0).SetFocus();
    else TxtIndL(0).SetFocus();
  }
}

void FrmMot::TxtIndJ_LostFocus(int Index) { Reecrire_JourMois(TxtIndJ(Index)); }

void FrmMot::CmdIndSel_Click(int Index) {
  // The mark must be set before the picker opens, because Form_Activate looks for it when this
  // form becomes active again.
  CmdValider.SetTag("1");
  const std::string* codes = Individu() ? CodesDonneesIndividu : CodesDonneesMariage;
  Choisir_Valeur(TxtIndL(Index), codes[Index + 1]);
}

int32_t FrmMot::Mariage() const { return static_cast<int32_t>(vb::Val(PnlCmd.Tag())); }

// Creates an event from the date and value of a row. The number limit and the date are checked
// first, so a refusal leaves the base as it was and the button enabled.
void FrmMot::CmdIndEvt_Click(int Index) {
  if (NumeroMaxEvenement >= 32000) {
    vb::MsgBox(Lire_Message(709), vb::vbOKOnly);
    return;
  }
  const std::string date = Coder_Date(TxtIndJ(Index).Text() + " " + TxtIndA(Index).Text());
  if (!Tester_Date(date)) {
    vb::MsgBox(Lire_Message(931), vb::vbOKOnly);
    TxtIndJ(Index).SetFocus();
    return;
  }
  const int32_t jour = Calculer_NumeroJour(date);
  {
    // The inner block ends the hourglass object's life before the event window opens.
    vb::Hourglass sablier;
    const std::string lieu = vb::Trim(TxtIndL(Index).Text());
    if (Individu()) Creer_EvenementPersonne(PersonneCourante, LibellesDonneesIndividu[Index + 1], jour, lieu);
    else Creer_EvenementMariage(Mariage(), LibellesDonneesMariage[Index + 1], jour, lieu);
    // Disabled at once so that a second click cannot create the same event again.
    CmdIndEvt(Index).SetEnabled(false);
    if (Remplir_GrilleEvenementsFiche) Remplir_GrilleEvenementsFiche();
  }
  Afficher_FenetreEvenement(NumeroMaxEvenement);
}

// Writes the three texts of each built row back into the person window, hidden boxes included, and
// skips fields that window does not have. The form closes afterwards, as it does for Annuler,
// which copies nothing.
void FrmMot::CmdValider_Click() {
  for (int i = 0; i < lignes_; ++i)
    for (char c : {'J', 'A', 'L'})
      if (vb::Control* champ = Champ_Fiche(c, i))
        champ->SetText((c == 'J' ? TxtIndJ(i) : c == 'A' ? TxtIndA(i) : TxtIndL(i)).Text());
  Unload();
}
