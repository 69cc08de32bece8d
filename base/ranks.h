// Positions in the sorted orders: where a record goes in, and where a person
// stands. Binary searches over the orders in memory that read the key of
// each probed entry from the records. Every probe is lo + (hi - lo) / 2
// rounded to the nearest whole number, a half to the even one.
#pragma once

#include <cstdint>

// The one-entry cache of Chercher_RangPersonne, kept for the whole run.
extern int32_t DernierePersonneRangee, DernierRangPersonne;

// Position of the person in TriPersonnes (1 = first), 0 when it is not there
// or its number is above NumeroMaxPersonne.
int32_t Chercher_RangPersonne(const int32_t& personne);
// Where a person not yet in TriPersonnes (nor counted) goes in with "A".
int32_t Calculer_RangInsertion(const int32_t& personne);
// Where a document or an event not yet counted goes in.
int32_t Chercher_RangDocument(const int32_t& document);
int32_t Chercher_RangEvenement(const int32_t& evenement);
// Inserts the event at its position and counts it; the modified flag is
// left to the caller.
void Inserer_Evenement(const int32_t& evenement);
