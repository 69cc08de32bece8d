/*
 * Turns a list of persons into numbered boxes, links between them and rows ready to draw.
 * Charger_Ensemble drives the work: Classer_Annees orders the list, Tracer_Liens climbs from the
 * listed persons, Enregistrer_Chaine turns each connection found into boxes and links, and
 * Calculer_Niveaux derives the rows last, since it reads both the links and OrdreAnnees. The marks
 * and climb memory, indexed by person number, live for the tracing alone, while the lists indexed
 * by box number stay for drawing. Retirer_Case edits those lists in place and must keep their
 * numbering consistent.
 */
#include "charts/arbre_visu.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "base/display_names.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/base_file.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace {

constexpr int32_t kEnfantsExamines = 200;
// Provisional level of the first box placed. Later levels go down from it, and the final shift
// makes the lowest one row 1, so the value itself never shows.
constexpr int32_t kNiveauDepart = 100;
constexpr auto kIntervalleNom = std::chrono::milliseconds(50);

bool Sans_Annee(const std::string& cle) { return cle == "0000"; }

// The key with its first three characters read as a number moved by
// `decalage`, written back on three characters ("0980" - 3 gives "0950").
std::string Decaler(const std::string& cle, int decalage) {
  // The three characters count tens of years, so a shift of 3 means 30 years: "1850" gives 185 + 3
  // = 188, hence "1880".
  const int v = static_cast<int>(vb::Val(cle.substr(0, 3))) + decalage;
  char tete[16];
  // A negative result keeps the width of three: "0010" moved by -3 gives -2, written "-02", hence
  // "-020".
  if (v >= 0) std::snprintf(tete, sizeof tete, "%03d", v);
  else std::snprintf(tete, sizeof tete, "-%02d", -v);
  // substr throws when its start is past the end, so the start is capped for keys shorter than
  // three characters.
  return tete + cle.substr(std::min<size_t>(3, cle.size()));
}

// The first `limite` children of p in their stored order.
std::vector<int32_t> Enfants(int32_t p, int32_t limite) {
  const std::string liste = Lire_EnfantsPersonne(p);
  std::vector<int32_t> enfants;
  const int32_t n = std::min(Nombre_NumerosListe(liste), limite);
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t e = Lire_NumeroListe(liste, k);
    // A zero entry ends the list, even if more numbers follow it.
    if (e == 0) break;
    enfants.push_back(e);
  }
  return enfants;
}

// Orders `cases` by ascending key of their persons, equal keys keeping
// their order, as a bubble sort with adjacent exchanges does.
template <class CleDe>
void Trier_Stable(std::vector<int32_t>::iterator debut, std::vector<int32_t>::iterator fin, CleDe cle_de) {
  if (fin - debut < 2) return;
  std::vector<std::pair<std::string, int32_t>> cles;
  cles.reserve(static_cast<size_t>(fin - debut));
  // Keys are fetched once per element before the sort, so the comparisons never call cle_de.
  for (auto it = debut; it != fin; ++it) cles.emplace_back(cle_de(*it), *it);
  std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [c, v] : cles) *debut++ = v;
}

}  // namespace

int32_t ArbreVisu::Premiere_Case(int32_t p) const {
  auto it = premiereCase_.find(p);
  return it == premiereCase_.end() ? 0 : it->second;
}

bool ArbreVisu::Dans_Ensemble(int32_t p) const { return ensemble_.count(p) != 0; }

