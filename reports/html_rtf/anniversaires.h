// The anniversary list of the year, as the anniversary window has computed
// it into its year grid, written as one HTML page or as an RTF document (the
// printed list is the main window's). The writers read the grid only:
//  - row 0 holds the headings: for each odd column c the title of a
//    category, and for c >= 7 its marker in (0, c + 1);
//  - each further row is a day: (r, 0) its label, (r, c) the number of
//    entries of category c that day, (r, c + 1) their record numbers, each
//    followed by "/".
// Markers: "I$" births, "I~" deaths, "I" + a data keyword's marker (persons),
// "M@" marriages, "M" + a marriage data keyword's marker (unions), anything
// else events. The first three pairs are births, deaths and marriages
// whatever their heading cells hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The year grid as the writers read it.
class GrilleAnniv {
 public:
  virtual ~GrilleAnniv() = default;
  virtual int32_t Rows() const = 0;
  virtual int32_t Cols() const = 0;
  virtual std::string TextMatrix(int32_t ligne, int32_t colonne) const = 0;
};

struct CategorieAnniv {
  int32_t colonne = 0;  // the count column
  std::string titre, marqueur;
};
// The categories of the grid, in column order.
std::vector<CategorieAnniv> Categories_Anniv(const GrilleAnniv& grille);

// The line of record n of a category; `separateur` stands between husband
// and wife.
std::string Ligne_Anniv(const CategorieAnniv& categorie, int32_t n, const std::string& separateur);

// True when a count cell of day `ligne` reads as a number other than 0 (its
// leading digits; an empty cell reads as 0): only such a day is written.
bool Jour_Anniv(const GrilleAnniv& grille, const std::vector<CategorieAnniv>& categories, int32_t ligne);
// The entry lines of day `ligne`, categories in column order and entries in
// list order (a number that names no record gives none).
std::vector<std::string> Entrees_Anniv(const GrilleAnniv& grille, const std::vector<CategorieAnniv>& categories,
                                       int32_t ligne, const std::string& separateur);

// The list as one HTML page into CheminSortie (its style sheet written
// beside it by the caller). The user's stop (DemandeArret, tested before
// each day) leaves the page without its foot: false. A file that cannot be
// written raises ErreurSortieHtml (reports/html_rtf/r_html.h).
bool HTM_Anniversaires(const GrilleAnniv& grille);
// The list as an RTF document into CheminSortie in the font `police`; a
// stop leaves it without its closing "}": false. A file that cannot be
// created or written raises the run-time file error.
bool RTF_Anniversaires(const GrilleAnniv& grille, const std::string& police);
