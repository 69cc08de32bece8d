/*
 * Sizes a chart's drawing, opens its display list with the frame, and builds the texts that go
 * with the boxes. Preparer_Graphe must come first, as it sets the cell width and empties the
 * notes. While boxes are placed, Libelle_Unions adds to TexteRenvois and NumeroRenvoi, which
 * Ecrire_Renvois turns into one record and resets. The list then goes to a preview callback held
 * here, if one is installed.
 */
#include "charts/page_graphe.h"

#include <utility>

#include "base/display_names.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "charts/cases_detaillees.h"
#include "charts/liste_affichage.h"
#include "charts/r_graphe.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace R_GRAPHE {

namespace {

constexpr int32_t kMaxUnions = 200;

// The callback is built on the first call, so it can be installed at any point of start-up,
// whatever the order in which static objects are initialised.
ApercuGraphe& Apercu() {
  static ApercuGraphe apercu;
  return apercu;
}

std::string Nom_Conjoint(const int32_t& personne, const int32_t& m) {
  const int32_t conjoint = Lire_Sexe(personne) == "H" ? Lire_Epouse(m) : Lire_Epoux(m);
  return ImprDates ? Nom_DatesVie(conjoint) : Nom_Personne(conjoint);
}

// Cuts `ligne` at its last blanks while it is not narrower than the cell,
// the cut-off parts going, in their order, to the returned rest.
std::string Couper(std::string& ligne, const vb::Surface& surface) {
  // A line exactly as wide as the cell is kept whole, but once cutting starts it goes on at
  // equality. Each cut-off part keeps its leading blank, so the rest rejoins without loss; a line
  // without a blank stays too wide.
  std::string reste;
  if (surface.TextWidth(ligne) <= LargeurCase) return reste;
  do {
    const size_t blanc = ligne.rfind(' ');
    if (blanc == std::string::npos) break;
    reste.insert(0, ligne, blanc);
    ligne.erase(blanc);
  } while (surface.TextWidth(ligne) >= LargeurCase);
  return reste;
}

}  // namespace

void Preparer_Graphe() {
  vb::Surface& surface = SurfaceImpression();
  const double SW = surface.ScaleWidth(), SH = surface.ScaleHeight();
  NbEnregistrements = 0;
  // Both sizes must be set before the frame, whose first line writes them in the list's header.
  // With SW 12000 and three sheets across, the width is 11250 x 3 + 750 = 34500.
  HauteurGraphe = vb::CLng((SH - SH / 16) * FeuilletsVerticaux + SH / 16);
  LargeurGraphe = vb::CLng((SW - SW / 16) * FeuilletsHorizontaux + SW / 16);
  surface.SetFontName(NomPolice);
  surface.SetFillStyle(vb::vbFSTransparent);
  surface.SetFillColor(0);
  HauteurUtile = vb::CLng(HauteurGraphe - SH / 8);
  LargeurUtile = vb::CLng(LargeurGraphe - SW / 8);
  const int32_t gauche = vb::CLng(SW / 20), haut = vb::CLng(SH / 20);
  const int32_t droite = vb::CLng(LargeurGraphe - SW / 20), bas = vb::CLng(HauteurGraphe - SH / 20);
  Ajouter_Ligne(gauche, haut, gauche, bas, -1);
  Ajouter_Ligne(gauche, haut, droite, haut, -1);
  Ajouter_Ligne(gauche, bas, droite, bas, -1);
  Ajouter_Ligne(droite, haut, droite, bas, -1);
  LargeurCase = vb::CLng(SW / 6 + SW / 16);
  NumeroRenvoi = 0;
  TexteRenvois = "\t";
}

std::string Extraire_Donnee(const int32_t& personne) {
  if (MarqueDonnee.empty()) return {};
  const std::string texte = Lire_TexteComplet(personne);
  const size_t marque = texte.find(MarqueDonnee);
  if (marque == std::string::npos) return {};
  const size_t debut = marque + MarqueDonnee.size();
  const size_t fin = texte.find_first_of(" \r", debut);
  return texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
}

