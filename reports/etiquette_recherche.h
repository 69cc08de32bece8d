// The label of a person in a printed, RTF or HTML search-result list: the
// data that matched the search, as plain text lines (not escaped, without
// line ends). Each writer ends or wraps the lines in its own way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The label lines of person p for a search of data type `marque` (the value
// of MarqueDonnee: "" none, "|" surname, "¶" first name, "$" birth place,
// "~" death place, "@" marriage place, else a keyword's marker), the
// keyword label or code `motCle` and the searched text `cherche`:
// - "" : no line;
// - "|", "¶": the birth line, then the death line; "$" the birth line;
//   "~" the death line (each when its day, year or place is known):
//   "Naissance : <date and place>", "Décès : …";
// - "@": a marriage line per union in union order (at most 200), when its
//   place, year or day is known;
// - a keyword marker: the person's keyword line, then each union's, as
//   "<label> : <day and month> <year> <value>"; a keyword of the marker
//   that holds nothing gives an empty line, so that a union's line can
//   follow it. Without any line, the last line of the person's and unions'
//   notes (rich text as plain text) that holds the marker followed by the
//   searched text, without the marker characters, without a leading keyword
//   code, "." as blanks, trimmed.
// A date and place is the day and month, the year and the place, each
// trimmed, joined by one blank and trimmed.
std::vector<std::string> Lignes_Recherche(int32_t p, const std::string& marque, const std::string& motCle,
                                          const std::string& cherche);

// ---- shared by the person-sheet reports of every writer ----

// An entry line of the ancestor and descendant enumerator ("#"-led
// segments, Ligne_Ascendant/Ligne_Descendant) as a sheet heading ("#"-ended
// pieces), the first segment beside the name.
std::string Legende_Entree(const std::string& ligne);
// Element n (from 1) of a list of packed numbers (4 characters each); 0
// outside the list.
int32_t Element_Liste(const std::string& liste, int32_t n);
// Record number n (from 1) of a list of record numbers packed as the
// running edition packs them; 0 outside the list.
int32_t Numero_Liste(const std::string& liste, int32_t n);
// The boxes of the tree viewer's kinship report written, in order, from its
// lists of packed numbers: row c of R (R the rows in VisuRangees) takes the
// next VisuRangees(c) boxes of VisuOrdre, of which only those of level
// R - c + 1 (VisuNiveaux) are written.
std::vector<int32_t> Entrees_Parente(const std::string& VisuNiveaux, const std::string& VisuOrdre,
                                     const std::string& VisuRangees);
// The heading of kinship box k: "fils de"/"fille de"/"enfant de" (by its
// person's sex) the person of its first linked box, " et de " that of the
// second; "" without a first linked box. Not ended by "#".
std::string Entete_Parente(const std::string& VisuPersonnes, const std::string& VisuLiens1,
                           const std::string& VisuLiens2, int32_t k);
