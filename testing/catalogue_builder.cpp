/*
 * Lays out a catalogue in two passes over the texts, which the map gives in rising number: the
 * first reserves a table for each block in use, the second appends the texts and fills in their
 * positions.
 */
#include "testing/catalogue_builder.h"

#include <cstdint>

#include "testing/test_folder.h"

namespace testing_support {

namespace {
void PutLE(std::string& buf, size_t at, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) buf[at + static_cast<size_t>(k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
}
}  // namespace

std::string CatalogueBytes(const std::map<int, std::string>& texts) {
  std::map<int, int32_t> tables;
  int32_t end = 129;
  for (const auto& [n, t] : texts) {
    int k = (n - 1) / 1000 + 1;
    if (!tables.count(k)) {
      tables[k] = end;
      end += 4000;
    }
  }
  std::string file(static_cast<size_t>(end - 1), '\0');
  for (const auto& [k, p] : tables) PutLE(file, static_cast<size_t>(4 * (k - 1)), p);
  for (const auto& [n, t] : texts) {
    int k = (n - 1) / 1000 + 1;
    // Positions count from 1, offsets in the string from 0: number 1001 is in block 2 and takes
    // that table's slot 0.
    PutLE(file, static_cast<size_t>(tables[k] - 1 + 4 * (n - (k - 1) * 1000 - 1)),
          static_cast<int32_t>(file.size()) + 1);
    file += t;
    file += '\0';
  }
  return file;
}

std::string WriteCatalogue(const std::string& path, const std::map<int, std::string>& texts) {
  WriteFile(path, CatalogueBytes(texts));
  return path;
}

}  // namespace testing_support
