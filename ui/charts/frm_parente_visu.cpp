/*
 * Draws a set of persons as a chart of coloured name boxes joined by lines, in rows or in columns,
 * and lets the user stretch it, scroll it and act on a box. Form_Load reads the person list and
 * the mode from shared settings into arbre_, which supplies boxes, generations and links; the
 * drawing code only turns these into labels and lines. Resizing, stretching, changing the layout
 * and refreshing all redraw through Dessiner_Arbre, which checks the size before calling Dessiner.
 * Box j of arbre_ is label j - 1 of Descendant, and removing a box must keep the two numberings in
 * step. A left click stores the person in personneMenu_, which the popup menu's handlers read
 * afterwards.
 */
#include "ui/charts/frm_parente_visu.h"

#include <QLabel>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <unordered_set>

#include "base/display_names.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/gradient.h"
#include "common/message.h"
#include "platform/draw/image_surface.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "base/ranks.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/search/resultats.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// Above this number of boxes Dessiner_Arbre shows a message and creates no label.
constexpr int32_t kCasesMax = 254;
constexpr int32_t kUnionsExaminees = 200;
// Font size from which Ajuster_Police starts; it only reduces from there, so this is also the
// largest size a name can have.
constexpr double kTailleAjustement = 20;
constexpr int32_t kNoir = 0;
// These are the positions given by the order of the Toolbar1.Add calls in the constructor, so a
// button inserted there shifts the numbers here.
constexpr int kBoutonFermer = 1, kBoutonImprimer = 3, kBoutonExporter = 5, kBoutonRafraichir = 7, kBoutonLargeur = 9, kBoutonHauteur = 10,
              kBoutonArrangement = 12;
constexpr int32_t kBarreMax = 32767;
// Distance the picture moves for one unit of a scroll bar. With the maximum of 32,767 units a bar
// can shift the picture by at most 3,276,700.
constexpr double kPasBarre = 100;

// A scroll bar shown over 0 to M, a twentieth and a quarter of M a step, at
// `valeur` (M at most); setting the value moves the picture.
void Regler_Barre(vb::ScrollBar& barre, int32_t M, int32_t valeur) {
  barre.SetVisible(true);
  barre.SetMin(0);
  barre.SetMax(M);
  // For M = 51 the steps are 2.55 and 12.75, rounded to 3 and 13.
  barre.SetSmallChange(vb::CLng(M / 20.0));
  barre.SetLargeChange(vb::CLng(M / 4.0));
  // The value comes last, once the range is in place. A position past M, which a shrunk picture
  // can give, is brought back to M.
  barre.SetValue(std::min(M, valeur));
}

// x to the nearest whole number, a half going to the even neighbour.
double Entier(double x) { return static_cast<double>(vb::CLng(x)); }

// The result indexes PoliceNiveau and TaillePoliceNiveau, so a setting outside 0 to 4 is brought
// to the nearest end.
int16_t Presentation() { return std::clamp<int16_t>(TypePresentation, 0, 4); }

}  // namespace

