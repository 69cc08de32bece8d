/*
 * Gives Sortie_Liste one writer each for the printer, RTF and HTML, all on the same list and
 * title. Each writer sets the shared MarqueDonnee itself as it starts, since other windows may
 * have changed it since the search. The writers refer to `r` without copying it, so it must
 * outlive their last run.
 */
#include "ui/search/sortie_recherche.h"

#include "base/index.h"
#include "common/report_options.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/rapports_personnes.h"
#include "ui/reports/sortie_liste.h"

namespace recherche {

void Sortie_Recherche(const SortieRecherche& r) {
  SortieListe sortie;
  sortie.Imprimer = [&] {
    MarqueDonnee = r.marque;
    Impression_ListeRecherche(r.liste, r.libelle, r.texte);
  };
  sortie.EcrireRtf = [&] {
    MarqueDonnee = r.marque;
    Rtf88().Open(CheminSortie);
    RTF_EnteteDocument(NomPolice);
    RTF_ListeRecherche(r.liste, r.libelle, r.texte);
    RTF_FinDocument();
  };
  sortie.offrirRtf = true;
  sortie.EcrireHtml = [&] {
    MarqueDonnee = r.marque;
    HTM_EnteteIndex(r.titreHtml);
    HTM_ListeRecherche(r.liste, r.libelle, r.texte);
    HTM_PiedPage();
  };
  sortie.offrirHtml = r.offrirHtml;
  Sortie_Liste(sortie);
}

}  // namespace recherche
