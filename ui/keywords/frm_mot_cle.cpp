/*
 * Edits the keyword types of a base on one tab and the lists of data shown for persons and unions
 * on the other. Row n of the first grid is type number n; clicking it stores that number in
 * NumeroIndiceChoisi, which the update and delete buttons then use. Changes go to the type records
 * and to RepertoireMotsCles, a string of 4-byte entries whose order gives the numbering, and the
 * grid is refilled from them. Each change of numbering disables the buttons that need a chosen
 * row. The data lists are filled on loading and stored when the window closes.
 */
#include "ui/keywords/frm_mot_cle.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "ui/main/choix_valeur.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// Own messages: a 51st definition, and a label that would cut its record.
constexpr int32_t kMsgTropDeTypes = 2911;
constexpr int32_t kMsgLibelleInterdit = 2912;

// The codes whose labels the label box offers.
constexpr const char* kCodesProposes[] = {
    "MARR", "BIRT", "DEAT", "ADDR", "ADOP", "BARM", "BASM", "BURI", "CAST", "CHR",  "CONF", "EMIG",
    "IMMI", "NATI", "NATU", "OCCU", "ORDN", "RELI", "RESI", "TITL", "WILL", "MARB", "MARC", "MARL",
    "ENGA", "DIV",  "DIVF", "BIRN", "FNAM", "CREM", "CENS", "FCOM", "GRAD", "RETI", "PROB", "ANUL",
    "BLES", "NICK", "SURN", "LEGA", "ENDL", "NPFX", "NSFX", "GIVN", "SPFX", "DSCR", "PROP", "PEDI"};

// A marker that would not stand alone before a value: a hyphen, "#", a
// digit, a letter, a blank or a sign that folds to one; byte 255, which
// opens the index position of a record; a control character.
bool Marqueur_Refuse(const std::string& m) {
  // A text that is not exactly one byte long is not refused here; C_Ajout_Click tests the length
  // next and gives it a message of its own.
  if (m.size() != 1) return false;
  const unsigned char c = static_cast<unsigned char>(m[0]);
  if (c < 0x20 || c == 0x7F || c == 0xFF) return true;
  const char f = Normaliser_Majuscules(m)[0];
  return f == '-' || f == '#' || f == ' ' || (f >= '0' && f <= '9') || (f >= 'A' && f <= 'Z');
}

// The empty case needs its own test: substr(1) on an empty string throws.
std::string Sans_Premier(const std::string& t) { return t.empty() ? t : t.substr(1); }

// The design, in twips (positions inside the tab pages for their controls).
constexpr double kLargeur = 7860, kHauteur = 5445;
struct Place {
  double x, y, l, h;
};
void Placer(vb::Control& c, Place p) { c.Move(p.x, p.y, p.l, p.h); }

}  // namespace

