// Telvora 99, the earlier edition: its record layer over .tvd bases, whose
// settings readers take its INI files over on the first run and for bases
// that have none of their own, and its reorganisation.
#include "app/program.h"
#include "base/record_layer.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/reorganisation_tvd.h"
#include "maintenance/reorganisation.h"

int main(int argc, char** argv) {
  InstallRecordLayer(&legacy::Tvd_RecordLayer());
  R_REORG::Installer_EditionReorg(&legacy::EditionReorgTvd());
  return RunProgram(argc, argv, Edition::Telvora99);
}
