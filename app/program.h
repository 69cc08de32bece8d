// What the two programs share: start-up of the application object, the
// message service, and the main window.
#pragma once

#include "common/edition.h"

int RunProgram(int argc, char** argv, Edition edition);
