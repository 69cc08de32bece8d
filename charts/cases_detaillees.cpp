/*
 * Writes one person's box to the display list: the frame and its stubs first, then the text lines,
 * placed from the left and top edges the frame returns. The four public writers differ only in the
 * direction of the stubs and in ancestor or descendant content, and go through two shared helpers.
 * Descendant boxes also change shared state: a person with several unions advances NumeroRenvoi
 * and adds to TexteRenvois, so the order in which boxes are written fixes the legend, and writing
 * one twice adds a second entry.
 */
#include "charts/cases_detaillees.h"

#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/r_graphe.h"
#include "charts/texte_case.h"
#include "common/report_options.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace R_GRAPHE {

namespace {

// Bounds the walks over a person's unions, which otherwise end at the first union number 0.
constexpr int32_t kMaxUnions = 200;
constexpr double kHauteurAscendant = 0.8, kHauteurDescendant = 0.95;

enum class Sens { Travers, Bas };

// Any sex other than "H" is taken as the wife's side, so the husband is returned.
int32_t Conjoint(const int32_t& personne, const int32_t& mariage) {
  return Lire_Sexe(personne) == "H" ? Lire_Epouse(mariage) : Lire_Epoux(mariage);
}

// The outline and the stubs of a box whose height share is `part`; returns
// its left and top edges.
std::pair<int32_t, int32_t> Ecrire_Cadre(const int32_t& personne, int32_t X, int32_t Y, double part, Sens sens) {
  // Doubles keep the halves until CLng rounds them, a half going to the even number: for X = 1000
  // and W = 2010 the left edge 95.5 becomes 96 and the right edge 1904.5 becomes 1904.
  const double W = LargeurCase, H = HauteurCase;
  const int32_t gauche = vb::CLng(X - W / 2 + 0.05 * W);
  const int32_t droite = vb::CLng(X - W / 2 + W - 0.05 * W);
  const int32_t haut = vb::CLng(Y - part * H / 2);
  const int32_t bas = vb::CLng(Y - part * H / 2 + part * H);
  if (ImprCouleurs) {
    Ajouter_Ligne(gauche, haut, droite, bas, Couleur_Cadre(personne));
  } else {
    Ajouter_Ligne(gauche, haut, droite, haut, -1);
    Ajouter_Ligne(gauche, haut, gauche, bas, -1);
    Ajouter_Ligne(gauche, bas, droite, bas, -1);
    Ajouter_Ligne(droite, haut, droite, bas, -1);
  }
  if (sens == Sens::Travers) {
    // The inner ends reuse the rounded frame edges, so the stubs meet the outline exactly.
    Ajouter_Ligne(vb::CLng(X - W / 2), Y, gauche, Y, -1);
    Ajouter_Ligne(droite, Y, vb::CLng(W / 2 + X), Y, -1);
  } else {
    Ajouter_Ligne(X, vb::CLng(Y - H / 2), X, haut, -1);
    Ajouter_Ligne(X, bas, X, vb::CLng(H / 2 + Y), -1);
  }
  return {gauche, haut};
}

// The position of the first "OCCU" label among the ten is also the row read in the person's
// keyword table; column 3 holds the value. The search ends there, even if that row is missing or
// its value empty.
std::string Profession(const int32_t& personne) {
  for (int k = 1; k <= 10; ++k) {
    if (LibellesDonneesIndividu[k] != "OCCU") continue;
    TableMotsCles table;
    Lire_MotsClesPersonne(personne, table);
    return static_cast<size_t>(k) < table.size() ? table[static_cast<size_t>(k)][3] : std::string();
  }
  return {};
}

// Name, occupation, birth and, when anything of it is known, death.
std::vector<std::string> Lignes_Personne(const int32_t& personne, const std::string& prefixe) {
  // The occupation keeps its place in the list even when empty.
  std::vector<std::string> lignes = {prefixe + Nom_Personne(personne), Profession(personne),
                                     AbreviationNaissance + DateLieu_Naissance(personne, false)};
  if (!Lire_LieuDeces(personne).empty() || !Lire_JourDecesCode(personne).empty() ||
      !Lire_AnneeDeces(personne).empty())
    lignes.push_back(AbreviationDeces + DateLieu_Deces(personne, true));
  return lignes;
}

// With rogner, a field holding only spaces counts as empty; without it, such a field makes the
// union dated.
bool Union_Datee(const int32_t& m, bool rogner) {
  const auto vide = [rogner](const std::string& s) { return (rogner ? vb::Trim(s) : s).empty(); };
  return !vide(Lire_LieuMariage(m)) || !vide(Lire_JourMariage(m)) || !vide(Lire_AnneeDebutMariage(m));
}

// The union lines of a descendant box; a person with several unions gets
// the next legend number and its legend entry.
void Ajouter_Unions(const int32_t& personne, std::vector<std::string>& lignes) {
  const int32_t premiere = Union_Personne(personne, 1);
  if (premiere == 0) return;
  // A single union is written in the box itself and leaves the legend and its numbering untouched.
  if (Union_Personne(personne, 2) == 0) {
    lignes.push_back(AbreviationMariage + Nom_DatesVie(Conjoint(personne, premiere)));
    if (Union_Datee(premiere, false)) lignes.push_back("  " + DateLieu_Mariage(premiere, true));
    return;
  }
  // Incremented before use, so a counter starting at 0 gives "(1)" first.
  const std::string numero = "(" + std::to_string(++NumeroRenvoi) + ")";
  lignes.push_back(AbreviationMariage + numero);
  TexteRenvois += numero;
  for (int32_t u = 1; u <= kMaxUnions; ++u) {
    const int32_t m = Union_Personne(personne, u);
    if (m == 0) break;
    TexteRenvois += "\t" + Lettre_Union(u) + "-" + Nom_DatesVie(Conjoint(personne, m)) + "\n\t";
    if (Union_Datee(m, true)) TexteRenvois += "\t  ×" + DateLieu_Mariage(m, true) + "\n\t";
  }
}

void Ecrire_Ascendant(const int32_t& personne, int32_t X, int32_t Y, Sens sens) {
  const auto [gauche, haut] = Ecrire_Cadre(personne, X, Y, kHauteurAscendant, sens);
  Ajuster_TexteCase(Lignes_Personne(personne, ""), LargeurCase, HauteurCase,
                    {kHauteurAscendant, 0.75, static_cast<double>(haut), gauche});
}

void Ecrire_Descendant(const int32_t& personne, int32_t X, int32_t Y, const int32_t& entree, Sens sens) {
  const auto [gauche, haut] = Ecrire_Cadre(personne, X, Y, kHauteurDescendant, sens);
  // The prefix is worked out from the parent's unions, while Ajouter_Unions deals with the
  // person's own.
  std::vector<std::string> lignes = Lignes_Personne(personne, Prefixe_Descendant(personne, entree));
  Ajouter_Unions(personne, lignes);
  Ajuster_TexteCase(lignes, LargeurCase, HauteurCase, {kHauteurDescendant, 0.6, static_cast<double>(haut), gauche});
}

}  // namespace

