// The ancestor and descendant layouts of the box charts: every entry of a
// tree table becomes, in the display list, the line that joins it to the
// entry nearer the root, then its box and label (or its detailed box), in
// the orientation OrientationGraphe:
//
//   orientation   generations   ancestors       descendants   leaves spread
//   0             columns       left of root    right         down the page
//   1             columns       right of root   left          down the page
//   2             rows          above root      below         across the page
//   3             rows          below root      above         across the page
//
// An entry at generation g stands g cells (LargeurCase across, HauteurCase
// down) from the root's axis PositionRacine. Along the leaf axis every leaf
// has one slot and every entry the slots of the leaves it leads to (a leaf
// counts one): the slots of the NbFeuilles leaves share the usable length
// less the two centring margins; a generation's slots are taken in table
// order, and a leaf also keeps its slot in every deeper generation up to
// the table's generation limit, so that the lines never cross. Across the
// page (orientations 2 and 3), detailed boxes and the union line of the
// marker "#" need one more cell: the slots then share that length less one
// LargeurCase and start one LargeurCase further.
//
// Positions are computed in floating point and rounded half to even when
// they become twips. Texts are measured on the job's surface
// (SurfaceImpression), in the chart font. The layouts yield once per entry
// and do not look at the stop request: their caller does.
#pragma once

#include <cstdint>
#include <string>

namespace R_GRAPHE {

// Places the ancestor entries premiere to derniere of ArbreAscendants in
// the band of the leaf axis that `part` of the leaves fill: a run from entry
// 1 fills the band from the start of the axis, any other run (the wife's in
// a couple chart) the band that ends at the end of the axis. A premiere of
// 0 stands for a second run that starts at entry 1: it is set to 1.
//
// In orientations 0 and 1, HauteurCase first shrinks to HauteurUtile /
// NbFeuillesAsc when the leaves need smaller rows; it stays so for the rest
// of the chart. A missing parent (person 0) gets nothing drawn but keeps its
// slot. Plain boxes are the cell's width and 0.9 of its height, framed in
// the colour of the sex with ImprCouleurs; their label is the name (with
// life dates under ImprDates) and, under a marker MarqueDonnee, the
// person's data word as a second line. Detailed boxes are the ascendant
// boxes of charts/cases_detaillees.h, followed by the marriage text of the
// entry's parents beside the entry, on their side.
void Placer_Ascendants(int32_t& premiere, const int32_t& derniere, const float& part);

// Places every entry of ArbreDescendants, on the other side of the root.
// HauteurCase shrinks as for the ancestors, with NbFeuillesDesc. A plain
// label starts with the prefix of the child's union (see
// Prefixe_Descendant) for a child of the root couple in a couple chart or
// under the marker "#"; its second line is the union line (Libelle_Unions)
// under "#", the data word under another marker. Detailed boxes are the
// descendant boxes of charts/cases_detaillees.h.
void Placer_Descendants();

// Where the lines of the root's parents (children) end on the root's side:
// the point of the border of the root's cell, on the generation axis, and
// the root's place on the leaf axis. For the ancestors of a run starting at
// `decalage` along the leaf axis with its share `part`, the middle of its
// band; for the descendants, the middle of the drawing; across the page,
// with boxes that take one more cell, Decalage_Racine() further, where the
// driver puts the root boxes and the line that joins a couple.
double Decalage_Racine();
struct BoutRacine {
  double x, y;
};
BoutRacine Bout_RacineAscendants(const int32_t& decalage, const float& part);
BoutRacine Bout_RacineDescendants();

// The union of a person's father and mother: the first of the father's
// first 200 unions whose wife is the mother; 0 when either parent is
// unknown or no such union is found.
int32_t Union_Parents(const int32_t& personne);

// A union text of a detailed chart (the date and place of a union with
// the marriage abbreviation) fitted to a quarter of the cell's height and
// no more than the cell's width, between 0.6 and 1 times TaillePoliceMaxi,
// measured on the job's surface at its current font size.
struct TexteMariageAjuste {
  double taille;   // points
  int32_t largeur;  // twips, at that size
  int32_t hauteur;  // twips, at that size
};
TexteMariageAjuste Ajuster_TexteMariage(const std::string& texte);

}  // namespace R_GRAPHE
