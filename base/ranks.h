// Positions in the sorted orders: where a record goes in, and where a person
// stands. Binary searches over the orders in memory that read the key of
// each probed entry from the records. Every probe is lo + (hi - lo) / 2
// rounded to the nearest whole number, a half to the even one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime.h"

// The one-entry cache of Chercher_RangPersonne, kept for the whole run.
extern int32_t DernierePersonneRangee, DernierRangPersonne;

// Position of the person in TriPersonnes (1 = first), 0 when it is not there
// or its number is above NumeroMaxPersonne.
int32_t Chercher_RangPersonne(const int32_t& personne);
// Rank of a person in the alphabetical order, 0 when not in it (a deleted
// record): the family chart and Personne_Valide read the order through it.
// Until the program sets it to the order's search, every record number up to
// the highest counts as ranked by its number.
extern std::function<int32_t(int32_t)> RangDansOrdre;
// The person a tag, a pop-up item or a drop names, or 0 when it names no
// person of the base (not a number, 0, beyond the highest record, deleted).
int32_t Personne_Valide(const std::string& tag);
// Person n itself when it is a person of the base, 0 otherwise.
int32_t Personne_Valide(int32_t n);
// Where a person not yet in TriPersonnes (nor counted) goes in with "A".
int32_t Calculer_RangInsertion(const int32_t& personne);
// Where a document or an event not yet counted goes in.
int32_t Chercher_RangDocument(const int32_t& document);
int32_t Chercher_RangEvenement(const int32_t& evenement);
// Inserts the event at its position and counts it; the modified flag is
// left to the caller.
void Inserer_Evenement(const int32_t& evenement);
// Moves each event known by its year only from the undated events at the
// head of the date order (where orders built before such events went by
// their year hold them) to the place of its year; the other entries keep
// their order. True when one moved; TriEvenementsModifie is then "1".
bool Ranger_EvenementsAnnee();

// The insertion position of key k among `compte` entries whose keys `cle`
// reads (positions from 1): after a smaller key met by the last probe, else
// at it. The searches above use it over the orders of the base; callers
// that keep the keys of an order in memory get the same positions.
template <typename Cle, typename K>
int32_t Rang_Insertion(int32_t compte, const K& k, Cle cle) {
  if (compte <= 0) return 1;
  int32_t lo = 1, hi = compte, mid = 1;
  bool plusPetite = false;
  while (lo <= hi) {
    // lo + (hi - lo) / 2 to the nearest whole number, a half to the even one.
    mid = vb::CLng(lo + (hi - lo) / 2.0);
    const K c = cle(mid);
    plusPetite = c < k;
    if (plusPetite)
      lo = mid + 1;
    else if (k < c)
      hi = mid - 1;
    else
      break;
  }
  return plusPetite ? mid + 1 : mid;
}