void ArbreVisu::Classer_Annees(std::vector<int32_t>& liste) {
  const int32_t n = static_cast<int32_t>(liste.size());
  // Slot 0 stays empty so that keys are numbered from 1 like the list entries.
  AnneesCases.assign(static_cast<size_t>(n) + 1, std::string());
  auto cle = [&](int32_t i) -> std::string& { return AnneesCases[static_cast<size_t>(i)]; };
  auto personne = [&](int32_t i) { return liste[static_cast<size_t>(i - 1)]; };
  // The positions (from 1, ascending) of each person in the list.
  std::unordered_map<int32_t, std::vector<int32_t>> positions;
  for (int32_t i = 1; i <= n; ++i) {
    cle(i) = Cle_AnneeNaissance(personne(i));
    if (!vb::IsNumeric(cle(i).substr(0, 3))) cle(i) = "0000";
    // A person listed twice has several positions, and each of them is estimated and consulted.
    positions[personne(i)].push_back(i);
  }
  auto positions_de = [&](std::initializer_list<int32_t> personnes) {
    std::vector<int32_t> v;
    for (int32_t p : personnes) {
      auto it = positions.find(p);
      if (p != 0 && it != positions.end()) v.insert(v.end(), it->second.begin(), it->second.end());
    }
    // Sorting the merged positions makes list order decide between father and mother, not the
    // order in which they were passed.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  };

  // From the parents: the first parent in list order that has a key.
  for (bool change = true; change;) {
    // An estimate can serve the next generation, so the sweep is repeated: a dated grandparent
    // first dates the parent, then the child.
    change = false;
    for (int32_t i = 1; i <= n; ++i) {
      if (!Sans_Annee(cle(i))) continue;
      const int32_t p = personne(i);
      for (int32_t j : positions_de({Lire_Pere(p), Lire_Mere(p)})) {
        if (Sans_Annee(cle(j))) continue;
        cle(i) = Decaler(cle(j), 3);
        change = true;
        break;
      }
    }
  }
  // From the children: each child in list order that has a key overwrites
  // the estimate.
  for (bool change = true; change;) {
    change = false;
    for (int32_t i = 1; i <= n; ++i) {
      if (!Sans_Annee(cle(i))) continue;
      std::vector<int32_t> rangs;
      for (int32_t e : Enfants(personne(i), kEnfantsExamines)) {
        auto it = positions.find(e);
        if (it != positions.end()) rangs.insert(rangs.end(), it->second.begin(), it->second.end());
      }
      std::sort(rangs.begin(), rangs.end());
      rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
      // No break here, unlike the parents' pass, so the last dated child wins: children at "1880"
      // then "1900" give "1850", then "1870".
      for (int32_t j : rangs) {
        if (Sans_Annee(cle(j))) continue;
        cle(i) = Decaler(cle(j), -3);
        change = true;
      }
    }
  }

  // Stable ascending order of the keys, the list following them.
  std::vector<int32_t> ordre(static_cast<size_t>(n));
  // Positions are sorted instead of persons, so that one order moves both the persons and their
  // keys.
  for (int32_t i = 0; i < n; ++i) ordre[static_cast<size_t>(i)] = i + 1;
  std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) { return cle(a) < cle(b); });
  std::vector<int32_t> triee(static_cast<size_t>(n));
  std::vector<std::string> cles(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i < n; ++i) {
    triee[static_cast<size_t>(i)] = personne(ordre[static_cast<size_t>(i)]);
    // Moving the keys out is possible because the sort is over and each position occurs once in
    // the order.
    cles[static_cast<size_t>(i) + 1] = std::move(cle(ordre[static_cast<size_t>(i)]));
  }
  liste = std::move(triee);
  AnneesCases = std::move(cles);
}

bool ArbreVisu::Avant_Limite(int32_t p) {
  int8_t& a = avantLimite_[static_cast<size_t>(p)];
  // The answer is kept for the whole pass, which holds because AnneeLimite has the same value for
  // each climb. The test for an empty year lets the climb go on through a person of unknown birth,
  // whatever the key.
  if (a < 0) a = Cle_AnneeNaissance(p) < AnneeLimite && !Lire_AnneeNaissance(p).empty() ? 1 : 0;
  return a == 1;
}

int32_t ArbreVisu::Ajouter_Case(int32_t p) {
  ListeVisu.push_back(p);
  LiensPremier.push_back(0);
  LiensSecond.push_back(0);
  NombreCases = static_cast<int32_t>(ListeVisu.size());
  // emplace leaves an existing entry alone, so a person keeps the lowest box number. The level
  // lists are not extended here; Calculer_Niveaux sizes them afterwards.
  premiereCase_.emplace(p, NombreCases);
  return NombreCases;
}

