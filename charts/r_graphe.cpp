/*
 * Holds the state that the chart modules share and the functions that read, empty, copy and
 * restore the tree lists. Liste1 and Liste2 serve both trees in turn, so what they mean depends on
 * which tree was collected or put back last.
 */
#include "charts/r_graphe.h"

namespace R_GRAPHE {

Liste Liste1, Liste2, Liste3, Liste4, Liste5, Liste6;

int32_t NbGenerationsAsc = 0, NbGenerationsDesc = 0;
int32_t NbEntreesAsc = 0, NbEntreesDesc = 0;
int32_t NbFeuillesAsc = 0, NbFeuillesDesc = 0;
int32_t GenerationAtteinte = 0;
int32_t NumeroRenvoi = 0;
int32_t MaxEntreesArbre = kMaxEntreesArbre;

int32_t HauteurGraphe = 0, LargeurGraphe = 0;
int32_t HauteurUtile = 0, LargeurUtile = 0;
int32_t LargeurCase = 0, HauteurCase = 0;
int32_t PositionRacine = 0;
int32_t DecalageAscVertical = 0, DecalageDescVertical = 0;
int32_t DecalageAscHorizontal = 0, DecalageDescHorizontal = 0;

int32_t RacineGraphe = 0;
int32_t ConjointRacine = 0;
std::string SensGraphe;
std::string TexteRenvois = "\t";

namespace {

// The test on n < 1 is what stops 0: it would pass the size test, and 0 - 1 as a size_t would then
// index far past the end.
int32_t Element(const Liste& liste, int32_t n) {
  if (n < 1 || static_cast<size_t>(n) > liste.size()) return 0;
  return liste[static_cast<size_t>(n) - 1];
}

}  // namespace

int32_t Lire_PersonneAsc(const int32_t& n) { return Element(Liste1, n); }
int32_t Lire_LienAsc(const int32_t& n) { return Element(Liste2, n); }
int32_t Lire_GenerationAsc(const int32_t& n) { return Element(Liste3, n); }
int32_t Lire_FeuillesAsc(const int32_t& n) { return Element(Liste4, n); }
int32_t Lire_GenerationDesc(const int32_t& n) { return Element(Liste5, n); }
int32_t Lire_FeuillesDesc(const int32_t& n) { return Element(Liste6, n); }

// Takes the descendants' half of the shared lists with it, while Liste5, Liste6 and NbEntreesDesc
// stay; keep the pair first if that tree is still needed.
void Vider_ArbreAscendants() {
  Liste1.clear();
  Liste2.clear();
  Liste3.clear();
  Liste4.clear();
  NbEntreesAsc = 0;
  NbFeuillesAsc = 0;
}

void Vider_ArbreDescendants() {
  Liste1.clear();
  Liste2.clear();
  Liste5.clear();
  Liste6.clear();
  NbEntreesDesc = 0;
  NbFeuillesDesc = 0;
}

ListesArbre Garder_Listes() { return {Liste1, Liste2, GenerationAtteinte}; }

// The generation, leaf and counter values are not part of the pair and stay as they are.
void Remettre_Listes(const ListesArbre& listes) {
  Liste1 = listes.liste1;
  Liste2 = listes.liste2;
  GenerationAtteinte = listes.generationAtteinte;
}

}  // namespace R_GRAPHE
