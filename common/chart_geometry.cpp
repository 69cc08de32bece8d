/*
 * Computes the measurements of the family chart and keeps them in globals that the drawing code
 * can read. The level sets a default window of generations, the shifts move it, and Calculer_Cases
 * then derives box sizes and column edges from it; a change of window has no effect on those edges
 * until it is called again. The relief colours and zoom factors depend on their arguments alone.
 */
#include "common/chart_geometry.h"

#include <algorithm>

#include "platform/draw/surface.h"
#include "platform/runtime.h"

using vb::CLng;

int16_t GenerationsAscendantes = 4, GenerationsDescendantes = 2;
float HauteurCase = 0;
int32_t LargeurCase = 0;
int16_t NombreLignes = 0;
int32_t AbscisseCentre = 0;
// Level 4 starts at 8 and 4 generations and can shift to 16 and 0 or to 0 and 8; with the central
// column that makes 17 and 9 elements.
std::array<float, 17> AbscissesAscendants{};
std::array<float, 9> AbscissesDescendants{};

int Colonnes_Niveau(int niveau) {
  return niveau >= 1 && niveau <= 4 ? 2 * niveau + 1 : 0;
}

bool Calculer_Cases(int niveau, double largeurCadre, double largeurFenetre,
                    double hauteurFenetre, int nombreCases) {
  // Tested before anything is stored, so a refused level leaves the whole previous geometry in
  // place.
  const int colonnes = Colonnes_Niveau(niveau);
  if (colonnes == 0) return false;
  if (nombreCases > 0 && largeurFenetre > 0)
    HauteurCase = static_cast<float>(largeurCadre * hauteurFenetre / largeurFenetre / nombreCases);
  // Kept unrounded for the centre: at level 2 a canvas of 1002.5 gives 200.5, so the box is 200
  // wide but the centre is 401 rather than 400.
  const double largeur = largeurCadre / colonnes;
  LargeurCase = CLng(largeur);
  NombreLignes = static_cast<int16_t>(nombreCases);
  // The arrays hold the widest windows the shifts can give; a window beyond
  // them (a damaged setting) is cut to them.
  const int asc = std::clamp<int>(GenerationsAscendantes, 0, 16);
  const int desc = std::clamp<int>(GenerationsDescendantes, 0, 8);
  AbscisseCentre = CLng(largeur * GenerationsAscendantes / 2);
  AbscissesAscendants[0] = static_cast<float>(AbscisseCentre);
  for (int j = 1; j <= asc; ++j)
    AbscissesAscendants[j] = static_cast<float>(AbscissesAscendants[j - 1] - LargeurCase / 2.0);
  AbscissesDescendants[0] = static_cast<float>(AbscisseCentre);
  for (int j = 1; j <= desc; ++j)
    AbscissesDescendants[j] = static_cast<float>(AbscissesDescendants[j - 1] + static_cast<double>(LargeurCase));
  return true;
}

void Generations_Niveau(int niveau) {
  if (niveau < 1 || niveau > 4) return;
  GenerationsAscendantes = static_cast<int16_t>(2 * niveau);
  GenerationsDescendantes = static_cast<int16_t>(niveau);
}

bool Decaler_Droite() {
  if (GenerationsDescendantes <= 0) return false;
  // Two half-box steps on one side replace one full box on the other, so ascendants / 2 +
  // descendants stays at 2k and the chart still spans 2k + 1 boxes.
  GenerationsAscendantes = static_cast<int16_t>(GenerationsAscendantes + 2);
  GenerationsDescendantes = static_cast<int16_t>(GenerationsDescendantes - 1);
  return true;
}

bool Decaler_Gauche() {
  if (GenerationsAscendantes <= 0) return false;
  GenerationsAscendantes = static_cast<int16_t>(GenerationsAscendantes - 2);
  GenerationsDescendantes = static_cast<int16_t>(GenerationsDescendantes + 1);
  return true;
}

CouleursRelief Couleurs_Relief(int32_t couleurFond) {
  // % keeps the sign of the dividend, as the run time's Mod does; a system
  // colour (negative) gives components that are kept within 0 to 255.
  const int32_t r = couleurFond % 256;
  const int32_t g = (couleurFond / 256) % 256;
  const int32_t b = ((couleurFond / 256) / 256) % 256;
  auto borne = [](int32_t v) { return std::clamp(v, 0, 255); };
  // CLng rounds halves to the even number: a component of 1 gives 254.5, then 254. A component of
  // -1 gives 255.5, then 256, which the clamp brings back to 255.
  auto clair = [&](int32_t c) { return borne(CLng(255 - c / 2.0)); };
  auto inverse = [&](int32_t c) { return borne(255 - c); };
  auto sombre = [&](int32_t c) { return borne(CLng((255 - c) / 2.0)); };
  return {vb::RGB(clair(r), clair(g), clair(b)), vb::RGB(inverse(r), inverse(g), inverse(b)),
          vb::RGB(sombre(r), sombre(g), sombre(b))};
}

double Facteur_Agrandir(double largeurCadre, double hauteurCadre) {
  if (largeurCadre >= kTailleMaxCadre || hauteurCadre >= kTailleMaxCadre) return 0;
  double f = 1.5;
  if (largeurCadre * 1.5 > kTailleMaxCadre) f = kTailleMaxCadre / largeurCadre;
  // Uses the factor already reduced for the width, so this test can only lower it and both limits
  // hold.
  if (hauteurCadre * f > kTailleMaxCadre) f = kTailleMaxCadre / hauteurCadre;
  return f;
}

double Facteur_Diminuer(double largeurCadre, double largeurFenetre) {
  if (largeurCadre <= largeurFenetre || largeurFenetre <= 0) return 0;
  double f = 1.5;
  // A canvas of 1200 in a window of 1000 would shrink to 800, so the factor becomes 1.2 and the
  // canvas ends exactly at the window's width.
  if (largeurCadre / 1.5 < largeurFenetre) f = largeurCadre / largeurFenetre;
  return f;
}
