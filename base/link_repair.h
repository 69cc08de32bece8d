// Gives roles to event participants that have none, as a long job over all
// events: a participant whose entry in its own event list has an empty role
// makes the event's roles be rebuilt. A marriage takes them from the words
// of its comment (the husband's side before "Epouse", the wife's side from
// it on), a baptism from the order of its links (child, father, mother).
// Only the first eight links can receive a role; entries that have one keep
// it.
#pragma once

#include <array>
#include <string>

// The roles of links 1 to 8 of a marriage, from its comment in plain text.
// A comment without "Epouse" is the husband's side alone.
std::array<std::string, 8> Roles_Mariage(const std::string& commentaire);

void Rectifier_Liens();
