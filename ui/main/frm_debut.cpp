/*
 * Runs the family chart: boxes on a canvas for the displayed person, the two trees and the
 * spouses, with scroll bars, zoom and shifts. Commands change shared state such as
 * PersonneAffichee and the box sizes, then Afficher_Famille redraws from it; Calculer_Cases comes
 * first when the canvas or box size has changed. DonneesModifiees carries the outcome: "1" asks
 * for a drawing, "0" follows a successful one and "2" a failed one, after which the callers try
 * Rafraichir_Affichage or undo their shift. AffichageEnCours keeps one drawing from starting
 * inside another, as events run during it.
 */
#include "ui/main/frm_debut.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <algorithm>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/chart_geometry.h"
#include "common/gradient.h"
#include "common/message.h"
#include "platform/draw/image_surface.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/menu.h"
#include "ui/main/chart_layout.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

using vb::CLng;

// The highest box index counted as loaded by Case, and the highest index used by the last complete
// drawing. Box 0 exists besides them.
int32_t NombreCasesChargees = 0, NombreCasesUtilisees = 0;
// The highest item index the family pop-up has used so far. It never goes down, so the leftovers
// of a longer menu can be found and hidden.
int32_t NombreMnuIndividu = 0;
bool AffichageEnCours = false;
int32_t RangPersonneAffichee = 0;
int32_t CouleurTrait1 = 0, CouleurTrait2 = 0, CouleurTrait3 = 0;

namespace {

// Upper bound of the loops over unions, and also over children and links; they end earlier at the
// first missing entry.
constexpr int kUnionsMax = 200;
constexpr int kMsgAucunePersonne = 2977;  // the chart's caption while it shows no person

// Controls are placed in twips while the chart's layout and drawing work in pixels, so values pass
// through these two at each crossing.
double Twips(double pixels) { return pixels * vb::kTwipsPerPixel; }
double Pixels(double twips) { return twips / vb::kTwipsPerPixel; }

struct Couleurs {
  int32_t police, cadre;
};
Couleurs Couleurs_Sexe(const std::string& sexe) {
  if (sexe == "H") return {CouleurPoliceHomme, CouleurCadreHomme};
  if (sexe == "F") return {CouleurPoliceFemme, CouleurCadreFemme};
  return {CouleurPoliceIndetermine, CouleurCadreIndetermine};
}

// -1 means that p has no union u and ends the callers' loops. A spouse number of 0 is passed on
// instead, and still gets a menu line or a "?" box. For a sex other than "H" the union's husband
// is returned.
int32_t Conjoint(int32_t p, int32_t u, const std::string& sexe) {
  const int32_t m = Union_Personne(p, u);
  if (m == 0) return -1;
  return sexe == "H" ? Lire_Epouse(m) : Lire_Epoux(m);
}

}  // namespace

// Lists the person first, then parents, spouses, children and links, each group under a disabled
// heading. A tag holds a person number as text for MnuIndividu_Click; headings have an empty tag,
// which it ignores. Entries 0 and 2 carry the same person: the first opens the record, the other
// recentres the chart. Person 0 gets the first three entries only.
std::vector<ElementFamille> Elements_Famille(int32_t p) {
  std::vector<ElementFamille> e;
  const std::string tag = std::to_string(p);
  const bool valide = Personne_Valide(p) != 0;
  e.push_back({Lire_Message(23), valide, tag});
  e.push_back({"-", true, ""});
  e.push_back({Nom_DatesVie(p), valide, tag});
  if (p == 0) return e;
  // A number that names no valid person still gets its line, but disabled.
  auto personne = [&](int32_t n, const std::string& suite = {}) {
    e.push_back({"* " + Nom_DatesVie(n) + suite, Personne_Valide(n) != 0,
                 std::to_string(n)});
  };
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  if (pere != 0 || mere != 0) e.push_back({"&" + Lire_Message(592), false, ""});
  if (pere != 0) personne(pere);
  if (mere != 0) personne(mere);
  const std::string sexe = Lire_Sexe(p);
  if (Union_Personne(p, 1) != 0) {
    e.push_back({"&" + Lire_Message(579), false, ""});
    for (int32_t u = 1; u <= kUnionsMax; ++u) {
      const int32_t s = Conjoint(p, u, sexe);
      if (s < 0) break;
      personne(s);
    }
  }
  if (Enfant_Personne(p, 1) != 0) {
    e.push_back({"&" + Lire_Message(666), false, ""});
    for (int32_t k = 1; k <= kUnionsMax; ++k) {
      const int32_t c = Enfant_Personne(p, k);
      if (c == 0) break;
      personne(c);
    }
  }
  if (Lien_Personne(p, 1) != 0) {
    e.push_back({"&" + Lire_Message(910), false, ""});
    for (int32_t k = 1; k <= kUnionsMax; ++k) {
      const int32_t l = Lien_Personne(p, k);
      if (l == 0) break;
      personne(l, " " + Libelle_Lien(p, k));
    }
  }
  return e;
}

