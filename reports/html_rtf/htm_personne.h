// Persons in HTML output: the person sheet inside a single page (anchor
// "i<N>"), a row of the quick-list table, an entry of a site's index and the
// person's own site page i<N>.htm. The sheet gives the sex, names, birth and
// death, data keywords, reference numbers, then the sections the report
// options choose (parents, unions, children, brothers and sisters, links,
// events, documents, notes); the person's events and documents follow it
// when FichesEvenements and FichesDocuments are set.
//
// The subtitle is ready HTML: lines each ended by a NUL character ("" and
// a single NUL: one empty line; "#" holds no line).
#pragma once

#include <cstdint>
#include <string>

// ModeSite 0: the sheet on #88 then the person's events and documents not
// yet written, or the quick-list row alone when ListeRapide is 1. In a site,
// HTM_PagePersonne.
void HTM_Personne(const int32_t& n, const std::string& sousTitre);
// ModeSite 1 or 2: the index entry on #88 (after HTM_SuiteIndex). ModeSite 1
// or 3: the page i<n>.htm on #89, which becomes PremierePage when none is set
// yet; in ModeSite 3 every person, event and document it names is linked.
// ModeSite 1: then the pages of the person's events and documents not yet
// written.
void HTM_PagePersonne(const int32_t& n, const std::string& sousTitre);

// While one lives, the sheets keep the escaped name and life dates of each
// person they mention as first read, rather than reading them again at each
// mention: for a report's writing pass, which does not change the base.
class NomsRetenus {
 public:
  NomsRetenus();
  ~NomsRetenus();
  NomsRetenus(const NomsRetenus&) = delete;
  NomsRetenus& operator=(const NomsRetenus&) = delete;
};
