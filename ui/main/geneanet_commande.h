// The GénéaNet command's converter folder.
#pragma once

#include <string>

// The folder of the GénéaNet converter while the setting "Généanet" is
// empty: "geneanet" under the current folder.
std::string Dossier_GeneanetParDefaut();