void ArbreVisu::Tracer_Liens(int32_t p, int32_t G) {
  if (vb::Ceder()) return;
  // A number out of the base (a damaged link) is not climbed.
  if (p <= 0 || p >= static_cast<int32_t>(marque_.size())) return;
  if (Avant_Limite(p)) return;
  // Tested before cheminTrace_ is written, which keeps G inside it. It also ends a climb that goes
  // round a loop of parent links.
  if (G > GenerationsRecherche) return;
  const size_t i = static_cast<size_t>(p);
  // A fruitless climb from generation 4 covers an arrival at 6, which has fewer generations left
  // to search. An arrival at 3 climbs again, as it can reach one generation higher.
  if (G > 1 && monteeSansChaine_[i] != 0 && monteeSansChaine_[i] <= G) return;
  cheminTrace_[static_cast<size_t>(G)] = p;
  // A '2' counts above generation 1 alone; otherwise each listed person would be a hit on itself
  // and never be climbed.
  if ((G > 1 && marque_[i] == '2') || marque_[i] == '1') {
    Enregistrer_Chaine(G);
    return;
  }
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  // A hit anywhere above p also marks p, which lies on the chain, so an unchanged counter proves
  // that nothing was found.
  const size_t marquesAvant = nouvellesMarques_;
  if (pere) Tracer_Liens(pere, G + 1);
  if (mere) Tracer_Liens(mere, G + 1);
  // An interrupted climb proves nothing, so it must not be remembered as fruitless.
  if (G > 1 && nouvellesMarques_ == marquesAvant && !DemandeArret) {
    monteeSansChaine_[i] = G;
    // The parents are the same at each visit, so the downward edges are noted once per person.
    if (!aretesNotees_[i]) {
      aretesNotees_[i] = true;
      for (int32_t q : {pere, mere})
        if (q > 0 && static_cast<size_t>(q) < enfantsMontes_.size()) enfantsMontes_[static_cast<size_t>(q)].push_back(p);
    }
  }
}

void ArbreVisu::Marquer(int32_t q) {
  marque_[static_cast<size_t>(q)] = '1';
  ++nouvellesMarques_;
  monteeSansChaine_[static_cast<size_t>(q)] = 0;
  // Persons below q were remembered as leading nowhere, but now they lead to q. Their memory is
  // cleared downwards so that later climbs pass through them again.
  std::vector<int32_t> pile{q};
  while (!pile.empty()) {
    const int32_t x = pile.back();
    pile.pop_back();
    for (int32_t c : enfantsMontes_[static_cast<size_t>(x)]) {
      int32_t& g = monteeSansChaine_[static_cast<size_t>(c)];
      // Skipping cleared entries means a person is pushed at most once per call, which also ends
      // the walk on looped links.
      if (g == 0) continue;
      g = 0;
      pile.push_back(c);
    }
  }
}

void ArbreVisu::Enregistrer_Chaine(int32_t G) {
  auto C = [&](int32_t g) { return cheminTrace_[static_cast<size_t>(g)]; };
  // Starts at 2 because generation 1 is the listed person, whose '2' must stay.
  for (int32_t g = 2; g <= G; ++g) {
    const char m = marque_[static_cast<size_t>(C(g))];
    if (m != '1' && m != '2') Marquer(C(g));
  }
  // Ends the chain at G. A deeper climb made earlier may have left a person in this slot, who
  // would be linked by mistake.
  cheminTrace_[static_cast<size_t>(G) + 1] = 0;
  // All the boxes are created before any linking, because a link stores the box number of the next
  // person.
  for (int32_t g = 1; g <= G; ++g)
    if (Premiere_Case(C(g)) == 0) Ajouter_Case(C(g));
  for (int32_t g = 1; g <= G && C(g + 1) != 0; ++g) {
    const size_t j = static_cast<size_t>(Premiere_Case(C(g))) - 1;
    const int32_t k = Premiere_Case(C(g + 1));
    // Links are compared by person, so a chain sharing a stretch with an earlier one adds nothing
    // there. The other parent, reached by another chain, takes the second slot.
    if (LiensPremier[j] == 0) LiensPremier[j] = k;
    else if (Lire_Case(LiensPremier[j]) == C(g + 1)) continue;
    else if (LiensSecond[j] == 0) LiensSecond[j] = k;
  }
}