FrmParentéVisu::FrmParentéVisu() : vb::Form("FrmParentéVisu", true) {
  Move(0, 0, 9600, 7200);
  Toolbar1.SetAlign(vb::vbAlignTop);
  // Buttons 1 to 12; the even ones and 11 separate the groups.
  for (int i = 1; i <= 12; ++i) {
    // The separators are exactly 2, 4, 6, 8 and 11. Buttons 10 and 12 are drop-downs, and 1 and 5
    // are plain buttons.
    const bool separateur = i == 2 || i == 4 || i == 6 || i == 8 || i == 11;
    const bool deroulant = i == 3 || i == 7 || i == 9 || i == 10 || i == 12;
    vb::Button& b = Toolbar1.Add(-1, "B" + std::to_string(i), {},
                                 separateur ? vb::tbrSeparator : deroulant ? vb::tbrDropdown : vb::tbrDefault);
    if (i == 3 || i == 9 || i == 10 || i == 12) {
      b.AddMenu(1, "1", {});
      b.AddMenu(2, "2", {});
    } else if (i == 7) {
      b.AddMenu(1, "1", {});
    }
  }
  Cadre.SetAutoRedraw(true);
  Cadre.Move(0, 0, 9600, 7200);
  // Label 0 exists as long as the window does; Dessiner loads the others from 1 upwards. It stays
  // hidden until a drawing has placed it.
  vb::Label& l = Descendant.Add(0);
  l.SetContainer(&Cadre);
  l.SetAlignment(vb::vbCenter);
  l.SetVisible(false);
  DéfilementH1.Move(0, 6945, 9345, 255);
  DéfilementV1.Move(9345, 0, 255, 6945);
  DéfilementH1.SetVisible(false);
  DéfilementV1.SetVisible(false);
  // A stretched picture moves under the tool bar and the scroll bars.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Toolbar1, &DéfilementH1, &DéfilementV1}) c->ZOrder(0);
  Toolbar1.widget()->setAutoFillBackground(true);
  MnuPopup.SetVisible(false);
  MnuSep.SetCaption("-");

  Toolbar1.ButtonClick = [this](vb::Button& b) { Toolbar1_ButtonClick(b); };
  Toolbar1.ButtonMenuClick = [this](vb::ButtonMenu& m) { Toolbar1_ButtonMenuClick(m); };
  DéfilementH1.Change = [this] { DéfilementH1_Change(); };
  DéfilementV1.Change = [this] { DéfilementV1_Change(); };
  Descendant.Wire([this](vb::Label& l) {
    // The index is captured by value for each label, so the handler knows which box was pressed.
    l.MouseDown = [this, i = l.Index()](int b, int sh, double x, double y) { Descendant_MouseDown(i, b, sh, x, y); };
    l.SetHelpLine([] { return Lire_Message(1164); });
  });
  MnuMaj.Click = [this] { MnuMaj_Click(); };
  MnuSuppression.Click = [this] { MnuSuppression_Click(); };
  MnuAffichage.Click = [this] { MnuAffichage_Click(); };
}

void FrmParentéVisu::Form_Load() {
  textes::Traduire_Feuille(*this);
  arbre_.NombreCases = 0;
  SetKeyPreview(true);
  // The viewer fills the main window's inner area when there is one; otherwise it keeps the
  // constructor's size.
  if (vb::MDIForm* principale = vb::TheMDIFrame()) Move(0, 0, principale->ScaleWidth(), principale->ScaleHeight());
  Cadre.SetBackColor(CouleurFond);
  Cadre.Move(0, 0, ScaleWidth(), ScaleHeight());
  // The input, read once: later changes of EnsembleVisu reach only the
  // viewers opened afterwards.
  const int32_t n = Nombre_NumerosListe(EnsembleVisu);
  arbre_.EnsembleInitial.clear();
  for (int32_t k = 1; k <= n; ++k) arbre_.EnsembleInitial.push_back(Lire_NumeroListe(EnsembleVisu, k));
  arbre_.ModeArbre = ModeVisu;
  // An empty list leaves NombreCases at 0, and Dessiner_Arbre then returns without drawing.
  if (!arbre_.EnsembleInitial.empty()) {
    arbre_.GenerationsRecherche = GenerationsRecherche;
    arbre_.Fenetre = this;
    arbre_.Charger_Ensemble(arbre_.EnsembleInitial);
  }
  // Makes the first drawing create and fill the labels; Dessiner sets it to "1" once it has
  // finished.
  casesCreees_ = "0";
}

// A new window size drops any stretch: the picture is fitted again to the area under the tool bar,
// both scroll bars are hidden and the boxes are laid out afresh.
void FrmParentéVisu::Form_Resize() {
  const double haut = Toolbar1.Height();
  Cadre.Move(0, haut, ScaleWidth(), std::max(0.0, ScaleHeight() - haut));
  DéfilementH1.SetVisible(false);
  DéfilementV1.SetVisible(false);
  Dessiner_Arbre();
}

