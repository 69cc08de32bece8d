// The ancestors or descendants of PersonneRapport as a tree of nested HTML
// tables: each person is a table whose first cell holds the person, whose
// second cell holds the tables of its parents (ancestors) or, union by
// union, of its children (descendants). The tree is cut into tables of G
// generations: a person on a table's last level whose line goes on is the
// root of a further table, queued and written further down the same page
// (anchors "I"p and "R"p) or in a file of its own (<stem>_<p>.htm, the stem
// being CheminSortie without its extension), with a link each way.
//
// The run shows the execution frame, yields to the event loop about every
// 50 ms and stops, closing its file, when the user asks (DemandeArret).
#pragma once

#include <cstdint>
#include <string>

// N generations from PersonneRapport (the writer reads PersonneRapport;
// `personne` is what the caller passes for it), G generations per table,
// `unFichierParTableau` not 0 for one file per table. N below 1 is taken as
// 1 and G below 2 as 2. Writes CheminSortie and the files beside it.
void HTM_TableauAscendants(const int32_t& personne, const int16_t& n, const int16_t& g,
                           const int16_t& unFichierParTableau);
void HTM_TableauDescendants(const int32_t& personne, const int16_t& n, const int16_t& g,
                            const int16_t& unFichierParTableau);

// The block of person p at level L of the current table (1 = its root), G
// generations per table, R left after the table, T in the table, and the
// origin of the table (the identity of the table that queued its root).
void HTM_BlocAscendants(const int32_t& p, const int16_t& l, const int16_t& g, const int16_t& r, const int16_t& t,
                        const int16_t& unFichierParTableau, const std::string& origine);
void HTM_BlocDescendants(const int32_t& p, const int16_t& l, const int16_t& g, const int16_t& r, const int16_t& t,
                         const int16_t& unFichierParTableau, const std::string& origine);

// The stem of an output path: the path without its file name's extension
// ("/a.htm.d/arbre.htm" gives "/a.htm.d/arbre"; a name without extension
// is its own stem).
std::string Souche_Tableaux(const std::string& chemin);
