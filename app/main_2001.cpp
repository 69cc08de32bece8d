// Telvora 2001, the current edition.
#include "app/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, Edition::Telvora2001); }
