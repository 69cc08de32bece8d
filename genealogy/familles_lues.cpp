#include "genealogy/familles_lues.h"

#include <algorithm>

#include "base/record_layer.h"

namespace {

constexpr int32_t kEnfantsMax = 200;

}  // namespace

FamillesLues::FamillesLues(int32_t maximum) {
  const auto n = static_cast<size_t>(std::max(maximum, 0)) + 1;
  peres_.assign(n, -1);
  meres_.assign(n, -1);
  enfants_.resize(n);
  enfantsLus_.assign(n, 0);
}

int32_t FamillesLues::Pere(int32_t p) {
  int32_t& v = peres_[static_cast<size_t>(p)];
  if (v < 0) v = Lire_Pere(p);
  return v;
}

int32_t FamillesLues::Mere(int32_t p) {
  int32_t& v = meres_[static_cast<size_t>(p)];
  if (v < 0) v = Lire_Mere(p);
  return v;
}

const std::vector<int32_t>& FamillesLues::Enfants(int32_t p) {
  const auto i = static_cast<size_t>(p);
  if (!enfantsLus_[i]) {
    enfantsLus_[i] = 1;
    for (int32_t c = 1; c <= kEnfantsMax; ++c) {
      const int32_t enfant = Enfant_Personne(p, c);
      if (enfant == 0) break;
      enfants_[i].push_back(enfant);
    }
  }
  return enfants_[i];
}
