/*
 * Searches the unions by spouses' names, marriage place and years, and lists them in a grid from
 * which they can be shown, edited, set aside, printed or exported. C_Recherche_Click copies the
 * criteria into a RechercheCouple, which finds unions through an index or by a walk and hands each
 * number to Ajouter_Ligne. Column 0 of the grid keeps that number; the later actions get it back
 * through Union_Ligne, and those on one person pick the spouse with Conjoint_Affiche. While a walk
 * runs, parcours_ reports it and the commands do nothing.
 */
#include "ui/search/frm_rech_couple.h"

#include <algorithm>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/life_dates.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/main/choix_valeur.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/search/marques_export.h"
#include "ui/search/recherche_couple.h"
#include "ui/search/sortie_recherche.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr double kLargeur = 8865, kMarge = 120, kLigne = 315, kPas = 420, kBouton = 375;
constexpr double kHautCriteres = 1500, kHautBoutons = 520, kLargeurAnnees = 2200;

// Str puts a space in the sign's place before a number that is not negative, and substr drops it:
// 12 gives " 12", then "12". A negative number would lose its minus sign, so this is for counts
// and record numbers.
std::string Nombre(int32_t n) { return vb::Str(n).substr(1); }

// The first names are criteria of the current edition only.
bool Avec_Prenoms() { return EditionCourante().Programme() == Edition::Telvora2001; }

}  // namespace

