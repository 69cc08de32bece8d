// The event types and their participant roles, kept in the settings store
// (not in a base) and held in memory for the whole run.
#pragma once

#include <array>
#include <string>
#include <vector>

// A table of texts addressed as (column, row): column 0 is the type (a code
// or a free text; empty = a type removed), columns 1 to 20 its role texts up
// to the first empty one. A role text is the kind ("M" for the subject of the
// event, a blank for another participant), the sex ("H", "F" or a blank) and
// the role (a code or a free text). Row 0 is never filled.
class TableTypes {
 public:
  static constexpr int kDerniereColonne = 20;

  TableTypes();
  // Run-time error 9 outside columns 0 to 20 or rows 0 to Derniere().
  std::string& operator()(int colonne, int ligne);
  const std::string& operator()(int colonne, int ligne) const;
  // The highest row (the number of types).
  int Derniere() const { return static_cast<int>(lignes_.size()) - 1; }
  // Rows 0 to `derniere`, the rows kept keeping their content.
  void Redimensionner(int derniere);
  // Rows 0 to `derniere`, all empty.
  void Vider(int derniere);

 private:
  std::vector<std::array<std::string, kDerniereColonne + 1>> lignes_;
};

extern TableTypes TableTypesEvenements;

// Replaces the table by the 26 default types and writes them to the store.
void Ecrire_ListeEvenements();
// Loads the table from the store ("Liste Evénements" and the "Evénements\"
// sections); an absent or empty list installs the defaults.
void Lire_ListeEvenements();
// Writes the table to the store, which then holds exactly the types with a
// non-empty column 0 and their roles.
void Sauver_ListeEvenements();
