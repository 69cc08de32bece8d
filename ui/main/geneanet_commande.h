// The GénéaNet command's converter folder.
#pragma once

#include <string>

// The folder of the GénéaNet converter while the setting "Généanet" is
// empty: "geneanet" in the work folder.
std::string Dossier_GeneanetParDefaut();
