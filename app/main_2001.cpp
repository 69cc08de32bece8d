// Telvora 2001, the current edition: the record layer over the .tv2 base file.
#include "app/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, Edition::Telvora2001); }