void FrmParentéVisu::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == vb::vbKeyEscape) Unload();
}

void FrmParentéVisu::Toolbar1_ButtonClick(vb::Button& Button) {
  switch (Button.Index()) {
    case kBoutonFermer: Unload(); break;
    case kBoutonExporter: Exporter_Ensemble(); break;
    case kBoutonRafraichir: Rafraichir_Arbre(); break;
    default: break;
  }
}

// The tool bar opens a button's drop-down menu just before one of its
// entries is chosen: BoutonDeroule is that button.
void FrmParentéVisu::Toolbar1_ButtonMenuClick(vb::ButtonMenu& ButtonMenu) {
  boutonDeroule_ = static_cast<int16_t>(ButtonMenu.Parent().Index());
  const int entree = ButtonMenu.Index();
  switch (boutonDeroule_) {
    case kBoutonImprimer:
      if (entree == 1) Imprimer_Visu();
      else if (entree == 2) Editer_Parente();
      break;
    case kBoutonRafraichir: Basculer_Disposition(); break;
    case kBoutonLargeur:
      if (entree == 1) Elargir_Arbre();
      else if (entree == 2) Retrecir_Arbre();
      break;
    case kBoutonHauteur:
      if (entree == 1) Allonger_Arbre();
      else if (entree == 2) Raccourcir_Arbre();
      break;
    case kBoutonArrangement:
      if (entree == 1) Choisir_Ascendants();
      else if (entree == 2) Choisir_Descendants();
      break;
    default: break;
  }
}

// A value of 24 puts the left edge at -2400. Barre_Horizontale does the reverse division to find
// the bar's value from the picture's position.
void FrmParentéVisu::DéfilementH1_Change() { Cadre.SetLeft(-kPasBarre * DéfilementH1.Value()); }
void FrmParentéVisu::DéfilementV1_Change() { Cadre.SetTop(TH() - kPasBarre * DéfilementV1.Value()); }

void FrmParentéVisu::Descendant_MouseDown(int Index, int Button, int /*Shift*/, double /*X*/, double /*Y*/) {
  // Labels count from 0 and boxes from 1.
  const int32_t p = arbre_.Lire_Case(Index + 1);
  // Any button but the left one opens the relatives menu and leaves personneMenu_ as it was.
  if (Button != vb::vbLeftButton) {
    Menu_Famille(p);
    return;
  }
  personneMenu_ = p;
  MnuNom.SetCaption(Nom_DatesVie(p));
  // A person deleted since the viewer opened is neither shown nor edited.
  const bool valide = Personne_Valide(p) != 0;
  MnuMaj.SetEnabled(valide);
  MnuAffichage.SetEnabled(valide);
  PopupMenu(MnuPopup);
}

// The relatives of p in the main window's person menu: p itself (choosing
// it centres the family chart), then its parents, spouses, children and
// linked persons under their headings, at most 200 of each.
void FrmParentéVisu::Menu_Famille(int32_t p) {
  std::vector<ElementFamille> elements{{Nom_DatesVie(p), Personne_Valide(p) != 0, std::to_string(p)}};
  // A heading, then the persons lire(1), lire(2)... up to the first -1.
  auto section = [&](int32_t message, auto lire) {
    // A section without a first person gets no heading either.
    if (lire(1) < 0) return;
    elements.push_back({Lire_Message(message), false, ""});
    for (int32_t k = 1; k <= kUnionsExaminees; ++k) {
      const int32_t x = lire(k);
      if (x < 0) break;
      elements.push_back({"* " + Nom_DatesVie(x), Personne_Valide(x) != 0, std::to_string(x)});
    }
  };
  // For readers that mark the end of their list with 0, where section expects a negative number.
  auto jusqua_zero = [](int32_t x) { return x == 0 ? -1 : x; };
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  // Unknown parents are left out beforehand, so a person with only a mother, say 7, gives 7 and
  // then -1 instead of stopping at the missing father.
  std::vector<int32_t> parents;
  for (int32_t x : {pere, mere})
    if (x != 0) parents.push_back(x);
  section(592, [&](int32_t k) { return k <= static_cast<int32_t>(parents.size()) ? parents[static_cast<size_t>(k - 1)] : -1; });
  const bool homme = Lire_Sexe(p) == "H";
  // Only a union number of 0 ends this list. A union whose spouse is recorded as 0 still gives an
  // entry, and the unions after it are still read.
  section(579, [&](int32_t k) {
    const int32_t m = Union_Personne(p, k);
    return m == 0 ? -1 : homme ? Lire_Epouse(m) : Lire_Epoux(m);
  });
  section(666, [&](int32_t k) { return jusqua_zero(Enfant_Personne(p, k)); });
  section(910, [&](int32_t k) { return jusqua_zero(Lien_Personne(p, k)); });
  Montrer_MenuFamille(elements);
}