FrmMotClé::FrmMotClé() : vb::Form("FrmMotClé", true) {
  for (int i = 1; i <= 2; ++i) {
    TitreOnglet.Add(i);
    Onglet.Add(i);
  }
  TitreOnglet.Wire([this](vb::OptionButton& o) { o.Click = [this, i = o.Index()] { TitreOnglet_Click(i); }; });
  // Each control belongs to its tab page, so hiding the page hides the control, and the positions
  // given in Form_Load count from the page's corner.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Grille1, &Tx_MClé, &Tx_LMClé, &ChxIndex, &C_Ajout, &C_Maj,
                                                            &C_Supp, &C_Liste, &CmdMotUp, &CmdMotDown})
    c->SetContainer(&Onglet(1));
  for (vb::Control* c : std::initializer_list<vb::Control*>{
           &GrdMotClé, &GrdDonnéeInd, &GrdDonnéeMar, &CmdAjtMotInd, &CmdAjtMotMar, &CmdSupMotInd, &CmdSupMotMar,
           &CmdMotIndUp, &CmdMotIndDown, &CmdMotMarUp, &CmdMotMarDown})
    c->SetContainer(&Onglet(2));

  // The grids as designed: a heading row and three columns.
  for (vb::MSFlexGrid* g : {&Grille1, &GrdMotClé, &GrdDonnéeInd, &GrdDonnéeMar}) {
    g->SetCols(3);
    g->SetRows(1);
    g->SetFixedCols(0);
    g->SetSelectionMode(vb::flexSelectionByRow);
  }
  Grille1.Click = [this] { Grille1_Click(); };
  C_Ajout.Click = [this] { C_Ajout_Click(); };
  C_Maj.Click = [this] { C_Maj_Click(); };
  C_Supp.Click = [this] { C_Supp_Click(); };
  C_Liste.Click = [this] { C_Liste_Click(); };
  CmdMotUp.Click = [this] { CmdMotUp_Click(); };
  CmdMotDown.Click = [this] { CmdMotDown_Click(); };
  MnuFin.Click = [this] { MnuFin_Click(); };
  Tx_MClé.GotFocus = [this] {
    Tx_MClé.SetSelStart(0);
    Tx_MClé.SetSelLength(vb::Len(Tx_MClé.Text()));
  };
  Tx_LMClé.GotFocus = [this] {
    const long n = vb::Len(Tx_LMClé.Text());
    // The whole label is selected only when the caret stands at either end; a caret placed inside
    // the text stays there.
    if (Tx_LMClé.SelStart() == 0 || Tx_LMClé.SelStart() == n) {
      Tx_LMClé.SetSelStart(0);
      Tx_LMClé.SetSelLength(n);
    }
  };
  // The grids for persons and unions share their handlers, which receive the grid to work on. The
  // pointer g is captured by value, so each handler keeps its own grid after the loop.
  for (vb::MSFlexGrid* g : {&GrdDonnéeInd, &GrdDonnéeMar}) {
    g->Click = [this, g] { Grille_Clic(*g); };
    g->DblClick = [this, g] { Grille_DoubleClic(*g); };
  }
  CmdAjtMotInd.Click = [this] { Ajouter_Donnee(GrdDonnéeInd); };
  CmdAjtMotMar.Click = [this] { Ajouter_Donnee(GrdDonnéeMar); };
  CmdSupMotInd.Click = [this] { Retirer_Donnee(GrdDonnéeInd); };
  CmdSupMotMar.Click = [this] { Retirer_Donnee(GrdDonnéeMar); };
  CmdMotIndUp.Click = [this] { Deplacer_Donnee(GrdDonnéeInd, -1); };
  CmdMotIndDown.Click = [this] { Deplacer_Donnee(GrdDonnéeInd, 1); };
  CmdMotMarUp.Click = [this] { Deplacer_Donnee(GrdDonnéeMar, -1); };
  CmdMotMarDown.Click = [this] { Deplacer_Donnee(GrdDonnéeMar, 1); };

  textes::Poser_LignesAide({
      {&C_Ajout, 1083},      {&C_Liste, 1084},       {&C_Supp, 1085},       {&C_Maj, 1086},
      {&ChxIndex, 1087},     {&Grille1, 1088},       {&Tx_MClé, 1090},      {&CmdMotUp, 1091},
      {&CmdMotDown, 1092},   {&MnuFin, 1039},        {&GrdMotClé, 1328},    {&GrdDonnéeInd, 1329},
      {&GrdDonnéeMar, 1329}, {&CmdAjtMotInd, 1330},  {&CmdAjtMotMar, 1330}, {&CmdSupMotInd, 1331},
      {&CmdSupMotMar, 1331}, {&CmdMotIndUp, 1332},   {&CmdMotMarUp, 1332},  {&CmdMotIndDown, 1333},
      {&CmdMotMarDown, 1333}});
}

