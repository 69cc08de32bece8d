// Telvora 99, the earlier edition: its record layer over .tvd bases, whose
// settings readers take its INI files over on the first run and for bases
// that have none of their own, and its reorganisation.
#include "app/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, Edition::Telvora99); }
