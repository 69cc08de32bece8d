// The common-ancestor and common-descendant searches of a list of persons.
// A pass marks, person after person of the list, the person and its lines
// up to a number of generations: the first person's marks become the
// candidates, and each next person keeps only the candidates it reaches.
// Passes go one generation deeper each time until candidates survive the
// whole list.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "genealogy/familles_lues.h"

namespace parente {

// The marks of one pass: ' ' none, '1' reached by the person being marked
// (or by the first person), '2' candidate, '3' candidate reached again.
// Parents and children are read from the base once per object.
class MarquesCommuns {
 public:
  // Marks for the persons 0 .. maximum, all blank.
  explicit MarquesCommuns(int32_t maximum);

  // A new pass: every mark blank.
  void Effacer();
  // The first person's marks become candidates ('1' → '2').
  void Candidats();
  // After a person: its candidates stay ('3' → '2'), the rest goes.
  void Garder_Communs();
  // p becomes a candidate.
  void Poser_Candidat(int32_t p);

  // Marks `personne` and its ancestors up to `profondeur` generations above
  // (its descendants below, at most 200 children a person). A candidate
  // reached is counted once.
  void Marquer_Ascendants(int32_t personne, int profondeur);
  void Marquer_Descendants(int32_t personne, int profondeur);

  char Marque(int32_t p) const { return marques_[static_cast<size_t>(p)]; }
  int32_t Maximum() const { return static_cast<int32_t>(marques_.size()) - 1; }

  int32_t NbCommunsAsc = 0, NbCommunsDesc = 0;
  // A person reached with no generation left had a father or a mother.
  bool AscendantsAuDela = false;

 private:
  // The mark of one visit of p; false when p's lines need no walk with
  // `profondeur` generations left.
  bool Visiter(int32_t p, int profondeur, int32_t& compteur, bool drapeau);
  void Ascendants(int32_t p, int profondeur);
  void Descendants(int32_t p, int profondeur);
  void Nouveau_Marquage();
  bool Valide(int32_t p) const { return p > 0 && p < static_cast<int32_t>(marques_.size()); }

  std::vector<char> marques_;
  // The walks of each person in the current marking (the marking's number
  // in tour_): the generations left of each (a bit each, up to 63) and the
  // most of them. A walk with as many generations or fewer reaches nothing
  // new; the flag asks for the same count, unless it is set already.
  std::vector<int32_t> tour_;
  std::vector<uint64_t> restes_;
  std::vector<int16_t> plusLong_;
  int32_t marquage_ = 0;
  FamillesLues familles_;
};

enum class Sens { Ascendants, Descendants };

struct Resultat {
  enum Fin { Trouve, Aucun, Arrete } fin = Aucun;
  // Found: the listed persons and their common ancestors (descendants)
  // within the pass's generations, in record-number order.
  std::vector<int32_t> personnes;
  // The last pass run.
  int passe = 0;
};

// The search over `generations` − 1 passes at most. `debut_passe(d)` is
// called before pass d; `continuer()` before each listed person of a pass,
// false stops the whole search.
Resultat Chercher_Communs(const std::vector<int32_t>& liste, int generations, Sens sens,
                          const std::function<void(int)>& debut_passe, const std::function<bool()>& continuer);

}  // namespace parente
