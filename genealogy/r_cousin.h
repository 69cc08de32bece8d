// The cousinship analysis: the ancestors at which the ancestor lines of at
// least two listed persons meet within a number of generations (a couple,
// or a father or a mother alone through half-siblings), each with the
// listed persons below it and the common ancestors found one level higher
// on the same lines.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "genealogy/familles_lues.h"

namespace r_cousin {

// One common ancestor found by the collection.
struct FicheCousinage {
  // The father and the mother side (0: the record stands for the other one
  // alone).
  int32_t Pere = 0, Mere = 0;
  // Indices of the common ancestors found one level higher (0: empty slot;
  // a sixth link is dropped).
  std::array<int32_t, 5> Liens{};
  // The listed persons below this ancestor, in order of discovery.
  std::vector<int32_t> Personnes;
};

class Collecte {
 public:
  // Marks and records for the persons 0 .. maximum; record 0 is never one.
  explicit Collecte(int32_t maximum);

  // Reads ahead, in the order of the base, the parents that the marks and
  // the walks of `personnes` over `niveaux` generations read: those of
  // every person within niveaux − 1 generations above them.
  void Lire_Familles(const std::vector<int32_t>& personnes, int niveaux);
  // Marks p ('1' selected lines, '2' the others) and its ancestors up to
  // niveaux − 1 generations above; a '1' is never overwritten and a walk
  // stops at a person that already carries its mark.
  void Marquer_Ascendants(int32_t personne, int niveaux, char marque);
  // Marks p and its ancestors '2' whatever they carried.
  void Remarquer_Ascendants(int32_t personne, int niveaux);
  // Empties the records for a new collection; the marks stay as they are
  // (the per-person analysis changes them between its collections).
  void Nouvelle_Collecte();
  // Walks the couples of generations 1 to niveaux above `personne` for the
  // listed person `origine`, `lien` being the record found one level below
  // (0 at the start). The calls of one origin come one after another.
  void Collecter_Couples(int32_t personne, int niveaux, int32_t origine, int32_t lien);
  // What Collecter_Couples(p, niveaux, p, 0) of each listed person in turn
  // gives, `suivante(p)` told before each walk; the records' persons are
  // given once all the walks are done.
  void Collecter_Liste(const std::vector<int32_t>& personnes, int niveaux,
                       const std::function<void(int32_t)>& suivante);

  char Marque(int32_t p) const { return Valide(p) ? marques_[static_cast<size_t>(p)] : ' '; }
  // The records, their persons in the order of their origins.
  const std::vector<FicheCousinage>& Cousinages();

 private:
  bool Valide(int32_t p) const { return p > 0 && p < static_cast<int32_t>(marques_.size()); }
  // The walk of Marquer_Ascendants.
  void Marquer(int32_t personne, int niveaux, char marque);
  // Tests of one parent: its children lead to at least two marked lines one
  // of which is '1' (`branche`), and `autres` when it has fewer than two
  // children or a child by another partner.
  void Tester_Parent(int32_t parent, int32_t autre, bool pere, bool& branche, bool& autres);
  // Which ancestor the parents of p stand for, decided once (the marks do
  // not change during a collection): the parents kept, whether they are
  // looked up apart, and whether any record is touched.
  struct Decision {
    // The records its look-ups found or made (0: none yet): `premiere` the
    // record of the couple or of the parent kept, or with `separes` the one
    // found for either parent, and `reste` the other parent's. Records are
    // only appended, so the first match, once there, stays the first: from
    // its first walk on, a person touches the same records.
    int32_t premiere = 0, reste = 0;
    bool calculee = false, fiche = false, separes = false;
    // Whether the record stands for the father, the mother.
    bool pere = false, mere = false;
  };
  Decision& Decider(int32_t personne);

  // The first record from index `depuis` whose father and mother are (pere,
  // mere), 0 when none.
  int32_t Chercher_Exact(int32_t pere, int32_t mere, int32_t depuis) const;
  // The first record whose father is pere or whose mother is mere.
  int32_t Chercher_Separe(int32_t pere, int32_t mere) const;
  int32_t Ajouter_Fiche(int32_t pere, int32_t mere);
  void Lier(int32_t fiche, int32_t cible);
  void Ajouter_Personne(int32_t fiche, int32_t origine);