void ArbreVisu::Calculer_Niveaux() {
  const size_t n = static_cast<size_t>(NombreCases);
  CasesParGeneration.clear();
  NombresParGeneration.clear();
  LargeurMaximale = 0;
  NiveauxMin.assign(n, kNiveauDepart);
  NiveauxMax.assign(n, kNiveauDepart);

  // R is the lowest level given so far. It never rises along the birth order, so a box without
  // links stands level with the lowest one placed before it.
  int32_t R = kNiveauDepart;
  for (int32_t i = 1; i <= NombreCases && i < static_cast<int32_t>(OrdreAnnees.size()); ++i) {
    const int32_t b = OrdreAnnees[static_cast<size_t>(i)];
    if (b < 1 || b > NombreCases) continue;
    const int32_t a = Lire_Lien(b, 1), c = Lire_Lien(b, 2);
    const size_t x = static_cast<size_t>(b) - 1;
    if (a == 0 && c == 0) {
      NiveauxMin[x] = NiveauxMax[x] = R;
      continue;
    }
    int32_t bas = 0, haut = 0;
    bool premier = true;
    for (int32_t parent : {a, c}) {
      if (parent == 0) continue;
      const int32_t v = Lire_NiveauMin(parent);
      bas = premier ? v : std::min(bas, v);
      haut = premier ? v : std::max(haut, v);
      premier = false;
    }
    // A box goes one below its parents and spans the gap when their levels differ. Parents at 100
    // and 98 give the range 97 to 99.
    bas -= 1;
    haut -= 1;
    if (bas > R) bas = R;
    NiveauxMin[x] = bas;
    NiveauxMax[x] = haut;
    R = bas;
  }
  // R now holds the lowest level of all, which becomes row 1. With R at 97, levels 97 to 100
  // become rows 1 to 4, and NombreGenerations is 101 - 97 = 4.
  for (size_t x = 0; x < n; ++x) {
    NiveauxMin[x] = NiveauxMin[x] - R + 1;
    NiveauxMax[x] = NiveauxMax[x] - R + 1;
  }
  NombreGenerations = kNiveauDepart + 1 - R;

  // Each row's boxes in box order.
  const int32_t G = NombreGenerations;
  std::vector<std::vector<int32_t>> rangees(static_cast<size_t>(std::max(G, 0)) + 1);
  // A box spanning several rows is entered in each of them, so CasesParGeneration can hold more
  // entries than there are boxes.
  for (int32_t j = 1; j <= NombreCases; ++j)
    for (int32_t r = std::max(Lire_NiveauMin(j), 1); r <= std::min(Lire_NiveauMax(j), G); ++r)
      rangees[static_cast<size_t>(r)].push_back(j);

  const bool ascendants = ModeArbre == "A";
  std::vector<int32_t> rangDans(n + 1, 0);  // place (from 1) in the row being built, 0 outside it
  std::vector<int32_t> precedente;
  std::vector<std::string> cles(n + 1);
  std::vector<bool> cleLue(n + 1, false);
  auto cle = [&](int32_t j) -> const std::string& {
    if (!cleLue[static_cast<size_t>(j)]) {
      cles[static_cast<size_t>(j)] = Cle_AnneeNaissance(Lire_Case(j));
      cleLue[static_cast<size_t>(j)] = true;
    }
    return cles[static_cast<size_t>(j)];
  };

  std::vector<std::vector<int32_t>> ordre;  // rows in the order they are built
  for (int32_t etape = 0; etape < G; ++etape) {
    // Ancestors are built from row 1 upwards, descendants from the top row downwards, so each row
    // is grouped after the neighbour already arranged.
    const int32_t r = ascendants ? etape + 1 : G - etape;
    std::vector<int32_t>& rangee = rangees[static_cast<size_t>(r)];
    if (etape == 0) {
      if (!ascendants) Trier_Stable(rangee.begin(), rangee.end(), cle);
    } else {
      for (size_t s = 0; s < rangee.size(); ++s) rangDans[static_cast<size_t>(rangee[s])] = static_cast<int32_t>(s) + 1;
      std::vector<bool> placee(rangee.size(), false);
      std::vector<int32_t> groupes;
      groupes.reserve(rangee.size());
      // Descendants: the boxes of the row under each box P (P itself or a
      // child of P), in collection order.
      std::unordered_map<int32_t, std::vector<int32_t>> sous;
      if (!ascendants)
        for (size_t s = 0; s < rangee.size(); ++s) {
          const int32_t X = rangee[s];
          int32_t vus[3] = {X, Lire_Lien(X, 1), Lire_Lien(X, 2)};
          // The conditions drop repeated values, so a box whose links coincide is not entered
          // twice under the same P.
          for (int t = 0; t < 3; ++t)
            if (vus[t] != 0 && (t == 0 || vus[t] != vus[0]) && (t < 2 || vus[2] != vus[1]))
              sous[vus[t]].push_back(static_cast<int32_t>(s));
        }
      for (int32_t P : precedente) {
        std::vector<int32_t> groupe;
        if (ascendants) {
          for (int32_t X : {P, Lire_Lien(P, 1), Lire_Lien(P, 2)}) {
            if (X == 0 || X > NombreCases || rangDans[static_cast<size_t>(X)] == 0) continue;
            groupe.push_back(rangDans[static_cast<size_t>(X)] - 1);
          }
          std::sort(groupe.begin(), groupe.end());
          groupe.erase(std::unique(groupe.begin(), groupe.end()), groupe.end());
        } else if (auto it = sous.find(P); it != sous.end()) {
          groupe = it->second;
        }
        const size_t debut = groupes.size();
        // The first P to claim a box keeps it: a child of two boxes in the previous row stands
        // under the one met first.
        for (int32_t s : groupe)
          if (!placee[static_cast<size_t>(s)]) {
            placee[static_cast<size_t>(s)] = true;
            groupes.push_back(rangee[static_cast<size_t>(s)]);
          }
        // Sorts just the boxes added for this P, so siblings follow birth order while the groups
        // keep the order of the previous row.
        if (!ascendants) Trier_Stable(groupes.begin() + static_cast<std::ptrdiff_t>(debut), groupes.end(), cle);
      }
      // Boxes tied to nothing in the previous row go at the end, so the row keeps all its boxes.
      for (size_t s = 0; s < rangee.size(); ++s)
        if (!placee[s]) groupes.push_back(rangee[s]);
      // Resetting the entries used, not the whole vector, readies it for the next row.
      for (size_t s = 0; s < rangee.size(); ++s) rangDans[static_cast<size_t>(rangee[s])] = 0;
      rangee = std::move(groupes);
    }
    precedente = rangee;
    LargeurMaximale = std::max(LargeurMaximale, static_cast<int32_t>(rangee.size()));
    ordre.push_back(rangee);
  }
  // Rows from NombreGenerations down to 1; the ancestors' rows reversed.
  for (int32_t etape = 0; etape < G; ++etape) {
    const auto& rangee = ordre[static_cast<size_t>(ascendants ? G - 1 - etape : etape)];
    if (ascendants) CasesParGeneration.insert(CasesParGeneration.end(), rangee.rbegin(), rangee.rend());
    else CasesParGeneration.insert(CasesParGeneration.end(), rangee.begin(), rangee.end());
    NombresParGeneration.push_back(static_cast<int32_t>(rangee.size()));
  }
}