// Builds and wires the window. Controls are put in their picture box or panel before they are
// moved, because positions count from the container's corner.
FrmRechCouple::FrmRechCouple() : vb::Form("FrmRechCouple", true) {
  // Both elements must exist before Label1(0) and Label1(1) are placed further down.
  Label1.Add(0);
  Label1.Add(1);
  Move(0, 0, kLargeur, 6400);
  Picture1.Move(0, 0, kLargeur, kHautCriteres);
  struct Rangee {
    vb::Label* libelle;
    vb::TextBox* boite;
    vb::CommandButton* bouton;
    vb::TextBox* prenom;
  } const rangees[] = {{&LblEpoux, &TxtEpoux, &CmdEpoux, &TxtPrEpoux},
                       {&LblEpouse, &TxtEpouse, &CmdEpouse, &TxtPrEpouse},
                       {&LblLieuMar, &TxtLieuMar, &CmdLieuMar, nullptr}};
  // The rows start at 120, 540 and 960. The place row has no first name box, hence the null
  // pointer tested below.
  for (int i = 0; i < 3; ++i) {
    const Rangee& r = rangees[i];
    const double y = kMarge + i * kPas;
    for (vb::Control* c : {static_cast<vb::Control*>(r.libelle), static_cast<vb::Control*>(r.boite),
                           static_cast<vb::Control*>(r.bouton)})
      c->SetContainer(&Picture1);
    r.libelle->Move(kMarge, y + 30, 1450, 285);
    r.boite->Move(1600, y, 1900, kLigne);
    r.bouton->Move(3530, y, 330, kLigne);
    // The caption is a character code meant for this symbol font; in a text font it would show as
    // a letter.
    r.bouton->SetFontName("Wingdings");
    r.bouton->SetCaption("\xF2");
    if (r.prenom) {
      r.prenom->SetContainer(&Picture1);
      r.prenom->Move(3950, y, 1900, kLigne);
    }
  }
  TxtNombre.SetContainer(&Picture1);
  // Uses the room left free in the third row, where the two others have their first name box.
  TxtNombre.Move(3950, kMarge + 2 * kPas + 30, 2400, 285);
  Panel3D13.SetContainer(&Picture1);
  Panel3D13.Move(kLargeur - kLargeurAnnees - 2 * kMarge, 30, kLargeurAnnees, kHautCriteres - 120);
  for (vb::Control* c : {static_cast<vb::Control*>(&Label1(0)), static_cast<vb::Control*>(&TxtAdeb),
                         static_cast<vb::Control*>(&Label1(1)), static_cast<vb::Control*>(&TxtAfin)})
    c->SetContainer(&Panel3D13);
  Label1(0).Move(kMarge, 360, 800, 285);
  TxtAdeb.Move(1000, 330, 700, kLigne);
  Label1(1).Move(kMarge, 780, 800, 285);
  TxtAfin.Move(1000, 750, 700, kLigne);

  // Columns: 0 the union's number, 1 the children in common, 2 to 4 the husband's mark, name and
  // life dates, 5 to 7 the same for the wife, 8 the marriage date and place. Ajouter_Ligne must
  // keep to this order. With no fixed rows, row 0 is the first result and Rows() the number of
  // results.
  Grille1.SetCols(9);
  Grille1.SetRows(0);
  Grille1.SetFixedRows(0);
  Grille1.SetFixedCols(0);
  Grille1.SetSelectionMode(vb::flexSelectionByRow);
  Grille1.Move(0, kHautCriteres, kLargeur, 3500);

  Picture2.Move(0, kHautCriteres + 3500, kLargeur, kHautBoutons);
  vb::CommandButton* boutons[] = {&C_Recherche, &C_Affichage, &C_Maj, &CmdEcarter, &CmdImprimer, &CmdExporter, &MnuFin};
  // Seven equal buttons with six gaps of 60: (8865 - 240 - 360 - 240) / 7 is about 1146. A button
  // added to the array needs the 7 and the 6 changed here and the loop's bound with them.
  const double largeur = (kLargeur - 2 * kMarge - 6 * 60 - 240) / 7;
  for (int i = 0; i < 7; ++i) {
    boutons[i]->SetContainer(&Picture2);
    boutons[i]->Move(kMarge + i * (largeur + 60), 60, largeur, kBouton);
  }
  MnuFin.SetCancel(true);

  // The box pointer is captured by value, so that each handler keeps its own box once the loop is
  // over.
  for (vb::TextBox* b : {&TxtEpoux, &TxtEpouse, &TxtLieuMar})
    b->Change = [this, b] {
      recherche::Replier_Saisie(*b);
      Critere_Change();
    };
  // No call of Critere_Change here: a first name has no say in whether the search is allowed.
  for (vb::TextBox* b : {&TxtPrEpoux, &TxtPrEpouse}) b->Change = [b] { recherche::Replier_Saisie(*b); };
  for (vb::TextBox* b : {&TxtAdeb, &TxtAfin}) {
    b->Change = [this] { Critere_Change(); };
    // A year is completed on leaving the box, since a half-typed one cannot be told from a short
    // one while typing goes on.
    b->LostFocus = [b] { recherche::Completer_Annee(*b); };
  }
  for (vb::TextBox* b : {&TxtEpoux, &TxtEpouse, &TxtLieuMar, &TxtPrEpoux, &TxtPrEpouse, &TxtAdeb, &TxtAfin})
    b->GotFocus = [b] { recherche::Selectionner_Texte(*b); };
  CmdEpoux.Click = [this] { Choisir_Valeur(TxtEpoux, "|"); };
  CmdEpouse.Click = [this] { Choisir_Valeur(TxtEpouse, "|"); };
  CmdLieuMar.Click = [this] { Choisir_Valeur(TxtLieuMar, "@"); };
  C_Recherche.Click = [this] { C_Recherche_Click(); };
  Grille1.Click = [this] { Grille1_Click(); };
  Grille1.DblClick = [this] { Grille1_DblClick(); };
  Grille1.KeyDown = [this](int& code, int shift) { Grille1_KeyDown(code, shift); };
  Grille1.MouseDown = [this](int b, int s, double x, double y) { Grille1_MouseDown(b, s, x, y); };
  Grille1.MouseMove = [this](int b, int, double x, double y) { glisser_.Deplacer(Grille1, b, x, y); };
  Grille1.MouseUp = [this](int, int, double, double) { glisser_.Annuler(); };
  C_Affichage.Click = [this] { C_Affichage_Click(); };
  C_Maj.Click = [this] { C_Maj_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
  CmdExporter.Click = [this] { CmdExporter_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  MnuFin.Click = [this] { MnuFin_Click(); };

  textes::Poser_LignesAide({
      {&C_Recherche, 1105}, {&C_Affichage, 1103}, {&C_Maj, 1104},     {&CmdEcarter, 1108},
      {&CmdImprimer, 1115}, {&CmdEpoux, 1114},    {&CmdEpouse, 1114}, {&CmdLieuMar, 1114},
      {&Grille1, 1116},     {&MnuFin, 1039}});
}

void FrmRechCouple::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetWidth(kLargeur);
  vb::Centrer_DansCadre(*this);
  SetKeyPreview(true);
  // C_Recherche_Click makes the same test before it reads these boxes, so hidden ones never narrow
  // a search.
  if (!Avec_Prenoms()) {
    TxtPrEpoux.SetVisible(false);
    TxtPrEpouse.SetVisible(false);
  }
  // The search button waits for Critere_Change, print and export for a result, the others for a
  // click in the grid.
  for (vb::CommandButton* b : {&CmdImprimer, &CmdExporter, &C_Affichage, &C_Maj, &C_Recherche, &CmdEcarter})
    b->SetEnabled(false);
  // One unit wide: the union's number stays in the row for Union_Ligne without being readable on
  // screen.
  Grille1.SetColWidth(0, 1);
  Grille1.SetColWidth(1, TextWidth(" M "));
  for (int c : {2, 5}) Grille1.SetColWidth(c, TextWidth("**M**"));
  for (int c : {3, 4, 6, 7, 8}) Grille1.SetColWidth(c, TextWidth("999999999999"));
  for (int c : {4, 7}) Grille1.SetColAlignment(c, 4);
}

void FrmRechCouple::Form_Resize() {
  // The grid gets what the two bars leave. At a height of 1800 that would be 1800 - 1500 - 520 =
  // -220, so the window is made taller first and nothing is laid out in this call.
  if (ScaleHeight() < 2000) {
    SetHeight(Picture1.Height() + Picture2.Height() + 800);
    return;
  }
  Picture1.SetWidth(ScaleWidth());
  Grille1.Move(0, Picture1.Height(), ScaleWidth(), ScaleHeight() - Picture1.Height() - Picture2.Height());
  Picture2.Move(0, ScaleHeight() - Picture2.Height(), ScaleWidth());
  // The layout is done twice, the second time after pending events have been handled, so that it
  // uses settled sizes. The flag marks the first pass; the second clears it instead of starting a
  // third.
  if (!miseEnPage_) {
    miseEnPage_ = true;
    vb::DoEvents();
    Form_Resize();
  } else {
    miseEnPage_ = false;
  }
  Panel3D13.SetLeft(ScaleWidth() - Panel3D13.Width());
}

void FrmRechCouple::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  // Clearing the code uses up the Escape key, so that the control with the focus does not receive
  // it too.
  KeyAscii = 0;
  MnuFin_Click();
}

