// Writes GEDCOM files of any size the way other genealogy programs write
// them (UTF-8 with or without a byte-order mark, LF line ends, 5.5.1 names
// with GIVN/SURN and a married name, citations with PAGE and QUAY, notes cut
// by CONC inside words and by CONT, shared note records, source, repository,
// object and submitter records, CHAN stamps, custom "_" tags, families of
// one parent and without children, accented names), from a seed, together
// with what a reader must find in them. Their persons are as many
// generations as real families: thousands of surnames and given names,
// hundreds of places, children born 18 to 45 years after their parents; a
// few records have the shapes of older programs (indented and padded lines,
// Julian dates, coordinates, marriage types, note pointers in families,
// addresses of events).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gedcom_gen {

struct Taille {
  int personnes = 2000;
  int familles = 800;
  int sources = 100;
  int notes = 100;
  bool marque = true;  // a UTF-8 byte-order mark
  uint32_t graine = 1;
};

struct Personne {
  std::string nom, prenom;  // UTF-8
  char sexe = 'I';          // 'H', 'F', 'I' as the base stores it
  std::string anneeNaissance;
  int pere = 0, mere = 0;   // persons, from 1
};

struct Famille {
  int mari = 0, femme = 0;  // 0: not in the family
  std::vector<int> enfants;
  bool unionAttendue = false;  // both spouses, or one with a marriage
};

struct Fichier {
  std::string octets;
  std::vector<Personne> personnes;  // from 0: person n is personnes[n - 1]
  std::vector<Famille> familles;
  int unions = 0;
  int documents = 0;  // note records, and the header's document
  int evenements = 0;
};

Fichier Generer(const Taille& taille);

}  // namespace gedcom_gen
