// The two drivers of the box charts: the chart of a person (its ancestors
// on one side of its box, its descendants on the other) and the chart of a
// couple (the ancestors of both spouses, side by side, and the husband's
// descendants with his wife's children by other fathers).
//
// A driver shows the execution frame, collects the two trees, sizes the
// mosaic of sheets and the cells, writes the frame, the title in a grey
// box, the root box or boxes (and in detailed charts the union texts of
// the roots' parents and of the couple), has the layouts place every other
// box, writes the notes block, then prints the display list (Apercu 0) or
// hands it to the preview (Apercu 1), and hides the frame. It reads the
// report options (FeuilletsVerticaux, FeuilletsHorizontaux, TaillePoliceMaxi,
// NomPolice, GrapheDetaille, ImprDates, ImprCouleurs, MarqueDonnee, Apercu)
// and the chart choices (OrientationGraphe, GrapheSansImplexe,
// AbreviationMariage); it sets GrapheCouple for its own kind of chart.
// Every measure is taken on the job's surface (SurfaceImpression()).
//
// A sheet count of 99 (or below 1) is computed from the trees and written
// back. Nothing is written for an empty base. A stop request during the
// collection discards the chart: nothing is laid out, printed or shown. A
// run-time error while the list is written (a work folder that cannot be
// written, a full disk) deletes the partial list, hides the frame and is
// passed on to the caller, whose event dispatch shows it.
#pragma once

#include <cstdint>

namespace R_GRAPHE {

// The chart of `personne` over `generationsAsc` ancestor and
// `generationsDesc` descendant generations (0: that side is empty).
void Graphe_Personne(const int32_t& personne, const int32_t& generationsAsc, const int32_t& generationsDesc);

// The chart of the husband and the wife of union `mariage`.
void Graphe_Couple(const int32_t& mariage, const int32_t& generationsAsc, const int32_t& generationsDesc);

}  // namespace R_GRAPHE
