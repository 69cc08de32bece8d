// Writes small places bases (the demo's fictional département, and generated
// ones for tests and benchmarks) through the places base's own writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace places_builder {

struct Lieu {
  std::string code, codeAgglo, nom, codeComReg, codesPostaux;
  int32_t population = 0, superficie = 0;
  std::string commentaire;  // empty: none
};

// The places of the fictional département "96" (Val-de-Brume), département
// itself included (its place has the code "96").
std::vector<Lieu> Departement_Demo();

// The words of a place name that go into the word index, capitalised.
std::vector<std::string> Mots_Du_Nom(const std::string& nom);

// Writes a new places base at `chemin` (replacing any file there) holding the
// places in order of code, the word index of their names with the phonetic
// key of each word, and the comments. Leaves it closed.
void Ecrire_Base(const std::string& chemin, std::vector<Lieu> lieux);

// A generated places base: `communes` places with codes "000001" onwards,
// `mots` words and `soundex` phonetic keys (every word lists two places,
// every key about mots / soundex words), the first `commentaires` places
// with a comment, and the first `reecrites` places written a second time,
// so that the file holds old copies. Leaves it closed.
struct Taille {
  int32_t communes = 0, mots = 0, soundex = 0, commentaires = 0, reecrites = 0;
};
void Ecrire_BaseGeneree(const std::string& chemin, const Taille& taille);

}  // namespace places_builder
