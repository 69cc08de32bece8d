// The person sheet of the RTF documents (reports/html_rtf/r_rtf.h).
#pragma once

#include <cstdint>
#include <string>

// Writes the sheet of `personne` on #88: the name in bold, then in a box
// the heading lines, sex, birth (always), death, names, keyword data,
// reference numbers and the sections the data items ask for (parents,
// unions, children, siblings, links, events, documents, notes); with
// ListeRapide 1 a row of the quick-list table instead (name and life years,
// the heading pieces). Then, as FichesEvenements and FichesDocuments ask,
// the sheets of the person's events and documents not yet written in the
// document (MarquesEvenementsRtf, MarquesDocumentsRtf).
// `entete` holds heading pieces each ended by "#"; in a quick list an empty
// one becomes "#" (for the caller too).
void RTF_Personne(const int32_t& personne, std::string& entete);
