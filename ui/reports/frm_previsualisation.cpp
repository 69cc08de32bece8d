/*
 * Shows a chart's display list as one zoomed picture, and prints, saves or discards it. Loading
 * reads the list into liste_, with the sheet counts, size, colours and font beside it;
 * Dimensionner then sizes the picture, Dessiner_Apercu paints the records and Disposer centres the
 * result or gives it scroll bars. That order matters, since drawing and layout both depend on the
 * picture's size. The first drawing waits for Form_Activate through aDessiner_, while zooming and
 * Recharger draw at once. The callback installed at the end opens the window, or reuses the one
 * already open.
 */
#include "ui/reports/frm_previsualisation.h"

#include <algorithm>
#include <cmath>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "charts/imprimer_graphe.h"
#include "charts/liste_affichage.h"
#include "charts/page_graphe.h"
#include "charts/r_graphe.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/printer_choice.h"
#include "common/report_options.h"
#include "platform/draw/image_surface.h"
#include "platform/draw/printer.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int32_t kMsgTitreFichier = 574, kMsgAffichageImpossible = 590;
// Longest side of the picture, in twips. It stays below 32767, so a scroll distance passed through
// the 16-bit vb::CInt cannot overflow.
constexpr double kLimite = 32000;
constexpr double kBandeLargeur = 1500, kBandeHauteur = 315, kBouton = 300;
constexpr int32_t kRouge = 255;

std::string Chemin_Liste() { return vb::JoinPath(DossierTravail, NomBase + ".tvp"); }

// A drawing coordinate at the zoom, rounded half to even.
double Echelle(double v, float echelle) { return std::nearbyint(v * echelle); }

// A scroll bar over `maximum` twips of picture outside the window: the large
// step one sheet's share, the small step a tenth of it, each at least 1.
void Regler_Barre(vb::ScrollBar& barre, double maximum, int16_t feuillets) {
  // 18000 twips over 3 sheets give a large step of 6000 and a small one of 600. A sheet count of 0
  // is taken as 1, which avoids a division by zero.
  const int grand = std::max(1, static_cast<int>(vb::CInt(maximum / std::max<int16_t>(feuillets, 1))));
  barre.SetMin(0);
  barre.SetMax(vb::CInt(maximum));
  barre.SetLargeChange(grand);
  barre.SetSmallChange(std::max(1, static_cast<int>(vb::CInt(grand / 10.0))));
  barre.SetVisible(true);
  barre.ZOrder(0);
}

// The chart was measured on the printer: the text takes the record's size x
// zoom, drawn from the font's outlines (the picture draws them so), and is
// brought to the printer's width x zoom where the two metrics still differ
// (kerning, rounding), never wider, so that a label that fits its box on
// paper fits it on screen.
void Taille_CommeImprimee(vb::Surface& ecran, const std::string& texte, float taille, float zoom) {
  vb::Surface& imprimante = SurfaceImpression();
  // The printing surface is only borrowed: its font name and size are kept here and put back once
  // the text is measured.
  const std::string police = imprimante.FontName();
  const double ancienne = imprimante.FontSize();
  imprimante.SetFontName(ecran.FontName());
  imprimante.SetFontSize(taille);
  const double voulue = imprimante.TextWidth(texte) * zoom;
  imprimante.SetFontName(police);
  if (ancienne > 0) imprimante.SetFontSize(ancienne);
  double pleine = taille * zoom;
  ecran.SetFontSize(pleine);
  // With no width to aim at, as for an empty text, the plain size x zoom stays.
  if (voulue <= 0) return;
  // At most three corrections, ending early once the width lies between 99.5 % and 100 % of the
  // wanted one. Wanted 1000 and measured 1050 at size 9, the next size is 9 x 1000 / 1050 x 0.999,
  // about 8.56; the 0.999 aims just under the target.
  for (int essai = 0; essai < 3; ++essai) {
    const double largeur = ecran.TextWidth(texte);
    if (largeur <= 0 || (largeur <= voulue && largeur >= voulue * 0.995)) return;
    pleine *= voulue / largeur * (largeur > voulue ? 0.999 : 1.0);
    // Written as a negation so that a NaN also ends the loop; the last size set then stays.
    if (!(pleine > 0) || pleine > 2160) return;
    ecran.SetFontSize(pleine);
  }
}

}  // namespace

