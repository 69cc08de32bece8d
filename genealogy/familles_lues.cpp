#include "genealogy/familles_lues.h"

#include <algorithm>

#include "base/record_layer.h"

namespace {

constexpr int32_t kEnfantsMax = 200;

}  // namespace

FamillesLues::FamillesLues(int32_t maximum)
    : parents_(static_cast<size_t>(std::max(maximum, 0)) + 1), familles_(parents_.size()) {}

int32_t FamillesLues::Pere(int32_t p) {
  int32_t& v = parents_[static_cast<size_t>(p)].pere;
  if (v < 0) v = Lire_Pere(p);
  return v;
}

int32_t FamillesLues::Mere(int32_t p) {
  int32_t& v = parents_[static_cast<size_t>(p)].mere;
  if (v < 0) v = Lire_Mere(p);
  return v;
}

FamillesLues::ListeEnfants FamillesLues::Enfants(int32_t p) {
  Famille& f = familles_[static_cast<size_t>(p)];
  if (f.nombre < 0) {
    f.debut = static_cast<int32_t>(enfants_.size());
    for (int32_t c = 1; c <= kEnfantsMax; ++c) {
      const int32_t enfant = Enfant_Personne(p, c);
      if (enfant == 0) break;
      enfants_.push_back(enfant);
    }
    f.nombre = static_cast<int32_t>(enfants_.size()) - f.debut;
  }
  return {enfants_.data() + f.debut, static_cast<size_t>(f.nombre)};
}

int32_t FamillesLues::Autre_Parent(int32_t p, bool pere) {
  int32_t& v = pere ? familles_[static_cast<size_t>(p)].autreSiPere : familles_[static_cast<size_t>(p)].autreSiMere;
  if (v != -2) return v;
  int32_t autre = -2;
  // Reading the children's parents leaves the list as it is.
  for (const int32_t c : Enfants(p)) {
    const int32_t a = pere ? Mere(c) : Pere(c);
    if (autre == -2) autre = a;
    else if (a != autre) autre = -1;
  }
  v = autre == -2 ? -1 : autre;
  return v;
}
