// Telvora 99, the earlier edition: its settings are taken over from its INI
// files on the first run and for bases that have none of their own.
#include "app/program.h"
#include "base/settings_takeover.h"
#include "legacy/reglages.h"

int main(int argc, char** argv) {
  Installer_RepriseReglages(&legacy::Reprise_Ini());
  return RunProgram(argc, argv, Edition::Telvora99);
}
