// What the base files of each edition are called and how much they hold:
// the extensions of a base and of its companion files, and the highest
// record numbers of its stores. The commands that make a base beside a file
// derive its names from here; the imports check their room against it.
#pragma once

#include <cstdint>

#include "common/edition.h"

struct ExtensionsBase {
  const char* base;     // the base file
  const char* echange;  // its exchange file
  const char* journal;  // its journal
  const char* gedcom;   // its GEDCOM file
};

struct CapacitesBase {
  int32_t personnes, unions, evenements, documents;
};

// The current edition's stores number their records up to 32,767,000
// (the block maps' reach); the earlier edition's columns and lists hold
// 2-byte numbers, with room for 64,000 persons and unions and 32,000
// events and documents.
inline constexpr int32_t kCapaciteTelvora2001 = 32767000;

inline ExtensionsBase Extensions_Base(const EditionProgramme& e) {
  if (e.Programme() == Edition::Telvora99) return {"TVD", "TVR", "LOG", "GED"};
  return {"tv2", "tvr", "log", "ged"};
}

inline CapacitesBase Capacites_Base(const EditionProgramme& e) {
  if (e.Programme() == Edition::Telvora99) return {64000, 64000, 32000, 32000};
  return {kCapaciteTelvora2001, kCapaciteTelvora2001, kCapaciteTelvora2001, kCapaciteTelvora2001};
}
