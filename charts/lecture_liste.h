// The reader of the display list (charts/liste_affichage.h): the header and
// the records parsed once into memory, for the renderer that prints the
// list as a mosaic of sheets and for the preview that replays it whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace R_GRAPHE {

// One record of the list. Kind 'C': a box centred on (x1, y1), half width
// x2, half height y2, pen width and colour; 'L': a line (colour -1) or a
// filled band from (x1, y1) to (x2, y2); 'T': the text (its "#" kept) with
// its top left corner at (x1, y1) and its size.
struct EnregistrementGraphe {
  char genre = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t epaisseur = 0;
  int32_t couleur = 0;
  float taille = 0;
  std::string texte;
};

struct ListeGraphe {
  // The header: sheets down and across, the drawing's height and width.
  int16_t feuilletsVerticaux = 0, feuilletsHorizontaux = 0;
  int32_t hauteurGraphe = 0, largeurGraphe = 0;
  // The records of the kinds "C", "L" and "T" that could be read, in their
  // order; a line that cannot be read (a missing or malformed field, a
  // number out of its range) or of another kind is left out.
  std::vector<EnregistrementGraphe> enregistrements;
};

// Reads the header and at most `nombre` record lines of the list at
// `chemin`; a missing file or a short one gives what could be read.
ListeGraphe Lire_ListeAffichage(const std::string& chemin, int32_t nombre);
// The list of the current chart: closes the writer, then reads NomFichier
// for NbEnregistrements records (none when the count is 0).
ListeGraphe Lire_ListeAffichage();

}  // namespace R_GRAPHE
