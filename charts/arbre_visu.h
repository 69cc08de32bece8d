// The working data of one tree viewer: a set of persons shown as boxes in
// generation rows. The set is put in birth-year order (missing years
// estimated from relatives in the set), each listed person's ancestry is
// traced to find how the listed persons are connected (the connecting
// persons become further boxes, each box remembers up to two parent boxes),
// and every box is given a range of rows, in the ancestors' ("A") or the
// descendants' ("D") arrangement.
//
// Every viewer window owns one ArbreVisu; nothing here is shared between
// viewers. Boxes are numbered from 1; the per-box lists are held 0-based
// (box j at [j - 1]) and read through the accessors, which give 0 for a box
// number out of range. Counts and levels are 32-bit.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ArbreVisu {
 public:
  // ---- inputs ----
  // The persons of the input set (after the loading pass, in birth order);
  // their boxes get a border.
  std::vector<int32_t> EnsembleInitial;
  // "A" ancestors, anything else descendants.
  std::string ModeArbre;

  // ---- per-box data ----
  int32_t NombreCases = 0;
  std::vector<int32_t> ListeVisu, LiensPremier, LiensSecond, NiveauxMin, NiveauxMax;
  // Box numbers row after row, from row NombreGenerations down to row 1, and
  // each row's size.
  std::vector<int32_t> CasesParGeneration, NombresParGeneration;
  int32_t NombreGenerations = 0, LargeurMaximale = 0;
  // Index 0 to NombreCases: entry i (from 1) = the box of the i-th person in
  // birth order.
  std::vector<int32_t> OrdreAnnees;
  // Index 0 to n: the birth-year keys Classer_Annees gave the list it
  // ordered last, entry i for list entry i.
  std::vector<std::string> AnneesCases;

  // ---- state of the loading pass ----
  int32_t PersonneTracee = 0;
  std::string AnneeLimite;
  // The deepest generation traced (GenerationsRecherche when the pass ran).
  int32_t GenerationsRecherche = 0;

  // The person of box j, its parent box on side `cote` (1 first, any other
  // value second), its lowest and highest row, entry j of CasesParGeneration.
  int32_t Lire_Case(int32_t j) const { return Entree(ListeVisu, j); }
  int32_t Lire_Lien(int32_t j, int32_t cote) const { return Entree(cote == 1 ? LiensPremier : LiensSecond, j); }
  int32_t Lire_NiveauMin(int32_t j) const { return Entree(NiveauxMin, j); }
  int32_t Lire_NiveauMax(int32_t j) const { return Entree(NiveauxMax, j); }
  int32_t Lire_CaseGeneration(int32_t j) const { return Entree(CasesParGeneration, j); }
  // The first box that shows person p (0: none).
  int32_t Premiere_Case(int32_t p) const;
  // Whether p is one of the persons of the input set.
  bool Dans_Ensemble(int32_t p) const;

  // Orders `liste` by ascending birth-year key (Cle_AnneeNaissance; a key
  // whose first three characters are no number is "0000"), equal keys
  // keeping their order. A missing year is first estimated from a parent in
  // the list (the first in list order with a key: 30 years later), repeated
  // until nothing changes, then from the children in the list (the last in
  // list order among the first 200 children: 30 years earlier), repeated
  // likewise. Fills AnneesCases.
  void Classer_Annees(std::vector<int32_t>& liste);

  // Climbs the ancestry of p from generation G (1 for a listed person). A
  // person of the set reached above generation 1, or a person on a chain
  // recorded before, records the chain climbed so far: its persons get boxes
  // when they have none, and each box of the chain gets the next one as a
  // parent link (at most two links a box). The climb stops at a hit, past
  // GenerationsRecherche, at a person with a known birth year whose key is
  // below AnneeLimite, and on a stop request (vb::Ceder).
  void Tracer_Liens(int32_t p, int32_t G);

  // The rows: NiveauxMin, NiveauxMax, NombreGenerations, CasesParGeneration,
  // NombresParGeneration and LargeurMaximale, from the links and OrdreAnnees.
  void Calculer_Niveaux();

  // The loading pass on `liste` (put in birth order): the boxes, their links,
  // OrdreAnnees and the rows, under the execution frame (message 591, the
  // traced person's name). Returns false when the user stopped it: the boxes
  // and links found so far stay, there are no rows.
  bool Charger_Ensemble(std::vector<int32_t>& liste);
  // The window the loading pass belongs to: closed during the pass, it
  // stops it.
  const void* Fenetre = nullptr;

  // Removes box k (1 to NombreCases) from the view: the last box takes its
  // number in every list (persons, links, levels, birth order, rows); links
  // to box k are cleared, a second link taking the place of a cleared first
  // one. The rows keep their order less box k, without being computed again.
  void Retirer_Case(int32_t k);

  // The arrangement "A" or "D"; false (and nothing changed) when it is the
  // one in force. The caller recomputes the rows and redraws.
  bool Choisir_Mode(const std::string& mode);

 private:
  static int32_t Entree(const std::vector<int32_t>& liste, int32_t j) {
    return j >= 1 && j <= static_cast<int32_t>(liste.size()) ? liste[static_cast<size_t>(j - 1)] : 0;
  }
  // Records the chain CheminTrace(1) to CheminTrace(G).
  void Enregistrer_Chaine(int32_t G);
  // Whether the climb stops at p for its birth year (read once a pass).
  bool Avant_Limite(int32_t p);
  int32_t Ajouter_Case(int32_t p);

  // During the loading pass, per person (index 0 to NumeroMaxPersonne): the
  // mark ('2' a person of the set, '1' on a recorded chain), whether the
  // birth year stops the climb (-1 not read yet), and the generation from
  // which the person was climbed through with no hit (0: not so): a climb
  // from that generation or a later one can find nothing new until a person
  // above it is marked. `climbedChildren_[q]` holds the persons climbed
  // through to their parent q; a new mark on q clears the generation of
  // every person climbed through below it.
  std::vector<char> marque_;
  std::vector<int8_t> avantLimite_;
  std::vector<int32_t> monteeSansChaine_;
  std::vector<std::vector<int32_t>> enfantsMontes_;
  std::vector<bool> aretesNotees_;
  size_t nouvellesMarques_ = 0;
  // Marks q '1' and clears what the mark may change.
  void Marquer(int32_t q);
  std::vector<int32_t> cheminTrace_;  // index 1 to GenerationsRecherche + 1
  std::unordered_map<int32_t, int32_t> premiereCase_;
  std::unordered_set<int32_t> ensemble_;
};
