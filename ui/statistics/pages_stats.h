// The eight pages of the statistics window: the headings of its grids, set
// before the count, and the grids and charts filled from the counts.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "ui/statistics/statistiques.h"

namespace vb {
class Graph;
class MSFlexGrid;
}  // namespace vb

namespace statistiques {

// The grids and charts of the pages, as the window holds them.
struct PagesStats {
  std::array<vb::MSFlexGrid*, 8> Grille{};
  vb::Graph *Graph1 = nullptr, *Graph2 = nullptr, *Graph3 = nullptr, *Graph4 = nullptr, *Graph5 = nullptr,
            *Graph6 = nullptr, *Graph7 = nullptr, *Graph8 = nullptr, *Graph9 = nullptr;
  std::array<vb::Graph*, 3> Graph10{};
};

// Column widths (`largeur` measures a text in the window's font), alignments
// and headings of the eight grids.
void Preparer_Grilles(PagesStats& pages, const std::function<double(const std::string&)>& largeur);
// Every grid and chart filled from the counts, page 0 to page 7.
void Remplir_Pages(PagesStats& pages, const StatistiquesBase& s);

// A decade written as a year (185: "1850"), a two-decade window
// ("1850/1869").
std::string Texte_Decennie(int d);
std::string Texte_Fenetre(int d);
// The decades from one labelled point to the next on a chart of `points`
// decades (1, 2, 5, 10, 20, 50 or 100, for a dozen labels at most), and
// the label of decade d's point: its year when d is a multiple of the step
// (185: "1850"), else "".
int Pas_Etiquettes(int points);
std::string Etiquette_Decennie(int d, int pas);

}  // namespace statistiques
