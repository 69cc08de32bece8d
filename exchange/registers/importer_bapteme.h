// Import of a baptism-register transcription (a text or CSV file, a header
// line, then one act per line) into a new base.
#pragma once

#include <string>

// Asks the parish (message 978), then imports.
bool Importer_Baptême();
// Imports NomFichier into a new base at CheminBase, which replaces a base
// there only once it is complete: every act becomes a baptism event with
// the child and, when the act names them, the father and the mother and
// their union. Stops at a bad line (message 979 with its number), keeping
// the acts before it. True when the new base is open afterwards.
bool Importer_Baptême(const std::string& paroisse);