// Closing during a walk is left to parcours_; C_Recherche_Click then unloads the window itself
// once the walk has returned.
void FrmRechCouple::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) { parcours_.Refuser_Fermeture(Cancel); }

// One filled box among the five is enough. The button also becomes the one that Enter presses, and
// loses that role when the last criterion is emptied.
void FrmRechCouple::Critere_Change() {
  // The first names alone do not make a search.
  const bool un = !TxtEpoux.Text().empty() || !TxtEpouse.Text().empty() || !TxtLieuMar.Text().empty() ||
                  !TxtAdeb.Text().empty() || !TxtAfin.Text().empty();
  C_Recherche.SetEnabled(un);
  C_Recherche.SetDefault(un);
}

// Talks to the value list through globals: MarqueDonnee and TexteDepart go in, ValeurChoisie comes
// back. It is emptied first, so that a list closed without a choice leaves the box as it was
// rather than filling in an earlier pick.
void FrmRechCouple::Choisir_Valeur(vb::TextBox& boite, const std::string& marque) {
  if (parcours_.EnCours()) return;
  MarqueDonnee = marque;
  ValeurChoisie.clear();
  TexteDepart = boite.Text();
  Afficher_ChoixValeur();
  if (!ValeurChoisie.empty()) boite.SetText(ValeurChoisie);
}

