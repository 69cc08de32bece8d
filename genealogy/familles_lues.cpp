#include "genealogy/familles_lues.h"

#include <algorithm>

#include "base/record_layer.h"

namespace {

constexpr int32_t kEnfantsMax = 200;

}  // namespace

FamillesLues::FamillesLues(int32_t maximum) : familles_(static_cast<size_t>(std::max(maximum, 0)) + 1) {}

int32_t FamillesLues::Pere(int32_t p) {
  int32_t& v = familles_[static_cast<size_t>(p)].pere;
  if (v < 0) v = Lire_Pere(p);
  return v;
}

int32_t FamillesLues::Mere(int32_t p) {
  int32_t& v = familles_[static_cast<size_t>(p)].mere;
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
