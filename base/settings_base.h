// The settings of one base, kept in the section named by the base file's full
// path: read when the base is opened or created, written when it is closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

extern int16_t TypePresentation;   // layout 1 to 4 of the family chart
extern int32_t PersonneAffichee;   // person at the centre of the family chart
extern int32_t DeCujus1, DeCujus2;  // reference persons, 0 = none
// Case of typed surnames, first names and places: "1" capitals, "2" capital
// initials, anything else unchanged.
extern std::string ConversionNom, ConversionPrenom, ConversionLieu;
extern std::string Auteur;               // author of the base
extern std::array<std::string, 9> Adresse;  // address lines, elements 1 to 8

// Reads the settings of the base whose full path is `section`. A base that
// has none of its own keeps the values in force, except the chart layout, the
// person shown, the reference persons, the name display and the background
// colour, which take their values for a new base.
void Lire_ReglagesBase(const std::string& section);
// Writes the settings of the base to its section.
void Sauver_ReglagesBase(const std::string& section);