FrmPrévisualisation::FrmPrévisualisation() : vb::Form("FrmPrévisualisation", true) {
  // The drawing is kept in the picture's own image, so the scroll handlers below only have to move
  // the picture.
  Picture1.SetAutoRedraw(true);
  Picture1.SetBorderStyle(0);
  Picture2.SetBorderStyle(0);
  Picture1.SetBackColor(0xFFFFFF);
  Picture2.Move(0, 0, kBandeLargeur, kBandeHauteur);
  int i = 0;
  // The order here is the order on screen: five buttons at 0, 300, 600, 900 and 1200 twips fill
  // the strip's 1500.
  for (vb::CommandButton* b : {&CmdImprimer, &CmdSauve, &CmdAgrandir, &CmdRéduire, &CmdQuitter}) {
    b->SetContainer(&Picture2);
    b->Move(kBouton * i++, 0, kBouton, kBouton);
  }
  HScroll1.SetVisible(false);
  VScroll1.SetVisible(false);
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
  CmdSauve.Click = [this] { CmdSauve_Click(); };
  CmdAgrandir.Click = [this] { CmdAgrandir_Click(); };
  CmdRéduire.Click = [this] { CmdRéduire_Click(); };
  CmdQuitter.Click = [this] { CmdQuitter_Click(); };
  HScroll1.Change = [this] { Picture1.Move(-HScroll1.Value()); };
  // Left is passed back unchanged, so that vertical scrolling keeps the horizontal position.
  VScroll1.Change = [this] { Picture1.Move(Picture1.Left(), -VScroll1.Value()); };
}

// Nothing is drawn yet: the orientation in the Tag is set only after the window has loaded.
void FrmPrévisualisation::Form_Load() {
  textes::Traduire_Feuille(*this);
  Lire_Liste();
}

// Draws without waiting for an activation, as the window may already be the active one. Clearing
// aDessiner_ spares a second drawing at the next activation. If the list is missing, the former
// picture stays.
void FrmPrévisualisation::Recharger() {
  Lire_Liste();
  if (chargee_) {
    Dessiner_Apercu();
    aDessiner_ = false;
    Disposer();
  }
}

void FrmPrévisualisation::Lire_Liste() {
  R_GRAPHE::NomFichier = Chemin_Liste();
  // The chart writers can leave the list open, so it is closed before it is looked for and read.
  R_GRAPHE::Fermer_ListeAffichage();
  chargee_ = vb::FileExists(R_GRAPHE::NomFichier);
  if (!chargee_) {
    vb::MsgBox(Lire_Message(kMsgAffichageImpossible), vb::vbOKOnly);
    return;
  }
  liste_ = R_GRAPHE::Lire_ListeAffichage(R_GRAPHE::NomFichier, R_GRAPHE::NbEnregistrements);
  couleurs_ = ImprCouleurs;
  police_ = NomPolice;
  LignesApercu = liste_.feuilletsVerticaux;
  ColonnesApercu = liste_.feuilletsHorizontaux;
  HauteurApercu = liste_.hauteurGraphe;
  LargeurApercu = liste_.largeurGraphe;
  EchelleApercu = 1;
  if (HauteurApercu > kLimite) EchelleApercu = static_cast<float>(kLimite / HauteurApercu);
  // Tested at the zoom already cut for the height: 40000 high by 50000 wide gives 0.8, then 40000
  // is still too wide and the zoom becomes 0.64. The second cut only lowers the zoom, so the
  // height still fits.
  if (EchelleApercu * LargeurApercu > kLimite) EchelleApercu = static_cast<float>(kLimite / LargeurApercu);
  Dimensionner();
  aDessiner_ = true;
}

