// The parents and the children (at most 200) of persons, each read once
// from the base for the length of one search.
#pragma once

#include <cstdint>
#include <vector>

class FamillesLues {
 public:
  // For the persons 0 .. maximum.
  explicit FamillesLues(int32_t maximum);
  int32_t Pere(int32_t p);
  int32_t Mere(int32_t p);
  const std::vector<int32_t>& Enfants(int32_t p);

 private:
  // -1: not read yet.
  std::vector<int32_t> peres_, meres_;
  std::vector<std::vector<int32_t>> enfants_;
  std::vector<char> enfantsLus_;
};
