// The ancestor and descendant enumerator and its result.
//
// A search lists every ancestor (Chercher_Ascendants) or descendant
// (Chercher_Descendants) of PersonneRapport down to a number of generations:
// one entry per person reached, one further occurrence per other path to an
// already listed person, optionally sorted. Ancestors carry their Sosa number
// (root 1, father of n 2n, mother 2n + 1; from generation 31 on, the number
// of the child through whom they were reached); descendants carry the index
// of their label in LibellesDescendants (Libelle_Enfant).
//
// The result of the last search is kept in memory and written to two work
// files of DossierTravail (little-endian, signed, records from 1):
// - Crit<NomBase>.tmp, entry k at record k, 18 bytes: Position (4), Personne
//   (4), Lien (4), Numero (4), Generation (2). The file is not shortened: a
//   shorter search leaves the tail of a longer one, which nothing reads.
// - Suit<NomBase>.tmp, emptied by every search, 12 bytes a further
//   occurrence: Generation (2), Lien (4), Numero (4), Suivant (2, the next
//   record of the person's chain, 0 = last; the low 16 bits of the record
//   number, the chains themselves are followed in memory).
// There is one result for the whole program: every search replaces it.
// The readers below read the result of the last search; they never fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- the result ------------------------------------------------------------

// One entry (a person listed): Position is where its key starts in the keys
// of the search (from 1; 1 for every entry of an unsorted search); Lien the
// person through whom it was first reached (the child of an ancestor, the
// parent of a descendant; 0 for the root); Numero the Sosa number of that
// occurrence, or the index of its label; Generation 1 for the root.
struct EntreeAscDesc {
  int32_t Position = 0, Personne = 0, Lien = 0, Numero = 0;
  int16_t Generation = 0;
};
// One further occurrence of a listed person. Suivant is the next record of
// the person's chain, 0 = last (32 bits here, its low 16 bits in the file).
struct SuiteAscDesc {
  int16_t Generation = 0;
  int32_t Lien = 0, Numero = 0, Suivant = 0;
};
constexpr int kLongueurEntreeAscDesc = 18, kLongueurSuiteAscDesc = 12;

// The 18 and 12 bytes of a record as the work files hold them.
std::string Coder_EntreeAscDesc(const EntreeAscDesc& e);
std::string Coder_SuiteAscDesc(const SuiteAscDesc& s);
// Paths of the entry and further-occurrence files for the current NomBase.
std::string Fichier_EntreesAscDesc();
std::string Fichier_SuitesAscDesc();

// Number of entries of the last search.
extern int32_t NombreEntrees;
// Where the next key of the running search goes (from 1).
extern int32_t PositionCle;
// Length of each entry's key, 0..NombreEntrees (sorted searches only).
extern std::vector<int16_t> LongueurCle;
// How many times each person 0..NumeroMaxPersonne was reached (0: not
// listed), and the first record of its further occurrences (0: none).
extern std::vector<int32_t> NombreOccurrences;
extern std::vector<int32_t> PremiereSuite;
// The descendant labels, from index 0 (the root's empty label); one is
// appended per recorded descendant occurrence.
extern std::vector<std::string> LibellesDescendants;
// The entry the field readers last read, 0 = none.
extern int32_t EntreeEnCache;

// The fields of entry k; 0 when k is 0 or above NombreEntrees.
int32_t Lire_EntreePosition(const int32_t& k);
int32_t Lire_EntreePersonne(const int32_t& k);
int32_t Lire_EntreeLien(const int32_t& k);
int32_t Lire_EntreeNumero(const int32_t& k);
int16_t Lire_EntreeGeneration(const int32_t& k);
// The sort key of entry k of the last sorted search (as the sort kinds below
// form it); "" for an unsorted search or k out of 1..NombreEntrees.
std::string Lire_EntreeCle(const int32_t& k);
// How many times person p was reached; 0 when p is not listed.
int32_t Compter_Occurrences(const int32_t& p);
// Of ancestor entry k: the other parent of the child it was reached through
// (the mother of that child for a man, the father for anyone else) when that
// parent is listed and so has a sheet at an entry of its own; 0 for the
// root, or for a parent that a search stopped at its limit did not reach.
// The reports leave this parent out of the entry's spouses.
int32_t Autre_ParentListe(const int32_t& k);
// The further occurrences of person p in chain order (empty when none):
// what every list, entry line and report reads after the entry's own.
std::vector<SuiteAscDesc> Lire_SuitesPersonne(int32_t p);
// The label of an entry's or occurrence's Numero ("" out of range).
const std::string& Libelle_Descendant(int32_t numero);

// ---- the search ------------------------------------------------------------

// Sort kinds of a search.
enum TriAscDesc : int16_t { kTriAucun = 0, kTriGeneration = 1, kTriNaissance = 2, kTriNom = 3 };
// The entry limit: the next occurrence, new or repeated, shows message box
// "Recherche limitée - Plus de 32.000 Ascendants" (or "Descendants") and
// ends the walk; the search is complete, sorted as asked.
constexpr int32_t kMaxEntreesAscDesc = 32000;

// Generation limit and sort kind of the running search; LimiteAtteinte set
// when the entry limit ended the walk, DejaListe by the last add when its
// person was already listed.
extern int16_t GenerationsMax, TypeTri;
extern bool LimiteAtteinte, DejaListe;

// The ancestors (descendants) of PersonneRapport over `generations`
// generations (1: the root alone), sorted by `tri`. Implexe 1: a person
// reached again is not walked again. A complete search writes the work files
// and sets `nombre` to NombreEntrees. While the execution frame is visible
// the search yields (vb::Ceder) and the progress line shows the count and
// " Ascendants" (" Descendants"), then "Tri en cours"; it stops on
// DemandeArret: no sort, `nombre` unchanged, the entries found so far kept
// unsorted. A root out of 1..NumeroMaxPersonne gives no entry.
void Chercher_Ascendants(int32_t& nombre, const int16_t& generations, const int16_t& tri);
void Chercher_Descendants(int32_t& nombre, const int16_t& generations, const int16_t& tri);

// The label of the k-th child (from 1) of a person labelled `parent`: below
// the root " k" (k < 10) or "k"; deeper the parent's label, "-" (k < 10) or
// the soft hyphen (code 173), and k. Labels of one parent's children then
// compare as texts in child order.
std::string Libelle_Enfant(const std::string& parent, int32_t k, bool racine);
// The key of entry `e` of person `p` for sort kind `tri` (1 to 3); for
// descendants `libelle` is the entry's label.
// Ancestors: 1 the generation on at least 2 digits and the Sosa number on
// 16; 2 Cle_AnneeNaissance, LongCode of the person and of the number; 3 the
// name key (Cle_NomPersonne), LongCode of the person and of the number.
// Descendants: 1 EntierCode of the generation and the label; 2 and 3 the
// year or name key, LongCode of the person, EntierCode of the generation
// and the label.
std::string Cle_Ascendant(int16_t tri, int32_t p, int16_t generation, int32_t numero);
std::string Cle_Descendant(int16_t tri, int32_t p, int16_t generation, const std::string& libelle);
// Puts the entries in key order, equal keys in search order (called by the
// searches on complete sorted walks).
void Trier_Entrees();
