// The printing of a box chart: the display list, one large drawing, printed
// as a mosaic of FeuilletsVerticaux rows by FeuilletsHorizontaux columns of
// sheets on the job's surface (SurfaceImpression()), at the drawing's own
// scale. With SW x SH the printable size, tile (i, j) covers
//   x from (SW - SW/16)(j - 1) to (SW - SW/16) j + SW/16,
//   y from (SH - SH/16)(i - 1) to (SH - SH/16) i + SW/50,
// so neighbouring columns overlap by SW/16 and rows by SW/50. Each tile
// that holds a record becomes one page, row by row from the top, with the
// records drawn in the list's order and shifted to the page's top left:
//   - lines cut at the tile's bounds, bands cut without interpolation;
//   - texts ("#" a line break) in NomPolice at their size;
//   - boxes on every row whose band holds their centre, 5 % narrower on
//     each side, filled in their colour with ImprCouleurs (edges too from
//     pen width 3) or edged in black, with stubs across ("" SensGraphe)
//     or up and down ("H");
// and dotted alignment marks labelled "row/column" near the page corners
// that are not corners of the whole mosaic. Tiles without a record give no
// page.
//
// The execution frame's lines show the sheet's row (message 190) and column
// (message 187); the stop request is tested before each tile. On a stop the
// list is deleted, the frame hidden, the job ended and the saved printer
// restored (Selectionner_Imprimante); NbEnregistrements and SensGraphe are
// kept. At the end the list is deleted, NbEnregistrements is 0, SensGraphe
// "" and the frame hidden; the caller ends the job.
//
// A record that cannot be read, or that the surface refuses (a pen width
// of 0, a font size of 0), is left out and the printing goes on.
#pragma once

namespace R_GRAPHE {

void Imprimer_Graphe();
// The same from records already read (the preview prints what it shows),
// with the sheet counts FeuilletsVerticaux x FeuilletsHorizontaux.
struct ListeGraphe;
void Imprimer_Graphe(const ListeGraphe& liste);

}  // namespace R_GRAPHE
