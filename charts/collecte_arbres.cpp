#include "charts/collecte_arbres.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/record_layer.h"
#include "charts/r_graphe.h"
#include "common/edition.h"
#include "common/report_options.h"
#include "platform/jobs.h"

namespace R_GRAPHE {
namespace {

// Child lists and union lists are read up to this many entries.
constexpr int32_t kMaxListe = 200;

// One table as the walks see it: its four lists, its counters, the persons
// that stand in it with a non-zero leaf count (the repeats: a count only
// grows, so a person joins when one of its entries gets its first leaf),
// and the entries promised to persons being walked but not appended yet,
// which keep room for a person's last parent or child.
struct Table {
  Liste& personnes;
  Liste& liens;
  Liste& generations;
  Liste& feuilles;
  int32_t& entrees;
  int32_t& nbFeuilles;
  std::unordered_set<int32_t> repetes;
  int32_t promises = 0;

  // The table as its entry counter says, and the repeats it holds.
  void Preparer() {
    const size_t taille = std::min({personnes.size(), liens.size(), generations.size(), feuilles.size()});
    entrees = std::clamp<int32_t>(entrees, 0, static_cast<int32_t>(taille));
    for (Liste* l : {&personnes, &liens, &generations, &feuilles}) l->resize(static_cast<size_t>(entrees));
    repetes.clear();
    for (size_t i = 0; i < feuilles.size(); ++i)
      if (feuilles[i] != 0) repetes.insert(personnes[i]);
    promises = 0;
  }
  bool Repete(int32_t personne) const { return repetes.count(personne) != 0; }
  // Room for `n` more entries beside those already promised: then promised.
  bool Reserver(size_t n) {
    if (static_cast<int64_t>(entrees) + promises + static_cast<int64_t>(n) > MaxEntreesArbre) return false;
    promises += static_cast<int32_t>(n);
    return true;
  }
  // Appends a promised entry; its number.
  int32_t Ajouter(int32_t personne, int32_t lien, int32_t generation) {
    personnes.push_back(personne);
    liens.push_back(lien);
    generations.push_back(generation);
    feuilles.push_back(0);
    --promises;
    return ++entrees;
  }
  // The line ends at entry `entree` (0: the root).
  void Feuille(int32_t entree, int32_t generation) {
    ++nbFeuilles;
    if (generation > GenerationAtteinte) GenerationAtteinte = generation;
    // Links point to earlier entries; the test keeps a damaged list finite.
    int32_t e = entree;
    for (int32_t suivant = Lien(e); suivant > 0 && suivant < e; suivant = Lien(e)) {
      e = suivant;
      if (feuilles[static_cast<size_t>(e) - 1]++ == 0) repetes.insert(personnes[static_cast<size_t>(e) - 1]);
    }
  }
  int32_t Lien(int32_t e) const {
    return e >= 1 && static_cast<size_t>(e) <= liens.size() ? liens[static_cast<size_t>(e) - 1] : 0;
  }
};

Table& Ascendants() {
  static Table t{Liste1, Liste2, Liste3, Liste4, NbEntreesAsc, NbFeuillesAsc, {}, 0};
  return t;
}
Table& Descendants() {
  static Table t{Liste2, Liste1, Liste5, Liste6, NbEntreesDesc, NbFeuillesDesc, {}, 0};
  return t;
}

void Marcher_Ascendants(Table& t, int32_t personne, int32_t generation, int32_t entree, bool repete) {
  if (vb::Ceder()) return;
  const bool marche = !repete && personne != 0 && generation < NbGenerationsAsc;
  const int32_t pere = marche ? Lire_Pere(personne) : 0, mere = marche ? Lire_Mere(personne) : 0;
  if ((pere == 0 && mere == 0) || !t.Reserver(2)) {
    t.Feuille(entree, generation);
    return;
  }
  // Both flags before the father's line is walked.
  const bool sansImplexe = GrapheSansImplexe == 1;
  const bool perRepete = sansImplexe && t.Repete(pere), mereRepete = sansImplexe && t.Repete(mere);
  const int32_t e = t.Ajouter(pere, entree, generation + 1);
  Marcher_Ascendants(t, pere, generation + 1, e, perRepete);
  const int32_t f = t.Ajouter(mere, entree, generation + 1);
  Marcher_Ascendants(t, mere, generation + 1, f, mereRepete);
}

// The first kMaxListe numbers of a ListeNumeros.
std::vector<int32_t> Numeros(const std::string& liste) {
  std::vector<int32_t> numeros;
  const int32_t n = std::min(Nombre_NumerosListe(liste), kMaxListe);
  numeros.reserve(static_cast<size_t>(n));
  for (int32_t k = 1; k <= n; ++k) numeros.push_back(Lire_NumeroListe(liste, k));
  return numeros;
}

// The couple chart's root: its wives' children by other fathers join its
// own, then all are ordered by birth-year key with a bubble sort from the
// end, equal keys keeping their order.
void Completer_Couple(int32_t personne, std::vector<int32_t>& enfants) {
  for (int32_t mariage : Numeros(Lire_UnionsPersonne(personne))) {
    const int32_t epouse = Lire_Epouse(mariage);
    if (epouse == 0) continue;
    for (int32_t enfant : Numeros(Lire_EnfantsPersonne(epouse)))
      if (Lire_Pere(enfant) != personne) enfants.push_back(enfant);
  }
  std::vector<std::string> cles;
  cles.reserve(enfants.size());
  for (int32_t enfant : enfants) cles.push_back(Cle_AnneeNaissance(enfant));
  for (size_t passe = 1; passe < enfants.size(); ++passe) {
    bool echange = false;
    for (size_t i = enfants.size() - 1; i >= 1; --i) {
      if (cles[i] < cles[i - 1]) {
        std::swap(cles[i], cles[i - 1]);
        std::swap(enfants[i], enfants[i - 1]);
        echange = true;
      }
    }
    if (!echange) break;
  }
}

void Marcher_Descendants(Table& t, int32_t personne, int32_t generation, int32_t entree) {
  if (vb::Ceder()) return;
  std::vector<int32_t> enfants;
  if (!t.Repete(personne) && generation < NbGenerationsDesc) {
    enfants = Numeros(Lire_EnfantsPersonne(personne));
    if (GrapheCouple && generation == 0) Completer_Couple(personne, enfants);
  }
  if (enfants.empty() || !t.Reserver(enfants.size())) {
    t.Feuille(entree, generation);
    return;
  }
  for (int32_t enfant : enfants) {
    const int32_t e = t.Ajouter(enfant, entree, generation + 1);
    Marcher_Descendants(t, enfant, generation + 1, e);
  }
}

}  // namespace

void Collecter_Ascendants(const int32_t& personne, const int32_t& generation, const int32_t& entree,
                          const std::string& implexe) {
  Table& t = Ascendants();
  t.Preparer();
  Marcher_Ascendants(t, personne, generation, entree, implexe == "1");
}

void Collecter_Descendants(const int32_t& personne, const int32_t& generation, const int32_t& entree) {
  Table& t = Descendants();
  t.Preparer();
  Marcher_Descendants(t, personne, generation, entree);
}

}  // namespace R_GRAPHE
