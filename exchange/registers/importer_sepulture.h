// Import of a burial-register transcription (a text or CSV file, a header
// line, then one act per line) into a new base.
#pragma once

#include <cstdint>
#include <string>

// Asks the parish (message 978), then imports.
bool Importer_Sépulture();
// Imports NomFichier into a new base at CheminBase, which replaces a base
// there only once it is complete: every act becomes a burial event with the
// deceased and, when the act names them, the parents and their union and
// the spouse with the couple's union. Stops at a bad line (message 979 with
// its number), keeping the acts before it. True when the new base is open
// afterwards.
bool Importer_Sépulture(const std::string& paroisse);

// What the age (or birth) column of a burial gives: the birth year, and the
// birth day-month or qualifier of the identity text ("CAL", "CAL DEC",
// "CAL 01/03", "05/03", "BET 1720 AND"). `annee` and `mois` are the
// burial's year and month fields read, `jour` the burial's day number. An
// age that is no usable number, or would put the birth outside the
// calendar, gives neither. The earlier edition's table has no "Nourisson"
// row and no row for a value below 1000: such a text is read as a year.
struct NaissanceDefunt {
  std::string annee, quatrieme;
};
NaissanceDefunt Naissance_Defunt(const std::string& age, int annee, double mois, int32_t jour);
