// The couple search without its window: the unions whose husband, wife,
// marriage place and year match the criteria, through the index of names or
// places when one serves, else by a scan of every union.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace recherche {

struct RechercheCouple {
  // The boxes as they stand: names and place folded, years as typed.
  std::string epoux, prenomEpoux, epouse, prenomEpouse, lieu, debut, fin;

  // "|" with a surname, else "@" with a place, else "".
  std::string Marqueur() const;
  // The first indexed definition of the marker, 0 when none.
  int16_t Definition_Index() const;
  // The union tests, in their order.
  bool Admise(int32_t m) const;

  // Each union found, once. Returns false to stop.
  using Union = std::function<bool(int32_t mariage)>;
  void Par_Index(int16_t definition, const Union& sortie) const;
  void Par_Parcours(const Union& sortie, const std::function<bool()>& ceder) const;
};

// The couple's children: the husband's children whose mother is the wife.
int32_t Enfants_Communs(int32_t m);
// The marriage date and place of a grid row: two blanks, the date (the
// stored day and month with the year when they make a date, else the
// displayed ones), a blank and the place; "" with neither day, year nor place.
std::string Date_LieuCouple(int32_t m);

}  // namespace recherche