void FrmRechCouple::C_Recherche_Click() {
  if (parcours_.EnCours()) return;
  recherche::RechercheCouple r;
  r.epoux = TxtEpoux.Text();
  r.epouse = TxtEpouse.Text();
  r.lieu = TxtLieuMar.Text();
  r.debut = TxtAdeb.Text();
  r.fin = TxtAfin.Text();
  if (Avec_Prenoms()) {
    r.prenomEpoux = TxtPrEpoux.Text();
    r.prenomEpouse = TxtPrEpouse.Text();
  }
  // The same five criteria as in Critere_Change: with only a first name typed, message 561 answers
  // and the current list stays.
  if (r.epoux.empty() && r.epouse.empty() && r.lieu.empty() && r.debut.empty() && r.fin.empty()) {
    vb::MsgBox(Lire_Message(561), vb::vbOKOnly);
    return;
  }
  // From here the former result is gone, even if the question before a walk is answered No.
  Grille1.SetRows(0);
  Grille1.SetColWidth(0, 1);
  Grille1.SetColWidth(1, TextWidth(" M "));
  // Back to the starting widths, because Ajouter_Ligne only ever widens columns and a long name of
  // the last search would keep its room.
  for (int c : {3, 4, 6, 7, 8}) Grille1.SetColWidth(c, TextWidth("999999999999"));
  for (int c : {2, 5}) Grille1.SetColWidth(c, 300);
  for (vb::CommandButton* b : {&CmdImprimer, &CmdExporter, &C_Affichage, &C_Maj}) b->SetEnabled(false);
  MarqueDonnee = r.Marqueur();
  // A copy of its own, since Choisir_Valeur overwrites MarqueDonnee: the printed output must carry
  // the mark of the search that filled the grid.
  marqueSortie_ = r.Marqueur();

  int32_t trouvees = 0;
  // Receives one union at a time; the true it returns asks for the next, so the list has no upper
  // limit here.
  auto ligne = [&](int32_t m) {
    ++trouvees;
    Ajouter_Ligne(m);
    return true;
  };
  // A definition other than 0 names an index that answers these criteria directly. With 0 the
  // unions have to be walked through, which is asked first with question 559.
  if (const int16_t d = r.Definition_Index()) {
    vb::Hourglass sablier;
    r.Par_Index(d, ligne);
  } else {
    if (vb::MsgBox(Lire_Message(559), vb::vbYesNo + vb::vbQuestion) == vb::vbNo) return;
    const bool suite = parcours_.Executer([&](const std::function<bool()>& continuer) {
      vb::Hourglass sablier;
      r.Par_Parcours(ligne, continuer);
    });
    // False means that the window has to go: it is unloaded and left at once, since the lines
    // below would work on its controls.
    if (!suite) {
      Unload();
      return;
    }
  }
  CmdImprimer.SetEnabled(trouvees > 0);
  CmdExporter.SetEnabled(trouvees > 0);
  // With no result, message 566 stands alone; otherwise the number of rows comes before message
  // 565.
  TxtNombre.SetCaption(trouvees == 0 ? Lire_Message(566) : Nombre(Grille1.Rows()) + Lire_Message(565));
  // An empty grid has no row 0 to select.
  if (Grille1.Rows() > 0) {
    Grille1.SetRow(0);
    Grille1.SetCol(0);
  }
}

void FrmRechCouple::Ajouter_Ligne(int32_t m) {
  const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
  auto conjoint = [](int32_t p) {
    // A missing spouse still takes three cells. For a union without a wife, columns 5 to 7 stay
    // empty and the date still lands in column 8; with fewer tabs it would slide to the left.
    if (p == 0) return std::string("\t\t");
    return Marque_ParentsManquants(p) + "\t" + Nom_Personne(p) + "\t" + Calculer_DatesVie(p);
  };
  const std::string nomH = h ? Nom_Personne(h) : std::string(), nomF = w ? Nom_Personne(w) : std::string();
  const std::string date = recherche::Date_LieuCouple(m);
  Grille1.AddItem(Nombre(m) + "\t" + Nombre(recherche::Enfants_Communs(m)) + "\t" + conjoint(h) + "\t" + conjoint(w) +
                  "\t" + date);
  // Only the names and the date with its place can outgrow their column. The added X leaves a
  // margin after the text, and an empty date does not touch the width.
  const std::pair<int, const std::string*> larges[] = {{3, &nomH}, {6, &nomF}, {8, &date}};
  for (const auto& [c, texte] : larges) {
    if (c == 8 && texte->empty()) continue;
    const double l = TextWidth(*texte + "X");
    if (Grille1.ColWidth(c) < l) Grille1.SetColWidth(c, l);
  }
}

// Gives 0 for a row outside the grid, which the callers take as no union.
int32_t FrmRechCouple::Union_Ligne(int r) const {
  if (r < 0 || r >= Grille1.Rows()) return 0;
  return static_cast<int32_t>(vb::Val(Grille1.TextMatrix(r, 0)));
}

