// How an export writer tells the way it ended.
#pragma once

#include <string>

enum class FinExport {
  Complete,  // the file is complete and closed
  Arretee,   // the user stopped it: the file is incomplete
  Echec,     // a file or base error ended it: the file is incomplete
};

// After a run that failed, its cause (a text for the user); cleared by every
// writer when it starts.
extern std::string ErreurExport;

// Thrown by a writer's run when the user asks it to stop.
struct ArretExport {};

// Called from a writer's catch-all: tells how the exception being handled
// ends the run. A stop ends it as Arretee; a file or base error, or memory
// running out, as Echec with its cause in ErreurExport. Any other exception
// goes on to the caller.
FinExport Fin_SurException();