void FrmParentéVisu::MnuMaj_Click() {
  // Validity is tested again when the entry is chosen, not only when the menu was opened.
  if (Personne_Valide(personneMenu_) != 0) Ouvrir_FichePersonne(personneMenu_);
}

void FrmParentéVisu::MnuAffichage_Click() {
  if (Personne_Valide(personneMenu_) != 0) recherche::Centrer_Graphique(personneMenu_);
}

// Removes the first box that holds the person of the last left click, then offers to lay the chart
// out again. If the person is no longer in the chart, nothing happens.
void FrmParentéVisu::MnuSuppression_Click() {
  const int32_t N = arbre_.NombreCases;
  int32_t k = 1;
  while (k <= N && arbre_.Lire_Case(k) != personneMenu_) ++k;
  if (k > N) return;
  arbre_.Retirer_Case(k);
  if (N == 1) {
    // The first label belongs to the window: the view is emptied.
    Descendant(0).SetVisible(false);
    return;
  }
  // The last label takes the place of the removed one and is unloaded, so that labels stay
  // numbered without a hole: with N = 5 and k = 2, label 4 is copied over label 1. This relies on
  // Retirer_Case having put the last box into slot k in the same way.
  Case(k).CopyFrom(Descendant(N - 1));
  Descendant.Unload(N - 1);
  const int reponse = vb::MsgBox(Lire_Message(596), vb::vbYesNo, Lire_Message(597));
  SetFocus();  // the keys (Escape) come back to the viewer
  // Without a Yes the levels are not worked out again and the lines already drawn stay as they
  // are.
  if (reponse != vb::vbYes) return;
  arbre_.Calculer_Niveaux();
  Dessiner_Arbre();
}

// Switches between rows (empty string) and columns ("1"). The picture goes back to its unstretched
// size, so the scroll bars are hidden before redrawing.
void FrmParentéVisu::Basculer_Disposition() {
  const bool colonnes = arbreHorizontal_.empty();
  arbreHorizontal_ = colonnes ? "1" : "";
  Toolbar1.Buttons(kBoutonRafraichir).Menu(1).SetText(Lire_Message(colonnes ? 594 : 185));
  Cadre.Move(0, TH(), W0(), std::max(0.0, H0()));
  DéfilementH1.SetVisible(false);
  DéfilementV1.SetVisible(false);
  Dessiner_Arbre();
}

// Works out the bar's range from the picture's present width, so the picture must be resized
// before the call. With `poser` false it only tells whether the range fits a bar; with true it
// also places and sets the bar.
bool FrmParentéVisu::Barre_Horizontale(bool poser) {
  // The width of the other bar is added so that the picture's far edge can be scrolled clear of
  // it. With a width of 14,400, W0() at 9,600 and a bar of 255, this is 50.55, rounded to 51.
  const int32_t M = vb::CLng((Cadre.Width() - W0() + DéfilementV1.Width()) / kPasBarre);
  if (M > kBarreMax) return false;
  if (!poser) return true;
  // The bar stops short of the corner when the picture is also tall enough to need the vertical
  // bar.
  DéfilementH1.Move(0, ScaleHeight() - DéfilementH1.Height(),
                    Cadre.Height() > H0() ? W0() - DéfilementV1.Width() : W0());
  Regler_Barre(DéfilementH1, M, vb::CLng(-Cadre.Left() / kPasBarre));
  return true;
}

