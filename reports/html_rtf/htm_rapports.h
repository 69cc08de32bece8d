// The HTML report drivers: each decides which persons, events and documents
// a report covers, marks them, and writes one sheet after another with the
// subtitle lines that place the person in the report (generation and Sosa
// number, whose child or spouse it is, the data that matched a search).
//
// The first five write a whole page or site: the caller has set the report
// options and ModeSite and called Preparer_SortieHtml (r_html.h); the driver
// opens CheminSortie as Htm88(), writes the head, the sheets and the foot and
// closes it. A stop (DemandeArret) closes the page without its foot; a file
// that cannot be written ends the output with message 2950 naming it.
//
// The two list drivers write into a page their caller has opened with its
// head, and write no foot; an unwritable file throws ErreurSortieHtml to that
// caller.
#pragma once

#include <cstdint>
#include <string>

// Ancestors (descendants) of PersonneRapport over `generations`, in the
// enumerator's order `tri` (genealogy/asc_desc.h); the spouses' sheets when
// FichesConjoints. Nothing when PersonneRapport is 0.
void HTM_Ascendants(const int16_t& tri, const int16_t& generations);
void HTM_Descendants(const int16_t& tri, const int16_t& generations);
// The family of `personne`: the person, its father and mother, its spouses,
// its children (each followed by its spouses when FichesConjoints).
void HTM_Famille(const int32_t& personne);
// The sheet of `personne`, then its spouses' when FichesConjoints.
void HTM_FicheIndividuelle(const int32_t& personne);
// The persons of a kinship chain (lists of packed numbers: person, first and
// second linked entry, level of each entry; the entries in the order they are
// considered, and the size of each group of that order; the persons as the
// edition packs record numbers, the others 4 characters each). An entry is written
// in group g of G when its level is G - g + 1, captioned "fils de <first>
// et de <second>".
void HTM_Parente(const std::string& personnes, const std::string& liens1, const std::string& liens2,
                 const std::string& niveaux, const std::string& ordre, const std::string& groupes);
// The events of `liste` (record numbers as the edition packs them) in list
// order, then the persons they name (FichesEvenements) in person order, then
// the marked documents (FichesDocuments). TitreRapport is left as it is.
void HTM_ListeEvenements(const std::string& liste);
// The persons of `liste` (record numbers as the edition packs them; equal
// neighbours give one sheet), each captioned by the data that matched the
// search of `libelle` (a data label or a keyword's) for `valeur`,
// MarqueDonnee telling the data; the title is "<libelle> <valeur>". The
// execution frame stays visible.
void HTM_ListeRecherche(const std::string& liste, const std::string& libelle, const std::string& valeur);
// The same entries for a caller that has sized the marks and shows the
// execution frame itself (a stop leaves it shown): the marks they set are
// cleared again at the end. False when stopped.
bool HTM_EntreesRecherche(const std::string& liste, const std::string& libelle, const std::string& valeur);

// Gives the report command (reports/voies_rapports.h) the HTML pages and
// sites of the ancestor, descendant, family and individual sheet reports,
// and the ancestor and descendant tables.
void Installer_RapportsHtml();
