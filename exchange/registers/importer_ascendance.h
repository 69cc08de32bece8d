// Import of an ascendancy list (a text or CSV file, one ancestor per line
// led by its Sosa number) into a new base whose person numbers are the
// Sosa numbers.
#pragma once

// Imports NomFichier into a new base at CheminBase, which replaces a base
// there only once it is complete: every line is a person, linked to its
// child, its partner and their union by the numbers alone. Stops at a bad
// line (message 979 with its number, or a number read twice), keeping the
// lines before it. True when the new base is open afterwards.
bool Importer_Ascendance();