void Montrer_MenuFamille(const std::vector<ElementFamille>& elements) {
  MDIForm1* principale = FenetrePrincipale();
  if (!principale || elements.empty()) return;
  vb::ControlArray<vb::Menu>& items = principale->MnuIndividu();
  // Items are hidden and reused, not unloaded. After a menu of 12 entries, one of 5 fills items 0
  // to 4 and leaves 5 to 11 hidden. Item 0 needs no hiding, since a list that is not empty always
  // fills it.
  for (int k = 1; k <= NombreMnuIndividu; ++k)
    if (items.Exists(k)) items(k).SetVisible(false);
  for (size_t k = 0; k < elements.size(); ++k) {
    const int i = static_cast<int>(k);
    vb::Menu& item = items.Exists(i) ? items(i) : items.Load(i);
    item.SetCaption(elements[k].caption);
    item.SetTag(elements[k].tag);
    item.SetEnabled(elements[k].enabled);
    item.SetVisible(true);
  }
  NombreMnuIndividu = std::max<int32_t>(NombreMnuIndividu, static_cast<int32_t>(elements.size()) - 1);
  principale->PopupMenu(principale->Mnu("MnuFamille"));
}

// The result is null when the form found is not a chart window, so callers test it before use.
FrmDébut* Graphique() { return dynamic_cast<FrmDébut*>(vb::FindForm("FrmDébut")); }

namespace {

// The picture of the chart's background, kept for a chart window loaded later.
QIcon ImageFond;

// The items of the main window's family pop-up: each finds the chart window
// when it is chosen.
void Brancher_Principale() {
  MDIForm1* principale = FenetrePrincipale();
  if (!principale) return;
  principale->MnuIndividu().Wire([](vb::Menu& item) {
    // Only the index is captured. Caption, state and tag are read at the click, because
    // Montrer_MenuFamille refills the same items for each pop-up.
    item.Click = [i = item.Index()] {
      MDIForm1* p = FenetrePrincipale();
      FrmDébut* f = Graphique();
      if (!p || !f || !p->MnuIndividu().Exists(i)) return;
      const vb::Menu& m = p->MnuIndividu()(i);
      f->MnuIndividu_Click({m.Caption(), m.Enabled(), m.Tag()}, i);
    };
  });
}

}  // namespace

// An empty path or an unreadable picture gives a null icon, which takes the former background
// away; Afficher_Famille then paints no picture.
void Charger_ImageFond(const std::string& chemin) {
  const QImage image = chemin.empty() ? QImage() : QImage(QString::fromStdString(vb::OsPath(chemin).string()));
  ImageFond = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
  if (FrmDébut* f = Graphique()) f->Image1.SetPicture(ImageFond);
}

void MDIForm1::BackgroundPicture(const std::string& path) { Charger_ImageFond(path); }

