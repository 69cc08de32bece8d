// Test support of the GEDCOM export: a base built through the record layer's
// accessors, person by person, as the person window leaves it.
#pragma once

#include <string>

#include "base/base_file.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"

namespace testing_support {

// A person at the end of the person order. `identite`: surname;first
// name;other first names;birth day/month;death day/month.
inline int32_t Personne_Base(const std::string& identite, const std::string& texte = "", const std::string& sexe = "I",
                             const std::string& naissance = "", const std::string& deces = "") {
  const int32_t p = ++NumeroMaxPersonne;
  ++NbPersonnesTriees;
  Placer_TriPersonnes(NbPersonnesTriees, p);
  Ecrire_Identite(p, identite);
  if (!texte.empty()) Ecrire_TextePersonne(p, texte);
  Ecrire_Sexe(p, sexe);
  if (!naissance.empty()) Ecrire_AnneeNaissance(p, naissance);
  if (!deces.empty()) Ecrire_AnneeDeces(p, deces);
  return p;
}

// A union of the spouses (0: none), in their union lists.
inline int32_t Union_Base(int32_t epoux, int32_t epouse, const std::string& texte = "", const std::string& annee = "") {
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, epoux);
  Ecrire_Epouse(m, epouse);
  if (epoux) Maj_UnionsPersonne(epoux, m, "A");
  if (epouse) Maj_UnionsPersonne(epouse, m, "A");
  if (!texte.empty()) Ecrire_TexteMariage(m, texte);
  if (!annee.empty()) Ecrire_AnneeDebutMariage(m, annee);
  return m;
}

// A child of its parents (0: not known), in their children lists.
inline void Enfant_Base(int32_t c, int32_t pere, int32_t mere) {
  if (pere) {
    Ecrire_Pere(c, pere);
    Maj_EnfantsPersonne(pere, c, "A");
  }
  if (mere) {
    Ecrire_Mere(c, mere);
    Maj_EnfantsPersonne(mere, c, "A");
  }
}

// A new data keyword of persons (or unions), shown, with its own marker; its slot.
inline int Donnee_Base(const std::string& marqueur, std::string code, bool mariage = false) {
  std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  std::string* affichage = mariage ? AffichageDonneesMariage : AffichageDonneesIndividu;
  ++NombreMotsCles;
  int k = 1;
  while (codes[k] != " " && !codes[k].empty()) ++k;
  codes[k] = marqueur;
  libelles[k] = code;
  affichage[k] = "1";
  Ecrire_Indice(NombreMotsCles, marqueur, code, 0);
  return k;
}

// Whether a line of a GEDCOM file (without its CR LF) keeps the grammar: a
// level of one or two digits, a blank, an optional "@xref@ ", a tag of
// capitals, digits or "_", then nothing or a blank and a value with no CR,
// LF or NUL in it.
inline bool Ligne_GedcomCorrecte(const std::string& l) {
  auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  while (i < l.size() && chiffre(l[i])) ++i;
  if (i == 0 || i > 2 || i >= l.size() || l[i] != ' ') return false;
  ++i;
  if (i < l.size() && l[i] == '@') {
    const size_t fin = l.find('@', i + 1);
    if (fin == std::string::npos || fin + 1 >= l.size() || l[fin + 1] != ' ') return false;
    i = fin + 2;
  }
  const size_t balise = i;
  while (i < l.size() && ((l[i] >= 'A' && l[i] <= 'Z') || chiffre(l[i]) || l[i] == '_')) ++i;
  if (i == balise || (i < l.size() && l[i] != ' ')) return false;
  return l.find_first_of(std::string("\r\n\0", 3), i) == std::string::npos;
}

}  // namespace testing_support
