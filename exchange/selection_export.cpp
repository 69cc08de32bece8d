#include "exchange/selection_export.h"

#include <algorithm>
#include <vector>

#include "base/base_file.h"
#include "base/record_layer.h"

std::string SelectionExport;
CasesExport CasesSelectionExport;

namespace {

// A person's lists are read up to this many entries.
constexpr int32_t kMaxListe = 200;

bool Dans_Marques(int32_t p) { return p >= 0 && p <= NumeroMaxPersonne; }

char Marque(int32_t p) {
  return p >= 0 && static_cast<size_t>(p) < SelectionExport.size() ? SelectionExport[static_cast<size_t>(p)] : '\0';
}

void Marquer(int32_t p, char marque) {
  if (!Dans_Marques(p)) return;
  Etendre_SelectionExport(p);
  SelectionExport[static_cast<size_t>(p)] = marque;
}

bool Marque_UnOuTrois(int32_t p) {
  const char m = Marque(p);
  return m == '1' || m == '3';
}

// The spouse of p in union m: the wife for a man, else the husband.
int32_t Conjoint(int32_t p, int32_t m) { return Lire_Sexe(p) == "H" ? Lire_Epouse(m) : Lire_Epoux(m); }

// Runs f on each entry of one of p's lists, in list order, up to the first 0.
template <class Lire, class F>
void Pour_Chaque(Lire lire, int32_t p, F f) {
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t n = lire(p, k);
    if (n == 0) return;
    f(n);
  }
}

// Whether p is still to be walked: a person already marked '1' is not.
bool A_Parcourir(int32_t p) { return Dans_Marques(p) && Marque(p) != '1'; }

// Steps 1 and 2 of both walks, for a person still to be walked.
void Marquer_Personne(int32_t p) {
  Marquer(p, '1');
  Pour_Chaque(Union_Personne, p, [p](int32_t m) {
    const int32_t c = Conjoint(p, m);
    if (Marque(c) != '1') Marquer(c, '3');
  });
}

void Marquer_Collateral(int32_t p) {
  if (!Marque_UnOuTrois(p)) Marquer(p, '2');
}

void Marquer_Lies(int32_t p) { Pour_Chaque(Lien_Personne, p, Marquer_Collateral); }

// The children of the persons of the descendant walk whose children are
// being walked, each person's after its parent's: one array for the whole
// walk, in place of one for each person.
std::vector<int32_t> g_enfants;

// The children a person appends to g_enfants, from `debut`; taken off
// when its walk ends, an error included.
struct Enfants_EnAttente {
  const size_t debut = g_enfants.size();
  ~Enfants_EnAttente() { g_enfants.resize(debut); }
};

}  // namespace

void Dimensionner_SelectionExport() { SelectionExport.assign(static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1, '\0'); }

void Liberer_SelectionExport() {
  SelectionExport = std::string();
  CasesSelectionExport = {};
}

void Etendre_SelectionExport(int32_t p) {
  p = std::min(p, NumeroMaxPersonne);
  if (p >= 0 && static_cast<size_t>(p) >= SelectionExport.size()) SelectionExport.resize(static_cast<size_t>(p) + 1, '\0');
}

void Marquer_Ascendants(const int32_t& p, const int32_t& g, int32_t limite) {
  if (!A_Parcourir(p)) return;
  Marquer_Personne(p);
  Pour_Chaque(Enfant_Personne, p, [](int32_t c) {
    // A child already selected keeps its mark, and its spouses are not
    // reached through it.
    if (Marque_UnOuTrois(c)) return;
    Marquer(c, '2');
    Pour_Chaque(Union_Personne, c, [c](int32_t m) { Marquer_Collateral(Conjoint(c, m)); });
  });
  Marquer_Lies(p);
  if (g > limite) return;
  if (const int32_t pere = Lire_Pere(p)) Marquer_Ascendants(pere, g + 1, limite);
  if (const int32_t mere = Lire_Mere(p)) Marquer_Ascendants(mere, g + 1, limite);
}

void Marquer_Descendants(const int32_t& p, const int32_t& g, int32_t limite) {
  if (!A_Parcourir(p)) return;
  // The walk goes down the family links, from one record to the next
  // anywhere in the file: the records of p's unions and children are
  // asked for now, read below and when the walk reaches the children.
  Annoncer_Personne(p, 2);
  Marquer_Personne(p);
  if (const int32_t pere = Lire_Pere(p)) Marquer_Collateral(pere);
  if (const int32_t mere = Lire_Mere(p)) Marquer_Collateral(mere);
  Marquer_Lies(p);
  if (g > limite) return;
  // The list is read whole first: the walk below reads the children's own.
  const Enfants_EnAttente enfants;
  Pour_Chaque(Enfant_Personne, p, [](int32_t c) { g_enfants.push_back(c); });
  for (size_t i = enfants.debut, fin = g_enfants.size(); i < fin; ++i) Marquer_Descendants(g_enfants[i], g + 1, limite);
}

void Marquer_Tout(char marque) {
  Etendre_SelectionExport(NumeroMaxPersonne);
  std::fill(SelectionExport.begin(), SelectionExport.end(), marque);
}

void Normaliser_SelectionExport(int32_t& nbSelection, int32_t& nbSelectionCollateraux) {
  nbSelection = nbSelectionCollateraux = 0;
  Etendre_SelectionExport(NumeroMaxPersonne);
  const size_t fin = std::min(SelectionExport.size(), static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1);
  for (size_t p = 1; p < fin; ++p) {
    char& m = SelectionExport[p];
    if (m == '1' || m == '3') {
      m = '3';
      ++nbSelection;
      ++nbSelectionCollateraux;
    } else if (m == '2' || m == '4') {
      m = '4';
      ++nbSelectionCollateraux;
    }
  }
}

bool Personne_Exportee(const int32_t& p) {
  const char m = Marque(p);
  return m == '3' || (CasesSelectionExport.collateraux && static_cast<unsigned char>(m) >= '1');
}
