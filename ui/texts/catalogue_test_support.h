// Tests: writes a small message catalogue holding only the given texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "testing/test_folder.h"

namespace textes {

inline void EcrireCatalogue(const std::string& chemin, const std::map<int, std::string>& textes) {
  auto poser = [](std::string& b, size_t i, int32_t v) {
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
  };
  // Header of 128 bytes (position of the table of each block of 1000
  // messages), then the tables of 1000 positions, then the texts.
  std::map<int, int32_t> tables;
  int32_t pos = 129;
  for (const auto& [n, t] : textes) {
    int bloc = (n - 1) / 1000 + 1;
    if (!tables.count(bloc)) { tables[bloc] = pos; pos += 4000; }
  }
  std::string octets(static_cast<size_t>(pos - 1), '\0');
  for (const auto& [bloc, p] : tables) poser(octets, static_cast<size_t>(4 * (bloc - 1)), p);
  for (const auto& [n, t] : textes) {
    int bloc = (n - 1) / 1000 + 1;
    poser(octets, static_cast<size_t>(tables[bloc] - 1 + 4 * (n - (bloc - 1) * 1000 - 1)),
          static_cast<int32_t>(octets.size()) + 1);
    octets += t;
    octets += '\0';
  }
  testing_support::WriteFile(chemin, octets);
}

}  // namespace textes
