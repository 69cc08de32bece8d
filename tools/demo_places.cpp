// Writes the demo places base (a fictional département) that scripts/run.sh
// names in the settings when they name no places base.
#include <cstdio>
#include <exception>

#include "tools/places_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_places <file.tvx>\n");
    return 2;
  }
  try {
    places_builder::Ecrire_Base(argv[1], places_builder::Departement_Demo());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_places: %s\n", e.what());
    return 1;
  }
  return 0;
}
