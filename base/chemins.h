// The paths of a base and of its companion files, and its short name.
#pragma once

#include <string>

#include "exchange/gedcom/chemins_gedcom.h"

extern std::string CheminExport;  // exchange file of the base (".tvr")

// The path with the extension of its file name (what follows the last "."
// of the name) replaced by `extension`; a name without "." gets one.
std::string Chemin_Derive(const std::string& chemin, const std::string& extension);
// The file name of a path, without its folder.
std::string Nom_Fichier(const std::string& chemin);
// The short name of a base chosen in a dialog or in the recent bases: its file
// name up to its first "." ("ma.famille.tv2" gives "ma").
std::string NomBase_Choisi(const std::string& chemin);
// The short name of a base named on the command line or dropped: its file
// name up to its first ".tv2", in any case ("ma.famille.tv2" gives "ma.famille").
std::string NomBase_Demande(const std::string& chemin);
// CheminBase is the file itself; the journal, exchange and GEDCOM files sit
// beside it under the same stem.
void Deriver_Chemins(const std::string& fichier);