  std::vector<char> marques_;
  std::vector<FicheCousinage> fiches_;
  static uint64_t Couple(int32_t pere, int32_t mere) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(pere)) << 32) | static_cast<uint32_t>(mere);
  }
  // By person: the first and the last record whose Pere (Mere) it is; by
  // record, in a table small enough to stay at hand: its Pere and Mere and
  // the next record with the same Pere (Mere), 0 at the end.
  struct Chaine {
    int32_t premier = 0, dernier = 0;
  };
  std::vector<Chaine> chainesPere_, chainesMere_;
  struct Maillon {
    int32_t pere = 0, mere = 0, suivantPere = 0, suivantMere = 0;
  };
  std::vector<Maillon> maillons_;
  // The last origin added to each record's persons (the collections of one
  // origin come one after another), and the (record, origin) pairs not yet
  // given to the records, in their order: each record's persons are made
  // once at their full size.
  std::vector<int32_t> derniereOrigine_;
  std::vector<std::pair<int32_t, int32_t>> ajouts_;

  // The walk of one (person, link) pair is started once with the most
  // generations. Started again for a later origin, its walk has ended: it
  // would touch the records that walk touched and link what it linked, and
  // only the persons of its records would change (`Ajouter_Origine` adds
  // them). Started again for the same origin, it is walked or being walked
  // already (a person among its own ancestors).
  // What the walk keeps of each person in one place: the collection it was
  // last walked in (what it holds from an earlier one is stale), its first
  // link, the most generations the pair of that link was started with, and
  // its decision; the other links' pairs by (person, link).
  struct alignas(32) Etat {
    int32_t collecte = 0, lien = 0;
    int debut = 0;
    // The collection of the last test of the person as a parent, times 4,
    // plus what it found (kBranche, kSeul): its children's marks do not
    // change during a collection, and its other children's decisions test
    // it again. Kept when the rest is made afresh for a new collection.
    uint32_t test = 0;
    Decision decision;
  };
  static constexpr uint32_t kBranche = 1, kSeul = 2;
  std::vector<Etat> etats_;
  int32_t collecte_ = 1;
  std::unordered_map<uint64_t, int> autresLiens_;
  int& Debut(int32_t personne, int32_t lien);
  void Parcourir(int32_t personne, int niveaux, int32_t lien);
  // The persons walked in the current collection and in the one before,
  // with their parents, in the order of their walks. The next collection
  // of a list mostly walks the same persons in the same order: the walk
  // number `pas` asks the processor for what the walks a few persons
  // further on in the last order will read (a hint: what is read does not
  // depend on it).
  struct Pas {
    int32_t personne, pere, mere;
  };
  std::vector<Pas> ordre_, ordrePrecedent_;
  void Anticiper(size_t pas);
  // Asks the processor for the parents' families, their records' chains and
  // their states (a hint, as above).
  void Demander_Parents(int32_t pere, int32_t mere);
  // Appends to ordrePrecedent_ the persons that the walk from `personne`
  // over `niveaux` generations would walk if it started each person once
  // with the most generations, whatever the records (`debuts`: the most
  // generations each person was started with).
  void Prevoir(int32_t personne, int niveaux, std::vector<int>& debuts);
  // The persons Lire_Familles reached, and for which list and generations.
  std::vector<int32_t> atteintsLus_, listeLue_;
  int niveauxLus_ = 0;
  // Adds `origine` to the records of every person the walk from `personne`
  // over `niveaux` generations reaches (those within niveaux − 1
  // generations).
  void Ajouter_Origine(int32_t personne, int niveaux, int32_t origine);
  // Those persons, each with the most generations left when met.
  const std::vector<std::pair<int32_t, int>>& Atteints(int32_t personne, int niveaux);
  std::vector<int32_t> vus_;
  int32_t tourVus_ = 0;
  std::vector<std::pair<int32_t, int>> file_;
  // By person, a bit for each of the 64 listed persons from `debut` whose
  // walk reaches it. The marks do not change them: kept for the next
  // collections of the same list within a budget.
  const std::vector<uint64_t>& Masques(const std::vector<int32_t>& personnes, int niveaux, size_t debut);
  std::vector<int32_t> listeMasques_;
  int niveauxMasques_ = 0;
  std::vector<std::vector<uint64_t>> masques_;
  // By group of kept masks, the bits of the persons whose windows hold
  // lines of two lengths to one of their persons (a person met again one
  // or more generations further up).
  std::vector<uint64_t> irreguliers_;
  // For a person of the list of the kept masks, when its group's are kept
  // for `niveaux`: those masks, its group and its bit (no masks otherwise).
  struct Garde {
    const uint64_t* masques = nullptr;
    size_t groupe = 0;
    uint64_t bit = 0;
  };
  Garde Masques_Gardes(int32_t personne, int niveaux) const;
  std::vector<uint64_t> masquesNonGardes_, parFiche_;
  // While masks are made (in masquesNonGardes_): the bits that reached
  // each person at the generation in hand (0 otherwise), the persons they
  // reached, and those of the generation before with their bits.
  std::vector<uint64_t> nouveaux_;
  std::vector<int32_t> suivantsMasques_;
  std::vector<std::pair<int32_t, uint64_t>> generationMasques_;
  // The most generations each person was re-marked with in the current
  // re-marking (tourRemarque_ tells which one).
  void Remarquer(int32_t personne, int niveaux);
  struct Remarque {
    int32_t tour = 0;
    int niveaux = 0;
  };
  std::vector<Remarque> remarques_;
  int32_t tourRemarque_ = 0;
  // The records of each person that stands for some, in the current
  // collection: its first record, the other one when its parents are
  // looked up apart (0 otherwise).
  struct FichesPersonne {
    int32_t premiere, reste, personne;
  };
  std::vector<FichesPersonne> fichesPersonnes_;
  // The persons' lists of the records of the last collection, emptied, for
  // the next records.
  std::vector<std::vector<int32_t>> listesLibres_;
  FamillesLues familles_;
};

