// Import of a marriage-register transcription (a text or CSV file, a header
// line, then one act per line) into a new base.
#pragma once

#include <string>

// Asks the parish (message 978), then imports.
bool Importer_Mariage();
// Imports NomFichier into a new base at CheminBase, which replaces a base
// there only once it is complete; every act becomes a marriage event with
// its persons and unions. Stops at a bad line (message 979 with its number),
// keeping the acts before it. True when the new base is open afterwards.
bool Importer_Mariage(const std::string& paroisse);
