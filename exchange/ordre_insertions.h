// A sorted order of the base (record numbers) into which records go one by
// one at the position the base's binary search gives them (Rang_Insertion),
// or after every entry whose key is not greater, without moving the whole
// order at each insertion: the order read once, each insertion a search in
// logarithmic time, the order written out once at the end. Equal keys are
// placed exactly as the one-by-one insertions into the order place them.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ranks.h"

template <typename K>
class Ordre_Insertions {
 public:
  // `ordre`: the entries of the order as they stand; `cle`: the key of a
  // record, read once per record (the records must not change meanwhile).
  Ordre_Insertions(std::vector<int32_t> ordre, std::function<K(int32_t)> cle)
      : ordre_(std::move(ordre)), cle_(std::move(cle)), inserees_(ordre_.size() + 1) {
    // Slot s (1 to n + 1) holds the records inserted before entry s, then
    // entry s itself (the last slot only the records after the last entry).
    const size_t cases = ordre_.size() + 1;
    arbre_.assign(cases + 1, 0);
    for (size_t s = 1; s <= ordre_.size(); ++s) {
      arbre_[s] += 1;
      const size_t parent = s + (s & (~s + 1));
      if (parent <= cases) arbre_[parent] += arbre_[s];
    }
    haut_ = 1;
    while (haut_ * 2 <= cases) haut_ *= 2;
    taille_ = static_cast<int32_t>(ordre_.size());
  }

  int32_t Taille() const { return taille_; }

  // The record at position i (from 1 to Taille()).
  int32_t Entree(int32_t i) const {
    const auto [s, k] = Trouver(i);
    const std::vector<int32_t>& avant = inserees_[s - 1];
    return k <= avant.size() ? avant[k - 1] : ordre_[s - 1];
  }

  // Where Rang_Insertion over the order as it now stands puts n.
  void Inserer(int32_t n) {
    const K k = Cle(n);
    Placer(Rang_Insertion(taille_, k, [this](int32_t i) { return Cle(Entree(i)); }), n);
  }
  // After the last entry whose key is not greater than n's (the order being
  // sorted).
  void Inserer_Apres(int32_t n) {
    const K k = Cle(n);
    int32_t lo = 1, hi = taille_ + 1;
    while (lo < hi) {
      const int32_t m = lo + (hi - lo) / 2;
      if (k < Cle(Entree(m)))
        hi = m;
      else
        lo = m + 1;
    }
    Placer(lo, n);
  }
  // n becomes entry pos (past the end: appended).
  void Placer(int32_t pos, int32_t n) {
    if (pos > taille_) {
      inserees_.back().push_back(n);
      Ajouter(ordre_.size() + 1);
    } else {
      const auto [s, k] = Trouver(pos);
      std::vector<int32_t>& avant = inserees_[s - 1];
      avant.insert(avant.begin() + static_cast<std::ptrdiff_t>(std::min(k, avant.size() + 1) - 1), n);
      Ajouter(s);
    }
    ++taille_;
  }

  // The whole order, entry 1 first.
  std::vector<int32_t> Ordre() const {
    std::vector<int32_t> v;
    v.reserve(static_cast<size_t>(taille_));
    for (size_t s = 0; s <= ordre_.size(); ++s) {
      v.insert(v.end(), inserees_[s].begin(), inserees_[s].end());
      if (s < ordre_.size()) v.push_back(ordre_[s]);
    }
    return v;
  }

 private:
  const K& Cle(int32_t n) {
    auto it = cles_.find(n);
    if (it == cles_.end()) it = cles_.emplace(n, cle_(n)).first;
    return it->second;
  }
  // The slot of position i and its place in that slot (from 1).
  std::pair<size_t, size_t> Trouver(int32_t i) const {
    size_t pos = 0;
    auto reste = static_cast<size_t>(i);
    for (size_t pas = haut_; pas != 0; pas /= 2) {
      if (pos + pas < arbre_.size() && arbre_[pos + pas] < reste) {
        pos += pas;
        reste -= arbre_[pos];
      }
    }
    return {pos + 1, reste};
  }
  void Ajouter(size_t s) {
    for (; s < arbre_.size(); s += s & (~s + 1)) ++arbre_[s];
  }

  std::vector<int32_t> ordre_;
  std::function<K(int32_t)> cle_;
  std::vector<std::vector<int32_t>> inserees_;
  std::vector<size_t> arbre_;  // Fenwick sums of the slots' sizes
  size_t haut_ = 1;
  int32_t taille_ = 0;
  std::unordered_map<int32_t, K> cles_;
};
