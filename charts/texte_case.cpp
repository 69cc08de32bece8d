/*
 * Turns the text of a chart box into positioned text records. Ecrire_TexteCase splits the text at
 * "#" and hands the pieces to Ajuster_TexteCase, which has Couper_Lignes wrap and cut them at a
 * provisional font size, then scales the font and places each line. The steps share the font size
 * set on the print surface, so widths and heights hold only for the size in effect when they were
 * measured.
 */
#include "charts/texte_case.h"

#include <algorithm>
#include <string_view>

#include "charts/liste_affichage.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace R_GRAPHE {

namespace {

// Widths are compared 32-bit: a long line at a large size passes 32,767
// twips.
int32_t Arrondie(double largeur) { return vb::CLng(largeur); }

// An output line, with its width at the size it was cut at when it was
// measured whole (below 0: not measured).
struct LigneCoupee {
  std::string texte;
  double largeur = -1;
};

// The output lines of the candidate lines, at most `maxi` of them (see the
// header), measured at the surface's current size against the width `utile`.
std::vector<LigneCoupee> Couper_Lignes(const vb::Surface& surface, const std::vector<std::string>& candidates,
                                       int32_t utile, size_t maxi) {
  std::vector<LigneCoupee> sortie;
  // The added dots make the stored width stale, hence the reset to -1. There is a last line to
  // extend because maxi is at least 1 and this runs only once that many lines exist.
  const auto prolonger = [&sortie] {
    sortie.back().texte += "...";
    sortie.back().largeur = -1;
  };
  for (const std::string& candidate : candidates) {
    if (candidate.empty()) continue;
    if (sortie.size() >= maxi) {
      prolonger();
      return sortie;
    }
    if (const double largeur = surface.TextWidth(candidate); Arrondie(largeur) <= utile) {
      sortie.push_back({candidate, largeur});
      continue;
    }
    // Opens an empty line for the first word to join. If that word is too wide, this line stays
    // empty and the word goes to the next one.
    sortie.emplace_back();
    std::string_view reste = candidate;
    while (!reste.empty()) {
      // Only one blank is consumed per turn, so a second one in a row yields an empty word, and
      // joining it with " " restores the double blank.
      const size_t blanc = reste.find(' ');
      const std::string mot(reste.substr(0, blanc));
      reste = blanc == std::string_view::npos ? std::string_view() : reste.substr(blanc + 1);
      std::string essai = sortie.back().texte.empty() ? mot : sortie.back().texte + " " + mot;
      if (const double largeur = surface.TextWidth(essai); Arrondie(largeur) <= utile) {
        sortie.back() = {std::move(essai), largeur};
      } else if (sortie.size() >= maxi) {
        prolonger();
        return sortie;
      } else {
        // The carried word is not checked against the width here; the scaling in Ajuster_TexteCase
        // shrinks the font if it is too wide.
        sortie.push_back({" " + mot, -1});
      }
    }
  }
  return sortie;
}

}  // namespace

void Ajuster_TexteCase(const std::vector<std::string>& lignes, const int32_t& largeur, const int32_t& hauteur,
                       const BandeTexte& bande) {
  vb::Surface& surface = SurfaceImpression();
  const int32_t utile = vb::CLng(0.85 * largeur);
  const double hauteurBande = bande.partHauteur * hauteur;
  // Must precede the height and width measurements below, which decide how many lines are allowed
  // and where they break.
  surface.SetFontSize(bande.partPolice * TaillePoliceMaxi);
  const double lignesPossibles = vb::Int(hauteurBande / surface.TextHeight(""));
  // The cap keeps the value within range for the cast; a band lower than one line still gets one.
  const size_t maxi = lignesPossibles >= 1 ? static_cast<size_t>(std::min(lignesPossibles, 1e6)) : 1;

  std::vector<LigneCoupee> sortie = Couper_Lignes(surface, lignes, utile, maxi);
  if (sortie.empty()) return;
  const double n = static_cast<double>(sortie.size());

  // Scale to the width, then to the height, then cap.
  const double tailleCoupe = surface.FontSize();
  int32_t plusLarge = 0;
  for (LigneCoupee& ligne : sortie) {
    if (ligne.largeur < 0) ligne.largeur = surface.TextWidth(ligne.texte);
    plusLarge = std::max(plusLarge, Arrondie(ligne.largeur));
  }
  // Grows or shrinks the font in proportion: a widest line of 800 at 5 points in a usable 1700
  // asks for 5 x 1700 / 800 = 10.625. Lines that are all empty have width 0 and must not divide.
  if (plusLarge > 0 && utile > 0) surface.SetFontSize(surface.FontSize() * utile / plusLarge);
  // Measured after the width scaling, since the height to compare with the share is that of the
  // new size.
  const double hauteurLigne = surface.TextHeight(sortie[0].texte);
  if (hauteurBande > 0 && hauteurBande / n < hauteurLigne)
    surface.SetFontSize(surface.FontSize() / hauteurLigne * hauteurBande / n);
  if (surface.FontSize() > TaillePoliceMaxi) surface.SetFontSize(TaillePoliceMaxi);
  const float taille = static_cast<float>(surface.FontSize());

  const int32_t part = vb::CLng(hauteurBande / n);
  const int32_t h = vb::CLng(surface.TextHeight(sortie[0].texte));
  for (size_t k = 0; k < sortie.size(); ++k) {
    const int32_t y = vb::CLng(bande.haut + static_cast<double>(k) * part + (part - h) / 2.0);
    int32_t x;
    if (bande.gauche) {
      x = *bande.gauche;
    } else {
      // Measured again only when the size changed since the lines were cut.
      const double largeur =
          surface.FontSize() == tailleCoupe ? sortie[k].largeur : surface.TextWidth(sortie[k].texte);
      x = vb::CLng(CentreCaseX - largeur / 2);
    }
    Ajouter_Texte(sortie[k].texte, x, y, taille);
  }
}

void Ecrire_TexteCase(const std::string& Texte, const int32_t& Largeur, const int32_t& Hauteur) {
  vb::Ceder();
  std::vector<std::string> lignes(3);
  const size_t diese1 = Texte.find('#');
  lignes[0] = Texte.substr(0, diese1);
  if (diese1 != std::string::npos) {
    const std::string reste = Texte.substr(diese1 + 1);
    const size_t diese2 = reste.find('#');
    lignes[1] = reste.substr(0, diese2);
    if (diese2 != std::string::npos) lignes[2] = reste.substr(diese2 + 1);
  }
  // The band is 0.9 of the height, so its top lies half of that, 0.45, above the centre.
  Ajuster_TexteCase(lignes, Largeur, Hauteur, {0.9, 0.5, CentreCaseY - 0.45 * Hauteur, std::nullopt});
}

}  // namespace R_GRAPHE