// Picks the person that stands for the union: the husband when his name is among the criteria,
// otherwise the wife, and the other spouse when the first is missing. With TxtEpoux empty, husband
// 12 and no wife, premier is 0 and autre 12, so 12 is returned. The result is 0 for a number out
// of range or a union without spouses.
int32_t FrmRechCouple::Conjoint_Affiche(int32_t m) const {
  if (m <= 0 || m > NumeroMaxMariage) return 0;
  const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
  const int32_t premier = TxtEpoux.Text().empty() ? w : h, autre = premier == h ? w : h;
  return premier != 0 ? premier : autre;
}

void FrmRechCouple::Grille1_Click() {
  if (Grille1.Rows() > 0) {
    C_Affichage.SetEnabled(true);
    C_Maj.SetEnabled(true);
    CmdEcarter.SetEnabled(true);
  }
}

void FrmRechCouple::Grille1_DblClick() {
  if (Grille1.Rows() == 0 || parcours_.EnCours()) return;
  // The press that began the double click armed a drag in Grille1_MouseDown; it is dropped before
  // the display changes.
  glisser_.Annuler();
  recherche::Centrer_Graphique(Conjoint_Affiche(Union_Ligne(Grille1.Row())));
}

void FrmRechCouple::Grille1_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == vb::vbKeyDelete && Grille1.Rows() > 0) CmdEcarter_Click();
}

// The row under the pointer becomes the current one before the drag is armed, so that the person
// dragged is the one pressed on. A press below the last row keeps the current row. The buttons are
// enabled at the press already, without waiting for the click.
void FrmRechCouple::Grille1_MouseDown(int /*Button*/, int /*Shift*/, double X, double Y) {
  if (Grille1.Rows() == 0) return;
  if (Grille1.MouseRow() < Grille1.Rows()) Grille1.SetRow(Grille1.MouseRow());
  glisser_.Appuyer(Grille1, Conjoint_Affiche(Union_Ligne(Grille1.Row())), X, Y);
  Grille1_Click();
}

void FrmRechCouple::C_Affichage_Click() {
  if (parcours_.EnCours() || !recherche::Ligne_Choisie(Grille1)) return;
  recherche::Centrer_Graphique(Conjoint_Affiche(Union_Ligne(Grille1.Row())));
}

void FrmRechCouple::C_Maj_Click() {
  if (parcours_.EnCours() || !recherche::Ligne_Choisie(Grille1)) return;
  recherche::Ouvrir_Fiche(Conjoint_Affiche(Union_Ligne(Grille1.Row())));
}

// Also reached by the Delete key. Print and export read the grid when they run, so they follow the
// rows it then holds.
void FrmRechCouple::CmdEcarter_Click() {
  if (!parcours_.EnCours()) recherche::Ecarter_Ligne(Grille1, TxtNombre);
}

void FrmRechCouple::MnuFin_Click() { Unload(); }

// Turns the rows into a list of persons in grid order, up to two for each union. Someone who
// appears in two listed unions is added twice, as nothing here removes repeats.
void FrmRechCouple::CmdImprimer_Click() {
  if (parcours_.EnCours()) return;
  recherche::SortieRecherche sortie;
  // The husband then the wife of each row; a spouse the union lacks is left out.
  for (int r = 0; r < Grille1.Rows(); ++r) {
    const int32_t m = Union_Ligne(r);
    if (m <= 0 || m > NumeroMaxMariage) continue;
    for (const int32_t p : {Lire_Epoux(m), Lire_Epouse(m)})
      if (p != 0) sortie.liste += Coder_NumeroListe(p);
  }
  // The label is made of the filled name and place boxes, each followed by a space: DUPONT and
  // MARTIN give "DUPONT MARTIN ". First names and years do not appear in it.
  for (const vb::TextBox* t : {&TxtEpoux, &TxtEpouse, &TxtLieuMar})
    if (!t->Text().empty()) sortie.libelle.append(t->Text()).append(" ");
  sortie.marque = marqueSortie_;
  sortie.titreHtml = std::string(sortie.libelle).append(" ");
  recherche::Sortie_Recherche(sortie);
}

// Passes on the union numbers, not the persons, one for each row and in the order shown.
void FrmRechCouple::CmdExporter_Click() {
  if (parcours_.EnCours()) return;
  std::vector<int32_t> unions;
  for (int r = 0; r < Grille1.Rows(); ++r) unions.push_back(Union_Ligne(r));
  recherche::Exporter_Couples(unions);
}