FrmDébut::FrmDébut() : Form("FrmDébut", true) {
  // Box 0 is the displayed person's; Case loads the others when they are first needed.
  Circle1.Add(0);
  Circle1.Wire([this](CaseFamille& l) {
    const int i = l.Index();
    l.SetContainer(&Cadre);
    l.SetAlignment(vb::vbCenter);
    l.Click = [this, i] { Circle1_Click(i); };
    l.DblClick = [this, i] { Circle1_DblClick(i); };
    l.MouseDown = [this, i](int button, int, double, double) { Circle1_MouseDown(i, button); };
    l.MouseMove = [this, i](int, int, double, double) { Circle1_MouseMove(i); };
    l.MouseUp = [this, i](int, int, double, double) { Circle1(i).Drag(vb::vbCancel_Drag); };
  });
  Cadre.Surface().SetScaleMode(vb::vbPixels);
  // The canvas moves against the bar: at value 300 its left edge stands 300 pixels to the left of
  // the window's.
  DéfilementH1.Change = [this] { Cadre.SetLeft(-Twips(DéfilementH1.Value())); };
  DéfilementV1.Change = [this] { Cadre.SetTop(-Twips(DéfilementV1.Value())); };
  DéfilementH1.SetVisible(false);
  DéfilementV1.SetVisible(false);
  Image1.SetVisible(false);
  Cadre.SetMousePointer(vb::vbCustom);
  // The form receives keys before its controls do, so Form_KeyPress sees Enter whichever control
  // has the focus.
  SetKeyPreview(true);
}

double FrmDébut::LargeurFenetre() const { return Pixels(ScaleWidth()); }
double FrmDébut::HauteurFenetre() const { return Pixels(ScaleHeight()); }

// Loads boxes without gaps up to index, as other loops stop at the first missing one. With 4
// loaded, asking for 7 loads 5, 6 and 7, hidden until the drawing places them. A box that already
// exists is only counted.
CaseFamille& FrmDébut::Case(int32_t index) {
  while (NombreCasesChargees < index) {
    ++NombreCasesChargees;
    if (!Circle1.Exists(NombreCasesChargees)) Circle1.Load(NombreCasesChargees).SetVisible(false);
  }
  return Circle1(index);
}

void FrmDébut::Remplir_Case(int32_t index, int32_t personne, bool conjoint,
                            const std::string& sexeAffiche) {
  CaseFamille& c = Case(index);
  // A spouse's colours come from the displayed person's sex, not from the spouse's record, so an
  // unrecorded spouse is coloured too: "H" gives the colours of "F", and anything else those of
  // "H".
  const Couleurs col = conjoint ? (sexeAffiche == "H" ? Couleurs_Sexe("F") : Couleurs_Sexe("H"))
                                : Couleurs_Sexe(Lire_Sexe(personne));
  c.SetForeColor(col.police);
  c.SetBackColor(col.cadre);
  // Circle1_MouseDown reads this tag to decide whether the box can be dragged.
  c.SetTag(std::to_string(personne));
  if (personne != 0) {
    c.SetCaption(Nom_Personne(personne));
    c.SetToolTipText(Nom_DatesVie(personne));
  } else {
    c.SetCaption("?");
    c.SetToolTipText("");
  }
  // A presentation outside 1 to 4 borrows the font settings of level 2.
  const int niveau = TypePresentation >= 1 && TypePresentation <= 4 ? TypePresentation : 2;
  if (ProportionnelNiveau[niveau] == "1") {
    Ajuster_PoliceCase(index, personne);
  } else {
    c.SetFontName(PoliceNiveau[niveau]);
    c.SetFontSize(TaillePoliceNiveau[niveau]);
  }
}

