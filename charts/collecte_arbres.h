// The collection of a chart's two trees into ArbreAscendants and
// ArbreDescendants (charts/r_graphe.h), with their leaf counts and the
// deepest generation reached.
//
// Both walks go depth first: an entry is followed by the whole sub-tree of
// the first parent (child) before the next one is appended. A line of the
// tree that ends is a leaf: the person is not walked (generation limit
// reached, no parents or children, a missing parent, a repeated person, or
// parents or children that would not all fit in the table). A leaf adds 1
// to the tree's leaf counter and to the Feuilles of every entry between it
// and the root, and raises GenerationAtteinte to its generation.
//
// Both yield to the event loop at every person (vb::Ceder) and return at
// the next person once DemandeArret is set, counting no further leaf: the
// tables then hold a partial tree with leaf counts too small.
#pragma once

#include <cstdint>
#include <string>

namespace R_GRAPHE {

// Appends the parents of `personne` (of generation `generation`, 0 for the
// root; its own entry `entree`, 0 for the root) and, depth first, theirs,
// while the generation is below NbGenerationsAsc: the father, then the
// mother, each possibly 0 when only the other is recorded. `implexe` "1":
// the person is a repeated ancestor, a leaf. With GrapheSansImplexe 1 a
// parent that already stands in the table with leaves beyond it is
// appended once more as such a leaf (in either spouse's part of a couple
// chart); otherwise every path is walked. Called as (root, 0, 0, "0");
// a couple chart's second call continues the table and counters.
void Collecter_Ascendants(const int32_t& personne, const int32_t& generation, const int32_t& entree,
                          const std::string& implexe);

// Appends the children of `personne` (its stored list, at most 200) and,
// depth first, theirs, while the generation is below NbGenerationsDesc. A
// person that already stands in the table with leaves below it is not
// walked again (always). In a couple chart (GrapheCouple) the root's list
// also takes the children of its wives (at most 200 unions, 200 children
// each) whose father is someone else, and is then ordered by
// Cle_AnneeNaissance, equal keys keeping their order. Called as
// (root, 0, 0).
void Collecter_Descendants(const int32_t& personne, const int32_t& generation, const int32_t& entree);

}  // namespace R_GRAPHE
