// Events in HTML output: a sheet inside a single page (anchor "e<N>"), a
// row of the quick-list table, an entry of a report site's index and the
// event's own site page e<N>.htm, each followed by the event's documents
// when FichesDocuments is set.
#pragma once

#include <cstdint>
#include <string>

// In a single page (ModeSite 0) the sheet of event n on #88, then the
// sheets of its documents not yet written (a row of the quick-list table
// alone when ListeRapide is 1); in a site, HTM_PageEvenement.
void HTM_Evenement(const int32_t& n);
// In ModeSite 1 the event's index entry on #88 (after HTM_SuiteIndex); in
// every site mode its page e<n>.htm on #89, which becomes PremierePage when
// none is set yet, then the pages of its documents not yet written.
void HTM_PageEvenement(const int32_t& n);

// The date of event n as its sheets show it: the weekday, a blank and the
// day "dd mmmm yyyy" in the interface language; "" for an undated event.
std::string HTM_DateEvenement(const int32_t& n);
// Event n's type label, a blank and its label.
std::string HTM_TitreEvenement(const int32_t& n);