// Places the controls, sets the column widths and the offered labels, then fills both tabs.
// Rafraichir comes last because it fills the first grid and brings tab 1 to the front.
void FrmMotClé::Form_Load() {
  textes::Traduire_Feuille(*this);
  // With key preview the form sees Escape in Form_KeyDown whichever control has the focus.
  SetKeyPreview(true);

  // The design.
  Placer(TitreOnglet(1), {120, 90, 2955, 300});
  Placer(TitreOnglet(2), {3180, 90, 2955, 300});
  for (int i = 1; i <= 2; ++i) Placer(Onglet(i), {120, 450, 7620, 4380});
  Placer(MnuFin, {6120, 4950, 1620, 375});
  Placer(Grille1, {120, 240, 4815, 3975});
  Placer(CmdMotUp, {5055, 240, 375, 375});
  Placer(CmdMotDown, {5055, 660, 375, 375});
  Placer(Tx_MClé, {5550, 240, 495, 315});
  Placer(Tx_LMClé, {5550, 660, 1950, 315});
  Placer(ChxIndex, {5550, 1080, 1950, 315});
  Placer(C_Ajout, {5550, 1590, 1950, 375});
  Placer(C_Maj, {5550, 2040, 1950, 375});
  Placer(C_Supp, {5550, 2490, 1950, 375});
  Placer(C_Liste, {5550, 2940, 1950, 375});
  Placer(GrdMotClé, {120, 240, 3015, 3975});
  Placer(CmdAjtMotInd, {3255, 780, 435, 375});
  Placer(CmdSupMotInd, {3255, 1200, 435, 375});
  Placer(GrdDonnéeInd, {3810, 240, 3195, 1905});
  Placer(CmdMotIndUp, {7125, 240, 375, 375});
  Placer(CmdMotIndDown, {7125, 660, 375, 375});
  Placer(CmdAjtMotMar, {3255, 2850, 435, 375});
  Placer(CmdSupMotMar, {3255, 3270, 435, 375});
  Placer(GrdDonnéeMar, {3810, 2310, 3195, 1905});
  Placer(CmdMotMarUp, {7125, 2310, 375, 375});
  Placer(CmdMotMarDown, {7125, 2730, 375, 375});
  // The arrows: characters of the symbol font.
  const std::pair<vb::CommandButton*, const char*> fleches[] = {
      {&CmdMotUp, "\xF1"},     {&CmdMotDown, "\xF2"},    {&CmdMotIndUp, "\xF1"},  {&CmdMotIndDown, "\xF2"},
      {&CmdMotMarUp, "\xF1"},  {&CmdMotMarDown, "\xF2"}, {&CmdAjtMotInd, "\xF0"}, {&CmdAjtMotMar, "\xF0"},
      {&CmdSupMotInd, "\xEF"}, {&CmdSupMotMar, "\xEF"}};
  for (auto [b, c] : fleches) {
    b->SetFontName("Wingdings");
    b->SetCaption(c);
  }
  // A type's marker is a single character.
  Tx_MClé.SetMaxLength(1);
  ChxIndex.SetCaption(Lire_Message(722));
  Move(Left(), Top(), kLargeur, kHauteur);

  // These three act on a chosen type, so they stay disabled until Grille1_Click finds one.
  C_Liste.SetEnabled(false);
  C_Maj.SetEnabled(false);
  C_Supp.SetEnabled(false);
  ChxIndex.SetValue(vb::vbUnchecked);

  // The narrow columns show their headings whole; the values take the rest.
  Grille1.SetColWidth(0, TextWidth("99999"));
  Grille1.SetColWidth(1, TextWidth("99999"));
  for (int c = 0; c <= 1; ++c) Grille1.FitColumnTo(c, 0);
  // Computed after the two narrow columns have been fitted, because it takes what they leave of
  // the grid's width.
  Grille1.SetColWidth(2, Grille1.Width() - Grille1.ColWidth(0) - Grille1.ColWidth(1));
  Grille1.SetColAlignment(0, vb::flexAlignLeftTop);
  Grille1.SetFixedAlignment(0, vb::flexAlignLeftTop);
  for (int c = 1; c <= 2; ++c) {
    Grille1.SetColAlignment(c, vb::flexAlignLeftBottom);
    Grille1.SetFixedAlignment(c, vb::flexAlignLeftBottom);
  }
  for (const char* code : kCodesProposes) Tx_LMClé.AddItem(Convertir_CodeLibelle(code));

  TitreOnglet(1).SetCaption(Lire_Message(960));
  TitreOnglet(2).SetCaption(Lire_Message(162));
  CmdMotUp.SetVisible(false);
  CmdMotDown.SetVisible(false);
  // Called here and not in Rafraichir, so a refresh of the first tab does not reload the data
  // lists.
  Remplir_Donnees();
  Onglet(2).ZOrder(1);
  Onglet(2).SetVisible(false);
  TitreOnglet(1).SetValue(true);
  Rafraichir();
}

