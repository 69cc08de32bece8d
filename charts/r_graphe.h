// The working data of the box charts (module R_GRAPHE): the two tree tables
// that the collection fills and the layouts read, their element readers, the
// counters, the geometry of the drawing, the roots, the orientation and the
// notes block. Everything is module-wide state that lives for the whole run;
// a chart driver resets what it uses when it starts, and nothing else
// survives from one chart to the next.
//
// The display list's own state (its path, its record count, the centre of
// the last box written) belongs to the display list writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace R_GRAPHE {

// ---- the tree tables --------------------------------------------------------
//
// ArbreAscendants and ArbreDescendants: entries numbered from 1 in the order
// in which the collection appends them, four 32-bit columns each:
//
//   column       ArbreAscendants                   ArbreDescendants
//   Personne     the ancestor; 0 for a missing      the descendant
//                parent whose partner is recorded
//   Lien         the entry of the child whose       the entry of the parent;
//                parent this is; 0: the root        0: the root
//   Generation   1 the root's parents, 2 its        1 the root's children, ...
//                grandparents, ...
//   Feuilles     leaves beyond the entry (above     leaves below the entry;
//                an ancestor); 0 for a leaf         0 for a leaf
//
// The roots have no entry. In a couple chart ArbreAscendants holds the
// husband's ancestors, then the wife's, both hanging from Lien 0.
//
// The columns are six lists, element n at index n - 1. The Personne and Lien
// columns of the two tables are the same two lists: the ancestor collection
// writes its persons into the first and its links into the second, the
// descendant collection its links (parent entries) into the first and its
// persons into the second. A driver therefore keeps each table's pair
// (Garder_Listes) after its collection and puts the right pair back
// (Remettre_Listes) before each layout.
//
//   list      ArbreAscendants   ArbreDescendants   reader
//   Liste1    Personne          Lien               Lire_PersonneAsc
//   Liste2    Lien              Personne           Lire_LienAsc
//   Liste3    Generation        -                  Lire_GenerationAsc
//   Liste4    Feuilles          -                  Lire_FeuillesAsc
//   Liste5    -                 Generation         Lire_GenerationDesc
//   Liste6    -                 Feuilles           Lire_FeuillesDesc
using Liste = std::vector<int32_t>;
extern Liste Liste1, Liste2, Liste3, Liste4, Liste5, Liste6;

// Element n (from 1) of each list; 0 when n is 0, negative or past the end.
int32_t Lire_PersonneAsc(const int32_t& n);
int32_t Lire_LienAsc(const int32_t& n);
int32_t Lire_GenerationAsc(const int32_t& n);
int32_t Lire_FeuillesAsc(const int32_t& n);
int32_t Lire_GenerationDesc(const int32_t& n);
int32_t Lire_FeuillesDesc(const int32_t& n);

// Empty a table before its collection: the two shared lists and the
// table's own two, its entry and leaf counters (GenerationAtteinte is the
// caller's to reset). A collection also starts by cutting the lists to the
// table's entry counter, so that resetting the counters is enough.
void Vider_ArbreAscendants();
void Vider_ArbreDescendants();

// The pair of shared lists of one table, with the deepest generation its
// collection reached.
struct ListesArbre {
  Liste liste1, liste2;
  int32_t generationAtteinte = 0;
};
// A copy of the shared lists and GenerationAtteinte as they stand.
ListesArbre Garder_Listes();
// Puts a kept pair back into Liste1 and Liste2, and its GenerationAtteinte.
void Remettre_Listes(const ListesArbre& listes);

// ---- counters and limits ------------------------------------------------------

// The generation limits asked for: a person of generation g is walked
// further only while g is below the limit.
extern int32_t NbGenerationsAsc, NbGenerationsDesc;
// Entries of each table.
extern int32_t NbEntreesAsc, NbEntreesDesc;
// Leaf count of each tree, the root counted when it is itself a leaf (the
// couple chart's ancestor count covers both spouses).
extern int32_t NbFeuillesAsc, NbFeuillesDesc;
// The deepest generation the last collection reached (reset to 0 by the
// driver before each collection).
extern int32_t GenerationAtteinte;
// Number of the last note of the notes block (notes are numbered from 1).
extern int32_t NumeroRenvoi;
// Most entries a table holds: a person whose parents (children) would not
// all fit is not walked and becomes a leaf. 32,767; tests may lower it.
extern int32_t MaxEntreesArbre;
constexpr int32_t kMaxEntreesArbre = 32767;

// ---- geometry (printer units, twips) -------------------------------------------

// The whole drawing, a mosaic of FeuilletsVerticaux by FeuilletsHorizontaux
// sheets.
extern int32_t HauteurGraphe, LargeurGraphe;
// The usable height and width: the drawing less an eighth of a page.
extern int32_t HauteurUtile, LargeurUtile;
// The cell of the chart: distance between two columns, two rows of boxes.
extern int32_t LargeurCase, HauteurCase;
// The axis of the root's generation: its column's x in orientations 0 and 1,
// its row's y in orientations 2 and 3.
extern int32_t PositionRacine;
// Margins that centre the narrower tree on the wider one: above and below
// in orientations 0 and 1, left and right in orientations 2 and 3.
extern int32_t DecalageAscVertical, DecalageDescVertical;
extern int32_t DecalageAscHorizontal, DecalageDescHorizontal;

// ---- other state ------------------------------------------------------------------

// The root of a person's chart; the husband of a couple's chart.
extern int32_t RacineGraphe;
// The wife of a couple's chart (set only by the couple chart).
extern int32_t ConjointRacine;
// "H" in orientations 2 and 3 (generations stacked from top to bottom), ""
// in orientations 0 and 1: the renderer and the preview draw the stubs of
// the boxes vertically when it holds "H".
extern std::string SensGraphe;
// The notes block: the unions of the persons who have several; a single tab
// character when empty.
extern std::string TexteRenvois;

}  // namespace R_GRAPHE
