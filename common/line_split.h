// Splitting of one line of a parish-register transcription (marriages,
// baptisms, burials, ascendancy lists) into its fields, with the fill-in of
// missing family names.
//
// The fields come back in `champs`, resized to 1 + the number of fields of
// the layout: champs[k] is field k (element 0 stays empty); fields missing
// from the line are empty. A line without any separator gives "Erreur" in
// field 1.
#pragma once

#include <string>
#include <vector>

using ChampsLigne = std::vector<std::string>;

// Marriages, 31 fields; the groom's and the bride's surnames default to "?".
void Decouper_Ligne(const std::string& ligne, ChampsLigne& champs);
// Ascendancy lists, 17 fields, nothing filled in.
void Decouper_LigneAscendance(const std::string& ligne, ChampsLigne& champs);
// Baptisms, 15 fields.
void Decouper_LigneBapteme(const std::string& ligne, ChampsLigne& champs);
// Burials, 15 fields.
void Decouper_LigneSepulture(const std::string& ligne, ChampsLigne& champs);

// The fields of a line, at most `maximum` (the splitting shared by the four).
std::vector<std::string> Decouper_Champs(const std::string& ligne, size_t maximum);