// A resize goes through the full refresh: the entry boxes are emptied and tab 1 returns to the
// front.
void FrmMotClé::Form_Resize() {
  if (Loaded()) Rafraichir();
}

// Once shown, the window takes its design size inside its frame, in the
// middle of the main window.
void FrmMotClé::Form_Activate() {
  // The flag lets the sizing happen once, so later activations keep the place the user gave the
  // window. An activation before the window is visible does not use it up.
  if (dimensionnee_ || !Visible()) return;
  dimensionnee_ = true;
  Move(Left(), Top(), kLargeur + (Width() - ScaleWidth()), kHauteur + (Height() - ScaleHeight()));
  // The lower bound of 0 keeps the top-left corner inside the main window when that window is the
  // smaller one: an inner width of 6000 and a form width of 8000 would give -1000, and 0 is used.
  if (vb::MDIForm* principale = vb::TheMDIFrame())
    Move(std::max(0.0, (principale->ScaleWidth() - Width()) / 2), std::max(0.0, (principale->ScaleHeight() - Height()) / 2));
}

void FrmMotClé::Rafraichir() {
  Remplir_Grille1();
  Vider_Saisie();
  TitreOnglet(1).SetValue(true);
  TitreOnglet_Click(1);
}

// Rebuilds the grid with its heading in row 0 and type n in row n. Grille1_Click and the move
// buttons use the row as the type number, so the rows must not be sorted or filtered. The second
// column tells whether the type has an index, that is, a position other than 0; the label is shown
// without its first character.
void FrmMotClé::Remplir_Grille1() {
  Grille1.SetRows(1);
  for (int16_t n = 1; n <= NombreMotsCles; ++n)
    Grille1.AddItem(Lire_Indice(n).substr(0, 1) + "\t" + Lire_Message(Lire_PositionIndice(n) != 0 ? 724 : 725) + "\t" +
                    Sans_Premier(Lire_LibelleIndice(n)));
}

void FrmMotClé::Vider_Saisie() {
  Tx_MClé.SetText("");
  Tx_LMClé.SetText("");
  CmdMotUp.SetVisible(false);
  CmdMotDown.SetVisible(false);
}

// The page of a tab in front; the other is hidden, since a frame does not
// paint its background over the controls of the one behind it.
void FrmMotClé::TitreOnglet_Click(int Index) {
  Onglet(Index).SetVisible(true);
  Onglet(Index).ZOrder(0);
  // Index is 1 or 2, so 3 - Index is the other page.
  Onglet(3 - Index).SetVisible(false);
}

void FrmMotClé::Grille1_Click() {
  const int r = Grille1.Row();
  // An empty grid, or its heading: no definition.
  if (r < 1 || r >= Grille1.Rows() || r > NombreMotsCles) return;
  // The number stays valid only while the numbering does. Methods that add, remove or move a type
  // disable the buttons that depend on it.
  NumeroIndiceChoisi = static_cast<int16_t>(r);
  Tx_MClé.SetText(Grille1.TextMatrix(r, 0));
  Tx_LMClé.SetText(Grille1.TextMatrix(r, 2));
  // The index state is read back from the displayed text, so this must compare with the same
  // message that Remplir_Grille1 writes for an indexed type.
  ChxIndex.SetValue(Grille1.TextMatrix(r, 1) == Lire_Message(724) ? vb::vbChecked : vb::vbUnchecked);
  C_Liste.SetEnabled(true);
  C_Maj.SetEnabled(true);
  C_Supp.SetEnabled(true);
  // The first row cannot move up nor the last one down; with a single type both arrows stay
  // hidden.
  CmdMotUp.SetVisible(r != 1);
  CmdMotDown.SetVisible(r < Grille1.Rows() - 1);
  Grille1.SetCol(0);
  Grille1.SetColSel(2);
}

