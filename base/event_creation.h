// Creating an event in one call, for the windows that create one while a
// person or a union is edited: the event gets the next number, its main
// text, its header and its place in the event order, then its participants
// with the roles that the event-type table gives the subject ("M" roles of
// the type's row), and those the event implies: the parents of a child
// (FATH, MOTH) and the surviving spouse of a deceased person (WIDW, WIDR).
#pragma once

#include <cstdint>
#include <string>

// jour: the day number of the date (0 when unknown). The new event's number
// is NumeroMaxEvenement afterwards.
void Creer_EvenementPersonne(const int32_t& personne, const std::string& type, const int32_t& jour,
                             const std::string& lieu);
void Creer_EvenementMariage(const int32_t& mariage, const std::string& type, const int32_t& jour,
                            const std::string& lieu);
// Links the person to event e in each subject role of `type` that fits the
// person's sex, with the relatives the role implies (FATH and MOTH of a
// CHIL, the surviving spouses of a DEAD); false when nobody was linked.
bool Lier_RolesSujet(const int32_t& personne, const int32_t& e, const std::string& type);