// The vertical counterpart of Barre_Horizontale; positions are counted from TH() instead of 0.
bool FrmParentéVisu::Barre_Verticale(bool poser) {
  const int32_t M = vb::CLng((Cadre.Height() - H0() + DéfilementH1.Height()) / kPasBarre);
  if (M > kBarreMax) return false;
  if (!poser) return true;
  DéfilementV1.Move(W0() - DéfilementV1.Width(), TH(), vb::kKeep,
                    Cadre.Width() > W0() ? H0() - DéfilementH1.Height() : H0());
  Regler_Barre(DéfilementV1, M, vb::CLng((TH() - Cadre.Top()) / kPasBarre));
  return true;
}

// A stretch whose scroll bar could not reach the whole picture (a maximum
// past 32,767) is not made.
void FrmParentéVisu::Elargir_Arbre() {
  const double gauche = Cadre.Left(), largeur = Cadre.Width();
  // Half the width is added, a quarter on each side, so the middle stays where it was: left 0 and
  // width 9,600 become -2,400 and 14,400. The old values are kept to undo the move if the bar
  // cannot cover it.
  Cadre.Move(gauche - largeur / 4, vb::kKeep, largeur * 1.5);
  if (!Barre_Horizontale(false)) {
    Cadre.Move(gauche, vb::kKeep, largeur);
    return;
  }
  Barre_Horizontale(true);
  Dessiner_Arbre();
}

void FrmParentéVisu::Retrecir_Arbre() {
  // A picture that is not stretched is never made smaller.
  if (Cadre.Width() <= W0()) return;
  // The minimum with 0 avoids a gap at the left. A picture left too far to the left is corrected
  // by the bar: with W0() at 9,600, width 21,600 and left -12,000 become 14,400 and -6,600, and
  // the value 66 is cut to the maximum 51, which moves the left edge to -5,100.
  Cadre.Move(std::min(0.0, Cadre.Left() + Cadre.Width() / 4), vb::kKeep, Cadre.Width() / 1.5);
  if (Cadre.Width() <= W0()) {
    DéfilementH1.SetVisible(false);
    Cadre.SetLeft(0);
  } else {
    Barre_Horizontale(true);
  }
  Dessiner_Arbre();
}

void FrmParentéVisu::Allonger_Arbre() {
  const double haut = Cadre.Top(), hauteur = Cadre.Height();
  Cadre.Move(vb::kKeep, haut - hauteur / 4, vb::kKeep, hauteur * 1.5);
  if (!Barre_Verticale(false)) {
    Cadre.Move(vb::kKeep, haut, vb::kKeep, hauteur);
    return;
  }
  Barre_Verticale(true);
  Dessiner_Arbre();
}

void FrmParentéVisu::Raccourcir_Arbre() {
  if (Cadre.Height() <= H0()) return;
  // The top edge may not come below TH(), the position of an unscrolled picture.
  Cadre.Move(vb::kKeep, std::min(TH(), Cadre.Top() + Cadre.Height() / 4), vb::kKeep, Cadre.Height() / 1.5);
  if (Cadre.Height() <= H0()) {
    DéfilementV1.SetVisible(false);
    Cadre.SetTop(TH());
  } else {
    Barre_Verticale(true);
  }
  Dessiner_Arbre();
}

// Recomputes the levels for the persons already in the chart, then redraws. The names and colours
// set in the labels by the first drawing are kept.
void FrmParentéVisu::Rafraichir_Arbre() {
  arbre_.Calculer_Niveaux();
  Dessiner_Arbre();
}

