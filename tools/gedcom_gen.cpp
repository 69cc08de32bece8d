// Writes a generated GEDCOM file: gedcom_gen <file> [persons] [families]
// [sources] [notes] [seed].
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tools/gedcom_generator.h"

// Options are positional, so a seed can be given only after the four counts; one left out keeps
// its default in Taille.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "gedcom_gen <file> [persons] [families] [sources] [notes] [seed]\n");
    return 2;
  }
  gedcom_gen::Taille t;
  if (argc > 2) t.personnes = std::atoi(argv[2]);
  if (argc > 3) t.familles = std::atoi(argv[3]);
  if (argc > 4) t.sources = std::atoi(argv[4]);
  if (argc > 5) t.notes = std::atoi(argv[5]);
  if (argc > 6) t.graine = static_cast<uint32_t>(std::atoi(argv[6]));
  const gedcom_gen::Fichier f = gedcom_gen::Generer(t);
  // Binary mode keeps the LF line ends as generated; text mode would write CR LF on Windows.
  std::ofstream out(argv[1], std::ios::binary);
  out.write(f.octets.data(), static_cast<std::streamsize>(f.octets.size()));
  return out ? 0 : 1;
}
