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