void FrmParentéVisu::Choisir_Ascendants() {
  if (arbre_.Choisir_Mode("A")) Rafraichir_Arbre();
}

void FrmParentéVisu::Choisir_Descendants() {
  if (arbre_.Choisir_Mode("D")) Rafraichir_Arbre();
}

// Fills label l for box j: the name goes into the tag, from which Ajuster_Police later measures
// and shows it, and the colours follow the sex. Dessiner calls it only while the labels are being
// created.
void FrmParentéVisu::Preparer_Case(vb::Label& l, int32_t j) const {
  // The text starts at the border: a framed QLabel would otherwise indent
  // it from the edge it is aligned to, the top included.
  static_cast<QLabel*>(l.widget())->setIndent(0);
  const int32_t p = arbre_.Lire_Case(j);
  l.SetTag(Nom_Personne(p));
  l.SetToolTipText(Nom_DatesVie(p));
  const std::string sexe = Lire_Sexe(p);
  if (sexe == "H") {
    l.SetForeColor(CouleurPoliceHomme);
    l.SetBackColor(CouleurCadreHomme);
  } else if (sexe == "F") {
    l.SetForeColor(CouleurPoliceFemme);
    l.SetBackColor(CouleurCadreFemme);
  } else {
    l.SetForeColor(CouleurPoliceIndetermine);
    l.SetBackColor(CouleurCadreIndetermine);
  }
}

void FrmParentéVisu::Ajuster_Police(vb::Label& l) const {
  // The room for the text inside the label's border; the steps of the font's
  // sizes may leave a scaled text a little too large: it is scaled again.
  const QRect interieur = l.widget()->contentsRect();
  const double largeur = vb::ToTwips(interieur.width()), hauteur = vb::ToTwips(interieur.height());
  l.SetFontName(PoliceNiveau[static_cast<size_t>(Presentation())]);
  // Each fitting starts again from the full size, so names can grow back when their box has been
  // enlarged.
  l.SetFontSize(kTailleAjustement);
  // Scales the font by the ratio of room to measured text: 3,000 wide in a room of 1,500 takes
  // size 20 to 10. If that is still too large, each further try takes off at least 5 percent,
  // which guarantees progress when the ratio is close to 1. It stops after 12 tries, at size 1 or
  // below, or at once when there is no room.
  auto reduire = [&](double place, auto mesure) {
    for (int essai = 0; essai < 12 && place > 0; ++essai) {
      const double t = mesure(), taille = l.FontSize();
      if (t <= place || taille <= 1) break;
      l.SetFontSize(essai == 0 ? place * taille / t : std::min(place * taille / t, taille * 0.95));
    }
  };
  // Width first, then height; the second pass can only reduce further, so it does not undo the
  // first.
  reduire(largeur, [&] { return l.TextWidth(l.Tag()); });
  reduire(hauteur, [&] { return l.TextHeight(l.Tag()); });
  l.SetCaption(l.Tag());
}

// Entry point for every redraw. It refuses charts that are too large, and if Dessiner raises a
// runtime error it restores the mouse pointer, which would otherwise stay an hourglass, and shows
// the error.
void FrmParentéVisu::Dessiner_Arbre() {
  const int32_t N = arbre_.NombreCases;
  if (N == 0) return;
  if (N > kCasesMax) {
    vb::MsgBox(std::to_string(N) + Lire_Message(589) + "\n" + Lire_Message(590), vb::vbOKOnly);
    return;
  }
  MDIForm1* principale = FenetrePrincipale();
  try {
    Dessiner();
  } catch (const vb::RuntimeError& e) {
    if (principale) principale->SetMousePointer(vb::vbDefault);
    vb::MsgBox(e.description() + "\n" + Lire_Message(590), vb::vbOKOnly);
  }
}

