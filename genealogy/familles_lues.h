// The parents and the children (at most 200) of persons, each read once
// from the base for the length of one search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FamillesLues {
 public:
  // The children of a person, valid until a later call reads another
  // person's children.
  struct ListeEnfants {
    const int32_t* debut;
    size_t nombre;
    const int32_t* begin() const { return debut; }
    const int32_t* end() const { return debut + nombre; }
    size_t size() const { return nombre; }
  };

  // For the persons 0 .. maximum.
  explicit FamillesLues(int32_t maximum);
  // 0 for a number outside 0 .. maximum.
  int32_t Pere(int32_t p);
  int32_t Mere(int32_t p);
  // Asks the processor to fetch what Enfants(p) and Autre_Parent(p) read,
  // while the caller goes on.
  void Preparer(int32_t p) const { __builtin_prefetch(&familles_[static_cast<size_t>(p)]); }
  // The same for what Pere(p) and Mere(p) read.
  void Preparer_Parents(int32_t p) const { __builtin_prefetch(&parents_[static_cast<size_t>(p)]); }
  // The same for the children of p when they are read already.
  void Preparer_Enfants(int32_t p) const {
    const Famille& f = familles_[static_cast<size_t>(p)];
    if (f.nombre > kDans) __builtin_prefetch(enfants_.data() + f.debut);
  }
  ListeEnfants Enfants(int32_t p);
  // Reads the parents of every person within niveaux − 1 generations above
  // `personnes`, a generation after the other and each generation in the
  // order of the numbers, the order of the base (a block read serves the
  // persons it holds), and gives those persons in `atteints`.
  void Lire_Ascendants(const std::vector<int32_t>& personnes, int niveaux, std::vector<int32_t>& atteints);
  // Reads the children of the persons whose flag `parents` sets (one for
  // each person from 0), in the order of their numbers.
  void Lire_Enfants(const std::vector<bool>& parents);
  // The other parent of every child of p, their father when `pere` (their
  // mother otherwise): the one they all share, -1 when it has no child or
  // they do not all share one.
  int32_t Autre_Parent(int32_t p, bool pere);

 private:
  // What is known of one person: -1 not read yet (-2 for the other
  // parents). The parents, read most, in a table of their own small enough
  // to stay at hand; the children, `nombre` of them, in the family itself
  // up to kDans, in `enfants_` from `debut` beyond: most families fit, and
  // their children come with the line of the family.
  struct Parents {
    int32_t pere = -1, mere = -1;
  };
  static constexpr int32_t kDans = 4;
  struct alignas(32) Famille {
    int32_t debut = 0, nombre = -1, autreSiPere = -2, autreSiMere = -2;
    int32_t dans[kDans] = {};
    const int32_t* Liste(const std::vector<int32_t>& enfants) const {
      return nombre <= kDans ? dans : enfants.data() + debut;
    }
  };
  std::vector<Parents> parents_;
  std::vector<Famille> familles_;
  std::vector<int32_t> enfants_;
};