bool ArbreVisu::Charger_Ensemble(std::vector<int32_t>& liste) {
  const vb::Job travail(Lire_Message(591), Fenetre);  // clears DemandeArret and both lines
  vb::JobHost& job = vb::Jobs();
  NombreCases = static_cast<int32_t>(liste.size());
  Classer_Annees(liste);
  ListeVisu = liste;
  LiensPremier.assign(liste.size(), 0);
  LiensSecond.assign(liste.size(), 0);
  NombreGenerations = 0;
  premiereCase_.clear();
  for (int32_t j = 1; j <= NombreCases; ++j) premiereCase_.emplace(Lire_Case(j), j);
  ensemble_ = std::unordered_set<int32_t>(liste.begin(), liste.end());

  const size_t personnes = static_cast<size_t>(std::max(NumeroMaxPersonne, 0)) + 1;
  marque_.assign(personnes, '\0');
  avantLimite_.assign(personnes, -1);
  monteeSansChaine_.assign(personnes, 0);
  enfantsMontes_.assign(personnes, {});
  aretesNotees_.assign(personnes, false);
  nouvellesMarques_ = 0;
  for (int32_t p : liste)
    if (p > 0 && static_cast<size_t>(p) < personnes) marque_[static_cast<size_t>(p)] = '2';
  // Two extra slots: index 0 is unused, and the closing zero of a chain of full depth needs
  // GenerationsRecherche + 1.
  cheminTrace_.assign(static_cast<size_t>(std::max(GenerationsRecherche, 0)) + 2, 0);

  // Set back by one interval so that the first name appears at once.
  auto dernierNom = std::chrono::steady_clock::now() - kIntervalleNom;
  bool arret = false;
  // Goes from the youngest to the second entry. The first, whose key is the limit, starts no climb
  // but can be reached by the others.
  for (int32_t k = static_cast<int32_t>(liste.size()); k >= 2; --k) {
    if (vb::Ceder()) {
      arret = true;
      break;
    }
    PersonneTracee = liste[static_cast<size_t>(k - 1)];
    // The name shown at the pace the frame is repainted.
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - dernierNom >= kIntervalleNom) {
      job.SetLine1(Nom_Personne(PersonneTracee));
      dernierNom = maintenant;
    }
    std::fill(cheminTrace_.begin(), cheminTrace_.end(), 0);
    AnneeLimite = AnneesCases.size() > 1 ? AnneesCases[1] : std::string();
    Tracer_Liens(PersonneTracee, 1);
  }
  // Released before the stop test, so a stopped pass frees this memory too.
  marque_ = {};
  avantLimite_ = {};
  monteeSansChaine_ = {};
  enfantsMontes_ = {};
  aretesNotees_ = {};
  if (arret) return false;

  // The boxes in birth order: by year and name, then by the estimated keys.
  std::string copie;
  copie.reserve(ListeVisu.size() * static_cast<size_t>(Taille_NumeroListe()));
  for (int32_t p : ListeVisu) copie += Coder_NumeroListe(p);
  Trier_PersonnesAnnee(copie);
  std::vector<int32_t> ordonnee(static_cast<size_t>(Nombre_NumerosListe(copie)));
  for (size_t i = 0; i < ordonnee.size(); ++i) ordonnee[i] = Lire_NumeroListe(copie, static_cast<int32_t>(i) + 1);
  // The sort is stable, so persons with equal keys keep the order by name. It also replaces
  // AnneesCases, so it must come after the climbs, which take their limit from it.
  Classer_Annees(ordonnee);
  OrdreAnnees.assign(static_cast<size_t>(NombreCases) + 1, 0);
  for (int32_t i = 1; i <= NombreCases && i <= static_cast<int32_t>(ordonnee.size()); ++i)
    OrdreAnnees[static_cast<size_t>(i)] = Premiere_Case(ordonnee[static_cast<size_t>(i) - 1]);
  Calculer_Niveaux();
  return true;
}

