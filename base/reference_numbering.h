// Numbers of the ancestors and descendants of the two reference persons
// (DeCujus1 and DeCujus2, base/settings_base.h), kept in memory only.
//
// For person p, k = NumerosDeCujus1[p]: 0 no number; k > 0 the reference
// person or an ancestor, whose Sosa number is AscendantsDeCujus1[k]; k < 0 a
// descendant, whose code (such as 1.2a3) is DescendantsDeCujus1[-k]. The
// same for reference person 2 with the arrays ending in 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern std::vector<int32_t> NumerosDeCujus1, NumerosDeCujus2;
extern std::vector<int32_t> AscendantsDeCujus1, AscendantsDeCujus2;
extern std::vector<std::string> DescendantsDeCujus1, DescendantsDeCujus2;
// 1 when parent links changed since the numbering (it is stale).
extern int16_t RecalculDeCujus1, RecalculDeCujus2;

// Number again from scratch the relatives of reference person 1 (2), tell
// the caption of its menu item ("[first name surname]", "{...}" for 2) and
// clear its stale flag. Called while the reference person is set. Ancestors
// are numbered up to 13 generations above the parents, descendants down to
// level 10, through 26 unions and 50 (200 for reference person 2) children
// a person. A person met again through a parent cycle of a damaged base
// keeps its first number, and the walk does not go on through it.
void Numeroter_DeCujus();
void Numeroter_DeCujus2();

// At the opening of a base: the numbering of each reference person that is
// set; for one that is not, its arrays hold element 0 alone and its caption
// becomes "[...]" or "{...}".
void Numeroter_References();

// A parent link of person n was written, the new parent being `parent`:
// each numbering whose reference person is set becomes stale when n or the
// parent has a number in it (both within its array). The test runs even
// when the link did not change.
void Marquer_DeCujusPerimes(int32_t n, int32_t parent);

// The main window's timer step: the numberings marked stale are computed
// again (each clears its flag); a flag left for a reference person that is
// no longer set is cleared.
void Numeroter_DeCujusDemandes();
