// The cousinship pages: the list page of a kinship result window, its
// person pages and ranking files ("Tableaux"), its place pages, and the
// per-person analysis of a kinship window's list with its own person pages
// and ranking page. Pages are single HTML files of the HTML frame
// (reports/html_rtf/r_html.h); all but the list page go to the work folder.
// A page that cannot be created or written throws ErreurSortieHtml.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "genealogy/r_cousin.h"

namespace cousinage {

// The file stem of a person's name or a place key: folded to capitals
// without accents, lower-cased, blanks written "."; "/", "\" and control
// characters written "_" so that the page stays in its folder.
std::string Racine_Page(const std::string& texte);
// The link to the page of a stem: stem and ".htm", written for HREF.
std::string Lien_Page(const std::string& racine);
// "1 Cousinage", "3 Cousinages": the count of a page or of the result window.
std::string Texte_Nombre(int64_t n);

// The ranking numbers of counts sorted highest first: the position (from
// 1) when the count differs from the one before, else the number before;
// 0 before the first entry (heads with count 0 are ranked 0).
std::vector<int32_t> Rangs(const std::vector<int32_t>& comptes);

// " (" + the surname of the husband of a woman's last union + ")"; empty
// for a man, without union, or when all 200 union slots are filled.
std::string Suffixe_Marital(int32_t personne);

// The six cells of a result-window row: key, ancestor text, count,
// descendant text, parent text, place key.
struct LigneResultat {
  std::string cle, ascendants, nombre, descendants, parents, lieu;
};
// The HTML table row of a result-window row.
std::string Ligne_Cousinage(const LigneResultat& l);

// The list page of the rows in `fichier` (the style sheet written beside it
// beforehand by the caller), with CheminSortie set to it.
void Ecrire_PageListe(const std::vector<LigneResultat>& lignes, const std::string& fichier);
// "Tableaux": a page per person of `tag` (numbers each followed by "/")
// with the rows that hold the person, Tableau.txt and Tableau.htm (three
// columns and no place table nor Tableau.txt in the earlier edition); the
// ranking page's path.
std::string Ecrire_Tableaux(const std::vector<LigneResultat>& lignes, const std::string& tag);
// A page per run of rows with one place key, and Lieux.htm; its path.
std::string Ecrire_PagesLieux(const std::vector<LigneResultat>& lignes);

// The per-person analysis of `liste` over `generations`: for each selected
// person (every one when none is), a collection over the whole list, its
// page when it made a record, then Tableau.htm; its path. `analyse(P)` is
// told each analysed person, `personne_suivante(p)` each listed person of
// its collection.
std::string Classer_Cousinages(const std::vector<r_cousin::PersonneListee>& liste, int generations,
                               const std::function<void(int32_t)>& analyse,
                               const std::function<void(int32_t)>& personne_suivante);

}  // namespace cousinage
