// Builds small message catalogues for tests, in the <language>.mes layout:
// 32 little-endian block positions, 1000 text positions per block, texts
// ended by a NUL.
#pragma once

#include <map>
#include <string>

namespace testing_support {

// The bytes of a catalogue holding these texts (numbers 1 to 32000), packed
// one after another after the block tables.
std::string CatalogueBytes(const std::map<int, std::string>& texts);
// Writes such a catalogue to `path` and returns the path.
std::string WriteCatalogue(const std::string& path, const std::map<int, std::string>& texts);

}  // namespace testing_support
