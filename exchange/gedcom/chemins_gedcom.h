// The file an import or an export works on, and the short name of the base,
// which names the work files. The main window's commands set them before
// they call the GEDCOM reader and writer.
#pragma once

#include <string>

extern std::string NomFichier;    // the file just chosen or asked for
extern std::string CheminGedcom;  // GEDCOM file to read or write
extern std::string NomBase;       // short name: names the work files of the base