bool Union_Datee(const int32_t& m) {
  return !Lire_LieuMariage(m).empty() || !Lire_JourMariage(m).empty() || !Lire_AnneeDebutMariage(m).empty();
}

std::string Libelle_Unions(const int32_t& personne) {
  const int32_t premiere = Union_Personne(personne, 1);
  if (premiere == 0) return {};
  if (Union_Personne(personne, 2) == 0) {
    const std::string date = Union_Datee(premiere) ? "×" + DateLieu_Mariage(premiere, true) + "#" : "";
    return date + Nom_Conjoint(personne, premiere);
  }
  // Each call for a person with several unions takes a new number and appends a new note, so call
  // it once per box.
  const std::string numero = "(" + std::to_string(++NumeroRenvoi) + ")";
  vb::Surface& surface = SurfaceImpression();
  if (TaillePoliceMaxi > 0) surface.SetFontSize(0.6 * TaillePoliceMaxi);  // the surface refuses a size of 0
  std::string ligne = numero;
  // The unions are numbered without gaps: the first 0 ends the list.
  for (int32_t k = 1; k <= kMaxUnions; ++k) {
    const int32_t m = Union_Personne(personne, k);
    if (m == 0) break;
    if (Union_Datee(m)) ligne += "\t×" + DateLieu_Mariage(m, true) + "\n\t";
    ligne += "\t" + Lettre_Union(k) + "-" + Nom_Conjoint(personne, m);
    const std::string reste = Couper(ligne, surface);
    TexteRenvois += ligne + "\n\t";
    if (!reste.empty()) TexteRenvois += "\t" + reste + "\n\t";
    ligne.clear();
  }
  return numero;
}

void Ecrire_Renvois(const int32_t& largeur, const int32_t& hauteur) {
  HauteurGraphe = hauteur;
  if (TexteRenvois.size() > 1) {
    vb::Surface& surface = SurfaceImpression();
    const double SW = surface.ScaleWidth(), SH = surface.ScaleHeight();
    const double maxi = TaillePoliceMaxi;
    const bool niveau = TypePresentation >= 0 && static_cast<size_t>(TypePresentation) < TaillePoliceNiveau.size() &&
                        TaillePoliceNiveau[static_cast<size_t>(TypePresentation)] > 0;
    surface.SetFontSize(niveau ? TaillePoliceNiveau[static_cast<size_t>(TypePresentation)] : maxi);
    // The size is read back from the surface, so the ratios below rest on the size really used for
    // measuring.
    const double s0 = surface.FontSize();
    const double tw = surface.TextWidth(TexteRenvois);
    // Width is taken as proportional to size: with SW 12000, largeur 800 and 1680 twips measured
    // at 8 points, (750 + 720) / 1680 x 8 gives 7 points.
    double s = tw > 0 ? (SW / 16 + 0.9 * largeur) / tw * s0 : maxi;
    if (s > maxi) s = maxi;
    if (s < 0.6 * maxi) s = 0.6 * maxi;
    const double th = surface.TextHeight(TexteRenvois) * s / s0;
    // The line feeds are replaced only after measuring, because the height depends on them.
    std::string texte = TexteRenvois;
    for (char& c : texte)
      if (c == '\n') c = '#';
    Ajouter_Texte(texte, 0, vb::CLng(HauteurGraphe - SH / 16 - th), static_cast<float>(s));
  }
  TexteRenvois = "\t";
  NumeroRenvoi = 0;
}

void Afficher_Apercu() {
  vb::Jobs().End();
  vb::DoEvents();
  if (Apercu()) Apercu()(SensGraphe);
}

void Installer_Apercu(ApercuGraphe apercu) { Apercu() = std::move(apercu); }

bool Apercu_Disponible() { return static_cast<bool>(Apercu()); }

}  // namespace R_GRAPHE
