// The fitting of a box's text lines: the lines are word-wrapped at a
// provisional font size, what does not fit is cut with "...", then the font
// is scaled so that the widest line fills 85% of the slot width, shrunk when
// the lines would overflow their band, and capped at TaillePoliceMaxi; each
// output line becomes one "T" record of the display list.
//
// Texts are measured, and the font size set, on the job's surface
// (SurfaceImpression(): the current printer, already in the chart font
// NomPolice). The fitting leaves the surface at the final size of the box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace R_GRAPHE {

// The band in which a box's lines are written.
struct BandeTexte {
  double partHauteur;  // the band is partHauteur x the slot height high
  double partPolice;   // provisional font size: partPolice x TaillePoliceMaxi
  double haut;         // top of the band
  // Left edge of every line; none: each line centred on CentreCaseX.
  std::optional<int32_t> gauche;
};

// Fits the candidate lines (empty ones skipped) into a slot `largeur` wide
// and `hauteur` high, and writes the output lines with Ajouter_Texte, each
// centred in its share of the band, all at the size the surface has in
// effect. Nothing is written when every candidate line is empty.
//
// Wrapping: the usable width is 0.85 x largeur; the band holds as many
// lines of the provisional size as fit, at least one. A candidate line that
// fits is one output line; a longer one is wrapped at blanks, a word carried
// to a new line keeping one leading blank (a word too wide for an empty line
// leaves that line empty). When no further line is allowed, the last kept
// line ends with "..." and the rest is dropped.
void Ajuster_TexteCase(const std::vector<std::string>& lignes, const int32_t& largeur, const int32_t& hauteur,
                       const BandeTexte& bande);

// The text of a compact box, written into the box of the last Ajouter_Case
// (a slot `Largeur` x `Hauteur` centred on CentreCaseX, CentreCaseY): its
// candidate lines are the text up to the first "#", up to the second "#",
// and the rest (further "#" stay in it and break the line when replayed).
// The band is 0.9 x Hauteur around the centre, the provisional size half
// TaillePoliceMaxi, each line centred. Yields to the event loop first
// (vb::Ceder), once per box.
void Ecrire_TexteCase(const std::string& Texte, const int32_t& Largeur, const int32_t& Hauteur);

}  // namespace R_GRAPHE
