// Writes the demo places base (a fictional département). With --reglage, the
// setting "Fichier Communes" is pointed at it when it names no existing file
// (the program's first-run settings are written first when there are none,
// the help file's name left to the program).
#include <cstdio>
#include <cstring>
#include <exception>

#include "base/settings_general.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tools/places_builder.h"

int main(int argc, char** argv) {
  const bool reglage = argc == 3 && std::strcmp(argv[2], "--reglage") == 0;
  if (argc != 2 && !reglage) {
    std::fprintf(stderr, "usage: demo_places <file.tvx> [--reglage]\n");
    return 2;
  }
  try {
    const std::string chemin = argv[1];
    if (!reglage || !vb::FileExists(chemin)) places_builder::Ecrire_Base(chemin, places_builder::Departement_Demo());
    if (reglage) {
      Lire_Reglages();
      // A first run here names this tool's own help file, which does not
      // exist: the program names its own at its first start.
      if (FichierAide == vb::ProgramFile() + ".chm") vb::DeleteSetting(kAppReglages, kSectionDefaut, "Aide");
      const std::string actuel = vb::GetSetting(kAppReglages, kSectionDefaut, "Fichier Communes");
      if (actuel.empty() || !vb::FileExists(actuel))
        vb::SaveSetting(kAppReglages, kSectionDefaut, "Fichier Communes", chemin);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_places: %s\n", e.what());
    return 1;
  }
  return 0;
}
