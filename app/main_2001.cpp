// Telvora 2001, the current edition: the record layer over the .tv2 base file.
#include "app/program.h"
#include "base/record_layer.h"
#include "maintenance/reorganisation.h"

int main(int argc, char** argv) {
  InstallRecordLayer(&Tv2RecordLayer());
  R_REORG::Installer_EditionReorg(&R_REORG::EditionReorgTv2());
  return RunProgram(argc, argv, Edition::Telvora2001);
}