int32_t Couleur_Cadre(const int32_t& personne) {
  const std::string sexe = Lire_Sexe(personne);
  if (sexe == "H") return CouleurCadreHomme;
  if (sexe == "F") return CouleurCadreFemme;
  return CouleurCadreIndetermine;
}

std::string Prefixe_Descendant(const int32_t& personne, const int32_t& entree) {
  // As used here, Lire_PersonneAsc gives the entry of the parent's box, and Lire_LienAsc, further
  // down, the person shown by an entry.
  const int32_t entreeParent = Lire_PersonneAsc(entree);
  // This branch returns in every case, so children of the root couple get no union letter even
  // when the root has several unions. A child of neither spouse gets "M) ", as the father is
  // tested first.
  if (GrapheCouple && entreeParent == 0) {
    if (Lire_Pere(personne) != RacineGraphe) return "M) ";
    if (Lire_Mere(personne) != ConjointRacine) return "P) ";
    return {};
  }
  if (entree == 0) return {};
  int32_t parent = entreeParent != 0 ? Lire_LienAsc(entreeParent) : RacineGraphe;
  if (parent == 0) parent = RacineGraphe;
  // A letter serves to tell unions apart, so a parent with fewer than two gives none.
  if (Union_Personne(parent, 2) == 0) return {};
  const bool pere = Lire_Sexe(parent) == "H";
  for (int32_t u = 1; u <= kMaxUnions; ++u) {
    const int32_t m = Union_Personne(parent, u);
    if (m == 0) break;
    // The child's other parent is the mother when the parent is "H", the father otherwise. From
    // the 53rd union on the letter is empty and ") " stands alone.
    if (pere ? Lire_Epouse(m) == Lire_Mere(personne) : Lire_Epoux(m) == Lire_Pere(personne))
      return Lettre_Union(u) + ") ";
  }
  return {};
}

std::string Lettre_Union(int32_t u) {
  // 52 letters, read at u - 1; the range test keeps the index inside them.
  static constexpr char kLettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return u >= 1 && u <= 52 ? std::string(1, kLettres[u - 1]) : std::string();
}

void Ecrire_CaseAscendant(const int32_t& personne, const int32_t& X, const int32_t& Y) {
  Ecrire_Ascendant(personne, X, Y, Sens::Travers);
}

void Ecrire_CaseAscendantVerticale(const int32_t& personne, const int32_t& X, const int32_t& Y) {
  Ecrire_Ascendant(personne, X, Y, Sens::Bas);
}

void Ecrire_CaseDescendant(const int32_t& personne, const int32_t& X, const int32_t& Y, const int32_t& entree) {
  Ecrire_Descendant(personne, X, Y, entree, Sens::Travers);
}

void Ecrire_CaseDescendantVerticale(const int32_t& personne, const int32_t& X, const int32_t& Y,
                                    const int32_t& entree) {
  Ecrire_Descendant(personne, X, Y, entree, Sens::Bas);
}

}  // namespace R_GRAPHE
