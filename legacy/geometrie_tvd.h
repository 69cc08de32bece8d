// How base/'s shared stores lie in a .tvd base: over the fixed maps of the
// column store (legacy/colonnes.h), 2000-byte order blocks, 10-byte index
// entries with 2-byte counts, at most 64,000 persons and index entries and
// 32,000 events and documents. The .tvd record layer registers it.
#pragma once

class GeometrieMagasins;

namespace legacy {

GeometrieMagasins& Geometrie_Tvd();

}  // namespace legacy
