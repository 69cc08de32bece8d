// Layout of the family chart: the two passes that collect the displayed
// person's ancestors and descendants into two trees and number their boxes,
// the readers of those trees, and the positions of the boxes and of the bars
// that join them. No window here: the chart window fills and shows the boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vb {
class Surface;
}

// Where the passes read the family from (the open base by default).
class SourceFamille {
 public:
  virtual ~SourceFamille() = default;
  virtual int32_t Pere(int32_t n) const = 0;
  virtual int32_t Mere(int32_t n) const = 0;
  // The children of n as a ListeNumeros, in the stored order ("" for none).
  virtual std::string Enfants(int32_t n) const = 0;
};
const SourceFamille& FamilleDeLaBase();

// A tree of slots, entry k (from 1) at index k - 1. `cases` holds the box
// of the slot (0 for a slot without a box: no person, or the displayed person
// met again among his own ancestors).
struct ArbreFamille {
  std::vector<int32_t> liens, personnes, feuilles, generations, cases;
  int32_t Nombre() const { return static_cast<int32_t>(personnes.size()); }
  void Vider() { liens.clear(); personnes.clear(); feuilles.clear(); generations.clear(); cases.clear(); }
};
extern ArbreFamille ArbreAscendants, ArbreDescendants;
extern int32_t NombreEntreesAsc, NombreFeuillesAsc, NombreEntreesDesc, NombreFeuillesDesc;
// The persons of boxes 1 to NumeroCase, a ListeNumeros; box 0 is the displayed person.
extern std::string ListeCases;
extern int32_t NumeroCase;

// Fills box `index` for person `personne` (caption, tag, colours, font).
using RemplirCase = std::function<void(int32_t index, int32_t personne)>;

// Empties the boxes' list and the ascendant tree and runs the ascendant pass
// from the displayed person; then the same for the descendants. The boxes are
// numbered from 1: the ancestors in pre-order (a person, the father's line,
// the mother's line), then the descendants in the stored order of each child
// list.
void Placer_Famille(const SourceFamille& source, int32_t personneAffichee,
                    const RemplirCase& remplir);
// The next box gets `personne`: NumeroCase + 1, filled and listed.
void Ajouter_Case(int32_t personne, const RemplirCase& remplir);

// Element k of a column (0 when k is 0 or past the end).
int32_t Lire_LienAsc(int32_t k);
int32_t Lire_PersonneAsc(int32_t k);
int32_t Lire_FeuillesAsc(int32_t k);
int32_t Lire_GenerationAsc(int32_t k);
int32_t Lire_PersonneDesc(int32_t k);
int32_t Lire_LienDesc(int32_t k);
int32_t Lire_FeuillesDesc(int32_t k);
int32_t Lire_GenerationDesc(int32_t k);
// The person of box `index`: the displayed person for 0, 0 past the list.
int32_t Lire_PersonneCase(int32_t index, int32_t personneAffichee);

// The person the chart shows when `personne` is no longer in the person
// order: the next record number from it that has a rank, after the highest
// number starting again at 1. Each number is tried once: 0 (and rang 0)
// when none has a rank, as in a damaged base whose counts disagree.
int32_t Personne_DansOrdre(int32_t personne, int32_t numeroMax,
                           const std::function<int32_t(int32_t)>& chercherRang, int32_t& rang);

// ---- positions, in the canvas's units ----

// Canvas height and the vertical bands of the two sides: the canvas is as
// tall as the largest of 2Na, Nd and N rows; each side is centred on it.
struct BandesCadre {
  int32_t hauteur, ta, ba, td, bd;
};
BandesCadre Dimensionner_Cadre(int32_t na, int32_t nd, int32_t n, float h);

struct PlaceCase {
  int32_t index;  // box
  int32_t x, y, largeur;
};
struct Barre {
  int32_t x, y, longueur;
};
struct PlanFamille {
  PlaceCase centre;
  std::vector<PlaceCase> cases;  // ancestors, descendants, then spouses
  std::vector<Barre> barres;
};
// Positions of box 0 (top t0 = the canvas's middle less half a box), of
// every box of the two trees, of the bars joining them, and of `unions`
// spouse boxes stacked at the top of the central column from box
// `premiereCaseConjoint`. Uses the geometry of common/chart_geometry.h.
PlanFamille Placer_Cases(const BandesCadre& bandes, double hauteurEchelle, int32_t unions,
                         int32_t premiereCaseConjoint);

// The relief of a bar and of a box's left and top edges.
void Dessiner_Barre(vb::Surface& s, int32_t x, int32_t y, int32_t longueur, int32_t trait2,
                    int32_t trait3);
void Dessiner_ReliefCase(vb::Surface& s, int32_t x, int32_t y, int32_t largeur, float hauteur,
                         int32_t trait1, int32_t trait2, int32_t trait3);