// Scales the level's font so that the text takes 90 % of the box's height, then reduces it if the
// width would pass 90 %. In a box of 100 by 20 pixels, a text of 50 by 12 at size 8 gets r = 18 /
// 12 = 1.5, so size 12 and width 75, which fits. A text 80 wide would reach 120, so r2 = 90 / 120
// = 0.75 brings the size to 9.
void FrmDébut::Ajuster_PoliceCase(int32_t index, int32_t personne) {
  CaseFamille& c = Case(index);
  const int niveau = TypePresentation >= 1 && TypePresentation <= 4 ? TypePresentation : 2;
  c.SetFontName(PoliceNiveau[niveau]);
  c.SetFontSize(TaillePoliceNiveau[niveau]);
  const double s = c.FontSize();
  const std::string texte = personne == 0 ? std::string("?") : Nom_Personne(personne);
  // The height is a divisor below, hence at least 1.
  const double h = std::max<double>(1, CLng(Pixels(c.TextHeight(texte))));
  const double w = CLng(Pixels(c.TextWidth(texte)));
  const double r = HauteurCase * 0.9 / h;
  const double taille = r * s;
  const double w2 = CLng(r * w);
  const double r2 = w2 > LargeurCase * 0.9 ? LargeurCase * 0.9 / w2 : 1;
  c.SetFontSize(std::max(1.0, r2 * taille));
  c.SetCaption(texte);
}

// Leaves the loaded boxes empty and stacked in the corner, with the canvas hidden.
// Afficher_Famille gives them their places and shows the canvas again, so it has to follow;
// Form_Activate also shows the canvas. A presentation outside 1 to 4 changes nothing.
void FrmDébut::Calculer_Cases() {
  const int niveau = TypePresentation;
  if (niveau < 1 || niveau > 4) return;
  Cadre.SetVisible(false);
  ::Calculer_Cases(niveau, Pixels(Cadre.Width()), LargeurFenetre(), HauteurFenetre(),
                 NombreCasesNiveau[niveau]);
  for (int32_t i = 0; i <= NombreCasesChargees && Circle1.Exists(i); ++i) {
    CaseFamille& c = Circle1(i);
    if (niveau == 1) c.SetFontSize(TaillePoliceNiveau[1]);
    c.SetCaption("");
    c.Move(0, 0, Twips(LargeurCase), Twips(HauteurCase));
  }
}