// Picture1 at the top left, the drawing's size at the zoom (one pixel at
// least).
void FrmPrévisualisation::Dimensionner() {
  const double largeur = std::max(15.0, double(LargeurApercu) * EchelleApercu);
  const double hauteur = std::max(15.0, double(HauteurApercu) * EchelleApercu);
  Picture1.Move(0, 0, largeur, hauteur);
  // The scroll bars start again from the top left.
  HScroll1.SetValue(0);
  VScroll1.SetValue(0);
  Picture1.Surface().SetDrawWidth(2);
  Picture1.Surface().SetOutlineText(true);
  Picture1.Surface().SetFontName(police_);
}

// Draws once after a load, but lays out at each activation, for the window's size at that moment.
void FrmPrévisualisation::Form_Activate() {
  if (aDessiner_) {
    Dessiner_Apercu();
    aDessiner_ = false;
  }
  Disposer();
}

void FrmPrévisualisation::Disposer() {
  const double L = ScaleWidth(), H = ScaleHeight();
  Picture2.Move(L - Picture2.Width(), 0);
  Picture2.ZOrder(0);
  const double w = Picture1.Width(), h = Picture1.Height();
  // Both answers are needed before either bar is placed, since each bar is shortened to leave room
  // for the other.
  const bool large = w > L, haut = h > H;
  if (large) {
    HScroll1.Move(0, H - HScroll1.Height(), haut ? L - VScroll1.Width() : L);
    // The range is the hidden part: a picture 30000 wide in a window of 24000 scrolls up to 6000.
    Regler_Barre(HScroll1, w - L, ColonnesApercu);
  } else {
    HScroll1.SetVisible(false);
    Picture1.Move(L / 2 - w / 2);
  }
  if (haut) {
    // The bar starts under the button strip and stops above the horizontal bar, if there is one.
    VScroll1.Move(L - VScroll1.Width(), Picture2.Height(), vb::kKeep,
                  H - Picture2.Height() - (large ? HScroll1.Height() : 0));
    Regler_Barre(VScroll1, h - H, LignesApercu);
  } else {
    VScroll1.SetVisible(false);
    Picture1.Move(Picture1.Left(), H / 2 - h / 2);
  }
}

