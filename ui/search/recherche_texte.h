// The name search and the text and keyword search without their windows.
// The text search takes up to four criteria rows (a keyword type's marker
// and a folded value), a birth-year range and the orphans-only filter; the
// persons found come out one per occurrence, each with the line of its text
// that the window shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace recherche {

// The persons of the person order whose folded display name holds the
// folded `texte`, in ascending person numbers, each once. `ceder` lets
// events run and returns false to stop (what was found so far is given).
std::vector<int32_t> Chercher_Noms(const std::string& texte, const std::function<bool()>& ceder);

struct CritereTexte {
  std::string marque;   // the type's marker, "" for a row without a type
  std::string valeur;   // the folded value typed
  int16_t definition = 0;  // the keyword definition of the type
  bool indexe = false;
};

struct RechercheTexte {
  std::array<CritereTexte, 4> criteres;
  // The year bounds as typed ("" for none).
  std::string debut, fin;
  bool orphelins = false;

  // The main row (-1 for a search on years only), from the rows: the first
  // filled row of an indexed type, else the last filled row.
  int Ligne_Principale() const;
  // The keyword code the found lines lose at their start.
  std::string Code_MotCle(int principale) const;

  // The birth-year and orphan tests of person p.
  bool Admise(int32_t p) const;

  // Each row found: the person and its found line, before the translation
  // of its dates. Returns false to stop.
  using Ligne = std::function<bool(int32_t personne, const std::string& ligne)>;
  // Through the index of the main row's type (it must be indexed).
  void Par_Index(int principale, const Ligne& ligne) const;
  // Through every person of the person order; `ceder` lets events run and
  // returns false to stop.
  void Par_Parcours(int principale, const Ligne& ligne, const std::function<bool()>& ceder) const;

  // MarqueDonnee and the keyword code of the search, set by Preparer.
  std::string marqueDonnee, code;
  void Preparer(int principale);

 private:
  bool Toutes_Presentes(const std::string& replie) const;
  // Cuts the line holding 1-based position `pos` out of the text and its
  // folded copy (both keep what follows the line) and makes it the found line.
  std::string Extraire_Ligne(int32_t p, std::string& texte, std::string& replie, size_t pos) const;
};

// The text of person p as the search reads it: its complete text as plain text.
std::string Texte_Personne(int32_t p);

}  // namespace recherche