// Works in two passes: the first places the boxes generation by generation and records
// neighbouring couples, the second draws the links from the boxes' final positions. The labels are
// shown only at the end.
void FrmParentéVisu::Dessiner() {
  const int32_t N = arbre_.NombreCases;
  MDIForm1* principale = FenetrePrincipale();
  vb::ImageSurface& surface = Cadre.Surface();
  Cadre.Cls();
  if (Degrade == "1") Peindre_Degrade(surface, "Vert");
  if (principale) principale->SetMousePointer(vb::vbHourglass);

  const std::string police = PoliceNiveau[static_cast<size_t>(Presentation())];
  const double taille = TaillePoliceNiveau[static_cast<size_t>(Presentation())];
  // Later drawings reuse the same labels and only move them and fit their text.
  if (casesCreees_ != "1") {
    Preparer_Case(Descendant(0), 1);
    for (int32_t i = 1; i <= N - 1; ++i) Preparer_Case(Descendant.Load(i), i + 1);
  }
  for (int32_t i = 0; i <= N - 1; ++i) {
    Descendant(i).SetFontName(police);
    Descendant(i).SetFontSize(taille);
  }

  const bool colonnes = arbreHorizontal_ == "1";
  const double largeur = Cadre.Width(), hauteur = Cadre.Height();
  const int32_t G = arbre_.NombreGenerations;
  double pasX = 0, pasY = 0;
  // The size along the generation axis is the same for all boxes, while the other one is worked
  // out for each generation below. The minimums of 4 and 10 keep the boxes of a small chart from
  // becoming huge.
  if (colonnes) pasX = Entier(largeur / 1.5 / std::max(G, 4));
  else pasY = Entier(hauteur / 2 / std::max(G, 10));
  surface.SetDrawWidth(2);
  surface.SetDrawStyle(2);

  couplesCases_.clear();
  std::unordered_set<int32_t> ensemble(arbre_.EnsembleInitial.begin(), arbre_.EnsembleInitial.end());
  int32_t debut = 0, prev = 0;
  for (int32_t g = 1; g <= G; ++g) {
    // A generation without a count is taken as empty; the loop below then does not run, so nothing
    // is divided by n = 0.
    const int32_t n = g <= static_cast<int32_t>(arbre_.NombresParGeneration.size())
                          ? arbre_.NombresParGeneration[static_cast<size_t>(g - 1)]
                          : 0;
    // The first generation read gets the highest level number, which is the bottom row or the
    // leftmost column.
    const int32_t r = G - g + 1;
    for (int32_t k = debut + 1; k <= debut + n; ++k) {
      const int32_t s = k - debut;
      const int32_t j = arbre_.Lire_CaseGeneration(k);
      // A box is placed only at its minimum level. One that is skipped still uses up its position
      // s, which leaves a gap in the row.
      if (arbre_.Lire_NiveauMin(j) != r) continue;
      vb::Label& l = Case(j);
      double gauche, haut;
      if (!colonnes) {
        // Centres box s in the s-th of n equal parts. For a width of 9,600 and n = 2, boxes are
        // 2,000 wide and start at 1,400 and 6,200; with G = 3, a height of 7,200 and pasY 360, the
        // bottom row starts at 5,820.
        pasX = Entier(largeur / std::max(n, 4) / 1.2);
        haut = Entier(hauteur / G * r - hauteur / G / 2 - pasY / 2);
        gauche = Entier(largeur / (2.0 * n) * (2 * s - 1) - pasX / 2);
      } else {
        pasY = Entier(hauteur / std::max(n, 10) / 1.2);
        gauche = Entier(largeur - largeur / G * r + largeur / G / 2 - pasX / 2);
        haut = Entier(hauteur / (2.0 * n) * (2 * s - 1) - pasY / 2);
      }
      l.Move(gauche, haut, pasX, pasY);

      // A spouse placed just before: a connector between the two boxes. No
      // box was placed before the first one (prev 0).
      if (s > 1 && prev != 0) {
        const int32_t personne = arbre_.Lire_Case(j), autre = arbre_.Lire_Case(prev);
        for (int32_t rang = 1; rang <= kUnionsExaminees; ++rang) {
          const int32_t m = Union_Personne(personne, rang);
          if (m == 0) break;
          if (Lire_Epouse(m) != autre && Lire_Epoux(m) != autre) continue;
          // Remembered for the second pass, where links to both members of the couple become a
          // single line.
          couplesCases_.emplace_back(prev, j);
          const vb::Label& a = Case(prev);
          if (!colonnes) surface.Line(a.Left() + a.Width(), l.Top(), l.Left(), l.Top(), kNoir);
          else surface.Line(a.Left() + a.Width(), a.Top() + a.Height(), l.Left() + l.Width(), l.Top(), kNoir);
        }
      }
      // The border first: the text is fitted inside it.
      if (ensemble.count(arbre_.Lire_Case(j))) l.SetBorderStyle(1);
      // Has to follow the move, because the text is fitted to the label's actual inner size.
      Ajuster_Police(l);
      prev = j;
    }
    debut += n;
  }

  auto cx = [&](int32_t x) { return Entier(Case(x).Width() / 2 + Case(x).Left()); };
  auto cy = [&](int32_t x) { return Entier(Case(x).Height() / 2 + Case(x).Top()); };
  for (int32_t i = 1; i <= N; ++i) {
    // The numbers of up to two boxes that box i is linked to, 0 standing for none.
    const int32_t a = arbre_.Lire_Lien(i, 1), b = arbre_.Lire_Lien(i, 2);
    const vb::Label& c = Case(i);
    bool joint = false;
    if (a != 0 && b != 0) {
      for (const auto& [x, y] : couplesCases_) {
        // Couples are stored in the order they were placed, so both orders are compared.
        if (!((x == a && y == b) || (x == b && y == a))) continue;
        joint = true;
        const vb::Label& A = Case(a);
        const vb::Label& B = Case(b);
        if (!colonnes) {
          const vb::Label& L = A.Left() < B.Left() ? A : B;
          const vb::Label& R = A.Left() < B.Left() ? B : A;
          // One line runs from the bottom of the box to the middle of the gap between the couple:
          // boxes at 1,400 and 6,200, both 2,000 wide, give x = 4,800. All heights are equal in
          // this layout, so the line ends level with the couple's top edge, where their connector
          // is drawn.
          surface.Line(cx(i), cy(i) + c.Height() / 2,
                       Entier((R.Left() - L.Left() - L.Width()) / 2 + L.Width() + L.Left()),
                       Entier(A.Top() + A.Height()) - c.Height(), kNoir);
        } else {
          const vb::Label& U = A.Top() < B.Top() ? A : B;
          const vb::Label& D = A.Top() < B.Top() ? B : A;
          // In columns the line leaves from the left edge and ends at the couple's right edge,
          // halfway between the upper and the lower box.
          surface.Line(cx(i) - c.Width() / 2, cy(i), Entier(A.Width() + A.Left()),
                       Entier((D.Top() - U.Top() - U.Height()) / 2 + U.Height() + U.Top()), kNoir);
        }
      }
    }
    // Otherwise each linked box gets its own line. Using c's size for the other box's edge works
    // because boxes share one height in rows and one width in columns.
    if (joint) continue;
    for (int32_t p : {a, b}) {
      if (p == 0) continue;
      if (!colonnes) surface.Line(cx(i), cy(i) + c.Height() / 2, cx(p), cy(p) - c.Height() / 2, kNoir);
      else surface.Line(cx(i) - c.Width() / 2, cy(i), cx(p) + c.Width() / 2, cy(p), kNoir);
    }
  }
  for (int32_t i = 0; i <= N - 1; ++i) Descendant(i).SetVisible(true);
  casesCreees_ = "1";
  if (principale) principale->SetMousePointer(vb::vbDefault);
}

void Enregistrer_FenetreParenteVisu() {
  // The name must be the one given to the form's constructor, since other code finds the viewer by
  // it. The window is created only when this function is called.
  vb::RegisterForm("FrmParentéVisu", [] { return new FrmParentéVisu; });
}