// Shows the message and returns true in every case; the callers cast the result to void to report
// and leave in one statement.
bool FrmMotClé::Refuser(int32_t message) {
  vb::MsgBox(Lire_Message(message), vb::vbOKOnly);
  return true;
}

// Adds a type under the next free number. Every refusal comes before the first write, so a
// rejected entry changes nothing and stays in the boxes for correction.
void FrmMotClé::C_Ajout_Click() {
  const std::string m = Tx_MClé.Text();
  std::string l = Tx_LMClé.Text();
  if (Marqueur_Refuse(m)) return void(Refuser(718));
  if (m.size() != 1) return void(Refuser(719));
  // The marker must be unique, since the data tab and the index building identify a type by it
  // alone.
  for (int16_t n = 1; n <= NombreMotsCles; ++n)
    if (Lire_Indice(n).starts_with(m)) return void(Refuser(952));
  if (l.find_first_of("#\xFF") != std::string::npos) return void(Refuser(kMsgLibelleInterdit));
  if (NombreMotsCles >= kMaxMotsCles) return void(Refuser(kMsgTropDeTypes));

  ++NombreMotsCles;
  const int16_t n = NombreMotsCles;
  // Position 0 means no index. Otherwise the index is given a place beyond the current end: with
  // FinBase at 1000 it is 1041.
  const int32_t position = ChxIndex.Value() == vb::vbChecked ? FinBase + 41 : 0;
  Ecrire_Indice(n, m, l, position);
  // The record is written first, so the type and its index position are in place when the index is
  // built.
  if (position != 0) Construire_Index(m);
  Ajouter_TypeDonnee(n);
  Remplir_Grille1();
  Vider_Saisie();
  BaseModifiee = "1";
  // The chosen number now names another row: the buttons wait for a choice.
  C_Liste.SetEnabled(false);
  C_Maj.SetEnabled(false);
  C_Supp.SetEnabled(false);
}

// Changes the label and the index choice of the chosen type. Its marker cannot change: it must
// equal the one in the record, or message 720 is shown.
void FrmMotClé::C_Maj_Click() {
  const int16_t n = NumeroIndiceChoisi;
  if (n < 1 || n > NombreMotsCles) return;
  const std::string m = Tx_MClé.Text();
  std::string l = Tx_LMClé.Text();
  if (m == "#") return void(Refuser(718));
  if (m.size() != 1) return void(Refuser(719));
  if (m != Lire_Indice(n).substr(0, 1)) return void(Refuser(720));
  if (l.find_first_of("#\xFF") != std::string::npos) return void(Refuser(kMsgLibelleInterdit));

  const bool indexe = Lire_PositionIndice(n) != 0, voulu = ChxIndex.Value() == vb::vbChecked;
  if (indexe && !voulu) {
    // Giving up the index only sets the position to 0; nothing else is done to the index here.
    Ecrire_Indice(n, m, l, 0);
  } else if (!indexe && voulu) {
    Ecrire_Indice(n, m, l, FinBase + 41);
    Construire_Index(m);
    // Saved at once, as the Save command saves.
    Enregistrer_Base();
  } else {
    // The index choice has not changed, so the record keeps its position and only the label can
    // differ.
    Ecrire_Indice(n, m, l, Lire_PositionIndice(n));
  }
  Remplir_Grille1();
  // The data tab finds its rows by marker, which an update leaves the same, and takes the new
  // label.
  Renommer_Donnee(m, l);
  Vider_Saisie();
  BaseModifiee = "1";
  C_Liste.SetEnabled(false);
  C_Maj.SetEnabled(false);
  C_Supp.SetEnabled(false);
}

