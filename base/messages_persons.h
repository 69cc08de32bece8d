// Numbers of the catalogue messages of the person and marriage stores
// (French texts in data/messages/fr/22-persons.txt).
#pragma once

#include <cstdint>

// Heading of the texts and notes of a person's unions.
constexpr int32_t kMsgUnion = 918;
// The text of person &1 has no end in the base: it reads as empty.
constexpr int32_t kMsgIncidentPersonne = 2991;
// The text of union &1 has no end in the base: it reads as empty.
constexpr int32_t kMsgIncidentUnion = 2992;