// Fills the boxes of the two trees first, then sizes and paints the canvas, adds the displayed
// person and the spouses, places the boxes and draws the bars and reliefs. The spouses come after
// the trees because their box numbers follow on. The caller learns of a failure only through
// DonneesModifiees.
void FrmDébut::Afficher_Famille() {
  const CouleursRelief relief = Couleurs_Relief(CouleurFond);
  CouleurTrait1 = relief.trait1;
  CouleurTrait2 = relief.trait2;
  CouleurTrait3 = relief.trait3;
  if (AffichageEnCours) return;
  if (PersonneAffichee == 0 || NbPersonnesTriees == 0) {
    // A new base: no family to draw, and a caption that says so.
    SetCaption(Lire_Message(kMsgAucunePersonne));
    return;
  }
  // The answer may be another person than the one asked for, who then becomes the displayed one; 0
  // leaves the chart as it was.
  const int32_t suivante =
      Personne_DansOrdre(PersonneAffichee, NumeroMaxPersonne, RangDansOrdre, RangPersonneAffichee);
  if (suivante == 0) return;
  PersonneAffichee = suivante;
  // The flag has to be cleared on both ways out, at the end and in the catch. Left set, it would
  // make later drawings return at once.
  AffichageEnCours = true;
  try {
    Cadre.SetAutoRedraw(true);
    Cadre.SetVisible(false);
    vb::Jobs().SetHourglass(true);
    // Boxes are reused from one family to the next. Those beyond the new NumeroCase stay hidden.
    for (int32_t i = 0; i <= NombreCasesChargees && Circle1.Exists(i); ++i) {
      Circle1(i).SetCaption("");
      Circle1(i).SetTag("0");
      Circle1(i).SetVisible(false);
    }
    SetCaption(Nom_DatesVie(PersonneAffichee));
    const std::string sexe = Lire_Sexe(PersonneAffichee);
    Placer_Famille(FamilleDeLaBase(), PersonneAffichee,
                   [this](int32_t index, int32_t personne) { Remplir_Case(index, personne, false, {}); });
    // Canvas: the window's width, as tall as the rows need.
    const BandesCadre bandes =
        Dimensionner_Cadre(NombreFeuillesAsc, NombreFeuillesDesc, NombreLignes, HauteurCase);
    // A zoomed canvas keeps its width and its horizontal position: the box
    // columns were computed on it.
    const bool zoome = Cadre.Width() > ScaleWidth() + vb::kTwipsPerPixel / 2.0;
    // A canvas more than half a pixel wider than the window counts as zoomed. The top goes to 0
    // here, and Montrer_Barres centres a canvas that is too tall.
    Cadre.Move(zoome ? Cadre.Left() : 0, 0, zoome ? Cadre.Width() : ScaleWidth(), Twips(bandes.hauteur));
    vb::DoEvents();
    Cadre.SetBackColor(CouleurFond);
    // Wipes the former bars and reliefs. The gradient and then the picture are painted next,
    // before the new bars and reliefs, which would otherwise be covered.
    Cadre.Cls();
    if (Degrade == "1") Peindre_Degrade(Cadre.Surface(), "Bleu");
    if (!NomImage.empty() && !Image1.Picture().isNull()) {
      const QImage image = Image1.Picture().pixmap(Image1.Picture().availableSizes().value(0)).toImage();
      Cadre.Surface().PaintPicture(image, Pixels(Cadre.Width()) / 2 - image.width() / 2.0,
                                   Pixels(Cadre.Height()) / 2 - image.height() / 2.0);
    }
    // Box 0 and the spouses; the boxes of the two trees were filled above.
    Remplir_Case(0, PersonneAffichee, false, {});
    std::vector<int32_t> conjoints;
    for (int32_t u = 1; u <= kUnionsMax; ++u) {
      const int32_t s = Conjoint(PersonneAffichee, u, sexe);
      if (s < 0) break;
      conjoints.push_back(s);
    }
    // Read before the spouses' boxes are added: if the trees end at box 6, the first spouse has
    // box 7.
    const int32_t premierConjoint = NumeroCase + 1;
    for (int32_t s : conjoints) {
      Ajouter_Case(s, [&](int32_t index, int32_t personne) { Remplir_Case(index, personne, true, sexe); });
    }
    const PlanFamille plan = Placer_Cases(bandes, Pixels(Cadre.Height()),
                                          static_cast<int32_t>(conjoints.size()), premierConjoint);
    auto placer = [&](const PlaceCase& p) {
      Case(p.index).Move(Twips(p.x), Twips(p.y), Twips(p.largeur), Twips(HauteurCase));
      Case(p.index).SetMousePointer(1);
    };
    placer(plan.centre);
    for (const PlaceCase& p : plan.cases) placer(p);
    for (const Barre& b : plan.barres)
      Dessiner_Barre(Cadre.Surface(), b.x, b.y, b.longueur, CouleurTrait2, CouleurTrait3);
    // The reliefs follow the boxes' final places, so they are drawn after the placement, and the
    // boxes appear only now.
    for (int32_t i = 0; i <= NumeroCase; ++i) {
      CaseFamille& c = Case(i);
      Dessiner_ReliefCase(Cadre.Surface(), CLng(Pixels(c.Left())), CLng(Pixels(c.Top())),
                          CLng(Pixels(c.Width())), static_cast<float>(Pixels(c.Height())),
                          CouleurTrait1, CouleurTrait2, CouleurTrait3);
      c.SetVisible(true);
    }
    NombreCasesUtilisees = NumeroCase;
    // Montrer_Barres can still raise an error after this; the catch then puts "2" in place of "0".
    DonneesModifiees = "0";
    vb::DoEvents();
    Montrer_Barres();
    AffichageEnCours = false;
    vb::Jobs().SetHourglass(false);
    Ajouter_HistoriqueGraphique(PersonneAffichee);
    Cadre.SetVisible(true);
    // Carries out a resize that came during the drawing. The mark is cleared first and
    // AffichageEnCours is already false, so Form_Resize does not put itself off again.
    if (redimensionnee_) {
      redimensionnee_ = false;
      Form_Resize();
    }
  } catch (const std::exception&) {
    // No message over a main window reduced to its icon.
    const MDIForm1* principale = FenetrePrincipale();
    if (!principale || principale->WindowState() != vb::vbMinimized)
      vb::MsgBox(Lire_Message(590), vb::vbOKOnly);
    AffichageEnCours = false;
    redimensionnee_ = false;
    vb::Jobs().SetHourglass(false);
    Cadre.SetVisible(true);
    DonneesModifiees = "2";
  }
}

