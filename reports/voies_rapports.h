// The back-ends of the report command that come from other modules: each
// module installs its entry points at start-up (the program's wiring), and
// the report window offers a report kind or an output only once the
// back-end that makes it is installed. An entry point left empty is not
// there yet.
//
// The person is passed as the report command's PersonneRapport itself, the
// generations and order as the numbers read from the window; the RTF and
// HTML writers write to CheminSortie (report_options.h), which the command
// sets before calling them (for a site, the site's index).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct VoiesRapports {
  using Fiche = std::function<void(const int32_t& personne, const std::string& police)>;
  using FicheHtml = std::function<void(const int32_t& personne)>;
  using Liste = std::function<void(const int16_t& tri, const int16_t& generations, const std::string& police)>;
  using ListeHtml = std::function<void(const int16_t& tri, const int16_t& generations)>;
  using Tableau = std::function<void(const int32_t& personne, const int16_t& generations,
                                     const int16_t& generationsParTableau, const int16_t& fichiersMultiples)>;

  // The RTF documents.
  Fiche RTF_Famille, RTF_FicheIndividuelle;
  Liste RTF_Ascendants, RTF_Descendants;
  // The HTML pages and sites (ModeSite says which).
  FicheHtml HTM_Famille, HTM_FicheIndividuelle;
  ListeHtml HTM_Ascendants, HTM_Descendants;
  // The HTML tables of ancestors and descendants.
  Tableau HTM_TableauAscendants, HTM_TableauDescendants;
};

VoiesRapports& Voies_Rapports();
