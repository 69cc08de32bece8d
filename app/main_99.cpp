// Telvora 99, the earlier edition.
#include "app/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, Edition::Telvora99); }