// Centres a canvas taller than the window and sets the vertical bar to match. With a canvas of
// 1000 pixels, a window of 600 and no horizontal bar, the top goes to -200, the range is 0 to 400,
// the steps are 21 and 101, and the bar starts at 200.
void FrmDébut::Montrer_Barres() {
  const double hauteur = Pixels(Cadre.Height());
  const double fenetre = HauteurFenetre();
  if (hauteur > fenetre) {
    Cadre.SetTop(Twips(CLng(fenetre / 2 - hauteur / 2)));
    const double v = fenetre - (DéfilementH1.Visible() ? Pixels(DéfilementH1.Height()) : 0);
    const double max = hauteur - v;
    // 32767 is the largest 16-bit signed value. Beyond it an overflow error is raised, which the
    // catch of Afficher_Famille turns into a failed drawing.
    if (max > 32767) vb::Raise(6);
    DéfilementV1.Move(Twips(LargeurFenetre()) - DéfilementV1.Width(), 0, DéfilementV1.Width(), Twips(CLng(v)));
    DéfilementV1.SetVisible(true);
    DéfilementV1.SetMin(0);
    DéfilementV1.SetMax(CLng(max));
    DéfilementV1.SetSmallChange(CLng(max / 20 + 1));
    DéfilementV1.SetLargeChange(CLng(max / 4 + 1));
    DéfilementV1.SetValue(CLng(-Pixels(Cadre.Top())));
  } else {
    DéfilementV1.SetVisible(false);
    Cadre.SetTop(0);
  }
}

// Both bars along the window's edges, their ranges over the canvas.
void FrmDébut::Montrer_Defilements() {
  const double largeur = ScaleWidth(), hauteur = ScaleHeight();
  // Each bar stops short of the other's thickness so that they do not overlap in the corner. The
  // ranges below take off the same thickness, as it hides part of the canvas.
  DéfilementH1.Move(0, hauteur - DéfilementH1.Height(), largeur - DéfilementV1.Width(), DéfilementH1.Height());
  DéfilementV1.Move(largeur - DéfilementV1.Width(), 0, DéfilementV1.Width(), hauteur - DéfilementH1.Height());
  DéfilementH1.SetVisible(true);
  DéfilementV1.SetVisible(true);
  // Unlike in Montrer_Barres, a range that is too long is cut to 32767 without an error, and a
  // canvas smaller than the view gives 0. The steps stay at least 1 even then.
  auto regler = [](vb::ScrollBar& barre, double maximum) {
    barre.SetMin(0);
    barre.SetMax(std::clamp(CLng(maximum), 0, 32767));
    barre.SetSmallChange(std::max(1, barre.Max() / 20));
    barre.SetLargeChange(std::max(1, barre.Max() / 4));
  };
  regler(DéfilementH1, Pixels(Cadre.Width() - (largeur - DéfilementV1.Width())));
  regler(DéfilementV1, Pixels(Cadre.Height() - (hauteur - DéfilementH1.Height())));
}

// The second attempt after a failed drawing: it runs Generations_Niveau for the level, works out
// the boxes again and draws once. It does not test the outcome, so a second failure does not start
// another round.
void FrmDébut::Rafraichir_Affichage() {
  Cadre.SetHeight(Twips(NombreLignes * static_cast<double>(HauteurCase)));
  if (TypePresentation >= 1 && TypePresentation <= 4) {
    Generations_Niveau(TypePresentation);
    Calculer_Cases();
  }
  Afficher_Famille();
}

