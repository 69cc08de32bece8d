// What the two programs share: start-up of the application object, the
// message service, and the main window.
#pragma once

enum class Edition { Telvora2001, Telvora99 };

int RunProgram(int argc, char** argv, Edition edition);
