// Geometry of the family chart: the size of a box and the left edge of each
// generation column at the current level, the relief colours drawn from the
// background colour, the zoom factors and the shifts of the generation window.
// The window owns the canvas and the boxes; this holds what they are sized by.
#pragma once

#include <array>
#include <cstdint>

// Generations shown on each side of the displayed person: 2k and k at level
// k; a shift moves two ascendant generations for one descendant generation.
extern int16_t GenerationsAscendantes, GenerationsDescendantes;
// Height and width of one box, in the canvas's units.
extern float HauteurCase;
extern int32_t LargeurCase;
// Box rows the canvas height holds at the current level.
extern int16_t NombreLignes;
// Left edge of the displayed person's column; of ascendant generation g
// (half a box further left each) and of descendant generation g (a box
// further right each). Element 0 is the central column.
extern int32_t AbscisseCentre;
extern std::array<float, 17> AbscissesAscendants;
extern std::array<float, 9> AbscissesDescendants;

// Box widths across the canvas at level 1 to 4 (3, 5, 7, 9); 0 otherwise.
int Colonnes_Niveau(int niveau);

// Recomputes the geometry of `niveau` (1 to 4) for a canvas `largeurCadre`
// wide in a window of inner size `largeurFenetre` x `hauteurFenetre`, with
// `nombreCases` box rows. A level outside 1 to 4 changes nothing and returns
// false. A box count or window width of 0 keeps the previous box height.
bool Calculer_Cases(int niveau, double largeurCadre, double largeurFenetre,
                    double hauteurFenetre, int nombreCases);

// Default generation window of a level: 2k ascendant, k descendant.
void Generations_Niveau(int niveau);

// Shifts of the generation window: right gives two more ascendant
// generations and one fewer descendant generation, left the opposite.
// Return false (nothing changed) at the end of the range.
bool Decaler_Droite();
bool Decaler_Gauche();

// Relief colours of the connecting bars and box edges, from the background.
struct CouleursRelief {
  int32_t trait1, trait2, trait3;
};
CouleursRelief Couleurs_Relief(int32_t couleurFond);

// Zoom factor of the canvas: 0 when the zoom does nothing. Zooming in
// multiplies by 1.5, less when that would pass 32000 in either dimension;
// zooming out divides by 1.5, less when that would make the canvas narrower
// than the window.
constexpr double kTailleMaxCadre = 32000;
double Facteur_Agrandir(double largeurCadre, double hauteurCadre);
double Facteur_Diminuer(double largeurCadre, double largeurFenetre);