void FrmDébut::MnuAgrandir_Click() {
  // A factor of 0 means no zoom. The canvas is enlarged before Calculer_Cases, which reads its
  // width.
  const double f = Facteur_Agrandir(Pixels(Cadre.Width()), Pixels(Cadre.Height()));
  if (f == 0) return;
  Cadre.SetWidth(Cadre.Width() * f);
  Cadre.SetHeight(Cadre.Height() * f);
  HauteurCase = static_cast<float>(HauteurCase * f);
  LargeurCase = CLng(LargeurCase * f);
  Calculer_Cases();
  Montrer_Defilements();
  // Puts the bar where the canvas already stands. The vertical bar is set later, by Montrer_Barres
  // during the drawing.
  DéfilementH1.SetValue(std::clamp(CLng(-Pixels(Cadre.Left())), 0, DéfilementH1.Max()));
  Afficher_Famille();
  if (DonneesModifiees == "2") Rafraichir_Affichage();
}

void FrmDébut::MnuDiminuer_Click() {
  const double f = Facteur_Diminuer(Pixels(Cadre.Width()), LargeurFenetre());
  if (f == 0) return;
  // A shift by a quarter of the old size keeps the centre in place for a factor of 2: a canvas
  // 1000 wide at -300 goes to -50 and becomes 500 wide, its centre at 200 both times. The limit of
  // 0 keeps its edge from coming inside the window.
  Cadre.SetTop(std::min(0.0, Cadre.Top() + Cadre.Height() / 4));
  Cadre.SetLeft(std::min(0.0, Cadre.Left() + Cadre.Width() / 4));
  Cadre.SetHeight(Cadre.Height() / f);
  Cadre.SetWidth(Cadre.Width() / f);
  HauteurCase = static_cast<float>(HauteurCase / f);
  LargeurCase = CLng(LargeurCase / f);
  Calculer_Cases();
  // Back to the window's width, give or take half a pixel, the chart is no longer zoomed and needs
  // neither bars nor an offset.
  if (Pixels(Cadre.Width()) <= LargeurFenetre() + 0.5) {
    DéfilementH1.SetVisible(false);
    DéfilementV1.SetVisible(false);
    Cadre.SetTop(0);
    Cadre.SetLeft(0);
  } else {
    Montrer_Defilements();
    DéfilementH1.SetValue(std::clamp(CLng(-Pixels(Cadre.Left())), 0, DéfilementH1.Max()));
    DéfilementV1.SetValue(std::clamp(CLng(-Pixels(Cadre.Top())), 0, DéfilementV1.Max()));
  }
  Afficher_Famille();
  if (DonneesModifiees == "2") Rafraichir_Affichage();
}

void FrmDébut::MnuDroite_Click() {
  if (!Decaler_Droite()) return;
  Cadre.SetHeight(Twips(NombreLignes * static_cast<double>(HauteurCase)));
  Calculer_Cases();
  Afficher_Famille();
  // When the shifted chart cannot be drawn, the opposite shift brings back the former one, which
  // is drawn again.
  if (DonneesModifiees == "2" && Decaler_Gauche()) {
    Calculer_Cases();
    Afficher_Famille();
  }
}

void FrmDébut::MnuGauche_Click() {
  if (!Decaler_Gauche()) return;
  Cadre.SetHeight(Twips(NombreLignes * static_cast<double>(HauteurCase)));
  Calculer_Cases();
  Afficher_Famille();
  // The same way back as in MnuDroite_Click, with the shifts exchanged.
  if (DonneesModifiees == "2" && Decaler_Droite()) {
    Calculer_Cases();
    Afficher_Famille();
  }
}

void FrmDébut::Recentrer(int32_t n) {
  if (Personne_Valide(n) == 0) return;
  PersonneAffichee = n;
  Afficher_Famille();
  if (DonneesModifiees == "2") Rafraichir_Affichage();
}

void FrmDébut::Circle1_Click(int index) {
  if (index == 0) {
    if (Ouvrir_Fiche && Personne_Valide(PersonneAffichee) != 0) Ouvrir_Fiche(PersonneAffichee);
    return;
  }
  // Recentrer ignores a number that names no valid person, so clicking a "?" box leaves the chart
  // alone.
  Recentrer(Lire_PersonneCase(index, PersonneAffichee));
}

