// The count of an index entry, read alike in both base layouts: the entry
// is a LongCode key position, the count (a LongCode in a .tv2 base, a
// 2-byte number in a .tvd base) and a LongCode list position. Callers ask
// this reader rather than decode the entry's bytes.
#pragma once

#include <cstdint>

// The number of persons in entry k's list; 0 for an emptied entry or one
// outside the index.
int32_t Lire_NombreIndex(const int32_t& k);
