/*
 * Answers family questions during one search from tables in memory, going to the base when an
 * entry still holds its negative "not read" mark. The two bulk readers fill those tables through
 * the same accessors a search calls, so later calls find the values there. An entry once read is
 * not refreshed, so a later change in the base goes unseen.
 */
#include "genealogy/familles_lues.h"

#include <algorithm>

#include "base/record_layer.h"

namespace {

constexpr int32_t kEnfantsMax = 200;

}  // namespace

// The extra entry makes `maximum` itself a valid index. familles_ takes its size from parents_,
// which must stay declared before it.
FamillesLues::FamillesLues(int32_t maximum)
    : parents_(static_cast<size_t>(std::max(maximum, 0)) + 1), familles_(parents_.size()) {}

int32_t FamillesLues::Pere(int32_t p) {
  // A number past the table (a child list's link to a record never made)
  // has no parents, as the base reads its empty record.
  if (p < 0 || static_cast<size_t>(p) >= parents_.size()) return 0;
  int32_t& v = parents_[static_cast<size_t>(p)].pere;
  if (v < 0) v = Lire_Pere(p);
  return v;
}

int32_t FamillesLues::Mere(int32_t p) {
  if (p < 0 || static_cast<size_t>(p) >= parents_.size()) return 0;
  int32_t& v = parents_[static_cast<size_t>(p)].mere;
  if (v < 0) v = Lire_Mere(p);
  return v;
}

// Unlike Pere and Mere, p is not checked here: it must lie within the table.
FamillesLues::ListeEnfants FamillesLues::Enfants(int32_t p) {
  Famille& f = familles_[static_cast<size_t>(p)];
  if (f.nombre < 0) {
    // The list is built at the end of enfants_, then moved into the family if short. With 10
    // entries there, 3 children are copied out and the size returns to 10; 5 children stay at 10
    // to 14.
    f.debut = static_cast<int32_t>(enfants_.size());
    for (int32_t c = 1; c <= kEnfantsMax; ++c) {
      const int32_t enfant = Enfant_Personne(p, c);
      if (enfant == 0) break;
      enfants_.push_back(enfant);
    }
    f.nombre = static_cast<int32_t>(enfants_.size()) - f.debut;
    if (f.nombre <= kDans) {
      std::copy(enfants_.begin() + f.debut, enfants_.end(), f.dans);
      enfants_.resize(static_cast<size_t>(f.debut));
    }
  }
  return {f.Liste(enfants_), static_cast<size_t>(f.nombre)};
}

void FamillesLues::Lire_Ascendants(const std::vector<int32_t>& personnes, int niveaux, std::vector<int32_t>& atteints) {
  const auto valide = [&](int32_t p) { return p > 0 && static_cast<size_t>(p) < parents_.size(); };
  std::vector<bool> vu(parents_.size(), false);
  atteints.clear();
  for (const int32_t p : personnes)
    if (valide(p) && !vu[static_cast<size_t>(p)]) {
      vu[static_cast<size_t>(p)] = true;
      atteints.push_back(p);
    }
  // Each generation's persons are those of atteints from `debut`.
  for (size_t debut = 0; debut < atteints.size() && niveaux >= 1; --niveaux) {
    // Parents found below are appended past `fin`, forming the next generation.
    const size_t fin = atteints.size();
    std::sort(atteints.begin() + static_cast<std::ptrdiff_t>(debut), atteints.end());
    for (size_t k = debut; k < fin; ++k) {
      const int32_t p = atteints[k];
      // The last generation's parents are read too, but not added to atteints.
      for (const int32_t parent : {Pere(p), Mere(p)})
        if (niveaux > 1 && valide(parent) && !vu[static_cast<size_t>(parent)]) {
          vu[static_cast<size_t>(parent)] = true;
          atteints.push_back(parent);
        }
    }
    debut = fin;
  }
}

void FamillesLues::Lire_Enfants(const std::vector<bool>& parents) {
  for (size_t p = 1; p < std::min(parents.size(), familles_.size()); ++p)
    if (parents[p]) Enfants(static_cast<int32_t>(p));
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
  // A childless person gets -1, since -2 would mean not computed yet.
  v = autre == -2 ? -1 : autre;
  return v;
}