// What one record shows: its key, the ancestor text (plain and HTML), the
// descendant and parent texts, the place key and the count.
struct TextesFiche {
  std::string cle, ascendants, ascendantsHtml, descendants, parents, cleLieu, nombre;
};
// The parent text in HTML: "<ul><li>", the text from its third character,
// "</li></ul>", with every CR LF then written "<br>" and every "* "
// "</li><li>"; empty for an empty text.
std::string Parents_Html(const TextesFiche& t);
TextesFiche Textes_Fiche(const std::vector<FicheCousinage>& fiches, int32_t i);

// What the texts of many records read from the base, read once:
// Nom_DatesVie of each person, and the ancestor lines of each father,
// mother or couple (the union lines and the first marriage place).
class Noms {
 public:
  // The name of p, which stays where it is while the Noms lives (that of a
  // person outside the base, until the next one).
  std::string_view operator()(int32_t p);
  // Reads the names of `personnes` not read yet in the order of their
  // numbers, the order of the records in the base (a block read serves
  // the hundred persons it holds).
  void Lire_EnOrdre(const std::vector<int32_t>& personnes);

  struct Unions {
    std::vector<std::string> lignes;
    std::string lieu;
  };
  // The union lines of a record's ancestor (pere, mere), and the first
  // marriage place met.
  const Unions& Unions_De(int32_t pere, int32_t mere);
  // Reads the union lines of the ancestors of `fiches` (pere, mere) not read
  // yet, in the order of the persons whose unions are walked.
  void Lire_UnionsEnOrdre(std::vector<std::pair<int32_t, int32_t>> fiches);

 private:
  // The names read one after another, in blocks given their room once so
  // that they stay where they are; each name read, and which is each
  // person's (from 1; 0 not read), sized on first use.
  std::deque<std::string> blocs_;
  std::vector<std::string_view> noms_;
  std::vector<int32_t> indices_;
  std::string autre_;
  std::unordered_map<uint64_t, Unions> unions_;
};
// Reads in the order of the base what the texts of the reported records of
// `fiches` (those of at least two persons) will read.
void Lire_Textes(const std::vector<FicheCousinage>& fiches, Noms& noms);
TextesFiche Textes_Fiche(const std::vector<FicheCousinage>& fiches, int32_t i, Noms& noms);

// A listed person and its group mark.
struct PersonneListee {
  int32_t personne;
  bool marquee;
};

// One reported record (at least two persons): its index and texts.
struct LigneCousinage {
  int32_t index;
  std::vector<int32_t> personnes;
  TextesFiche textes;
};

struct Analyse {
  // The selected persons' numbers, each followed by "/" (every person when
  // none is marked).
  std::string tag;
  std::vector<LigneCousinage> lignes;
};

// The analysis of the selection over `generations`; `personne_suivante(p)`
// is told each listed person before its collection.
Analyse Analyser_Ascendance(const std::vector<PersonneListee>& liste, int generations,
                            const std::function<void(int32_t)>& personne_suivante);

// Cousinage.txt and LienCousinage.txt in the work folder, written afresh;
// run-time error 75 when one cannot be written.
void Ecrire_Fichiers(const Analyse& analyse);
// The texts of both files.
std::string Texte_Cousinage(const Analyse& analyse);
std::string Texte_LienCousinage(const Analyse& analyse);

}  // namespace r_cousin