void ArbreVisu::Retirer_Case(int32_t k) {
  const int32_t N = NombreCases;
  if (k < 1 || k > N) return;
  const size_t x = static_cast<size_t>(k - 1);
  for (std::vector<int32_t>* liste : {&ListeVisu, &LiensPremier, &LiensSecond, &NiveauxMin, &NiveauxMax}) {
    // After a stopped pass the level lists may not match the boxes; a list of another length is
    // left as it is.
    if (liste->size() != static_cast<size_t>(N)) continue;
    (*liste)[x] = liste->back();
    liste->pop_back();
  }
  for (size_t j = 0; j + 1 < static_cast<size_t>(N); ++j) {
    int32_t &a = LiensPremier[j], &b = LiensSecond[j];
    // Links to k are cleared before N is renamed to k, or the renamed links would be cleared too.
    // With N = 9 and k = 4, links (4, 9) become (9, 0), then (4, 0), where 4 is the former box 9.
    if (a == k) {
      a = 0;
      if (b != 0) {
        a = b;
        b = 0;
      }
    }
    if (a == N) a = k;
    if (b == k) b = 0;
    if (b == N) b = k;
  }
  if (!OrdreAnnees.empty()) {
    // The search skips the filler at index 0. One entry goes in either case, so the length stays
    // at the number of boxes plus one.
    auto it = std::find(OrdreAnnees.begin() + 1, OrdreAnnees.end(), k);
    if (it != OrdreAnnees.end()) OrdreAnnees.erase(it);
    else OrdreAnnees.pop_back();
    std::replace(OrdreAnnees.begin() + 1, OrdreAnnees.end(), N, k);
  }
  // Each row less box k, box N under its new number.
  std::vector<int32_t> cases;
  size_t debut = 0;
  // The sizes delimit the rows, so the old size is used to find the end before the new one is
  // stored. A row left empty stays, with size 0.
  for (int32_t& n : NombresParGeneration) {
    const size_t fin = std::min(debut + static_cast<size_t>(n), CasesParGeneration.size());
    int32_t restantes = 0;
    for (size_t i = debut; i < fin; ++i) {
      const int32_t c = CasesParGeneration[i];
      if (c == k) continue;
      cases.push_back(c == N ? k : c);
      ++restantes;
    }
    debut = fin;
    n = restantes;
  }
  CasesParGeneration = std::move(cases);
  NombreCases = N - 1;
  premiereCase_.clear();
  // Going down with plain assignment lets the lowest box number win for a person shown twice, as
  // emplace does during loading.
  for (int32_t j = NombreCases; j >= 1; --j) premiereCase_[Lire_Case(j)] = j;
}

bool ArbreVisu::Choisir_Mode(const std::string& mode) {
  if (ModeArbre == mode) return false;
  ModeArbre = mode;
  return true;
}
