// What the main window's minute timer asks before it flushes or saves.
#pragma once

#include <functional>

// True while a change of the base that saves the base itself runs (a merge
// of two persons): the timer then leaves the base alone. Set by the program.
extern std::function<bool()> EcritureBase_EnCours;