// The first click of a double click has recentred the chart already: the box
// now shows someone else, who is not to be recentred on.
void FrmDébut::Circle1_DblClick(int index) {
  if (index == 0) Circle1_Click(0);
}

void FrmDébut::Circle1_MouseDown(int index, int button) {
  const int32_t p = Lire_PersonneCase(index, PersonneAffichee);
  // The left button starts a drag, which MouseUp cancels; the other buttons open the family pop-up
  // for the box's person.
  if (button == 1) {
    // A box without a person (a spouse not recorded) carries nothing to drop.
    if (Personne_Valide(Circle1(index).Tag()) != 0) Circle1(index).Drag(vb::vbBeginDrag);
    return;
  }
  if (Afficher_MenuFamille) Afficher_MenuFamille(Elements_Famille(p));
}

void FrmDébut::Circle1_MouseMove(int index) {
  vb::WriteHelpLine(Lire_Message(index == 0 ? 1001 : 1002));
}

void FrmDébut::MnuIndividu_Click(const ElementFamille& element, int index) {
  if (element.tag.empty()) return;
  const int32_t n = Personne_Valide(element.tag);
  if (n == 0) return;
  if (index == 0 && element.caption == Lire_Message(23)) {
    if (Ouvrir_Fiche) Ouvrir_Fiche(n);
  } else {
    Recentrer(n);
  }
}

void FrmDébut::Form_Load() {
  textes::Traduire_Feuille(*this);
  Brancher_Principale();
  Image1.SetPicture(ImageFond);
  DemandeArret = false;
  Circle1(0).SetVisible(false);
  NombreCasesChargees = 0;
}

// The main window places the chart over its inner area (once its bands are
// laid out, and at each of its resizes).
void FrmDébut::Form_Activate() {
  Cadre.SetVisible(true);
  // Only a pending request draws here, so coming back to an up-to-date chart costs no drawing.
  if (DonneesModifiees == "1") {
    Afficher_Famille();
    if (DonneesModifiees == "2") Rafraichir_Affichage();
  }
  // The chart lies under the other windows: activated while another one is
  // open, it goes back behind them.
  if (vb::Forms().size() > 2) ZOrder(1);
}

void FrmDébut::Form_Resize() {
  // Reduced to an icon, the main window or this one has no area to lay out.
  const MDIForm1* principale = FenetrePrincipale();
  if ((principale && principale->WindowState() == vb::vbMinimized) || WindowState() == vb::vbMinimized)
    return;
  // Resized while the chart is drawn (the drawing lets the events run): the
  // boxes are laid out again once it is done, not under the drawing.
  if (AffichageEnCours) {
    redimensionnee_ = true;
    return;
  }
  // A resize ends any zoom: the canvas takes the window's size again before Calculer_Cases reads
  // it.
  Cadre.Move(0, 0, ScaleWidth(), ScaleHeight());
  DéfilementH1.SetVisible(false);
  DéfilementV1.SetVisible(false);
  Calculer_Cases();
  if (Visible()) {
    // Set before the call because Afficher_Famille can return without drawing; the request then
    // remains for the next activation.
    DonneesModifiees = "1";
    Afficher_Famille();
    if (DonneesModifiees == "2") Rafraichir_Affichage();
  }
}

void FrmDébut::Form_KeyPress(int& KeyAscii) {
  // 13 is Enter. While box 0 is hidden there is no displayed person's box to act on.
  if (KeyAscii == 13 && Circle1(0).Visible()) Circle1_Click(0);
}

void FrmDébut::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Refuses only the window's own close command; unloading by the program goes through.
  if (UnloadMode == vb::vbFormControlMenu) Cancel = 1;
}

// The count is global and outlives the window, while a new chart window starts again with box 0
// alone.
void FrmDébut::Form_Unload(int&) { NombreCasesChargees = 0; }
