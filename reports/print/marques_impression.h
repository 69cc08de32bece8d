// The marks of a printed report, one set for the whole program, rebuilt by
// Impression_InitMarques at the start of every printed report: the events
// and documents whose sheets come at the end of the report, and the keyword
// marker characters taken out of the printed notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One character per event number, 1 to NumeroMaxEvenement (the highest
// number ever given, deleted events included; element 0 unused): '1' the
// event's sheet is printed at the end of the report, anything else not.
extern std::string MarquesEvenementsImpr;
// The same per document number, 1 to NumeroMaxDocument.
extern std::string MarquesDocumentsImpr;
// Element k (1 to NombreMotsCles; element 0 unused) is the marker character
// of keyword definition k, "" for a definition that does not exist.
extern std::vector<std::string> MarqueursMotsClesImpr;

// Rebuilds the arrays: the event marks, all unmarked, only when
// FichesEvenements is 1; the document marks only when FichesDocuments is 1
// (an array whose option is off keeps what it held); the keyword markers
// always.
void Impression_InitMarques();

// Marks record `numero` in `marques`; a number outside the array (a damaged
// list) marks nothing.
void Marquer_Impression(std::string& marques, int32_t numero);