void FrmMotClé::C_Supp_Click() {
  const int16_t n = NumeroIndiceChoisi, dernier = NombreMotsCles;
  if (n < 1 || n > dernier) return;
  // The rows of the data tab go by the deleted type's own marker.
  const std::string marqueur = Lire_Indice(n).substr(0, 1);
  // The last entry fills the gap and its old place is zeroed, so the last type takes over the
  // deleted number. Deleting type 2 of 5 copies the 4 bytes at position 17 to position 5, then
  // clears position 17. When the last type is the one deleted, it is copied onto itself and then
  // cleared.
  vb::MidAssign(RepertoireMotsCles, static_cast<long>(n - 1) * 4 + 1, vb::Mid(RepertoireMotsCles, static_cast<long>(dernier - 1) * 4 + 1, 4));
  vb::MidAssign(RepertoireMotsCles, static_cast<long>(dernier - 1) * 4 + 1, Coder_Long(0));
  NombreMotsCles = static_cast<int16_t>(dernier - 1);
  // Must come before the grid is refilled: numbers now lead to other directory entries, and cached
  // records would show the old ones.
  Effacer_CacheIndice();
  Supprimer_Donnee(marqueur);
  Remplir_Grille1();
  Vider_Saisie();
  BaseModifiee = "1";
  C_Liste.SetEnabled(false);
  C_Maj.SetEnabled(false);
  C_Supp.SetEnabled(false);
}

// Exchanges two directory entries, which swaps the numbers of the types without touching their
// records. Types 3 and 4 have their entries at positions 9 and 13. Requires a < b with both inside
// 1 to NombreMotsCles; other pairs are ignored.
void FrmMotClé::Deplacer(int16_t a, int16_t b) {
  if (a < 1 || b > NombreMotsCles || a >= b) return;
  const long pa = static_cast<long>(a - 1) * 4 + 1, pb = static_cast<long>(b - 1) * 4 + 1;
  // Both entries are read before either is written, otherwise the first write would destroy one of
  // them.
  const std::string ea = vb::Mid(RepertoireMotsCles, pa, 4), eb = vb::Mid(RepertoireMotsCles, pb, 4);
  vb::MidAssign(RepertoireMotsCles, pa, eb);
  vb::MidAssign(RepertoireMotsCles, pb, ea);
  Effacer_CacheIndice();
  Rafraichir();
  C_Liste.SetEnabled(false);
  C_Maj.SetEnabled(false);
  C_Supp.SetEnabled(false);
}

void FrmMotClé::CmdMotUp_Click() {
  NumeroIndiceChoisi = static_cast<int16_t>(Grille1.Row());
  // From row 1 this passes 0 as the first number, which Deplacer ignores.
  Deplacer(static_cast<int16_t>(NumeroIndiceChoisi - 1), NumeroIndiceChoisi);
}

void FrmMotClé::CmdMotDown_Click() {
  NumeroIndiceChoisi = static_cast<int16_t>(Grille1.Row());
  // From the last row the second number exceeds the count, and Deplacer ignores it as well.
  Deplacer(NumeroIndiceChoisi, static_cast<int16_t>(NumeroIndiceChoisi + 1));
}

void FrmMotClé::C_Liste_Click() {
  if (Tx_MClé.Text().empty()) return;
  // The picker takes its settings from shared variables: the marker names the type, and the
  // previous choice and starting text are cleared so that nothing carries over from an earlier
  // use.
  MarqueDonnee = Tx_MClé.Text();
  ValeurChoisie.clear();
  TexteDepart.clear();
  Afficher_ChoixValeur();
}

void FrmMotClé::MnuFin_Click() { Unload(); }

void FrmMotClé::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != vb::vbKeyEscape) return;
  // The key is cleared so that it has no further effect once the form has handled it.
  KeyCode = 0;
  Unload();
}

// Closing is refused while the data lists have changed and the person window is open. The return
// after Cancel skips the saving, so the edits stay in the window and are stored at the next close
// that is accepted.
void FrmMotClé::Form_QueryUnload(int& Cancel, int) {
  if (ListesDonneesModifiees == "1" && vb::FindForm("FrmMisajour")) {
    vb::MsgBox(Lire_Message(961), vb::vbOKOnly);
    Cancel = 1;
    return;
  }
  Enregistrer_Donnees();
}