// Clears the picture, replays the records in list order, so that later ones cover earlier ones,
// and puts the sheet borders on top.
void FrmPrévisualisation::Dessiner_Apercu() {
  vb::ImageSurface& s = Picture1.Surface();
  const float z = EchelleApercu;
  // A non-empty Tag turns the stubs of the boxes up and down, an empty one left and right.
  const bool vertical = !Tag().empty();
  vb::MDIForm* principale = vb::TheMDIFrame();
  if (principale) principale->SetMousePointer(vb::vbHourglass);
  s.Cls();
  s.SetDrawStyle(vb::vbSolid);
  s.SetDrawWidth(1);
  s.SetFontTransparent(true);
  for (const R_GRAPHE::EnregistrementGraphe& e : liste_.enregistrements) {
    try {
      if (e.genre == 'T') {
        s.SetFontSize(10);
        // Set before the size is sought, because Taille_CommeImprimee measures on the printer with
        // this surface's font.
        s.SetFontName(police_);
        std::string texte = e.texte;
        // A '#' marks a line break. The change is made in a copy, as the kept records are also the
        // ones printed.
        std::replace(texte.begin(), texte.end(), '#', '\n');
        Taille_CommeImprimee(s, texte, e.taille, z);
        s.SetCurrentX(Echelle(e.x1, z));
        s.SetCurrentY(Echelle(e.y1, z));
        s.Print(texte);
      } else if (e.genre == 'C') {
        // x1, y1 is the centre, x2, y2 half the width and half the height.
        const double cx = Echelle(e.x1, z), cy = Echelle(e.y1, z), l = Echelle(e.x2, z), h = Echelle(e.y2, z);
        // Halves round to even: a thickness of 1 gives 0, raised to 1 below, and 5 gives 2.
        const int16_t plume = vb::CInt(e.epaisseur / 2.0);
        s.SetDrawWidth(plume == 0 ? 1 : plume);
        // The sides are drawn in by 5 % of the half width: centre 1500 and half width 375 give
        // 1144 and 1856. Horizontal stubs bridge that gap; vertical ones instead reach 10 % of the
        // half height beyond the box.
        const double gauche = std::nearbyint(cx - l + 0.05 * l), droite = std::nearbyint(cx + l - 0.05 * l);
        const double haut = cy - h, bas = cy + h;
        const auto bords = [&] {
          s.Line(gauche, haut, droite, haut);
          s.Line(gauche, haut, gauche, bas);
          s.Line(gauche, bas, droite, bas);
          s.Line(droite, haut, droite, bas);
        };
        // In colour, the box is outlined in its own fill colour and gets separate edges only above
        // a thickness of 2; otherwise the edges are all there is.
        if (couleurs_ != 0) {
          s.SetFillStyle(vb::vbFSSolid);
          s.SetFillColor(e.couleur);
          s.Line(gauche, haut, droite, bas, e.couleur, vb::LineShape::Box);
          if (e.epaisseur > 2) bords();
          s.SetFillStyle(vb::vbFSTransparent);
        } else {
          bords();
        }
        s.SetDrawWidth(1);
        if (vertical) {
          s.Line(cx, cy - h - 0.1 * h, cx, haut);
          s.Line(cx, cy + h + 0.1 * h, cx, bas);
        } else {
          s.Line(cx - l, cy, gauche, cy);
          s.Line(cx + l, cy, droite, cy);
        }
      } else if (e.genre == 'L') {
        const double x1 = Echelle(e.x1, z), y1 = Echelle(e.y1, z), x2 = Echelle(e.x2, z), y2 = Echelle(e.y2, z);
        // -1 marks a plain line; with another value the two points are opposite corners of a
        // filled box.
        if (e.couleur == -1) {
          s.Line(x1, y1, x2, y2);
        } else {
          s.SetFillStyle(vb::vbFSSolid);
          s.SetFillColor(e.couleur);
          s.Line(x1, y1, x2, y2, e.couleur, vb::LineShape::Box);
          s.SetFillStyle(vb::vbFSTransparent);
        }
      }
    } catch (const vb::RuntimeError&) {
      // A record the picture refuses is left out; the drawing goes on.
    }
  }
  // The dotted style needs a pen of width 1.
  s.SetDrawWidth(1);
  s.SetDrawStyle(vb::vbDot);
  const double W = Picture1.ScaleWidth(), H = Picture1.ScaleHeight();
  for (int k = 1; k < LignesApercu; ++k) s.Line(0, H * k / LignesApercu, W, H * k / LignesApercu, kRouge);
  // Three columns over 9000 twips give lines at 3000 and 6000; a single one gives none.
  for (int k = 1; k < ColonnesApercu; ++k) s.Line(W * k / ColonnesApercu, 0, W * k / ColonnesApercu, H, kRouge);
  s.SetDrawStyle(vb::vbSolid);
  if (principale) principale->SetMousePointer(vb::vbDefault);
}

void FrmPrévisualisation::CmdAgrandir_Click() {
  EchelleApercu *= 1.25f;
  // Past the limit the zoom is recomputed, not refused: at 0.8, a chart 40000 high would reach 1.0
  // and comes back to 0.8.
  if (LargeurApercu * EchelleApercu > kLimite) EchelleApercu = static_cast<float>(kLimite / LargeurApercu);
  if (HauteurApercu * EchelleApercu > kLimite) EchelleApercu = static_cast<float>(kLimite / HauteurApercu);
  Dimensionner();
  Dessiner_Apercu();
  Disposer();
}

void FrmPrévisualisation::CmdRéduire_Click() {
  EchelleApercu *= 0.75f;
  Dimensionner();
  Dessiner_Apercu();
  Disposer();
}

void FrmPrévisualisation::CmdImprimer_Click() {
  // What is shown is printed: the kept records, sheet counts, colours and
  // font. The report options stay the user's: they are given back after.
  struct Options {
    int16_t verticaux = FeuilletsVerticaux, horizontaux = FeuilletsHorizontaux, couleurs = ImprCouleurs;
    std::string police = NomPolice;
    // Runs on leaving the handler, also when printing throws. The options must be captured before
    // the assignments below.
    ~Options() {
      FeuilletsVerticaux = verticaux;
      FeuilletsHorizontaux = horizontaux;
      ImprCouleurs = couleurs;
      NomPolice = police;
    }
  } options;
  FeuilletsVerticaux = LignesApercu;
  FeuilletsHorizontaux = ColonnesApercu;
  ImprCouleurs = couleurs_;
  NomPolice = police_;
  R_GRAPHE::SensGraphe = Tag();
  {
    const vb::Job impression(Lire_Message(829), this);
    R_GRAPHE::Imprimer_Graphe(liste_);
  }
  vb::Printer().EndDoc();
  // A direct print may have deleted the list meanwhile.
  if (vb::FileExists(Chemin_Liste())) vb::Kill(Chemin_Liste());
  Selectionner_Imprimante();
  Unload();
}

void FrmPrévisualisation::CmdSauve_Click() {
  vb::FileDialogRequest demande;
  demande.title = Lire_Message(kMsgTitreFichier);
  demande.filter = "Bitmap (*.bmp) |*.bmp|";
  demande.initialFolder = DossierTravail;
  demande.fileName = NomBase + ".bmp";
  demande.defaultExt = "bmp";
  demande.overwritePrompt = true;
  const std::string fichier = vb::Messages().GetSaveFileName(demande);
  // An empty name is a cancel, and CheminSortie keeps its value.
  if (fichier.empty()) return;
  CheminSortie = fichier;
  // The bitmap is the picture as it stands, at the current zoom and with the red borders.
  Picture1.Surface().SavePicture(CheminSortie);
}

// Closing the window any other way runs only Form_Unload, which leaves the list on disk.
void FrmPrévisualisation::CmdQuitter_Click() {
  R_GRAPHE::Fermer_ListeAffichage();
  if (vb::FileExists(Chemin_Liste())) vb::Kill(Chemin_Liste());
  Unload();
}

void FrmPrévisualisation::Form_Unload(int&) { Selectionner_Imprimante(); }

void Enregistrer_FenetrePrevisualisation() {
  vb::RegisterForm("FrmPrévisualisation", [] { return new FrmPrévisualisation; });
  R_GRAPHE::Installer_Apercu([](const std::string& sens) {
    auto* ouverte = dynamic_cast<FrmPrévisualisation*>(vb::LoadedDefaultForm("FrmPrévisualisation"));
    if (ouverte) {
      // A second preview replaces the chart shown.
      ouverte->SetTag(sens);
      // Draws at once, so the new orientation must already be in the Tag.
      ouverte->Recharger();
      vb::BringForward(ouverte);
      return;
    }
    auto* f = dynamic_cast<FrmPrévisualisation*>(vb::DefaultForm("FrmPrévisualisation"));
    if (!f) return;
    // DefaultForm has loaded the window, hence read the list; after a failure it is unloaded
    // without being shown.
    if (!f->Chargee()) {
      f->Unload();
      return;
    }
    f->SetTag(sens);
    if (vb::MDIForm* principale = vb::TheMDIFrame())
      f->Move(0, 0, principale->ScaleWidth(), principale->ScaleHeight());
    // Tag and size come first, because the activation draws with the one and lays out with the
    // other.
    vb::BringForward(f);
  });
}
